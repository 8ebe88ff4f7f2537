/*
 * Carries a tool from its command line to its event loop. Help and version are answered first,
 * before a QApplication exists, so they need no display. start_tool then sets the language, reads
 * the options again and returns the directories as absolute paths. place_window fits the window to
 * its screen, and run_tool_window shows it and runs the event loop, which ends by itself once
 * pictures were asked for and taken. Both looks at the options use describe, so they know the same
 * set.
 */
#include "qtkit/tool_app.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#ifndef ARENA_TOOLS_VERSION
#error "ARENA_TOOLS_VERSION is set by the build"
#endif

namespace qtkit {
namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kGameDir = QStringLiteral("game-dir");
const QString kGrabTabs = QStringLiteral("grab-tabs");

void describe(QCommandLineParser& p, const ToolInfo& info) {
  QString text = QString::fromUtf8(info.description);
  if (info.more_help) text += QStringLiteral("\n\n") + QString::fromUtf8(info.more_help);
  p.setApplicationDescription(text);
  // The parser's own help and version options describe themselves in English only.
  p.addOption({{QStringLiteral("h"), kHelp}, QString::fromUtf8("Wypisuje ten opis opcji i kończy pracę.")});
  p.addOption({{QStringLiteral("v"), kVersion}, QString::fromUtf8("Wypisuje wersję programu i kończy pracę.")});
  p.addOption({kGameDir, QString::fromUtf8("Katalog gry (domyślnie katalog programu)."), QStringLiteral("KATALOG")});
  // For a tool without grab the option is unknown, and process in start_tool ends the program with
  // an error when it is given.
  if (info.grab)
    p.addOption({kGrabTabs, QString::fromUtf8("Zapisuje obraz każdej zakładki okna w KATALOGU i kończy pracę."),
                 QStringLiteral("KATALOG")});
}

// The parser prints this name and version, so this has to run before showVersion or process.
void name_application(const ToolInfo& info) {
  QCoreApplication::setApplicationName(QLatin1String(info.program));
  QCoreApplication::setApplicationVersion(tools_version());
}

// The frame a window manager puts around a window that is not shown yet: the title bar and
// the borders, as common desktops draw them.
constexpr QMargins kAssumedFrame(4, 30, 4, 4);

}  // namespace

QString product_caption(const QString& what) { return QLatin1String(kProductName) + QStringLiteral(" - ") + what; }

QString tools_version() { return QStringLiteral(ARENA_TOOLS_VERSION); }

bool install_polish(QCoreApplication& app) {
  // Stays in force even when the translation is not found; the false returned below concerns only
  // Qt's own texts.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  // The application owns the translator, which must live as long as it is installed.
  auto* qt = new QTranslator(&app);
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!qt->load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"), dir)) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(qt);
  return true;
}

void answer_help_and_version(int argc, char** argv, const ToolInfo& info) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser p;
  describe(p, info);
  // Other options are looked at once the application exists (Qt takes its own first).
  p.parse(args);
  // parse neither exits nor reports unknown options, so the ones meant for Qt or for start_tool
  // pass here without harm.
  const bool help = p.isSet(kHelp);
  if (!help && !p.isSet(kVersion)) return;
  // An application without a display, for the Polish texts of the parser.
  QCoreApplication core(argc, argv);
  name_application(info);
  install_polish(core);
  // showHelp and showVersion end the process, so help wins when both are given, and this function
  // returns only when neither is.
  if (help) p.showHelp(0);
  p.showVersion();
}

ToolArgs start_tool(QApplication& app, const ToolInfo& info) {
  // Comes before the parser runs, so that its error messages can appear in Polish.
  install_polish(app);
  name_application(info);
  QCommandLineParser p;
  describe(p, info);
  p.process(app);
  // Only reached when the options came in a form the first look did not take.
  if (p.isSet(kHelp)) p.showHelp(0);
  if (p.isSet(kVersion)) p.showVersion();
  ToolArgs a;
  // Absolute: some tools make the game directory their working directory.
  a.game_dir = QDir(p.isSet(kGameDir) ? p.value(kGameDir) : QCoreApplication::applicationDirPath()).absolutePath();
  // Left empty otherwise, which run_tool_window takes as a normal start.
  if (info.grab && p.isSet(kGrabTabs)) a.grab_dir = QDir(p.value(kGrabTabs)).absolutePath();
  return a;
}

QSize fitted_size(QSize wanted, QSize needed, QSize room) {
  // The needed size is applied last and wins over the room: wanted 1200, room 1000 and needed 1100
  // give min 1000, then max 1100.
  const int w = std::max(std::min(wanted.width(), room.width()), needed.width());
  const int h = std::max(std::min(wanted.height(), room.height()), needed.height());
  return QSize(w, h);
}

void place_window(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QSize wanted = window->size();
  const QRect avail = screen->availableGeometry();
  // A visible window has a real frame to measure, as the gaps between its outer and inner
  // rectangles.
  const QMargins frame = window->isVisible() ? QMargins(window->geometry().left() - window->frameGeometry().left(),
                                                         window->geometry().top() - window->frameGeometry().top(),
                                                         window->frameGeometry().right() - window->geometry().right(),
                                                         window->frameGeometry().bottom() - window->geometry().bottom())
                                             : kAssumedFrame;
  // The room is for the content alone: with the assumed frame, 1920 x 1080 leaves 1912 x 1046.
  const QSize room = avail.marginsRemoved(frame).size();
  const QSize size = fitted_size(wanted, window->minimumSizeHint().expandedTo(window->minimumSize()), room);
  window->resize(size);
  const QSize outer = size.grownBy(frame);
  // move places the corner of the frame, so the outer size is what gets centred. The 0 keeps the
  // title bar and left edge on the screen when the window is larger than it.
  window->move(avail.left() + std::max(0, (avail.width() - outer.width()) / 2),
               avail.top() + std::max(0, (avail.height() - outer.height()) / 2));
}

int run_tool_window(QApplication& app, QWidget* window, const ToolArgs& args,
                    const std::function<QStringList(const QString& dir)>& grab) {
  window->show();
  if (!args.grab_dir.isEmpty()) {
    // Fires only once exec below is running, which gives the window time to appear. With window as
    // the context the call is dropped if the window is destroyed first. args and grab are copied,
    // so the callback does not depend on the caller's objects.
    QTimer::singleShot(300, window, [window, args, grab] {
      const QStringList files = grab(args.grab_dir);
      for (const QString& f : files) std::printf("%s\n", qPrintable(QDir::toNativeSeparators(f)));
      int status = files.isEmpty() ? 1 : 0;
      if (files.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(QString::fromUtf8("Nie można zapisać obrazów w %1").arg(args.grab_dir)));
      const QRect avail = window->screen() ? window->screen()->availableGeometry() : QRect();
      // A window that reaches past the available area makes the status 1 even when all pictures
      // were written, so a script can use the run as a layout check.
      if (avail.isValid() && !avail.contains(window->frameGeometry())) {
        const QRect f = window->frameGeometry();
        std::fprintf(stderr, "%s\n",
                     qPrintable(QString::fromUtf8("Okno %1 x %2 w (%3, %4) nie mieści się na ekranie %5 x %6")
                                    .arg(f.width()).arg(f.height()).arg(f.x()).arg(f.y())
                                    .arg(avail.width()).arg(avail.height())));
        status = 1;
      }
      std::fflush(stdout);
      // Ends exec below, which hands this status back to the caller.
      QCoreApplication::exit(status);
    });
  }
  return app.exec();
}

}  // namespace qtkit
