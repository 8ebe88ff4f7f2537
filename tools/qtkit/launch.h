// Starting the game from a tool ("Zagraj"): the game program beside the tool, in the game
// directory the tool works on. Tests install a hook that records the command instead.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qtkit {

using LaunchHook = std::function<bool(const QString& program, const QStringList& args)>;
void set_launch_hook(LaunchHook hook);

// The game program: "arena" beside the running tool, else in the game directory.
QString game_program(const QString& game_dir);

// Starts the game detached with "--game-dir game_dir" followed by args. Reports a failure
// in a message box (caption "Blad") and returns false.
bool launch_game(QWidget* parent, const QString& game_dir, const QStringList& args);

}  // namespace qtkit
