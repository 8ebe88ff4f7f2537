// The process callback's mouse rules, the input update's key edges, the form's keys
// (weapon groups, F-keys, typing) and the loop timer.
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/keyboard.h"
#include "app/loop.h"
#include "common/keys.h"
#include "platform/timer.h"

namespace {

InputEvent key(InputKind k, uint8_t dik) {
  InputEvent e;
  e.kind = k;
  e.dik = dik;
  return e;
}

void poll_with(Game& g, std::vector<InputEvent> events) {
  g.input_queue = std::move(events);
  input_poll(g);
}

}  // namespace

TEST(InputUpdate, KeyEdges) {
  Game g;
  poll_with(g, {key(InputKind::KeyDown, keys::kSpace)});
  EXPECT_TRUE(g.input.down(keys::kSpace));
  EXPECT_TRUE(g.input.pressed(keys::kSpace));
  EXPECT_FALSE(g.input.released(keys::kSpace));
  poll_with(g, {});  // still held: no new edge
  EXPECT_TRUE(g.input.down(keys::kSpace));
  EXPECT_FALSE(g.input.pressed(keys::kSpace));
  poll_with(g, {key(InputKind::KeyUp, keys::kSpace)});
  EXPECT_FALSE(g.input.down(keys::kSpace));
  EXPECT_TRUE(g.input.released(keys::kSpace));
  poll_with(g, {});
  EXPECT_FALSE(g.input.released(keys::kSpace));
  // Down and up between two updates: the key was never seen down.
  poll_with(g, {key(InputKind::KeyDown, keys::kF5), key(InputKind::KeyUp, keys::kF5)});
  EXPECT_FALSE(g.input.pressed(keys::kF5));
}

TEST(InputUpdate, MouseMovementIsSummedAndButtonsHeld) {
  Game g;
  InputEvent m1{0, InputKind::MouseMove, 0, 3, -2, 0, ""};
  InputEvent m2{0, InputKind::MouseMove, 0, 4, 1, 0, ""};
  InputEvent b{0, InputKind::ButtonDown, 0, 0, 0, 1, ""};
  poll_with(g, {m1, m2, b});
  EXPECT_EQ(g.input.mouse_dx, 7);
  EXPECT_EQ(g.input.mouse_dy, -1);
  EXPECT_TRUE(g.input.button(1));
  EXPECT_FALSE(g.input.button(0));
  poll_with(g, {});
  EXPECT_EQ(g.input.mouse_dx, 0);
  EXPECT_TRUE(g.input.button(1));
  // "mouse to" moves to an absolute screen position.
  g.mouse_x = 100;
  g.mouse_y = 50;
  InputEvent to{0, InputKind::MouseTo, 0, 20, 300, 0, ""};
  poll_with(g, {to});
  apply_mouse_motion(g);
  EXPECT_EQ(g.mouse_x, 20);
  EXPECT_EQ(g.mouse_y, 300);
}

TEST(ProcessCallback, MouseYClampRange) {
  struct Case {
    int screen_mode;
    bool button;
    int mouse_y;
    int min_y, max_y;
  };
  // Screen 480 high, menu 100 high: the menu starts at y 380.
  const Case cases[] = {
      {1, true, 379, 0, 379},    // drag in the world, just above the menu
      {1, true, 380, 380, 479},  // drag that began in the menu
      {1, true, 0, 0, 379},
      {1, false, 379, 0, 479},   // no button: the whole screen
      {0, true, 379, 0, 479},    // not in a match
      {2, true, 400, 0, 479},
  };
  for (const Case& c : cases) {
    Game g;
    g.screen_mode = c.screen_mode;
    g.menu_height = 100;
    g.mouse_y = c.mouse_y;
    g.input.buttons[0] = c.button;
    choose_mouse_range(g);
    EXPECT_EQ(g.mouse_min_y, c.min_y) << "mode " << c.screen_mode << " y " << c.mouse_y;
    EXPECT_EQ(g.mouse_max_y, c.max_y) << "mode " << c.screen_mode << " y " << c.mouse_y;
  }
}

TEST(ProcessCallback, DragStaysOutOfTheMenu) {
  Game g;
  create_pools(g);
  g.screen_mode = 1;
  g.menu_height = 100;
  g.mouse_x = 10;
  g.mouse_y = 370;
  // The tick's input update takes the held button and the motion.
  g.input_live.buttons[0] = true;
  g.input_live.mouse_dy = 50;   // pulled down into the menu
  g.input_live.mouse_dx = -30;  // and past the left edge
  process_callback(g);
  EXPECT_EQ(g.mouse_y, 379);
  EXPECT_EQ(g.mouse_x, 0);
  EXPECT_EQ(g.mouse_prev_y, 379);
  // Released: in the same tick the cursor may enter the menu.
  g.input_live.buttons[0] = false;
  g.input_live.mouse_dy = 50;
  process_callback(g);
  EXPECT_EQ(g.mouse_y, 429);
}

TEST(ProcessCallback, SuspendedLoopDoesNothing) {
  Game g;
  g.loop_suspended = 1;
  g.mouse_y = 10;
  g.input.mouse_dy = 5;
  process_callback(g);
  EXPECT_EQ(g.mouse_y, 10);
}

TEST(Keys, F2WeaponGroupRule) {
  struct Case {
    int group, current, next;
  };
  const Case cases[] = {
      {0, 1, 16},    // first -> second
      {0, 32, 58},
      {0, 58, 1},    // last of a group of nine wraps
      {2, 29, 5},    // last of a group of four wraps
      {8, 49, 50},
      {8, 50, 0},    // tool 0 is a real tool
      {8, 56, 49},
      {9, 28, 23},
      {3, 1, 10},    // not in the group: the group's first tool
      {5, -1, 36},   // -1 fills empty places but is never a tool
      {13, 10, 18},  // group numbers count modulo 10
  };
  for (const Case& c : cases) EXPECT_EQ(next_tool_in_group(c.group, c.current), c.next) << c.group << "/" << c.current;

  Game g;
  g.screen_mode = 1;
  g.weapon_group = 4;
  g.current_tool = 40;
  form_key_down(g, keys::kF2);
  EXPECT_EQ(g.current_tool, 12);
  form_key_down(g, keys::kF2);
  EXPECT_EQ(g.current_tool, 33);
}

TEST(Keys, MatchKeys) {
  Game g;
  g.game_dir = ::testing::TempDir();  // entering the menu writes the settings
  g.screen_mode = 1;
  g.weapon_group = 9;
  form_key_down(g, keys::kF1);
  EXPECT_EQ(g.weapon_group, 0);
  g.world.liquid_kind = 5;
  form_key_down(g, keys::kF3);
  EXPECT_EQ(g.world.liquid_kind, 0);
  form_key_down(g, keys::kF3);
  EXPECT_EQ(g.world.liquid_kind, 1);
  // In a mission F3 asks the mission's weather permission, the one the level keys ask.
  g.mission_active = 1;
  g.mission.weather_allowed = 0;
  g.mission.drawing_allowed = 1;
  form_key_down(g, keys::kF3);
  EXPECT_EQ(g.world.liquid_kind, 1);
  g.mission.weather_allowed = 1;
  g.mission.drawing_allowed = 0;
  form_key_down(g, keys::kF3);
  EXPECT_EQ(g.world.liquid_kind, 2);
  g.mission_active = 0;
  g.cursor_kind = 2;
  form_key_down(g, keys::kF7);
  EXPECT_EQ(g.cursor_kind, 0);
  g.show_statistics = 1;
  form_key_down(g, keys::kF12);
  EXPECT_EQ(g.show_statistics, 0);
  // Esc leaves the match for the main menu.
  g.menu_return_screen = 6;
  form_key_down(g, keys::kEscape);
  EXPECT_EQ(g.screen_mode, 0);
  EXPECT_EQ(g.main_menu.screen, 6);
  // The match keys do nothing in the menu.
  form_key_down(g, keys::kF1);
  EXPECT_EQ(g.weapon_group, 0);
}

TEST(Keys, TypingFiltersCharacters) {
  Game g;
  g.screen_mode = 0;
  start_typing(g, "?", "ab", 5, 1);
  EXPECT_EQ(g.typing.cursor, 3);
  form_key_press(g, '{');   // 123: above "z"
  form_key_press(g, 0x1F);  // control character
  form_key_press(g, 0xE9);  // e-acute: not one of the Polish letters
  EXPECT_EQ(g.typing.text, "ab");
  form_key_press(g, 0xB3);  // l-stroke
  form_key_press(g, ' ');
  EXPECT_EQ(g.typing.text, "ab\xB3 ");
  form_key_press(g, 'z');
  form_key_press(g, 'y');  // the maximum length is 5
  EXPECT_EQ(g.typing.text, "ab\xB3 z");
  // Cursor keys and backspace.
  form_key_down(g, keys::kLeft);
  form_key_down(g, keys::kLeft);
  form_key_press(g, kCharBackspace);
  EXPECT_EQ(g.typing.text, "ab z");
  EXPECT_EQ(g.typing.cursor, 3);
  for (int i = 0; i < 9; ++i) form_key_down(g, keys::kLeft);
  EXPECT_EQ(g.typing.cursor, 1);
  form_key_press(g, kCharBackspace);  // nothing before the cursor
  EXPECT_EQ(g.typing.text, "ab z");
  for (int i = 0; i < 9; ++i) form_key_down(g, keys::kRight);
  EXPECT_EQ(g.typing.cursor, 5);
  // Text input events arrive as UTF-8 and are typed as Windows-1250.
  g.typing.max_length = 10;
  InputEvent t{0, InputKind::Text, 0, 0, 0, 0, "ż"};
  apply_input_event(g, t);
  EXPECT_EQ(g.typing.text, "ab z\xBF");
  // Enter ends typing; then characters are ignored.
  apply_input_event(g, key(InputKind::KeyDown, keys::kReturn));
  EXPECT_FALSE(g.typing.active);
  form_key_press(g, 'q');
  EXPECT_EQ(g.typing.text, "ab z\xBF");
}

TEST(Keys, EscInMenuWithoutMatchDoesNothing) {
  Game g;
  g.screen_mode = 0;
  g.match_exists = 0;
  form_key_down(g, keys::kEscape);
  EXPECT_EQ(g.screen_mode, 0);
}

TEST(Activation, DeactivationStopsProcessingAndTheClock) {
  Game g;
  g.screen_mode = 1;
  g.match_exists = 1;
  app_activate(g);
  EXPECT_TRUE(g.processing_enabled);
  EXPECT_TRUE(g.clock_enabled);
  for (int i = 0; i < kTicksPerSecond; ++i) clock_after_tick(g);
  EXPECT_EQ(g.stats.play_seconds, 1);
  app_deactivate(g);
  EXPECT_FALSE(g.processing_enabled);
  EXPECT_FALSE(g.rendering_enabled);
  for (int i = 0; i < 3 * kTicksPerSecond; ++i) clock_after_tick(g);
  EXPECT_EQ(g.stats.play_seconds, 1);
  app_activate(g);
  for (int i = 0; i < kTicksPerSecond; ++i) clock_after_tick(g);
  EXPECT_EQ(g.stats.play_seconds, 2);
  // In the menu the clock stays off after activation.
  g.screen_mode = 0;
  app_activate(g);
  EXPECT_FALSE(g.clock_enabled);
}

TEST(LoopTimer, SeventyFivePerSecondWithBoundedCatchUp) {
  LoopTimer t(75, 10);
  t.reset(0);
  const uint64_t ms = 1000000;
  EXPECT_EQ(t.due(0), 0);
  EXPECT_EQ(t.due(13 * ms), 0);
  EXPECT_EQ(t.due(14 * ms), 1);
  EXPECT_EQ(t.due(14 * ms), 0);
  // Steady frames over one second give exactly 75 ticks.
  int total = 1;
  for (uint64_t now = 15 * ms; now <= 1000 * ms; now += 3 * ms) total += t.due(now);
  total += t.due(1000 * ms);
  EXPECT_EQ(total, 75);
  // A 50 ms stall catches up with the 3 or 4 ticks missed.
  int n = t.due(1050 * ms);
  EXPECT_GE(n, 3);
  EXPECT_LE(n, 4);
  // A long stall catches up at most 10 ticks, then runs at the normal rate again.
  EXPECT_EQ(t.due(6000 * ms), 10);
  EXPECT_EQ(t.due(6000 * ms), 0);
  EXPECT_EQ(t.due(6000 * ms + 14 * ms), 1);
}
