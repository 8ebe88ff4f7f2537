/*
 * Converts text between Windows-1250 bytes and Qt strings by way of UTF-8, and maps key events to
 * scan codes through the shared key tables, chosen by the running Qt platform.
 */
#include "qtkit/util.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>

#include "common/cp1250.h"
#include "common/keys.h"

namespace qtkit {

QString from_cp1250(const std::string& bytes) {
  return QString::fromStdString(cp1250::to_utf8(bytes));
}

std::string to_cp1250(const QString& text) { return cp1250::from_utf8(text.toStdString()); }

std::string local_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

int dik_from_key_event(const QKeyEvent* e) {
  const keys::KeyInfo* k = nullptr;
  const quint32 native = e->nativeScanCode();
  if (native != 0) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
      k = keys::by_x11(static_cast<int>(native));
    else if (platform == QLatin1String("windows"))
      k = keys::by_windows_scan(static_cast<int>(native));
  }
  // Also reached when the native code is 0, the platform is another one or its table lacks the
  // key.
  if (!k) k = keys::by_qt(e->key(), (e->modifiers() & Qt::KeypadModifier) != 0);
  return k ? k->dik : 0;
}

}  // namespace qtkit
