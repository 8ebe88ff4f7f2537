// Setup [--game-dir DIR] [--grab-tabs DIR] [--help] [--version]: the configuration program.
#include <QApplication>
#include <QDir>
#include <QTabWidget>

#include "qtkit/grab.h"
#include "qtkit/tool_app.h"
#include "setup_window.h"

int main(int argc, char** argv) {
  const qtkit::ToolInfo info{"Setup", "Konfiguracja gry: tryb ekranu, ilości obiektów, dźwięk i klawisze."};
  // This runs before QApplication exists, so it cannot rely on widgets.
  qtkit::answer_help_and_version(argc, argv, info);
  QApplication app(argc, argv);
  const qtkit::ToolArgs args = qtkit::start_tool(app, info);
  QDir::setCurrent(args.game_dir);
  // The constructor reads the configuration and may show a message box, so the application object
  // must already exist.
  SetupWindow w(args.game_dir);
  qtkit::place_window(&w);
  // The callback holds w by reference; w lives until main() returns.
  return qtkit::run_tool_window(app, &w, args, [&w](const QString& dir) {
    return qtkit::grab_tabs(&w, w.pages(), dir, QStringLiteral("Setup"));
  });
}
