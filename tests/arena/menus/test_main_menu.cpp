// The main menu's rules: the camera's pan and zoom, the slider and list hit rules, and
// the menu driven by the mouse and keys without a device (buttons, switches, typing, the
// hidden code, the commands), plus the run's score and lifetime totals it shows and saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/game.h"
#include "app/keyboard.h"
#include "app/settings.h"
#include "common/cp1250.h"
#include "common/keys.h"
#include "match/match.h"
#include "match/tools.h"
#include "menus/main_menu.h"

namespace fs = std::filesystem;
using namespace menu_layout;

namespace {

// A game in an empty directory of its own, with no device, entered into the menu.
class MenuGame : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/arena_menu_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    g.game_dir = dir;
    g.file_lists[3] = {"Czerwoni", "Niebiescy"};
    g.file_lists[4] = {"Burza", "Zielona dolina"};
  }
  void TearDown() override { fs::remove_all(dir); }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) main_menu_tick(g);
  }
  void arrive() {
    for (int i = 0; i < 200 && !menu_view_arrived(g.main_menu); ++i) main_menu_tick(g);
    ASSERT_TRUE(menu_view_arrived(g.main_menu));
  }
  // The mouse over a point of the picture, as the view stands now.
  void point_at(double px, double py) {
    const MainMenuState& m = g.main_menu;
    g.mouse_x = static_cast<int>(std::lround((px - m.view_x) * m.zoom + 320));
    g.mouse_y = static_cast<int>(std::lround((py - m.view_y) * m.zoom + 240));
  }
  void click() {
    g.input.buttons[0] = true;
    main_menu_tick(g);
    g.input.buttons[0] = false;
    main_menu_tick(g);
  }
  void click_button(int index) {
    const menu_layout::Rect& r = kButtons[static_cast<size_t>(index)].rect;
    point_at((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    click();
  }
  void type(const std::string& utf8) {
    for (char c : cp1250::from_utf8(utf8)) form_key_press(g, static_cast<uint8_t>(c));
    form_key_press(g, kCharEnter);
  }

  std::string dir;
  Game g;
};

}  // namespace

TEST(MenuCamera, FliesInAndArrivesExactly) {
  MainMenuState m;
  m.screen = 0;
  m.zoom = 20.1;
  m.zoom_step = 0.5;
  // Halved each tick: 10.05, 5.025, 2.5125, 1.25625, then 1.0 exactly, from above.
  const double want[4] = {10.05, 5.025, 2.5125, 1.25625};
  for (double z : want) {
    advance_menu_camera(m);
    EXPECT_DOUBLE_EQ(m.zoom, z);
  }
  advance_menu_camera(m);
  EXPECT_EQ(m.zoom, 1.0);
  EXPECT_EQ(m.zoom_step, 1.2);
  EXPECT_TRUE(menu_view_arrived(m));
}

TEST(MenuCamera, PansFifteenPixelsAnAxisWithoutOvershooting) {
  MainMenuState m;
  m.screen = 2;  // from screen 0 (915, 672, 1.0) to (1499, 223, 1.1)
  m.view_x = 915;
  m.view_y = 672;
  m.zoom = 1.0;
  m.zoom_step = 1.2;
  advance_menu_camera(m);
  EXPECT_EQ(m.view_x, 930);
  EXPECT_EQ(m.view_y, 657);
  EXPECT_EQ(m.zoom, 1.1);  // 1.2 would pass 1.1: it stops there
  for (int i = 1; i < 30; ++i) advance_menu_camera(m);
  EXPECT_EQ(m.view_y, 223);  // 449 = 29 * 15 + 14
  EXPECT_EQ(m.view_x, 1365);
  EXPECT_FALSE(menu_view_arrived(m));
  for (int i = 30; i < 39; ++i) advance_menu_camera(m);
  EXPECT_EQ(m.view_x, 1499);  // 584 = 38 * 15 + 14
  EXPECT_TRUE(menu_view_arrived(m));
  advance_menu_camera(m);
  EXPECT_EQ(m.view_x, 1499);
  EXPECT_EQ(m.view_y, 223);
}

TEST(MenuCamera, LeavingZoomsOutFasterAndStopsAtTheLeavingZoom) {
  MainMenuState m;
  m.screen = kLeavingScreen;
  m.view_x = 915;
  m.view_y = 672;
  m.zoom = 1.0;
  m.zoom_step = 1.2;
  // Divided by 1.225, 1.25, 1.275 ...: 0.8163, 0.6531, 0.5122, ..., 0.1144, then 0.1.
  advance_menu_camera(m);
  EXPECT_NEAR(m.zoom, 0.816327, 1e-6);
  for (int i = 1; i < 8; ++i) advance_menu_camera(m);
  EXPECT_NEAR(m.zoom, 0.114425, 1e-6);
  advance_menu_camera(m);
  EXPECT_EQ(m.zoom, 0.1);
  for (int i = 0; i < 200; ++i) {
    advance_menu_camera(m);
    ASSERT_EQ(m.zoom, 0.1);
  }
  EXPECT_EQ(m.view_y, -1000);
  EXPECT_EQ(m.view_x, 0);
}

TEST(MenuRules, SliderValue) {
  struct Case {
    int min, max, left, width, x, want;
  };
  const Case cases[] = {
      {400, 2000, 230, 200, 230, 400},  {400, 2000, 230, 200, 430, 2000}, {400, 2000, 230, 200, 330, 1200},
      {400, 2000, 230, 200, 231, 408},  {0, 10, 400, 170, 485, 5},        {0, 10, 400, 170, 408, 0},
      {0, 10, 400, 170, 409, 1},        {1, 5, 400, 170, 421, 1},         {1, 5, 400, 170, 422, 2},
      {0, 100, 0, 200, 1, 0},           {0, 100, 0, 200, 3, 2},  // halves round to even
      {0, 100, 0, 200, 260, 100},       {0, 100, 0, 0, 5, 0},    // outside the groove; no width
  };
  for (const Case& c : cases)
    EXPECT_EQ(slider_value(c.min, c.max, c.left, c.width, c.x), c.want) << c.min << ".." << c.max << " at " << c.x;
}

TEST(MenuRules, TeamFileAndColourSliders) {
  struct Case {
    int offset, files, want;
  };
  const Case files[] = {
      {0, 1, 0},   {100, 1, 0}, {200, 1, 0},  // one file: no division by zero
      {50, 0, 0},  {99, 2, 0},  {100, 2, 0},  {101, 2, 1}, {200, 2, 1},
      {125, 5, 2}, {175, 5, 4}, {200, 5, 4},  {250, 5, 4},
  };
  for (const Case& c : files)
    EXPECT_EQ(team_file_from_slider(c.offset, c.files), c.want) << c.offset << " of " << c.files << " files";
  const std::pair<int, int> colours[] = {{0, 0}, {1, 4}, {32, 128}, {64, 255}, {70, 255}, {-3, 0}};
  for (auto [offset, want] : colours) EXPECT_EQ(colour_byte_from_slider(offset), want) << offset;
}

TEST(MenuRules, ListCells) {
  // The scenario list: columns at x 70 and 320, nine rows from y 225, cells 245 x 15.
  struct Case {
    int first, count, x, y, want;
  };
  const Case cases[] = {
      {0, 20, 70, 225, 0},   {0, 20, 314, 239, 0},  {0, 20, 315, 225, -1},  // the gap between columns
      {0, 20, 320, 225, 9},  {0, 20, 70, 345, 8},   {0, 20, 70, 360, -1},   // below the last row
      {0, 20, 69, 225, -1},  {0, 5, 320, 225, -1},  {0, 5, 70, 285, 4},     // past the end: nothing
      {0, 5, 70, 300, -1},   {9, 20, 70, 225, 9},   {9, 20, 564, 345, -1},  {9, 30, 564, 345, 26},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list_entry_at(kScenarioList, c.first, c.count, c.x, c.y), c.want) << c.x << "," << c.y;
  EXPECT_EQ(list_last_page(kScenarioList, 0), 0);
  EXPECT_EQ(list_last_page(kScenarioList, 18), 0);
  EXPECT_EQ(list_last_page(kScenarioList, 19), 1);
  EXPECT_EQ(list_last_page(kScenarioList, 27), 1);
  EXPECT_EQ(list_last_page(kScenarioList, 28), 2);
}

TEST_F(MenuGame, EnteringFliesInOverScreenZeroAndButtonsSwitchScreens) {
  enter_main_menu(g, 0);
  EXPECT_EQ(g.screen_mode, 0);
  EXPECT_TRUE(g.processing_enabled);
  EXPECT_EQ(g.main_menu.zoom, 20.1);
  EXPECT_TRUE(fs::exists(fs::path(dir) / "K6normkonfig.kfg"));  // the settings are written
  arrive();
  click_button(15);  // options
  EXPECT_EQ(g.main_menu.screen, 2);
  arrive();
  click_button(16);  // back
  EXPECT_EQ(g.main_menu.screen, 0);
  // A click beside every button does nothing.
  arrive();
  point_at(960, 560);
  click();
  EXPECT_EQ(g.main_menu.screen, 0);
  EXPECT_EQ(g.main_menu.pending, 0);
}

TEST_F(MenuGame, ScenarioAndMissionButtonsNeedAMatchAndMissions) {
  enter_main_menu(g, 1);
  arrive();
  click_button(3);  // play the selected scenario: no match yet
  EXPECT_EQ(g.main_menu.screen, 1);
  EXPECT_EQ(g.main_menu.pending, 0);
  click_button(5);
  EXPECT_EQ(g.main_menu.screen, 6);
  arrive();
  click_button(7);  // no missions listed
  EXPECT_EQ(g.main_menu.screen, 6);
  EXPECT_EQ(g.main_menu.pending, 0);
  g.match_exists = 1;
  click_button(6);
  arrive();
  click_button(3);
  EXPECT_EQ(g.main_menu.screen, kLeavingScreen);
  EXPECT_EQ(g.main_menu.pending, kCmdScenario);
}

TEST_F(MenuGame, SwitchesReactOnTheirLabelAndGoStraightIntoTheSettings) {
  g.sounds_on = 1;
  g.cursor_kind = 2;
  enter_main_menu(g, 2);
  arrive();
  // "Dźwięki": box at 40, 16 wide, 7 characters counted 9 pixels each: up to x 40 + 16 + 63.
  g.mouse_x = 40 + 16 + 63;
  g.mouse_y = option_row(1) + 8;
  click();
  EXPECT_EQ(g.sounds_on, 0);
  g.mouse_x = 40 + 16 + 64;
  click();
  EXPECT_EQ(g.sounds_on, 0);
  // The cursor kind wraps from 2 to 0.
  g.mouse_x = 45;
  g.mouse_y = option_row(12) + 4;
  click();
  EXPECT_EQ(g.cursor_kind, 0);
  // A slider follows the held button: package rate 0..10 over 170 pixels from x 400.
  g.mouse_x = 485;
  g.mouse_y = option_row(10) + 6;
  g.input.buttons[0] = true;
  main_menu_tick(g);
  EXPECT_EQ(g.world.package_rate, 5);
  g.input.buttons[0] = false;
}

TEST_F(MenuGame, ListsAndTeamSlidersSelect) {
  g.file_lists[6] = {"gory", "wyspa"};
  enter_main_menu(g, 7);
  arrive();
  g.mouse_x = 80;
  g.mouse_y = 120 + 15 + 3;  // second row
  g.input.buttons[0] = true;
  main_menu_tick(g);
  EXPECT_EQ(g.selected_terrain, 1);
  EXPECT_EQ(g.last_terrain_name, "wyspa");
  g.mouse_y = 120 + 30 + 3;  // past the end: the selection stays
  main_menu_tick(g);
  EXPECT_EQ(g.selected_terrain, 1);
  g.input.buttons[0] = false;
  main_menu_tick(g);

  g.main_menu.screen = 4;
  arrive();
  g.input.buttons[0] = true;
  g.mouse_x = kTeamFileSliderX + 200;  // team 3, the last of two files
  g.mouse_y = kTeamRowY + kTeamRowStep * 2 + 4;
  main_menu_tick(g);
  EXPECT_EQ(g.team(2).file_index, 1);
  g.team(5).colour = 0x00123456;
  g.mouse_x = kTeamColourSliderX + kTeamColourSliderStep + 32;  // team 6's green
  g.mouse_y = kTeamRowY + kTeamRowStep * 5 + kTeamColourSliderDy + 4;
  main_menu_tick(g);
  EXPECT_EQ(g.team(5).colour, 0x00128056);
  g.input.buttons[0] = false;
}

TEST_F(MenuGame, TypingTheNameAndATerrainName) {
  enter_main_menu(g, 5);
  arrive();
  click_button(18);
  ASSERT_TRUE(g.typing.active);
  EXPECT_EQ(g.typing.max_length, 30);
  for (int i = 0; i < 8; ++i) form_key_press(g, kCharBackspace);  // "Morbakor"
  type("Zażółć");
  EXPECT_EQ(cp1250::to_utf8(g.stats.player_name), "Zażółć");
  EXPECT_EQ(cp1250::to_utf8(g.hiscore_display[static_cast<size_t>(g.current_rank - 1)].name), "Zażółć");
  // Saved at once.
  GameSettings s;
  ASSERT_TRUE(load_game_settings((fs::path(dir) / "K6normkonfig.kfg").string(), s).ok());
  EXPECT_EQ(cp1250::to_utf8(s.player_name), "Zażółć");

  g.main_menu.screen = 3;
  arrive();
  g.last_terrain_name = "stara";
  click_button(11);
  ASSERT_TRUE(g.typing.active);
  for (int i = 0; i < 5; ++i) form_key_press(g, kCharBackspace);
  type("../etc");
  EXPECT_EQ(g.last_terrain_name, "stara");  // refused, with a message
  EXPECT_GT(g.main_menu.notice_ticks, 0);
  click_button(11);
  for (int i = 0; i < 5; ++i) form_key_press(g, kCharBackspace);
  type("wyspa 2");
  EXPECT_EQ(g.last_terrain_name, "wyspa 2");
  // Saving without a match does nothing but say so.
  click_button(kTerrainFileButton);
  EXPECT_EQ(g.main_menu.pending, 0);
  EXPECT_FALSE(fs::exists(fs::path(dir) / "Terrains"));
  // Esc while typing drops the text; it does not go back to the match.
  g.match_exists = 1;
  click_button(11);
  ASSERT_TRUE(g.typing.active);
  form_key_press(g, 'x');
  form_key_down(g, keys::kEscape);
  EXPECT_FALSE(g.typing.active);
  EXPECT_EQ(g.screen_mode, 0);
  EXPECT_EQ(g.last_terrain_name, "wyspa 2");
}

TEST_F(MenuGame, HiddenCodeOnlyExactlyAsWritten) {
  for (const char* code : {"unlockarsenalnow", "UNLOCKARSENALNO", "UNLOCKARSENALNOW"}) {
    enter_main_menu(g, 0);
    arrive();
    point_at(919, 675);
    g.input.buttons[0] = g.input.buttons[1] = true;
    g.input.keys[keys::kSpace] = 1;
    main_menu_tick(g);
    g.input.keys[keys::kSpace] = 0;
    g.input.prev_keys[keys::kSpace] = 0;
    g.input.buttons[0] = g.input.buttons[1] = false;
    ASSERT_TRUE(g.typing.active) << code;
    EXPECT_EQ(g.typing.max_length, 20);
    type(code);
    const bool all = std::string(code) == kHiddenCode;
    EXPECT_EQ(tool_unlocked(g, 58), all) << code;
    EXPECT_EQ(g.main_menu.hidden_code, "");
  }
  for (int t = 0; t < kToolCount; ++t)
    if (t != kToolWithoutUse) EXPECT_TRUE(tool_unlocked(g, t)) << t;
  // Elsewhere Space with both buttons starts nothing.
  point_at(960, 560);
  g.input.buttons[0] = g.input.buttons[1] = true;
  g.input.keys[keys::kSpace] = 1;
  main_menu_tick(g);
  EXPECT_FALSE(g.typing.active);
}

TEST_F(MenuGame, EveryCommandLeavesProcessingRunning) {
  // Without terrain or teams hooked up the games cannot start: the menu comes back.
  for (int command : {kCmdNewGame, kCmdRandomGame, kCmdMission, kCmdTerrainFile, kCmdScenario, kCmdCredits}) {
    enter_main_menu(g, 0);
    g.menu_return_screen = 6;
    run_menu_command(g, command);
    EXPECT_TRUE(g.processing_enabled) << command;
    EXPECT_TRUE(g.rendering_enabled) << command;
    if (command == kCmdCredits) {
      EXPECT_EQ(g.screen_mode, 2);
    } else {
      EXPECT_EQ(g.screen_mode, 0) << command;
    }
    if (command == kCmdNewGame || command == kCmdRandomGame) EXPECT_EQ(g.menu_return_screen, 0);
  }
  enter_main_menu(g, 0);
  run_menu_command(g, kCmdExit);
  EXPECT_TRUE(g.quit_requested);
}

TEST_F(MenuGame, LeavingRunsThePendingCommandOnceZoomedOut) {
  enter_main_menu(g, 0);
  arrive();
  click_button(20);  // credits
  EXPECT_EQ(g.main_menu.screen, kLeavingScreen);
  int n = 0;
  while (g.screen_mode == 0 && n < 100) {
    main_menu_tick(g);
    ++n;
  }
  EXPECT_EQ(g.screen_mode, 2);
  EXPECT_EQ(n, 8);  // the release's tick zoomed once; eight more reach 0.1
}

TEST_F(MenuGame, RunScoreReachesTheHighScoresFromAMatchAndTotalsGrow) {
  g.hiscores = default_hiscores(g.rng, 40000.0);
  for (HiscoreRow& r : g.hiscores) r.points = 100;
  enter_main_menu(g, 0);  // builds the display with the run at 0 points
  g.stats.start_points = 1000;
  g.stats.points = 5000;  // then a match, closed without going back to the menu
  save_hiscores(g);
  HiscoreTable stored;
  ASSERT_EQ(load_hiscores_file((fs::path(dir) / "hiscore.hi").string(), stored).status, HiscoreReadResult::kOk);
  EXPECT_EQ(stored[0].points, 5000);
  save_configuration(g);
  GameSettings s;
  ASSERT_TRUE(load_game_settings((fs::path(dir) / "K6normkonfig.kfg").string(), s).ok());
  EXPECT_EQ(s.total_points, 6000);
}
