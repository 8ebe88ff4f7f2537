// The player's tools at the mouse: aiming, the buttons and the menu-click guard, cooldowns,
// availability, beams, the lightning's time, the hammer, the fan, the tools' loops,
// painting, placing entrances, the rope mine and the dump's tool block.
#include <gtest/gtest.h>

#include "app/record_fields.h"
#include "sound/sound.h"
#include "app/state_io.h"
#include "arena/fake_audio.h"
#include "match/tool_use.h"
#include "match_fixture.h"
#include "world/weather.h"

namespace {

// A match on an all-air 1000 x 800 terrain, every tool unlocked, the cursor at (320, 200)
// over the world (no menu), aiming right with strength 40.
struct Hand {
  std::unique_ptr<Game> g = matchtest::make_game(1000, 800);
  Hand() {
    terrain_allocate(*g, 1000, 800);  // air, with the floor rows under it
    unlock_all_tools(*g);
    g->throw_angle = 90;
    g->throw_strength = 40;
    g->mouse_prev_x = g->mouse_x;
    g->mouse_prev_y = g->mouse_y;
  }
  Game& game() { return *g; }
  // One tick as the main loop runs it: the mouse moves by (dx, dy) first, the buttons are
  // as given, then the match tick.
  void tick(bool left, bool right = false, int dx = 0, int dy = 0) {
    Game& gg = *g;
    gg.input.buttons[0] = left;
    gg.input.buttons[1] = right;
    gg.input.mouse_dx = dx;
    gg.input.mouse_dy = dy;
    gg.mouse_x += dx;
    gg.mouse_y += dy;
    gg.sound.started_this_tick = 0;
    game_tick(gg);
    gg.mouse_prev_x = gg.mouse_x;
    gg.mouse_prev_y = gg.mouse_y;
  }
  int characters() const {
    int n = 0;
    for (const TCharacter& c : g->characters) n += c.alive;
    return n;
  }
};

}  // namespace

TEST(ToolAim, MouseTurnsTheAimWhileTheCursorStays) {
  struct Case {
    int angle, strength, dx, dy;
    int want_angle, want_strength;
  };
  // The horizontal movement turns (wrapping), the vertical one changes the strength (0..99).
  for (const Case c : {Case{350, 50, 15, 0, 5, 50}, Case{10, 50, -20, 0, 350, 50}, Case{0, 90, 0, -20, 0, 99},
                       Case{0, 5, 0, 10, 0, 0}, Case{200, 40, 3, 4, 203, 36}}) {
    Hand h;
    h.g->current_tool = 1;
    h.g->throw_angle = c.angle;
    h.g->throw_strength = c.strength;
    h.tick(false, true, c.dx, c.dy);
    EXPECT_EQ(h.g->throw_angle, c.want_angle) << c.angle << " " << c.dx;
    EXPECT_EQ(h.g->throw_strength, c.want_strength) << c.strength << " " << c.dy;
    EXPECT_EQ(h.g->mouse_x, 320);
    EXPECT_EQ(h.g->mouse_y, 200);
    EXPECT_EQ(h.g->tools.previous_angle, c.angle);
  }
}

TEST(ToolAim, VectorControlMovesTheAimsEnd) {
  struct Case {
    int angle, strength, dx, dy;
    int want_angle, want_strength;
  };
  // The aim's end (sin a s, -cos a s) moved by the mouse: (20, 15) is 25 long at 126.87
  // degrees; (0, 20) points down; (0, -120) is cut to 99; (-30, 0) points left.
  for (const Case c : {Case{90, 20, 0, 15, 126, 25}, Case{0, 10, 0, 30, 180, 20}, Case{0, 90, 0, -30, 0, 99},
                       Case{90, 30, -60, 0, 270, 30}}) {
    Hand h;
    h.g->control_kind = 1;
    h.g->current_tool = 1;
    h.g->throw_angle = c.angle;
    h.g->throw_strength = c.strength;
    h.tick(false, true, c.dx, c.dy);
    EXPECT_EQ(h.g->throw_angle, c.want_angle) << c.angle << " " << c.dx << " " << c.dy;
    EXPECT_EQ(h.g->throw_strength, c.want_strength);
    EXPECT_EQ(h.g->mouse_x, 320);
    EXPECT_EQ(h.g->mouse_y, 200);
  }
}

TEST(ToolAim, OnlyWhileThePointerAimsIntoTheWorld) {
  Hand h;
  h.g->current_tool = 0;  // the fan has no aim
  h.tick(false, true, 30, 0);
  EXPECT_EQ(h.g->throw_angle, 90);
  EXPECT_EQ(h.g->mouse_x, 350);  // the cursor moved
  h.g->current_tool = 1;
  h.g->ui_state = 1;  // painting
  h.tick(false, true, 30, 0);
  EXPECT_EQ(h.g->throw_angle, 90);
}

TEST(ToolAim, PreviousAngleFollowsEveryTick) {
  // A turn, then the mouse held still: the second tick measures no turn (a chainsaw held
  // still pushes nothing).
  Hand h;
  h.g->current_tool = 49;
  h.tick(false, true, 12, 0);
  EXPECT_EQ(h.g->tools.previous_angle, 90);
  EXPECT_EQ(h.g->throw_angle, 102);
  h.tick(false, false);
  EXPECT_EQ(h.g->tools.previous_angle, 102);
  EXPECT_EQ(h.g->throw_angle, 102);
}

TEST(ToolButtons, MenuClickGuardAndTheMenuArea) {
  Hand h;
  h.g->current_tool = 23;  // a character per use
  h.g->tools.menu_click_guard = 1;
  h.tick(true);  // held since the menu click: nothing
  h.tick(true);
  EXPECT_EQ(h.characters(), 0);
  EXPECT_EQ(h.g->tools.menu_click_guard, 1);
  h.tick(false);  // both released: the guard goes
  EXPECT_EQ(h.g->tools.menu_click_guard, 0);
  h.tick(true);
  EXPECT_EQ(h.characters(), 1);

  // Over the menu the button does not count.
  Hand m;
  m.g->current_tool = 23;
  m.g->menu_size = 1;
  m.g->menu_full_height = 76;
  m.g->menu_height = 76;
  m.g->mouse_y = m.g->mouse_prev_y = 440;
  m.tick(true);
  EXPECT_EQ(m.characters(), 0);
  m.tick(false);  // the press in the menu holds the tools until both buttons are up
  m.g->mouse_y = m.g->mouse_prev_y = 403;  // the last row above the menu
  m.tick(true);
  EXPECT_EQ(m.characters(), 1);
}

TEST(ToolHold, OncePerCooldown) {
  // The bazooka held: its sound at ticks 1, 16 and 31.
  Hand h;
  FakeAudio a(8);
  attach_sounds(*h.g, a);
  h.g->current_tool = 1;
  std::vector<int> fired;
  for (int t = 1; t <= 40; ++t) {
    const size_t before = a.plays.size();
    h.tick(true);
    for (size_t i = before; i < a.plays.size(); ++i)
      if (a.plays[i].buffer == buffer_of(snd_weapons, 0)) fired.push_back(t);
  }
  EXPECT_EQ(fired, (std::vector<int>{1, 16, 31}));

  // The characters tool: one character at ticks 1, 21 and 41, thrown along the aim.
  Hand c;
  c.g->current_tool = 23;
  c.g->weapon_settings[23][0] = 4;  // team 3
  std::vector<int> counts;
  TCharacter first;  // as the tool threw it, before it moved
  for (int t = 1; t <= 41; ++t) {
    c.tick(true);
    if (t == 1) first = c.g->characters[0];
    if (t == 1 || t == 20 || t == 21 || t == 41) counts.push_back(c.characters());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(first.team, 3);
  EXPECT_DOUBLE_EQ(first.x, 320);
  EXPECT_NEAR(first.vx, 40 / 5.0, 1e-9);  // (sin a s / 5, -cos a s / 5) at a = 90
  EXPECT_NEAR(first.vy, 0, 1e-9);
}

TEST(ToolAvailability, UnlockedOutsideMissionsAndByAmmunitionInThem) {
  struct Case {
    bool mission;
    bool unlocked;
    int ammo;
    int want_characters;  // after three uses' worth of ticks (cooldown 20)
    int want_ammo;
  };
  for (const Case c : {Case{false, false, -1, 0, -1}, Case{false, true, 0, 3, 0}, Case{true, false, 2, 2, 0},
                       Case{true, true, 0, 0, 0}, Case{true, false, -1, 3, -1}}) {
    Hand h;
    h.g->current_tool = 23;
    h.g->match.unlocked[23] = c.unlocked;
    h.g->mission_active = c.mission;
    h.g->mission_ammo_left[23] = c.ammo;
    for (int t = 0; t < 45; ++t) h.tick(true);
    EXPECT_EQ(h.characters(), c.want_characters) << c.mission << c.unlocked << " " << c.ammo;
    EXPECT_EQ(h.g->mission_ammo_left[23], c.want_ammo);
    EXPECT_EQ(tool_available(*h.g, 23), c.mission ? c.want_ammo != 0 : c.unlocked);
  }
  Hand h;
  EXPECT_FALSE(tool_available(*h.g, 20));  // the number without a tool
  EXPECT_FALSE(tool_available(*h.g, 59));
}

TEST(ToolBeams, HeldBeamsGrowToTheirSettingAndEndOnRelease) {
  struct Case {
    int tool;
    int reach;
    std::vector<int> lengths;  // after each held tick
  };
  // Growth per tick: laser 200, electricity 30, alien ray 10.
  for (const Case& c : {Case{41, 500, {200, 400, 500, 500}}, Case{42, 100, {30, 60, 90, 100}},
                        Case{44, 4000, {10, 20, 30, 40}}}) {
    Hand h;
    h.g->current_tool = c.tool;
    h.g->weapon_settings[static_cast<size_t>(c.tool)][1] = c.reach;
    std::vector<int> seen;
    for (size_t i = 0; i < c.lengths.size(); ++i) {
      h.tick(true);
      seen.push_back(h.g->weapons.beam_length);
    }
    EXPECT_EQ(seen, c.lengths) << c.tool;
    h.g->world.paused = 1;  // while paused it neither grows nor ends
    h.tick(false);
    EXPECT_EQ(h.g->weapons.beam_length, c.lengths.back());
    h.g->world.paused = 0;
    h.tick(false);
    EXPECT_EQ(h.g->weapons.beam_length, 0);
  }
  Hand alien;
  alien.g->current_tool = 44;
  for (int t = 0; t < 3; ++t) alien.tick(true);
  EXPECT_EQ(alien.g->weapons.alien_ray_phase, 3);
}

TEST(ToolBeams, RailgunBeamLastsItsCooldown) {
  Hand h;
  h.g->current_tool = 43;
  h.tick(true);
  EXPECT_EQ(h.g->weapons.beam_length, 5000);
  EXPECT_EQ(h.g->tools.tool_cooldown, 49);
  for (int t = 2; t <= 48; ++t) h.tick(false);
  EXPECT_EQ(h.g->weapons.beam_length, 5000);  // cooldown 2 after tick 48
  h.g->world.paused = 1;  // the railgun's cooldown and beam wait while paused
  h.tick(false);
  EXPECT_EQ(h.g->tools.tool_cooldown, 2);
  EXPECT_EQ(h.g->weapons.beam_length, 5000);
  h.g->world.paused = 0;
  h.tick(false);  // cooldown 1: the beam is gone
  EXPECT_EQ(h.g->weapons.beam_length, 0);

  Hand s;  // another tool chosen: the beam goes at once
  s.g->current_tool = 43;
  s.tick(true);
  s.g->current_tool = 1;
  s.tick(false);
  EXPECT_EQ(s.g->weapons.beam_length, 0);
}

TEST(ToolLightning, TimerCountsDownUnlessPaused) {
  Hand h;
  h.g->current_tool = 48;
  h.tick(true);
  EXPECT_EQ(h.g->weapons.lightning_timer, 29);
  EXPECT_EQ(h.g->tools.tool_cooldown, 29);
  for (int t = 2; t <= 10; ++t) h.tick(false);
  EXPECT_EQ(h.g->weapons.lightning_timer, 20);
  h.g->world.paused = 1;
  h.tick(false);
  EXPECT_EQ(h.g->weapons.lightning_timer, 20);
  h.g->world.paused = 0;
  for (int t = 0; t < 25; ++t) h.tick(false);
  EXPECT_EQ(h.g->weapons.lightning_timer, 0);
}

TEST(ToolLightning, StormStrikesAgainOnceTheTimerRunsDown) {
  Hand h;
  h.g->world.storm = 1;
  h.g->world.storm_interval = 1;  // a strike whenever the timer allows
  int strikes = 0, last = 0;
  for (int t = 0; t < 300; ++t) {
    h.tick(false);
    const int now = h.g->weapons.lightning_timer;
    if (now == 29 && last <= 5) ++strikes;  // set to 30 by a strike, one counted off
    last = now;
  }
  EXPECT_GE(strikes, 5);
}

TEST(ToolHammer, SwingRunsTwentyTicksAndStopsWithAnotherTool) {
  Hand h;
  h.g->current_tool = 50;
  h.tick(true);
  EXPECT_EQ(h.g->weapons.hammer_phase, 19);
  EXPECT_EQ(h.g->tools.tool_cooldown, 19);
  for (int t = 0; t < 10; ++t) h.tick(false);
  EXPECT_EQ(h.g->weapons.hammer_phase, 9);
  h.g->current_tool = 1;
  h.tick(false);
  EXPECT_EQ(h.g->weapons.hammer_phase, 0);
}

TEST(ToolFan, PowerFollowsTheButtonsAndSpinsTheFan) {
  Hand h;
  h.g->current_tool = 0;
  h.g->gfx.fan.pattern_count = 16;
  for (int t = 0; t < 95; ++t) h.tick(true);
  EXPECT_EQ(h.g->tools.fan_power, 90);
  h.tick(true, true);  // the right button wins
  EXPECT_EQ(h.g->tools.fan_power, 89);
  for (int t = 0; t < 9; ++t) h.tick(false);  // left alone it slows down
  EXPECT_EQ(h.g->tools.fan_power, 80);
  EXPECT_GE(h.g->tools.fan_rotation, 0.0);
  EXPECT_LT(h.g->tools.fan_rotation, 16.0);
  h.g->world.paused = 1;
  h.tick(true);
  EXPECT_EQ(h.g->tools.fan_power, 80);  // not while paused
  h.g->world.paused = 0;
  h.g->current_tool = 1;  // another tool: it runs down
  h.tick(false);
  EXPECT_EQ(h.g->tools.fan_power, 79);

  // The rotation advances by power / 30 and wraps over the patterns: 15 + 60/30 = 17 -> 1.
  Hand r;
  r.g->current_tool = 0;
  r.g->gfx.fan.pattern_count = 16;
  r.g->tools.fan_power = 59;
  r.g->tools.fan_rotation = 15;
  r.tick(true);
  EXPECT_NEAR(r.g->tools.fan_rotation, 1.0, 1e-9);
  // A fan picture without patterns does not stop the game.
  r.g->gfx.fan.pattern_count = 0;
  r.tick(true);
  EXPECT_GE(r.g->tools.fan_rotation, 0.0);
  EXPECT_LT(r.g->tools.fan_rotation, 1.0);
}

TEST(ToolLoops, FlamerAndChainsawLoopsFollowTheirTool) {
  Hand h;
  FakeAudio a(8);
  attach_sounds(*h.g, a);
  auto started = [&](int index) {
    int n = 0;
    for (const auto& p : a.plays) n += p.buffer == buffer_of(snd_weapons, index);
    return n;
  };
  h.g->current_tool = 33;
  for (int t = 0; t < 5; ++t) h.tick(true);
  EXPECT_EQ(started(snd::weapon_flamer), 1);  // started once, then only moved
  EXPECT_TRUE(sound_playing(*h.g, snd_weapons, snd::weapon_flamer));
  h.tick(false);
  EXPECT_FALSE(sound_playing(*h.g, snd_weapons, snd::weapon_flamer));

  h.g->current_tool = 49;  // the chainsaw idles while selected, runs while held
  h.tick(false);
  EXPECT_TRUE(sound_playing(*h.g, snd_weapons, snd::weapon_chainsaw_idle));
  h.tick(true);
  EXPECT_FALSE(sound_playing(*h.g, snd_weapons, snd::weapon_chainsaw_idle));
  EXPECT_TRUE(sound_playing(*h.g, snd_weapons, snd::weapon_chainsaw_free));
  set_sounds_on(*h.g, false);
  h.tick(true);
  EXPECT_FALSE(sound_playing(*h.g, snd_weapons, snd::weapon_chainsaw_free));
}

TEST(ToolPaint, BrushesPaintAndErase) {
  struct Case {
    int edit_mode;
    bool left;
    uint8_t want_mask;
  };
  // Radius 1 is the single pixel under the cursor.
  for (const Case c : {Case{0, true, 7}, Case{0, false, 0}, Case{1, true, 7}, Case{1, false, 0}}) {
    Hand h;
    h.g->ui_state = 1;
    h.g->edit_mode = static_cast<uint8_t>(c.edit_mode);
    EditSettings& p = h.g->edit_settings;
    p.brush_size = 1;
    p.brush_hardness = 7;
    p.brush_grain = 0;
    p.brush_colour = 0xFF102030u;
    matchtest::set_mask(*h.g, 320, 200, 3);
    h.tick(c.left, !c.left);
    EXPECT_EQ(terrain_mask_at(h.g->terrain, 320, 200), c.want_mask) << c.edit_mode << c.left;
    EXPECT_EQ(terrain_mask_at(h.g->terrain, 321, 200), 0);
    if (c.edit_mode == 0) EXPECT_EQ(h.g->terrain.row(200)[320], c.left ? 0xFF102030u : 0u);
  }
}

TEST(ToolPaint, ObjectsAlongTheLineThroughTheCursor) {
  struct Case {
    int count, angle, spacing;
    std::vector<std::pair<int, int>> centres;
  };
  // The k-th copy lies trunc(sin a (k - (n-1)/2) d) to the left and trunc(cos a ...) lower.
  for (const Case& c : {Case{1, 90, 10, {{320, 200}}}, Case{3, 90, 10, {{330, 200}, {320, 200}, {310, 200}}},
                        Case{2, 0, 20, {{320, 190}, {320, 210}}}}) {
    Hand h;
    h.g->ui_state = 1;
    h.g->edit_mode = 2;
    EditSettings& p = h.g->edit_settings;
    p.object_count = c.count;
    p.object_angle = c.angle;
    p.object_distance = c.spacing;
    p.brush_hardness = 4;
    Picture& obj = h.g->gfx.object_pixels;  // a 3 x 3 opaque square
    obj.width = obj.height = 3;
    obj.pixels.assign(9, 0xFF00FF00u);
    h.tick(true);
    int solid = 0;
    for (int x = 280; x < 360; ++x)
      for (int y = 160; y < 240; ++y) solid += terrain_solid_at(h.g->terrain, x, y);
    EXPECT_EQ(solid, 9 * c.count) << c.count;
    for (auto [x, y] : c.centres) {
      EXPECT_EQ(terrain_mask_at(h.g->terrain, x, y), 4) << x << "," << y;
      EXPECT_EQ(terrain_mask_at(h.g->terrain, x - 1, y - 1), 4);
      EXPECT_EQ(terrain_mask_at(h.g->terrain, x + 1, y + 1), 4);
    }
    EXPECT_EQ(h.g->tools.tool_cooldown, 20);  // set after this tick's count-down
  }
}

TEST(ToolPaint, RightClickMirrorsAndRightDragTurnsTheObject) {
  Hand h;
  h.g->ui_state = 1;
  h.g->menu_page = 1;
  h.g->edit_mode = 2;
  EditSettings& p = h.g->edit_settings;
  p.object_angle = 350;
  p.object_distance = 10;
  h.tick(false, true);
  h.tick(false, false);  // a click: mirrored, cooldown 10
  EXPECT_EQ(p.object_mirrored, 1);
  EXPECT_EQ(h.g->tools.tool_cooldown, 10);
  for (int t = 0; t < 9; ++t) h.tick(false);
  h.tick(false, true, 20, -5);  // a drag turns (wrapping) and spaces, the cursor stays
  h.tick(false, false);
  EXPECT_EQ(p.object_mirrored, 1);
  EXPECT_EQ(p.object_angle, 10);
  EXPECT_EQ(p.object_distance, 15);
  EXPECT_EQ(h.g->mouse_x, 320);
}

TEST(ToolPaint, ShadingRectangleFromPressToRelease) {
  // A solid block of grey; darkening at the lower edge shades the pixels above the edge.
  auto block = [](Hand& h) {
    for (int x = 300; x <= 340; ++x)
      for (int y = 180; y <= 230; ++y) {
        matchtest::set_mask(*h.g, x, y, 5);
        h.g->terrain.row(y)[x] = 0xFF808080u;
      }
    h.g->ui_state = 1;
    h.g->edit_mode = 3;
    h.g->edit_settings.bottom_edge_effect = 2;
    h.g->edit_settings.top_edge_effect = 0;
  };
  Hand h;
  block(h);
  h.tick(true);                  // the first corner at (320, 200)
  h.tick(true, false, 10, 30);   // dragged to (330, 230)
  EXPECT_EQ(h.g->terrain.row(230)[325], 0xFF808080u);
  h.tick(false);                 // released: shaded
  const uint32_t shaded = h.g->terrain.row(230)[325];
  EXPECT_LT(shaded & 0xFF, 0x80u);
  EXPECT_EQ(h.g->terrain.row(230)[335], 0xFF808080u);  // outside the rectangle
  EXPECT_EQ(h.g->tools.anchor_set, 0);

  Hand c;  // a right press cancels
  block(c);
  c.tick(true);
  c.tick(true, true, 10, 30);
  c.tick(false);
  EXPECT_EQ(c.g->terrain.row(230)[325], 0xFF808080u);
}

TEST(ToolPlacing, EntranceAndLightPlacingEndWithAPress) {
  Hand h;
  h.g->menu_page = 4;
  h.g->ui_state = 2;
  h.tick(false, true);  // cancelled
  EXPECT_EQ(h.g->entrance_count, 0);
  EXPECT_EQ(h.g->ui_state, 0);
  EXPECT_EQ(h.g->tools.tool_cooldown, 100);
  h.g->ui_state = 2;
  h.tick(false);
  h.tick(true);
  EXPECT_EQ(h.g->entrance_count, 1);
  EXPECT_EQ(h.g->entrances[1].x, 320);
  EXPECT_EQ(h.g->entrances[1].y, 200);
  h.tick(false);  // the held button drags the new entrance until it is let go
  EXPECT_EQ(h.g->ui_state, 0);
  EXPECT_EQ(h.g->entrances[1].x, 320);

  Hand l;
  l.g->menu_page = 1;
  l.g->ui_state = 4;
  l.tick(true);
  EXPECT_EQ(l.g->ui_state, 6);
  EXPECT_EQ(l.g->tools.tool_cooldown, 100);
}

TEST(ToolRopeMine, AnchorOnGroundThenPlacedOnRelease) {
  Hand h;
  h.g->current_tool = 19;
  h.tick(true);  // air under the cursor: no anchor
  EXPECT_EQ(h.g->tools.anchor_set, 0);
  h.tick(false);
  matchtest::set_mask(*h.g, 320, 200, 5);
  h.tick(true);
  EXPECT_EQ(h.g->tools.anchor_set, kAnchorRope);
  EXPECT_EQ(h.g->tools.anchor_x, 320);
  EXPECT_EQ(h.g->tools.tool_cooldown, 0);  // nothing placed yet
  h.tick(true, false, 40, -30);
  h.tick(false);
  EXPECT_EQ(h.g->tools.anchor_set, 0);
  EXPECT_EQ(h.g->tools.tool_cooldown, 19);

  Hand a;  // aiming drops the rope being laid
  a.g->current_tool = 19;
  matchtest::set_mask(*a.g, 320, 200, 5);
  a.tick(true);
  a.tick(true, true, 5, 0);
  EXPECT_EQ(a.g->tools.anchor_set, 0);
}

TEST(ToolCursor, OutsideASmallTerrainNothingReadsPastTheMask) {
  // A terrain smaller than the screen is centred: the cursor's world position can be
  // negative or past the right edge.
  Hand h;
  terrain_allocate(*h.g, 200, 100);
  h.g->camera_x = -220;
  h.g->camera_y = -150;
  for (int tool : {19, 0, 23}) {
    h.g->current_tool = tool;
    for (auto [x, y] : {std::pair{5, 5}, std::pair{630, 470}}) {
      h.g->mouse_x = h.g->mouse_prev_x = x;
      h.g->mouse_y = h.g->mouse_prev_y = y;
      h.tick(true);
      h.tick(false);
    }
  }
  EXPECT_EQ(h.g->tools.anchor_set, 0);
  h.g->ui_state = 1;
  h.g->edit_mode = 0;
  h.tick(true);  // painting outside the terrain changes nothing and reads nothing outside
  int solid = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 100; ++y) solid += terrain_solid_at(h.g->terrain, x, y);
  EXPECT_EQ(solid, 0);
}

TEST(ToolSettings, ReadWithinTheirMenuRanges) {
  struct Case {
    int tool, item, stored, want;
  };
  for (const Case c : {Case{7, 1, 1000000, 20}, Case{7, 1, 1, 2}, Case{23, 0, 50, 10}, Case{4, 0, -3, 0},
                       Case{1, 5, 7, 0}, Case{41, 1, 4000, 4000}, Case{56, 1, 11, 10}}) {
    Hand h;
    h.g->weapon_settings[static_cast<size_t>(c.tool)][static_cast<size_t>(c.item)] = c.stored;
    EXPECT_EQ(tool_setting(*h.g, c.tool, c.item), c.want) << c.tool << "/" << c.item;
  }
  Hand h;
  EXPECT_EQ(tool_setting(*h.g, 1, 0), 50);  // the menu's initial value
  EXPECT_EQ(tool_setting(*h.g, 1, 11), 0);
  EXPECT_EQ(tool_setting(*h.g, 80, 0), 0);
}

TEST(ToolDump, ToolBlockAndSolidPixels) {
  Hand h;
  h.g->current_tool = 48;
  for (int x = 10; x < 13; ++x) matchtest::set_mask(*h.g, x, 5, 2);  // the rows under the picture do not count
  h.tick(true);
  const nlohmann::json j = dump_state(*h.g);
  EXPECT_EQ(j["terrain"]["solid_pixels"], 3);
  EXPECT_EQ(j["tools"]["current_tool"], 48);
  EXPECT_EQ(j["tools"]["tool_cooldown"], 29);
  EXPECT_EQ(j["tools"]["lightning_timer"], 29);
  EXPECT_EQ(j["tools"]["available"], true);
  EXPECT_EQ(j["tools"]["settings"][0], 40);
  // The tool state is in the state hash.
  const uint64_t before = hash_state(*h.g);
  h.g->tools.fan_power = 3;
  EXPECT_NE(hash_state(*h.g), before);
}
