// The main menu's layout: one table read by the menu code (hit boxes, controls, lists,
// texts) and by makecontent (the plates, captions and panels painted into the menu
// picture "Graphics\glmenu.tga"), so the picture and the hit boxes cannot drift apart.
//
// Two coordinate systems:
// - picture coordinates: pixels of the menu picture; the screens' view centres and the
//   buttons are given in them.
// - layout coordinates: a 640 x 480 screen as it looks while the view rests on a screen
//   (its centre at 320, 240, the picture magnified by the screen's zoom); controls, lists
//   and texts are given in them. to_picture() turns one into the other.
// Header only, no dependencies: makecontent includes it too. Texts are UTF-8.
#pragma once
#include <array>
#include <cstdint>

namespace menu_layout {

// The menu picture; every screen's view lies inside it.
constexpr int kPictureW = 1840;
constexpr int kPictureH = 1440;
// The screen the layout is designed for; other device sizes scale it.
constexpr int kLayoutW = 640;
constexpr int kLayoutH = 480;

constexpr int kLeavingScreen = -1;
constexpr int kScreenCount = 8;  // 0..7

struct View {
  double x, y, zoom;
};
// View centre and zoom of screens -1 (leaving) .. 7, indexed by screen + 1.
constexpr std::array<View, 9> kViews = {{
    {0, -1000, 0.1},   // -1 leaving
    {915, 672, 1.0},   // 0 main
    {315, 688, 1.05},  // 1 game settings and scenarios
    {1499, 223, 1.1},  // 2 options
    {320, 1176, 1.0},  // 3 save a terrain
    {933, 1172, 1.0},  // 4 teams
    {1509, 663, 1.05}, // 5 high scores
    {334, 231, 1.1},   // 6 missions
    {320, 1176, 1.0},  // 7 load a terrain
}};
constexpr const View& view_of(int screen) { return kViews[static_cast<size_t>(screen + 1)]; }

struct PointD {
  double x, y;
};
// A layout point of a screen in picture coordinates, and back.
constexpr PointD to_picture(int screen, double lx, double ly) {
  const View& v = view_of(screen);
  return {v.x + (lx - kLayoutW / 2.0) / v.zoom, v.y + (ly - kLayoutH / 2.0) / v.zoom};
}
constexpr PointD to_layout(int screen, double px, double py) {
  const View& v = view_of(screen);
  return {(px - v.x) * v.zoom + kLayoutW / 2.0, (py - v.y) * v.zoom + kLayoutH / 2.0};
}

struct Rect {
  int left, top, right, bottom;
  constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Button actions: 0..7 open that screen, negative ones are commands.
enum Command : int {
  kCmdNone = 0,
  kCmdCredits = 1,
  kCmdExit = 2,
  kCmdNewGame = 3,
  kCmdRandomGame = 4,
  kCmdMission = 5,
  kCmdTerrainFile = 6,     // save (screen 3) or load (screen 7) the terrain
  kCmdTypeTerrainName = 7,
  kCmdTypePlayerName = 8,
  kCmdScenario = 9,        // play the selected scenario in the running match
};

// How the plate of a button is painted.
enum class Plate : uint8_t {
  kWide,   // a captioned metal plate
  kBack,   // a small plate with an arrow back
  kField,  // a sunken text field (the menu writes into it)
  kBlank,  // a plate whose caption the menu writes (it changes with the screen)
};

struct Button {
  Rect rect;         // picture coordinates
  int action;        // >= 0 screen, < 0 command -action
  int screen;        // the screen the button lies on
  Plate plate;
  const char* caption;  // painted on the plate
  const char* tooltip;  // shown while hovered, "\n" breaks the line; nullptr none
};

constexpr std::array<Button, 22> kButtons = {{
    {{670, 509, 847, 547}, -kCmdRandomGame, 0, Plate::kWide, "LOSOWA GRA",
     "Rozpoczęcie gry z losowymi ustawieniami\n(zawsze tryb zwykłej gry)"},
    {{671, 601, 848, 641}, 1, 0, Plate::kWide, "NOWA GRA",
     "Wybór ustawień gry, wczytanie misji, terenu i rozpoczęcie gry\nlub zmiana obecnych ustawień"},
    {{536, 863, 572, 892}, 0, 1, Plate::kBack, "", "Powrót do menu głównego"},
    {{361, 846, 525, 881}, -kCmdScenario, 1, Plate::kWide, "ZASTOSUJ SCENARIUSZ",
     "Wybrany scenariusz w trwającej grze\n(bez gry: nic)"},
    {{64, 839, 168, 888}, -kCmdNewGame, 1, Plate::kWide, "START",
     "Nowy teren z tymi ustawieniami i wybranym scenariuszem"},
    {{248, 490, 353, 531}, 6, 1, Plate::kWide, "MISJE", "Lista misji"},
    {{541, 373, 577, 400}, 1, 6, Plate::kBack, "", "Powrót do ustawień gry"},
    {{79, 386, 209, 416}, -kCmdMission, 6, Plate::kWide, "GRAJ MISJĘ", "Rozpoczęcie wybranej misji"},
    {{172, 853, 354, 884}, 7, 1, Plate::kWide, "WCZYTAJ TEREN", "Gra na terenie zapisanym na dysku"},
    {{669, 702, 847, 738}, 3, 0, Plate::kWide, "ZAPISZ TEREN", "Zapis na dysku obecnego terenu"},
    {{36, 1346, 176, 1382}, -kCmdTerrainFile, 3, Plate::kBlank, "", nullptr},
    {{60, 1002, 345, 1019}, -kCmdTypeTerrainName, 3, Plate::kField, "", "Kliknij, aby wpisać nazwę terenu"},
    {{538, 948, 574, 978}, 0, 3, Plate::kBack, "", "Powrót do menu głównego"},
    {{667, 785, 846, 838}, 4, 0, Plate::kWide, "DRUŻYNY", "Wybór wyglądu i ustawienia kolorów drużyn"},
    {{1161, 961, 1195, 990}, 0, 4, Plate::kBack, "", "Powrót do menu głównego"},
    {{1001, 502, 1175, 543}, 2, 0, Plate::kWide, "OPCJE", "Ustawienia ogólne gry"},
    {{1263, 397, 1298, 425}, 0, 2, Plate::kBack, "", "Powrót do menu głównego"},
    {{1003, 589, 1179, 639}, 5, 0, Plate::kWide, "REKORDY", "Najlepsze wyniki i imię gracza"},
    {{1455, 498, 1734, 517}, -kCmdTypePlayerName, 5, Plate::kField, "", "Kliknij, aby wpisać swoje imię"},
    {{1253, 833, 1288, 864}, 0, 5, Plate::kBack, "", "Powrót do menu głównego"},
    {{1002, 687, 1183, 726}, -kCmdCredits, 0, Plate::kWide, "AUTORZY", "Kto zrobił tę grę"},
    {{1002, 782, 1187, 821}, -kCmdExit, 0, Plate::kWide, "WYJŚCIE", "Wyjście z gry"},
}};
// Button 10 is shared by screens 3 and 7 (the same place of the picture).
constexpr int kTerrainFileButton = 10;

// Where the hidden code is typed: both mouse buttons held and Space over this spot.
constexpr Rect kHiddenSpot = {903, 660, 936, 690};

// The settings the controls edit.
enum class Setting : uint8_t {
  kNone,
  kTerrainWidth, kTerrainHeight, kTerrainGround, kTerrainObjects, kTerrainItems, kTerrainMines,
  kScenarioPage,
  kEvilVoice, kSounds, kSoundVolume, kMusic, kMusicVolume, kTraces, kHideIdleStatistics, kLights,
  kShowStatistics, kScreenShake, kPackageRate, kDetailLevel, kCursorKind, kPackagesAnywhere,
  kLensFlares, kTeamsFightCursor, kControlKind, kSpeechBubbles,
  kTerrainPage, kMissionPage,
};

constexpr int kSlider = 1;
constexpr int kSwitch = 2;

struct Control {
  int screen;
  int kind;  // kSlider or kSwitch
  int x, y, w, h;  // layout coordinates of the slider's groove or the switch's box
  int min, max;
  const char* label;  // a switch's label follows its box; a slider's stands at label_x
  Setting setting;
};
// x of a slider's label on its row.
constexpr int kSliderLabelX = 40;

constexpr int kOptionRow0 = 40, kOptionRowStep = 21;
constexpr int option_row(int i) { return kOptionRow0 + kOptionRowStep * i; }

constexpr std::array<Control, 28> kControls = {{
    // Screen 1: the random terrain and the page of the scenario list.
    {1, kSlider, 230, 90, 200, 12, 400, 2000, "Szerokość terenu", Setting::kTerrainWidth},
    {1, kSlider, 230, 112, 200, 12, 400, 2000, "Wysokość terenu", Setting::kTerrainHeight},
    {1, kSwitch, 40, 136, 16, 16, 0, 1, "Podłoże", Setting::kTerrainGround},
    {1, kSwitch, 160, 136, 16, 16, 0, 1, "Obiekty", Setting::kTerrainObjects},
    {1, kSwitch, 280, 136, 16, 16, 0, 1, "Przedmioty", Setting::kTerrainItems},
    {1, kSwitch, 430, 136, 16, 16, 0, 1, "Miny", Setting::kTerrainMines},
    {1, kSlider, 70, 368, 495, 10, 0, 100, "", Setting::kScenarioPage},
    // Screen 2: the options, one a row.
    {2, kSwitch, 40, option_row(0), 16, 16, 0, 1, "Głos Złego Pana", Setting::kEvilVoice},
    {2, kSwitch, 40, option_row(1), 16, 16, 0, 1, "Dźwięki", Setting::kSounds},
    {2, kSlider, 400, option_row(2) + 2, 170, 12, 0, 100, "Głośność dźwięków", Setting::kSoundVolume},
    {2, kSwitch, 40, option_row(3), 16, 16, 0, 1, "Muzyka", Setting::kMusic},
    {2, kSlider, 400, option_row(4) + 2, 170, 12, 0, 100, "Głośność muzyki", Setting::kMusicVolume},
    {2, kSwitch, 40, option_row(5), 16, 16, 0, 1, "Krew/mięso zostawia ślady na terenie", Setting::kTraces},
    {2, kSwitch, 40, option_row(6), 16, 16, 0, 1, "Chowaj liczniki wyników w czasie bezczynności",
     Setting::kHideIdleStatistics},
    {2, kSwitch, 40, option_row(7), 16, 16, 0, 1, "Światła", Setting::kLights},
    {2, kSwitch, 40, option_row(8), 16, 16, 0, 1, "Pokazuj liczniki punktów i czasu na ekranie (F12)",
     Setting::kShowStatistics},
    {2, kSwitch, 40, option_row(9), 16, 16, 0, 1, "Wstrząsy ekranu od wybuchów", Setting::kScreenShake},
    {2, kSlider, 400, option_row(10) + 2, 170, 12, 0, 10, "Częstotliwość spadania paczek z nieba (0:brak)",
     Setting::kPackageRate},
    {2, kSlider, 400, option_row(11) + 2, 170, 12, 1, 5, "Poziom detali", Setting::kDetailLevel},
    {2, kSwitch, 40, option_row(12), 16, 16, 0, 2, "Rodzaj kursora myszy w grze (F7)", Setting::kCursorKind},
    {2, kSwitch, 40, option_row(13), 16, 16, 0, 1,
     "Paczki pojawiają się w dowolnych miejscach(nie tylko spadają z nieba)", Setting::kPackagesAnywhere},
    {2, kSwitch, 40, option_row(14), 16, 16, 0, 1, "Efekty odbić światła w soczewce", Setting::kLensFlares},
    {2, kSwitch, 40, option_row(15), 16, 16, 0, 1, "Drużyny walczą z kursorem myszy", Setting::kTeamsFightCursor},
    {2, kSwitch, 40, option_row(16), 16, 16, 0, 1, "Rodzaj sterowania", Setting::kControlKind},
    {2, kSwitch, 40, option_row(17), 16, 16, 0, 2, "Dymki z tekstami postaci", Setting::kSpeechBubbles},
    // Screens 3 and 7: the page of the terrain list; screen 6: of the mission list.
    {3, kSlider, 70, 370, 495, 10, 0, 100, "", Setting::kTerrainPage},
    {7, kSlider, 70, 370, 495, 10, 0, 100, "", Setting::kTerrainPage},
    {6, kSlider, 70, 345, 520, 10, 0, 100, "", Setting::kMissionPage},
}};
constexpr int kControlsPerScreen = 18;
// A switch reacts to clicks on its box and on its label, counted at this many pixels a character.
constexpr int kSwitchLabelCharW = 9;

// The lists: cells in columns, paged by a slider whose value is the first column shown.
struct ListSpec {
  int screen;
  int x, y;        // top-left cell
  int col_dx;      // distance between columns
  int cols, rows;  // cells per page: cols * rows; one slider step moves one column
  int cell_w, cell_h;
  Rect panel;      // the panel painted behind the list (layout coordinates)
};
constexpr ListSpec kScenarioList = {1, 70, 225, 250, 2, 9, 245, 15, {60, 200, 580, 384}};
constexpr ListSpec kTerrainList3 = {3, 70, 120, 250, 2, 16, 245, 15, {60, 104, 580, 388}};
constexpr ListSpec kTerrainList7 = {7, 70, 120, 250, 2, 16, 245, 15, {60, 104, 580, 388}};
constexpr ListSpec kMissionList = {6, 70, 140, 265, 2, 13, 260, 15, {60, 124, 606, 400}};

// The team screen: team t's row at y kTeamRowY + kTeamRowStep * t.
constexpr int kTeamCount = 10;
constexpr int kTeamRowY = 105, kTeamRowStep = 35;
constexpr int kTeamFileSliderX = 360, kTeamFileSliderW = 200, kTeamFileSliderH = 12;
constexpr int kTeamColourSliderX = 190, kTeamColourSliderStep = 75, kTeamColourSliderDy = 18;
constexpr int kTeamColourSliderW = 64, kTeamColourSliderH = 8;
constexpr Rect kTeamPanel = {12, 96, 580, 460};

// The high-score screen: the header row and 21 rows.
constexpr int kHiscoreHeaderY = 92, kHiscoreRowY = 108, kHiscoreRowStep = 14;
constexpr int kHiscorePlaceX = 40, kHiscoreNameX = 70, kHiscoreMarkX = 262;
constexpr int kHiscorePointsRight = 470, kHiscoreCorpsesRight = 590;
constexpr Rect kHiscorePanel = {30, 86, 610, 406};

// Screen 0's statistics and screen 6's mission counts.
constexpr Rect kStatsPanel = {20, 416, 620, 468};
constexpr int kStatsLeftX = 34, kStatsRightX = 330, kStatsRow0 = 424, kStatsRow1 = 446;
constexpr int kMissionCountsY = 360;

// Panels painted behind groups of controls (layout coordinates of their screen).
struct Panel {
  int screen;
  Rect rect;
};
constexpr std::array<Panel, 8> kPanels = {{
    {0, kStatsPanel},
    {1, {28, 80, 612, 162}},
    {1, kScenarioList.panel},
    {2, {28, 32, 612, 420}},
    {3, kTerrainList3.panel},
    {4, kTeamPanel},
    {5, kHiscorePanel},
    {6, kMissionList.panel},
}};

// Titles painted at the top-left of each screen (layout coordinates).
struct Title {
  int screen;
  int x, y;
  const char* text;
};
constexpr std::array<Title, 6> kTitles = {{
    {1, 30, 8, "USTAWIENIA GRY"},
    {2, 30, 4, "OPCJE"},
    {3, 30, 8, "TERENY"},
    {4, 30, 20, "DRUŻYNY"},
    {5, 30, 20, "REKORDY"},
    {6, 30, 20, "MISJE"},
}};
// Field labels painted beside the two text fields (picture coordinates are their buttons').
constexpr int kFieldLabelGap = 8;

}  // namespace menu_layout
