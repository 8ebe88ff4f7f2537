// The soak's random input: the same seed gives the same events, and over a long run the
// events reach everything a player can do in a match (every tool, both buttons in the
// world and in the bar, drags, every bound key, pause and back, following), leave the
// main menu again, and never hold a key or button for good.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/input_script.h"
#include "app/keyboard.h"
#include "app/random_input.h"
#include "common/config.h"
#include "common/keys.h"
#include "match/match.h"
#include "match/tools.h"
#include "menus/main_menu.h"
#include "menus/menu_layout.h"

namespace {

// A match screen at rest: 640 x 480 with the bar at its full height (its top at y 328).
void in_match(Game& g) {
  g.screen_mode = 1;
  g.match_exists = 1;
  g.menu_height = 152;
}

std::vector<std::string> run_lines(uint64_t seed, int64_t ticks) {
  Game g;
  in_match(g);
  RandomInput r(seed);
  std::vector<std::string> lines;
  std::vector<InputEvent> evs;
  for (int64_t t = 1; t <= ticks; ++t) {
    evs.clear();
    r.next(g, t, evs);
    for (const InputEvent& e : evs) lines.push_back(format_input_event(e));
  }
  return lines;
}

// What a long run in a match did, followed with the cursor and the held keys and buttons.
struct Seen {
  std::set<uint8_t> keys_down;
  std::set<int> tools;
  bool button_in_world[2] = {false, false};
  bool button_in_bar[2] = {false, false};
  bool tab_clicked = false;
  bool dragged[2] = {false, false};
  int64_t longest_key_hold = 0;
  int64_t longest_button_hold = 0;
};

Seen run_match(uint64_t seed, int64_t ticks) {
  Game g;
  in_match(g);
  g.game_dir = ::testing::TempDir();
  RandomInput r(seed);
  Seen s;
  int x = 0, y = 0;
  std::array<int64_t, 256> key_since{};
  key_since.fill(-1);
  int64_t button_since[2] = {-1, -1};
  std::vector<InputEvent> evs;
  for (int64_t t = 1; t <= ticks; ++t) {
    evs.clear();
    r.next(g, t, evs);
    for (const InputEvent& e : evs) {
      switch (e.kind) {
        case InputKind::KeyDown:
          s.keys_down.insert(e.dik);
          if (key_since[e.dik] < 0) key_since[e.dik] = t;
          // The weapon keys act as in the game; Esc would leave this match-only stand-in.
          if (e.dik == keys::kF1 || e.dik == keys::kF2) {
            form_key_down(g, e.dik);
            s.tools.insert(g.current_tool);
          }
          break;
        case InputKind::KeyUp:
          if (key_since[e.dik] >= 0) s.longest_key_hold = std::max(s.longest_key_hold, t - key_since[e.dik]);
          key_since[e.dik] = -1;
          break;
        case InputKind::MouseTo:
          x = e.x;
          y = e.y;
          break;
        case InputKind::MouseMove:
          x = std::clamp(x + e.x, 0, 639);
          y = std::clamp(y + e.y, 0, 479);
          for (int b = 0; b < 2; ++b)
            if (button_since[b] >= 0 && (e.x != 0 || e.y != 0)) s.dragged[b] = true;
          break;
        case InputKind::ButtonDown:
          EXPECT_TRUE(e.button == 0 || e.button == 1);
          if (e.button != 0 && e.button != 1) break;
          (y < 328 ? s.button_in_world : s.button_in_bar)[e.button] = true;
          if (y >= 328 && x >= 600) s.tab_clicked = true;
          button_since[e.button] = t;
          break;
        case InputKind::ButtonUp:
          if (e.button != 0 && e.button != 1) break;
          if (button_since[e.button] >= 0)
            s.longest_button_hold = std::max(s.longest_button_hold, t - button_since[e.button]);
          button_since[e.button] = -1;
          break;
        case InputKind::Text: break;
      }
    }
  }
  return s;
}

}  // namespace

TEST(RandomInput, SameSeedSameEventsOtherSeedOthers) {
  const auto a = run_lines(42, 5000);
  const auto b = run_lines(42, 5000);
  const auto c = run_lines(43, 5000);
  ASSERT_GT(a.size(), 200u);  // a busy player, not an idle one
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Every event reads back as itself: a recording of the run replays.
  for (const std::string& line : a) {
    InputEvent ev;
    bool has = false;
    std::string err;
    ASSERT_TRUE(parse_input_line(line, ev, &has, &err)) << line << ": " << err;
    EXPECT_EQ(format_input_event(ev), line);
  }
}

TEST(RandomInput, LongMatchReachesEverything) {
  const Seen s = run_match(7, 200000);
  // Every tool, the strongest weapons too, through the group keys (number 20 is no tool).
  for (int tool = 0; tool < kToolCount; ++tool)
    EXPECT_EQ(s.tools.count(tool), tool == kToolWithoutUse ? 0u : 1u) << "tool " << tool;
  // Every bound key of the default bindings and the match's own keys.
  for (uint8_t k : kDefaultKeyBindings) EXPECT_TRUE(s.keys_down.count(k)) << "binding key " << int(k) << " never pressed";
  for (uint8_t k : {keys::kF1, keys::kF2, keys::kF3, keys::kF7, keys::kF8, keys::kF12, keys::kEscape})
    EXPECT_TRUE(s.keys_down.count(k)) << "key " << int(k) << " never pressed";
  for (uint8_t digit = 0x02; digit <= 0x0B; ++digit) EXPECT_TRUE(s.keys_down.count(digit)) << "digit " << int(digit);
  for (int b = 0; b < 2; ++b) {
    EXPECT_TRUE(s.button_in_world[b]) << "button " << b << " never pressed in the world";
    EXPECT_TRUE(s.button_in_bar[b]) << "button " << b << " never pressed in the bar";
    EXPECT_TRUE(s.dragged[b]) << "button " << b << " never dragged";
  }
  EXPECT_TRUE(s.tab_clicked);
  // Nothing stays held for good: the longest holds are a couple of seconds.
  EXPECT_GT(s.longest_key_hold, 0);
  EXPECT_LE(s.longest_key_hold, 160);
  EXPECT_LE(s.longest_button_hold, 100);
}

TEST(RandomInput, PauseEndsAndFollowAimsAtACharacter) {
  Game g;
  in_match(g);
  g.world.paused = 1;
  RandomInput r(3);
  const uint8_t pause_key = g.general.key_bindings[kBindPause];
  int64_t unpaused_at = -1;
  std::vector<InputEvent> evs;
  for (int64_t t = 1; t <= 5000 && unpaused_at < 0; ++t) {
    evs.clear();
    r.next(g, t, evs);
    for (const InputEvent& e : evs)
      if (e.kind == InputKind::KeyDown && e.dik == pause_key) unpaused_at = t;
  }
  EXPECT_GT(unpaused_at, 0) << "a paused world stays paused";

  // A character in view: the follow key is pressed with the cursor on it.
  Game h;
  in_match(h);
  h.camera_x = 100;
  h.camera_y = 50;
  h.characters.create(10);
  h.characters[4].alive = 1;
  h.characters[4].x = 400;
  h.characters[4].y = 200;
  RandomInput f(11);
  const uint8_t follow_key = h.general.key_bindings[kBindFollow];
  int x = -1, y = -1;
  bool on_it = false;
  for (int64_t t = 1; t <= 50000 && !on_it; ++t) {
    evs.clear();
    f.next(h, t, evs);
    for (const InputEvent& e : evs) {
      if (e.kind == InputKind::MouseTo) x = e.x, y = e.y;
      if (e.kind == InputKind::MouseMove) x += e.x, y += e.y;
      if (e.kind == InputKind::KeyDown && e.dik == follow_key && x == 300 && y == 150) on_it = true;
    }
  }
  EXPECT_TRUE(on_it) << "the follow key never came with the cursor on the character";
}

// The main menu: back to a match that exists; without one, the random game button on the
// main screen, the way back on the others.
TEST(RandomInput, MainMenuLeadsBackToAMatch) {
  struct Case {
    int screen;
    bool match;
    int expected_action;  // of the button clicked (without a match)
  };
  const Case cases[] = {
      {0, true, 0},
      {0, false, -menu_layout::kCmdRandomGame},
      {1, false, 0},  // the game settings: back to the main screen
      {6, false, 1},  // the missions: back to the game settings
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("screen " + std::to_string(c.screen) + (c.match ? " with a match" : " without a match"));
    Game g;
    g.screen_mode = 0;
    g.match_exists = c.match ? 1 : 0;
    MainMenuState& m = g.main_menu;
    m.screen = c.screen;
    m.view_x = menu_layout::view_of(c.screen).x;
    m.view_y = menu_layout::view_of(c.screen).y;
    m.zoom = menu_layout::view_of(c.screen).zoom;
    RandomInput r(5);
    bool escaped = false;
    int clicked_action = 999;
    int x = 0, y = 0;
    std::vector<InputEvent> evs;
    for (int64_t t = 1; t <= 1000 && !escaped && clicked_action == 999; ++t) {
      evs.clear();
      r.next(g, t, evs);
      for (const InputEvent& e : evs) {
        if (e.kind == InputKind::KeyDown && e.dik == keys::kEscape) escaped = true;
        if (e.kind == InputKind::MouseTo) x = e.x, y = e.y;
        if (e.kind == InputKind::ButtonDown && e.button == 0) {
          g.mouse_x = x;
          g.mouse_y = y;
          const auto p = menu_cursor_picture(g);
          clicked_action = -1000;
          for (const menu_layout::Button& b : menu_layout::kButtons)
            if (b.screen == c.screen && b.rect.contains(static_cast<int>(p.x), static_cast<int>(p.y)))
              clicked_action = b.action;
        }
      }
    }
    if (c.match) {
      EXPECT_TRUE(escaped);
    } else {
      EXPECT_FALSE(escaped);
      EXPECT_EQ(clicked_action, c.expected_action);
    }
  }
}
