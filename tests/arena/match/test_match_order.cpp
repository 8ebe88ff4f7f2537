// The conductor's fixed order, seen through what each step leaves behind: one running
// tick, one paused tick and one frame.
#include <gtest/gtest.h>

#include "characters/character.h"
#include "world/liquid.h"
#include "match_fixture.h"
#include "weapons/melee.h"

using matchtest::make_game;

namespace {

// A world where every conditional step has something to do: a liquid, a mission with
// everything allowed, the entrances page, a ray of vengeance, rain, a followed character
// in the air and a team waiting to arrive.
std::unique_ptr<Game> busy_game() {
  auto g = make_game();
  g->lens_flares_on = 1;
  g->world.liquid_kind = 1;
  g->world.liquid_level = 100;
  g->world.liquid_rest_y = 310;
  g->world.liquid_y = 300;
  init_liquid_columns(*g, 1000 / 5 + 1);
  g->mission_active = 1;
  g->menu_page = 4;
  g->sky.day_length = 1;
  g->sky.width = 640;
  g->sky.height = 480;
  g->sky.band_height = 30;
  g->world.rain = 1;
  start_ray(*g, 500, 70);  // drilling through the air: it lasts beyond this tick
  const int me = spawn_character(*g, -1, 0, 500, 200, 0, 0);
  g->followed_character = me;
  g->team(1).wanted_count = 1;
  g->entrances[0].interval = 0;
  g->entrances[0].threshold = 100;
  return g;
}

int alive_in_team(const Game& g, int team) {
  int n = 0;
  for (const TCharacter& c : g.characters.rec) n += c.alive && c.team == team;
  return n;
}

constexpr int kUnplaced = -12345;  // a sun position no refresh of the sky gives

}  // namespace

TEST(MatchOrder, RunningTickReachesEverySubsystem) {
  auto g = busy_game();
  const float phase0 = g->entrances[0].marker_phase;
  g->sky.sun_x = kUnplaced;
  game_tick(*g);
  EXPECT_GT(g->characters[g->followed_character].vy, 0);  // the characters fall
  EXPECT_EQ(g->world.liquid_y, 310);                      // the liquid's ambience
  EXPECT_GT(g->drops.count_alive(), 0);              // the rain
  EXPECT_NE(g->entrances[0].marker_phase, phase0);        // the entrances page
  EXPECT_EQ(alive_in_team(*g, 1), 1);                     // the team arrivals
  EXPECT_NE(g->sky.sun_x, kUnplaced);                     // the day clock's sky
  EXPECT_EQ(g->world_ticks, 1);
}

TEST(MatchOrder, PausedTickRunsOnlyThePausedSubsetAndKeepsTheClock) {
  auto g = busy_game();
  g->world.paused = 1;
  g->world.time_of_day = 1200;
  g->shake_time = 10;
  g->shake_strength = 1;
  g->world_ticks = 5;
  g->liquid_columns[5].height = 900;
  g->sky.sun_x = kUnplaced;
  const double y0 = g->characters[g->followed_character].y;
  game_tick(*g);
  EXPECT_EQ(g->characters[g->followed_character].y, y0);  // nothing falls
  EXPECT_EQ(g->drops.count_alive(), 0);
  EXPECT_EQ(alive_in_team(*g, 1), 0);                     // nobody arrives
  EXPECT_EQ(g->world.liquid_y, 300);                      // no ambience
  EXPECT_EQ(g->liquid_columns[5].height, 300 + 30);       // but the columns are clamped
  EXPECT_NE(g->sky.sun_x, kUnplaced);                     // the sky refreshes...
  EXPECT_EQ(g->world.time_of_day, 1200);                  // ...the clock stands
  EXPECT_EQ(g->world_ticks, 5);
  EXPECT_EQ(g->shake_time, 10);  // no shake while paused
}

TEST(MatchOrder, MissionScreenHoldsTheTool) {
  auto g = busy_game();
  g->mission.screen_shown = 1;  // the briefing is up
  g->tools.tool_cooldown = 5;
  game_tick(*g);
  EXPECT_EQ(g->tools.tool_cooldown, 5);  // the tool step did not run: nothing counted down
}

TEST(MatchOrder, FrameBackToFront) {
  auto g = busy_game();
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->menu_page = 1;
  g->ui_state = 1;   // painting
  g->edit_mode = 0;  // with the colour brush
  g->mouse_y = 100;
  g->current_tool = 19;
  game_tick(*g);  // the terrain picture, the drops and the liquid get going
  g->menu_height = 76;
  dev.calls.clear();
  dev.log.clear();
  game_render(*g);
  // The sky's bands first, the terrain's picture over them, the liquid's bands over the
  // terrain, and the brush's outline over everything in the world.
  auto first = [&](auto pred) {
    for (size_t i = 0; i < dev.calls.size(); ++i)
      if (pred(dev.calls[i])) return static_cast<int>(i);
    return -1;
  };
  const Image* terrain = g->terrain.image.get();
  ASSERT_NE(terrain, nullptr);
  const int sky = first([](const matchtest::DrawCall& c) { return c.op == "quad"; });
  const int ground = first([&](const matchtest::DrawCall& c) { return c.op == "texture" && c.image == terrain; });
  const int liquid = first([&](const matchtest::DrawCall& c) {
    // The liquid's bands are see-through; the sky's are opaque.
    return c.op == "quad" && (c.colour >> 24) != 0xFF && c.p[0].y >= 300 - 20 && c.p[0].y < 404;
  });
  int brush = -1;
  for (size_t i = 0; i < dev.calls.size(); ++i)
    if (dev.calls[i].op == "line") brush = static_cast<int>(i);
  EXPECT_EQ(sky, 0);
  EXPECT_GT(ground, sky);
  EXPECT_GT(liquid, ground);
  EXPECT_GT(brush, liquid);
  ASSERT_GE(dev.log.size(), 2u);
  EXPECT_EQ(dev.log.front(), "begin");  // 1000 x 800 fills the view: no clear
  EXPECT_EQ(dev.log[1], "clip 0 0 640 404");
  EXPECT_EQ(dev.log[dev.log.size() - 2], "end");
  EXPECT_EQ(dev.log.back(), "present");
}
