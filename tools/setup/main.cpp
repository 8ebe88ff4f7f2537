// Setup [--game-dir DIR]: the configuration program of the game.
#include <QApplication>
#include <QDir>
#include <QScreen>

#include "qtkit/util.h"
#include "setup_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = qtkit::game_dir_from_args(QCoreApplication::arguments());
  QDir::setCurrent(dir);
  SetupWindow w(dir);
  if (QScreen* s = app.primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
  w.show();
  return app.exec();
}
