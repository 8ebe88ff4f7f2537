// teamedit [--game-dir DIR] [--grab-tabs DIR] [--help] [--version]: the team editor.
#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "qtkit/grab.h"
#include "qtkit/tool_app.h"
#include "sound_player.h"
#include "team_window.h"

int main(int argc, char** argv) {
  const qtkit::ToolInfo info{"teamedit", "Edytor drużyn: obrazki, dźwięki i ustawienia drużyny w jednym pliku."};
  qtkit::answer_help_and_version(argc, argv, info);
  QApplication app(argc, argv);
  const qtkit::ToolArgs args = qtkit::start_tool(app, info);
  // Relative paths resolve against the game folder from here on, so this comes before the window
  // is built.
  QDir::setCurrent(args.game_dir);
  TeamWindow w(args.game_dir, make_openal_player());
  w.set_progress_modal(args.grab_dir.isEmpty());
  qtkit::place_window(&w);
  // The callback holds w by reference, which is sound only while main's frame lives, so it must
  // not be kept past this call.
  return qtkit::run_tool_window(app, &w, args, [&w](const QString& dir) {
    return qtkit::grab_tabs(&w, w.pages(), dir, QStringLiteral("teamedit"));
  });
}
