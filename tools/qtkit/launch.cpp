/*
 * Builds the game's command line and starts it as a process of its own, or hands the same command
 * to the hook when one is set.
 */
#include "qtkit/launch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "qtkit/messages.h"

namespace qtkit {
namespace {
LaunchHook& launch_hook() {
  static LaunchHook h;
  return h;
}
}  // namespace

void set_launch_hook(LaunchHook h) { launch_hook() = std::move(h); }

QString game_program(const QString& game_dir) {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("arena"));
  if (QFileInfo(beside).isExecutable()) return beside;
  return QDir(game_dir).filePath(QStringLiteral("arena"));
}

bool launch_game(QWidget* parent, const QString& game_dir, const QStringList& args) {
  const QString program = game_program(game_dir);
  // Absolute, because the game starts with game_dir as its working directory, where a relative
  // "gra" would come to mean "gra/gra".
  const QStringList all = QStringList{QStringLiteral("--game-dir"), QDir(game_dir).absolutePath()} + args;
  bool ok;
  if (launch_hook()) {
    ok = launch_hook()(program, all);
  } else {
    // The hook above replaces this executable check too, so a test needs no game program.
    ok = QFileInfo(program).isExecutable() && QProcess::startDetached(program, all, game_dir);
  }
  if (!ok)
    show_error(parent, QStringLiteral("Blad"), QString::fromUtf8("Nie można uruchomić gry: %1").arg(program));
  return ok;
}

}  // namespace qtkit
