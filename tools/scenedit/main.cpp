// scenedit [--game-dir DIR] [--grab-tabs DIR] [--help] [--version]: the scenario editor.
#include <QApplication>
#include <QTabWidget>

#include "qtkit/grab.h"
#include "qtkit/tool_app.h"
#include "scenario_window.h"

int main(int argc, char** argv) {
  const qtkit::ToolInfo info{"scenedit", "Edytor scenariuszy: niebo o każdej porze doby, obiekty, tekstura i ciecze."};
  qtkit::answer_help_and_version(argc, argv, info);
  QApplication app(argc, argv);
  const qtkit::ToolArgs args = qtkit::start_tool(app, info);
  ScenarioWindow w(args.game_dir);
  qtkit::place_window(&w);
  // Pictures of every tab, then leave without the closing question.
  return qtkit::run_tool_window(app, &w, args, [&w](const QString& dir) {
    return qtkit::grab_tabs(&w, w.pages(), dir, QStringLiteral("scenedit"));
  });
}
