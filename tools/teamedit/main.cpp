// teamedit [--game-dir DIR]: the team editor.
#include <QApplication>
#include <QDir>
#include <QScreen>

#include "qtkit/util.h"
#include "sound_player.h"
#include "team_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = qtkit::game_dir_from_args(QCoreApplication::arguments());
  QDir::setCurrent(dir);
  TeamWindow w(dir, make_openal_player());
  if (QScreen* s = app.primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
  w.show();
  return app.exec();
}
