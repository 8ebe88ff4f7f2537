// animedit [--game-dir DIR] [--grab-tabs DIR] [--help] [--version]: the skeletal animator.
// animedit --export-strip IN.anpst OUT.tga | --export-frames IN.anpst DIR: batch export.
#include <QApplication>
#include <QDir>
#include <iostream>

#include "anim_window.h"
#include "batch.h"
#include "qtkit/grab.h"
#include "qtkit/tool_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  if (is_batch_command(args)) return run_batch(args, std::cerr);
  const qtkit::ToolInfo info{
      "animedit", "Animator postaci: szkielet pozowany klatka po klatce i klatki zapisane jako obrazki TGA.", true,
      "Bez okna:\n"
      "  animedit --export-strip PLIK.anpst WYJSCIE.tga   pasek klatek, jak \"Zapisz jako jeden obrazek\"\n"
      "  animedit --export-frames PLIK.anpst KATALOG      pojedyncze klatki KATALOG/<nazwa>000.tga, ..."};
  qtkit::answer_help_and_version(argc, argv, info);
  QApplication app(argc, argv);
  const qtkit::ToolArgs tool = qtkit::start_tool(app, info);
  QDir::setCurrent(tool.game_dir);
  AnimWindow w(tool.game_dir);
  qtkit::place_window(&w);
  // The pages of the animator are its three modes.
  return qtkit::run_tool_window(app, &w, tool, [&w](const QString& dir) {
    return qtkit::grab_pages(&w, AnimWindow::kModeCount, [&w](int m) { w.show_mode(m); }, dir, QStringLiteral("animedit"));
  });
}
