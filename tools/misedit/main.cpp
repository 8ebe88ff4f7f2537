// misedit [--game-dir DIR] [--grab-tabs DIR] [--help] [--version]: the mission editor.
#include <QApplication>
#include <QTabWidget>

#include "mission_window.h"
#include "qtkit/grab.h"
#include "qtkit/tool_app.h"

int main(int argc, char** argv) {
  const qtkit::ToolInfo info{"misedit", "Edytor misji: odprawa, warunki, drużyny i postacie na zapisanym terenie."};
  qtkit::answer_help_and_version(argc, argv, info);
  QApplication app(argc, argv);
  const qtkit::ToolArgs args = qtkit::start_tool(app, info);
  // Widgets can be created only after the QApplication, hence this place. The window lives on
  // main()'s stack and the lambda below refers to it, so the lambda must not be called once main()
  // has returned.
  MissionWindow w(args.game_dir);
  qtkit::place_window(&w);
  return qtkit::run_tool_window(app, &w, args, [&w](const QString& dir) {
    return qtkit::grab_tabs(&w, w.pages(), dir, QStringLiteral("misedit"));
  });
}
