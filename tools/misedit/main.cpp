// misedit [--game-dir DIR] [--grab-tabs DIR]: the mission editor.
#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include "mission_window.h"
#include "qtkit/grab.h"
#include "qtkit/util.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  MissionWindow w(qtkit::game_dir_from_args(args));
  if (QScreen* s = app.primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
  w.show();
  const QString grab = qtkit::grab_dir_from_args(args);
  if (!grab.isEmpty()) {
    QTimer::singleShot(300, &w, [&] {
      const QStringList files = qtkit::grab_tabs(&w, w.pages(), grab, QStringLiteral("misedit"));
      for (const QString& f : files) qInfo("%s", qPrintable(f));
      QCoreApplication::exit(files.isEmpty() ? 1 : 0);
    });
  }
  return app.exec();
}
