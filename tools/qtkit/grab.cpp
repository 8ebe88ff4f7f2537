/*
 * Drives a window through its pages and saves a picture of each; grab_tabs only supplies the page
 * count and the way to switch tabs.
 */
#include "qtkit/grab.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>

namespace qtkit {

QStringList grab_pages(QWidget* window, int count, const std::function<void(int)>& show, const QString& dir,
                       const QString& prefix) {
  QStringList written;
  if (!QDir().mkpath(dir)) return written;
  for (int i = 0; i < count; ++i) {
    show(i);
    // Lets the events posted by the switch run before the window is drawn.
    QApplication::processEvents();
    const QString path = QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1));
    // One failed picture empties the result, though those already saved stay on disk.
    if (!window->grab().save(path)) return QStringList();
    written << path;
  }
  return written;
}

QStringList grab_tabs(QWidget* window, QTabWidget* tabs, const QString& dir, const QString& prefix) {
  return grab_pages(window, tabs->count(), [tabs](int i) { tabs->setCurrentIndex(i); }, dir, prefix);
}

}  // namespace qtkit
