// Starting, leaving and setting up a match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/loop.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "arena/sound/sound_fixture.h"
#include "match/new_game.h"
#include "match_fixture.h"

using matchtest::make_game;

namespace {
// A match with the game's sounds loaded into a recording output.
struct MatchSound : soundtest::SoundFixture {
  void SetUp() override {
    soundtest::SoundFixture::SetUp();
    init_trig_tables();
    create_pools(g);
    terrain_allocate(g, 800, 600);
  }
};
}  // namespace

TEST(MatchSetup, NewGameRandomTerrain) {
  auto g = make_game();
  g->screen_mode = 0;
  g->file_lists[4] = {"Zima", "Lato"};
  std::vector<std::string> ev;
  g->match.hooks.load_teams = [&](Game&) {
    ev.push_back("teams");
    return std::string();
  };
  g->match.hooks.create_random_terrain = [&](Game&, int sc) {
    ev.push_back("random " + std::to_string(sc));
    return true;
  };
  g->match.hooks.reload_textures = [&](Game&) { ev.push_back("textures"); };
  ASSERT_EQ(setup_new_game(*g, "lato", ""), "");
  EXPECT_EQ(ev, (std::vector<std::string>{"teams", "random 1", "textures"}));
  EXPECT_EQ(g->screen_mode, 1);
  EXPECT_TRUE(g->processing_enabled && g->rendering_enabled && g->clock_enabled);
  EXPECT_EQ(g->match.last_points, 0);  // the unlock check ran

  ev.clear();
  ASSERT_EQ(setup_new_game(*g, "", ""), "");
  EXPECT_EQ(ev[1], "random -1");  // the scenario selected in the menu
}

TEST(MatchSetup, NewGameNamedTerrainAndBadNames) {
  auto g = make_game();
  g->screen_mode = 0;
  g->file_lists[4] = {"Zima"};
  g->file_lists[6] = {"Wyspa"};
  std::string loaded;
  g->match.hooks.create_terrain_from_file = [&](Game&, const std::string& n, int) {
    loaded = n;
    return std::string();
  };
  // Each refusal says what is wrong and with which name.
  struct Case {
    const char* scenario;
    const char* terrain;
    const char* says;
  };
  for (const Case& c : {Case{"Nieznany", "", "Nieznany scenariusz: Nieznany"},
                        Case{"", "..\\..\\etc", "Nieznany teren: ..\\..\\etc"},
                        Case{"", "Brak", "Nieznany teren: Brak"}}) {
    const std::string why = setup_new_game(*g, c.scenario, c.terrain);
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
  EXPECT_EQ(g->screen_mode, 0);
  EXPECT_TRUE(loaded.empty());
  ASSERT_EQ(setup_new_game(*g, "", "WYSPA"), "");
  EXPECT_EQ(loaded, "Wyspa");
  EXPECT_EQ(g->screen_mode, 1);

  // A terrain file that cannot be read, or teams that cannot, do not start the match, and
  // their own messages come through.
  g->screen_mode = 0;
  g->match.hooks.create_terrain_from_file = [](Game&, const std::string& n, int) {
    return "Uszkodzony plik terenu " + n;
  };
  EXPECT_EQ(setup_new_game(*g, "", "Wyspa"), "Uszkodzony plik terenu Wyspa");
  g->match.hooks.load_teams = [](Game&) { return std::string("brak druzyn"); };
  EXPECT_EQ(setup_new_game(*g, "", ""), "brak druzyn");
  EXPECT_EQ(g->screen_mode, 0);
}

TEST(MatchSetup, StartLoadsTheSnapshotOnlyWhenItExistsAndEndSavesIt) {
  auto g = make_game();
  const auto dir =
      std::filesystem::temp_directory_path() / ("match_setup_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Terrains");
  g->game_dir = dir.string();
  std::vector<std::string> ev;
  g->match.hooks.load_terrain_fast = [&](Game&, const std::string& n) {
    ev.push_back("load " + n);
    return true;
  };
  g->match.hooks.save_terrain_fast = [&](Game&, const std::string& n) {
    ev.push_back("save " + n);
    return true;
  };
  start_match(*g);
  EXPECT_TRUE(ev.empty());
  end_match(*g);
  EXPECT_FALSE(g->processing_enabled || g->rendering_enabled || g->clock_enabled);
  std::ofstream(dir / "Terrains" / "TEMP.TMP") << "x";
  start_match(*g);
  EXPECT_EQ(ev, (std::vector<std::string>{"save temp.tmp", "load temp.tmp"}));
  std::filesystem::remove_all(dir);
}

// The music setting of the settings file decides whether a match starts a track; leaving
// the match stops the loops and leaves every source silent.
TEST(MatchSetup, MusicFollowsItsSettingAndLeavingSilencesTheSources) {
  const auto dir = std::filesystem::temp_directory_path() / ("match_music_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Music");
  std::ofstream(dir / "Music" / "bitwa.ogg") << "x";
  for (const uint8_t on : {0, 1}) {
    auto g = make_game();
    g->game_dir = dir.string();
    g->file_lists[2] = {"bitwa"};
    soundtest::FakeMusic m;
    m.good = {"bitwa.ogg"};
    inicjalizujmuzyke(*g, &m);
    g->music_on = on;
    start_match(*g);
    EXPECT_EQ(m.plays, on) << int(on);
    EXPECT_EQ(m.playing(), on != 0) << int(on);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(MatchSound, LeavingStopsTheLoopsAndSilencesEverySource) {
  soundtest::FakeAudio a(3);
  open(a);
  g.screen_mode = 1;
  graj(g, snd_world, snd::world_rain, 0, 1, Vec2{0, 0});
  graj(g, snd_objects, snd::object_fire, 0, 1, Vec2{0, 0});
  end_match(g);
  // The two loops were stopped, then the silent sound went to each source in turn.
  ASSERT_EQ(a.plays.size(), 5u);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(a.plays[static_cast<size_t>(2 + s)].source, s);
    EXPECT_EQ(a.plays[static_cast<size_t>(2 + s)].buffer,
              g.sound.sets[snd_world].items[snd::world_silence].buffer);
  }
  EXPECT_GE(a.stops.size(), 2u);
}

// The one-second clock counts processed ticks while a match runs, paused or not; in a
// mission each second reaches the mission's time limit.
TEST(MatchSetup, OneSecondClockRunsOnlyDuringTheMatch) {
  auto g = make_game();
  g->mission.time_limit_on = 1;
  g->mission.time_left = 10;
  auto second = [&] {
    for (int i = 0; i < kTicksPerSecond; ++i) clock_after_tick(*g);
  };
  g->clock_enabled = false;
  second();
  EXPECT_EQ(g->stats.play_seconds, 0);
  start_match(*g);
  g->world.paused = 1;  // the clock runs while paused
  second();
  g->mission_active = 1;
  second();
  EXPECT_EQ(g->stats.play_seconds, 2);
  EXPECT_EQ(g->mission.time_left, 9);
  g->loop_suspended = 1;
  second();
  EXPECT_EQ(g->stats.play_seconds, 2);
  g->loop_suspended = 0;
  end_match(*g);
  second();
  EXPECT_EQ(g->stats.play_seconds, 2);
}

TEST(MatchSetup, TeamSizesFitThePool) {
  auto g = make_game();
  g->general.max_characters = 100;
  set_team_sizes(*g, 4);
  for (int t = 0; t < 10; ++t) EXPECT_EQ(g->team(t).wanted_count, 4) << t;
  // Thirty each would need 300 places: the first teams get theirs, the rest what is left.
  set_team_sizes(*g, 30);
  const std::vector<int> want = {30, 30, 30, 10, 0, 0, 0, 0, 0, 0};
  for (int t = 0; t < 10; ++t) EXPECT_EQ(g->team(t).wanted_count, want[static_cast<size_t>(t)]) << t;
  set_team_sizes(*g, 0);
  for (int t = 0; t < 10; ++t) EXPECT_EQ(g->team(t).wanted_count, 0) << t;
}
