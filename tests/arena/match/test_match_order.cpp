// The conductor's fixed order: one unpaused tick, one paused tick and one frame.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "weapons/melee.h"

using matchtest::make_game;
using matchtest::Recorder;

namespace {

// A world where every conditional step runs: lens flares, a liquid, a mission with
// everything allowed, the entrances page, a ray of vengeance and a followed character.
std::unique_ptr<Game> busy_game(Recorder& r) {
  auto g = make_game();
  r.install(*g);
  g->lens_flares_on = 1;
  g->world.liquid_kind = 1;
  g->world.liquid_level = 100;
  g->mission_active = 1;
  g->menu_page = 4;
  g->sky.day_length = 1;
  start_ray(*g, 500, 70);  // drilling through the air: it lasts beyond this tick
  g->characters[2].alive = 1;
  g->characters[2].x = 500;
  g->characters[2].y = 300;
  g->followed_character = 2;
  return g;
}

}  // namespace

TEST(MatchOrder, UnpausedTick) {
  Recorder r;
  auto g = busy_game(r);
  game_tick(*g);
  const std::vector<std::string> want = {"update_weather",
                                         "liquid_ambience",
                                         "update_characters",
                                         "update_drops",
                                         "update_liquid_surface",
                                         "update_entrances",
                                         "control_character",
                                         "team_arrivals",
                                         "refresh_sky"};
  EXPECT_EQ(r.calls, want);
}

TEST(MatchOrder, PausedTickRunsOnlyThePausedSubsetAndKeepsTheClock) {
  Recorder r;
  auto g = busy_game(r);
  g->world.paused = 1;
  g->world.time_of_day = 1200;
  g->shake_time = 10;
  g->shake_strength = 1;
  g->world_ticks = 5;
  game_tick(*g);
  const std::vector<std::string> want = {"update_characters_paused",
                                         "clamp_liquid",
                                         "update_entrances",
                                         "control_character",
                                         "refresh_sky"};
  EXPECT_EQ(r.calls, want);
  EXPECT_EQ(g->world.time_of_day, 1200);  // the sky refreshes, the clock stands
  EXPECT_EQ(g->world_ticks, 5);
  EXPECT_EQ(g->shake_time, 10);  // no shake while paused
}

TEST(MatchOrder, MissionScreenAndPermissionsGateTheirSteps) {
  Recorder r;
  auto g = busy_game(r);
  g->mission.screen_shown = 1;  // the briefing is up
  g->mission.entrances_allowed = 0;
  g->tools.tool_cooldown = 5;
  game_tick(*g);
  for (const char* gone : {"update_entrances"})
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), gone), 0) << gone;
  EXPECT_EQ(g->tools.tool_cooldown, 5);  // the tool step did not run: nothing counted down
}

TEST(MatchOrder, FrameBackToFront) {
  Recorder r;
  auto g = busy_game(r);
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->world.rain = 1;
  g->menu_page = 1;
  g->menu_height = 76;
  g->current_tool = 19;
  g->weapons.beam_length = 100;
  g->weapons.lightning_timer = 10;
  g->mission.screen_shown = 1;
  game_render(*g);
  const std::vector<std::string> want = {
      "draw_sky",          "draw_clouds_back",   "draw_terrain",       "draw_characters",
      "draw_weather",      "draw_clouds_front",  "draw_liquid",        "draw_edit_previews"};
  EXPECT_EQ(r.calls, want);
  ASSERT_GE(dev.log.size(), 2u);
  EXPECT_EQ(dev.log.front(), "begin");  // 1000 x 800 fills the view: no clear
  EXPECT_EQ(dev.log[1], "clip 0 0 640 404");
  EXPECT_EQ(dev.log[dev.log.size() - 2], "end");
  EXPECT_EQ(dev.log.back(), "present");
}

TEST(MatchOrder, MaskViewReplacesTheTerrainWhilePainting) {
  Recorder r;
  auto g = make_game();
  r.install(*g);
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->ui_state = 1;
  g->edit_settings.mask_view = 1;
  game_render(*g);
  EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "draw_mask_view"), 1);
  EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "draw_terrain"), 0);
}
