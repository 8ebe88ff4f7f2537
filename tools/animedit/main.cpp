// animedit [--game-dir DIR]: the skeletal animator.
// animedit --export-strip IN.anpst OUT.tga | --export-frames IN.anpst DIR: batch export.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <iostream>

#include "anim_window.h"
#include "batch.h"
#include "qtkit/util.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (is_batch_command(args)) return run_batch(args, std::cerr);
  QApplication app(argc, argv);
  const QString dir = qtkit::game_dir_from_args(QCoreApplication::arguments());
  QDir::setCurrent(dir);
  AnimWindow w(dir);
  if (QScreen* s = app.primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
  w.show();
  return app.exec();
}
