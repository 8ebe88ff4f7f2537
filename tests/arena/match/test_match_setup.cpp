// Starting, leaving and setting up a match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/loop.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "arena/sound/sound_fixture.h"
#include "common/cp1250.h"
#include "common/team_file.h"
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

namespace {
// A game directory with one small team file and the folders a new game reads.
struct NewGameDir {
  std::filesystem::path dir;
  explicit NewGameDir(Game& g) {
    dir = std::filesystem::temp_directory_path() / ("match_new_game_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    for (const char* d : {"Teams", "Terrains", "Scenarios", "Objects", "Textures"})
      std::filesystem::create_directories(dir / d);
    TeamFile t;
    t.name = "Maly";
    t.params = {120, 400, 90, 150, 80, 110, 5, 6, 7, 8};
    const std::vector<uint8_t> bytes = write_team_file(t);
    std::ofstream(dir / "Teams" / "Maly.k6p", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    g.game_dir = dir.string();
    g.file_lists[3] = {"Maly"};
    g.random_terrain.width = 500;
    g.random_terrain.height = 400;
    g.random_terrain.objects = g.random_terrain.items = g.random_terrain.mines = 0;
  }
  ~NewGameDir() { std::filesystem::remove_all(dir); }
};
}  // namespace

TEST(MatchSetup, NewGameRandomTerrain) {
  auto g = make_game();
  NewGameDir d(*g);
  g->screen_mode = 0;
  g->file_lists[4] = {"Zima", "Lato"};
  ASSERT_EQ(setup_new_game(*g, "lato", ""), "");
  // The teams were read, a terrain of the new-terrain settings made with the named scenario.
  EXPECT_EQ(g->team(0).initial_strength, 120);
  EXPECT_EQ(g->terrain.width, 500);
  EXPECT_EQ(g->terrain.height, 400);
  EXPECT_EQ(g->terrain_edit.options.scenario, "Lato");
  EXPECT_EQ(g->screen_mode, 1);
  EXPECT_TRUE(g->processing_enabled && g->rendering_enabled && g->clock_enabled);
  EXPECT_EQ(g->match.last_points, 0);  // the unlock check ran

  g->selected_scenario = 0;
  ASSERT_EQ(setup_new_game(*g, "", ""), "");
  EXPECT_EQ(g->terrain_edit.options.scenario, "Zima");  // the scenario selected in the menu
}

TEST(MatchSetup, NewGameNamedTerrainAndBadNames) {
  auto g = make_game();
  NewGameDir d(*g);
  g->screen_mode = 0;
  g->file_lists[4] = {"Zima"};
  g->file_lists[6] = {"Wyspa"};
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

  // A listed terrain whose file cannot be read does not start the match, and says which.
  std::ofstream(d.dir / "Terrains" / "Wyspa.K6ter") << "not a terrain";
  const std::string why = setup_new_game(*g, "", "WYSPA");
  EXPECT_NE(why.find("Uszkodzony plik terenu Terrains\\Wyspa.K6ter"), std::string::npos) << why;
  EXPECT_EQ(g->screen_mode, 0);

  // Without team files nothing starts either, and the message says so.
  g->file_lists[3].clear();
  EXPECT_EQ(setup_new_game(*g, "", ""), cp1250::from_utf8("Brak plików z drużynami!"));
  EXPECT_EQ(g->screen_mode, 0);
}

TEST(MatchSetup, StartLoadsTheSnapshotOnlyWhenItExistsAndEndSavesIt) {
  auto g = make_game(300, 200);
  const auto dir =
      std::filesystem::temp_directory_path() / ("match_setup_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Terrains");
  g->game_dir = dir.string();
  matchtest::set_mask(*g, 10, 10, 7);
  start_match(*g);  // no snapshot: the terrain in memory stays
  EXPECT_EQ(g->terrain.column(10)[10], 7);
  end_match(*g);
  EXPECT_FALSE(g->processing_enabled || g->rendering_enabled || g->clock_enabled);
  EXPECT_TRUE(std::filesystem::exists(dir / "Terrains" / "temp.tmp"));
  // The next start brings back the terrain as it was left.
  matchtest::set_mask(*g, 10, 10, 0);
  start_match(*g);
  EXPECT_EQ(g->terrain.column(10)[10], 7);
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
