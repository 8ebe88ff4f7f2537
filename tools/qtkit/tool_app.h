// What every tool's start does alike: the one product name in window captions, Qt's own
// dialogs and buttons in Polish, the command line of a desktop program (--help, --version,
// --game-dir, --grab-tabs), and a main window that fits its screen, centred.
#pragma once
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QApplication;
class QCoreApplication;
class QWidget;

namespace qtkit {

// The product's name, the first part of every window caption.
inline constexpr char kProductName[] = "Arena";
// "Arena - <what>".
QString product_caption(const QString& what);

struct ToolInfo {
  const char* program;      // the program's file name, "teamedit"
  const char* description;  // one line for --help (UTF-8)
  bool grab = true;         // takes --grab-tabs DIR
  const char* more_help = nullptr;  // lines printed after the options (UTF-8), or none
};

struct ToolArgs {
  QString game_dir;  // --game-dir, else the program's directory
  QString grab_dir;  // --grab-tabs, else ""
};

// The version every tool reports.
QString tools_version();

// Loads Qt's Polish translations (the dialogs' "Anuluj", "Szukaj w:", "Kolory podstawowe")
// into the application and makes Polish the default locale. False when the translation
// files are not installed (the tools then run with Qt's English texts).
bool install_polish(QCoreApplication& app);

// Call first in main, before the QApplication exists: --help and --version print their
// text and end the program with 0, so they work without a display and open no window.
void answer_help_and_version(int argc, char** argv, const ToolInfo& info);

// With the QApplication made: the translations, the application's name and version, and the
// command line checked. An unknown option or a missing value prints the problem and ends
// the program with 1.
ToolArgs start_tool(QApplication& app, const ToolInfo& info);

// The size a main window opens at: `wanted`, never below what its layout needs, within the
// room its screen offers (`room`: the available area less the window frame).
QSize fitted_size(QSize wanted, QSize needed, QSize room);

// Gives the window its fitted size (its present size wanted) and centres it on the screen's
// available area, frame included. Call after the window is built, before it is shown.
void place_window(QWidget* window);

// Shows the window. With --grab-tabs, once it is on the screen, `grab` writes its pictures
// into the directory and the program ends: 0 when pictures were written and the window lies
// wholly on the screen, else 1 with the reason printed. Returns the event loop's result.
int run_tool_window(QApplication& app, QWidget* window, const ToolArgs& args,
                    const std::function<QStringList(const QString& dir)>& grab);

}  // namespace qtkit
