// A running mission: reading its file into the game, the win and lose rules, the result
// with its reward and the completed list, the screen's fade, flags, deaths and the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "../match/match_fixture.h"
#include "common/binstream.h"
#include "common/keys.h"
#include "missions/mission.h"

namespace fs = std::filesystem;
using matchtest::make_game;

namespace {

constexpr auto kOff = MissionTri::kOff;
constexpr auto kChk = MissionTri::kChecked;
constexpr auto kGry = MissionTri::kGreyed;

MissionConditionSet set_of(std::array<MissionTri, 5> t) {
  MissionConditionSet s;
  MissionCondition* c[5] = {&s.time_out, &s.deaths, &s.region, &s.flags_collected, &s.flags_destroyed};
  for (int i = 0; i < 5; ++i) c[i]->set_tri(t[static_cast<size_t>(i)]);
  return s;
}

struct TempGameDir {
  fs::path path = fs::temp_directory_path() / ("missions_test_" + std::to_string(::getpid()));
  TempGameDir() { fs::create_directories(path / "Missions"); }
  ~TempGameDir() { fs::remove_all(path); }
};

}  // namespace

TEST(MissionRules, ConditionSetsAsATable) {
  struct Case {
    const char* what;
    std::array<MissionTri, 5> tri;  // time, deaths, region, flags collected, flags destroyed
    std::array<bool, 5> met;
    bool holds;
  };
  const Case cases[] = {
      {"two checked, only the time met", {kChk, kOff, kOff, kChk, kOff}, {true, false, false, false, false}, false},
      {"two checked, both met", {kChk, kOff, kOff, kChk, kOff}, {true, false, false, true, false}, true},
      {"a greyed one met is enough", {kChk, kOff, kOff, kGry, kOff}, {false, false, false, true, false}, true},
      {"greyed wins over a missing checked one", {kChk, kOff, kChk, kGry, kOff}, {true, false, false, true, false}, true},
      {"a checked region not met stops the end", {kChk, kChk, kChk, kOff, kOff}, {true, true, false, false, false}, false},
      {"greyed but not met", {kGry, kGry, kOff, kOff, kOff}, {false, false, false, false, false}, false},
      {"no active condition never holds", {kOff, kOff, kOff, kOff, kOff}, {true, true, true, true, true}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(mission_conditions_hold(set_of(c.tri), c.met), c.holds) << c.what;

  // A condition is checked only when its active byte is 1: a stray checked byte is off.
  MissionConditionSet stray;
  stray.time_out.active = 0;
  stray.time_out.checked = 1;
  EXPECT_FALSE(mission_conditions_hold(stray, {true, false, false, false, false}));
  stray.deaths.set_tri(kGry);
  EXPECT_TRUE(mission_conditions_hold(stray, {false, true, false, false, false}));
}

TEST(MissionRules, EndOfAMission) {
  auto g = make_game();
  g->file_lists[5] = {"a", "b", "c", "d"};
  g->missions_done = {0, 0, 1, 0};
  g->mission_active = 1;
  MissionState& m = g->mission;
  m.list_name = "b";
  m.reward = 1000;
  // Time off with a stored limit of 0: the time is out from the first tick. It loses and
  // wins at once: a win.
  m.time_left = 0;
  m.win.time_out.set_tri(kChk);
  m.lose.time_out.set_tri(kGry);
  g->stats.points = std::numeric_limits<int64_t>::max() - 10;
  check_mission_end(*g);
  EXPECT_EQ(m.state, kMissionWon);
  EXPECT_EQ(m.screen_shown, 1);
  EXPECT_EQ(g->stats.points, std::numeric_limits<int64_t>::max());  // saturated
  EXPECT_EQ(g->missions_done, (std::vector<uint8_t>{0, 1, 1, 0}));
  EXPECT_EQ(g->selected_mission, 3);  // past the completed "c"

  // The result pauses the match and fades in; Space fades it out and the game goes on free.
  check_mission_end(*g);
  EXPECT_EQ(g->world.paused, 1);
  EXPECT_EQ(m.fade, 4);
  g->input.keys[keys::kSpace] = 1;
  check_mission_end(*g);
  g->input.keys[keys::kSpace] = 0;
  EXPECT_EQ(m.fade, 0);
  EXPECT_EQ(m.screen_shown, 0);
  EXPECT_EQ(g->world.paused, 0);
  EXPECT_EQ(g->mission_active, 0);

  // A loss: no reward, the list stays.
  g->mission_active = 1;
  m = MissionState{};
  m.list_name = "a";
  m.reward = 50;
  g->stats.points = 7;
  m.lose.deaths.set_tri(kChk);
  m.lose.deaths.count = 2;
  m.lose.deaths.team = 4;
  m.deaths[4] = 2;
  check_mission_end(*g);
  EXPECT_EQ(m.state, kMissionLost);
  EXPECT_EQ(g->stats.points, 7);
  EXPECT_EQ(g->missions_done[0], 0);
}

TEST(MissionRules, NextOpenMission) {
  EXPECT_EQ(next_open_mission({}, 3), 0);  // an empty list: no division by its length
  EXPECT_EQ(next_open_mission({0, 1, 1, 0}, 0), 3);
  EXPECT_EQ(next_open_mission({0, 1, 1, 1}, 3), 0);  // wraps
  EXPECT_EQ(next_open_mission({1, 1, 1}, 1), 1);     // one pass at most
}

TEST(MissionRules, DeathsRegionsAndTheClock) {
  auto g = make_game();
  g->mission_active = 1;
  MissionState& m = g->mission;
  m.win.deaths.set_tri(kChk);
  m.win.deaths.team = 3;
  m.lose.deaths.set_tri(kGry);
  m.lose.deaths.team = 3;
  count_mission_death(*g, 3);  // watched by both: counted once
  count_mission_death(*g, 5);  // watched by neither
  count_mission_death(*g, 12);
  EXPECT_EQ(m.deaths[3], 1);
  EXPECT_EQ(m.deaths[5], 0);

  m.regions = {{100, 100, 200, 200, 0}, {150, 150, 300, 300, 0}, {0, 0, 50, 50, 1}};
  auto put = [&](int i, int team, double x, double y) {
    g->characters[i].alive = 1;
    g->characters[i].team = static_cast<uint8_t>(team);
    g->characters[i].x = x;
    g->characters[i].y = y;
  };
  put(0, 1, 160, 160);  // in both good regions
  put(1, 1, 100, 200);  // on the corner of the first
  put(2, 2, 120, 120);  // another team
  put(3, 1, 10, 10);    // in the bad one
  EXPECT_EQ(count_in_regions(*g, 1, 0), 3);
  EXPECT_EQ(count_in_regions(*g, 1, 1), 1);
  g->characters[0].alive = 0;
  EXPECT_EQ(count_in_regions(*g, 1, 0), 1);

  m.time_limit_on = 1;
  m.time_left = 2;
  mission_second(*g);
  EXPECT_EQ(m.time_left, 1);
  m.screen_shown = 1;  // the briefing stops the clock
  mission_second(*g);
  EXPECT_EQ(m.time_left, 1);
  m.screen_shown = 0;
  mission_second(*g);
  mission_second(*g);
  EXPECT_EQ(m.time_left, 0);
  m.time_limit_on = 0;
  m.time_left = 5;
  mission_second(*g);
  EXPECT_EQ(m.time_left, 5);
}

TEST(MissionRules, FlagsFallWaveAndAreCollected) {
  auto g = make_game(200, 100);
  for (int x = 0; x < 200; ++x)
    for (int y = 60; y < 100; ++y) matchtest::set_mask(*g, x, y, 5);
  auto& flags = g->mission_flags.flags;
  flags = {{50, 10, 0, 0, 0}, {80, 10, 0, 1, 0}, {120, 40, 0, 3, 0}};
  g->characters[0].alive = 1;
  g->characters[0].x = 129;  // within 10 across and 15 up of the collectable hanging flag
  g->characters[0].y = 54;
  for (int t = 0; t < 200; ++t) update_mission_flags(*g);
  ASSERT_EQ(flags.size(), 2u);
  EXPECT_EQ(g->mission_flags.collected, 1);
  EXPECT_NEAR(flags[0].y, 60 - 14, 3.0);  // the planted flag stands on the ground
  EXPECT_EQ(flags[0].fall_speed, 0);
  EXPECT_EQ(flags[1].y, 10);  // the hanging one never moves
  EXPECT_GE(flags[1].wave_phase, 0);
  EXPECT_LT(flags[1].wave_phase, 30);

  // A planted flag with no ground under it falls out of the terrain: destroyed.
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 131; ++y) matchtest::set_mask(*g, x, y, 0);
  for (int t = 0; t < 200; ++t) update_mission_flags(*g);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0].kind, 1);
  EXPECT_EQ(g->mission_flags.destroyed, 1);
}

TEST(MissionRead, FileIntoTheGame) {
  TempGameDir d;
  auto g = make_game();  // a pool of 10 + 1 characters
  g->game_dir = d.path.string();
  g->file_lists[2] = {"Marsz"};
  MissionFile f = new_mission_defaults();
  f.terrain = "Teren";
  f.name = "Proba";
  f.reward = 77;
  f.music = "marsz.ogg";  // the list has it under its name without extension
  f.time_limit_on = 1;
  f.time_limit = 11.0 / 86400;
  f.controlled_on = 1;
  f.controlled = 1;
  f.weather_allowed = 1;
  f.win.flags_collected.set_tri(kChk);
  f.win.flags_collected.count = 1;
  f.package_rate = 4;
  f.default_weapon = 7;
  f.ammo.fill(0);
  f.ammo[7] = 5;
  f.ammo[0] = -1;
  f.flags = {{10, 20, 2}};
  f.regions = {{30, 40, 5, 6, 1}};
  f.colours[2] = 0x123456;
  for (int i = 0; i < 12; ++i) {
    MissionCharacter c;
    c.team = i % 3;
    c.x = 100 + i;
    c.y = 50;
    c.strength = 60 + i;
    c.direction = -1;
    c.held_kind = 3;
    c.held_count = 9;
    f.characters.push_back(c);
  }
  ASSERT_TRUE(save_mission_file((d.path / "Missions" / "Proba.K6Mis").string(), f));
  g->characters[0].alive = 1;  // what was there before goes
  g->characters[0].team = 9;

  EXPECT_TRUE(read_mission(*g, "Proba"));  // 12 characters, 11 places: the last one dropped
  const MissionState& m = g->mission;
  EXPECT_EQ(g->mission_active, 1);
  EXPECT_EQ(m.screen_shown, 1);
  EXPECT_EQ(m.terrain, "Teren");
  EXPECT_EQ(m.music, "Marsz");
  EXPECT_EQ(m.time_limit, 11);
  EXPECT_EQ(m.time_left, 11);
  EXPECT_EQ(m.weather_allowed, 1);
  EXPECT_EQ(m.drawing_allowed, 0);
  EXPECT_EQ(g->world.package_rate, 4);
  EXPECT_EQ(g->current_tool, 7);
  EXPECT_EQ(g->mission_ammo_left[7], 5);
  EXPECT_EQ(g->mission_ammo_left[8], 0);
  ASSERT_EQ(g->mission_flags.flags.size(), 1u);
  EXPECT_EQ(g->mission_flags.flags[0].kind, 2);
  ASSERT_EQ(m.regions.size(), 1u);
  EXPECT_EQ(m.regions[0].x1, 5);  // corners in order
  EXPECT_EQ(m.regions[0].y2, 40);
  EXPECT_EQ(g->team(2).colour, 0x123456);
  EXPECT_EQ(g->followed_character, 1);
  EXPECT_EQ(g->characters.count_alive(), 11);
  EXPECT_EQ(g->characters[0].team, 0);
  EXPECT_EQ(g->characters[10].x, 110);
  EXPECT_EQ(g->characters[4].strength, 64);
  EXPECT_EQ(g->characters[4].direction, -1);
  EXPECT_EQ(g->characters[4].held_count, 9);
  EXPECT_EQ(g->menu_return_screen, 6);

  // A missing file: a mission that nothing ends, nobody placed, everything allowed.
  g->characters.kill_all();
  EXPECT_FALSE(read_mission(*g, "Brak"));
  EXPECT_EQ(g->mission_active, 1);
  EXPECT_EQ(g->mission.win.flags_collected.active, 0);
  EXPECT_EQ(g->characters.count_alive(), 0);
  EXPECT_TRUE(g->mission_flags.flags.empty());
  check_mission_end(*g);  // shown briefing
  g->mission.screen_shown = 0;
  check_mission_end(*g);
  EXPECT_EQ(g->mission.state, kMissionRunning);

  // A name that leaves the directory is never opened.
  EXPECT_FALSE(read_mission(*g, "../Missions/Proba"));
  EXPECT_EQ(g->characters.count_alive(), 0);
}
