#include "qtkit/grab.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

namespace qtkit {

QString grab_dir_from_args(const QStringList& args) {
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--grab-tabs") && i + 1 < args.size()) return args[i + 1];
    if (args[i].startsWith(QLatin1String("--grab-tabs="))) return args[i].mid(12);
  }
  return QString();
}

QStringList grab_tabs(QWidget* window, QTabWidget* tabs, const QString& dir, const QString& prefix) {
  QStringList written;
  if (!QDir().mkpath(dir)) return written;
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1));
    if (!window->grab().save(path)) return QStringList();
    written << path;
  }
  return written;
}

}  // namespace qtkit
