// Starting, leaving and setting up a match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "match/new_game.h"
#include "match_fixture.h"

using matchtest::make_game;

TEST(MatchSetup, NewGameRandomTerrain) {
  auto g = make_game();
  g->screen_mode = 0;
  g->file_lists[4] = {"Zima", "Lato"};
  std::vector<std::string> ev;
  g->match.hooks.load_teams = [&](Game&) {
    ev.push_back("teams");
    return true;
  };
  g->match.hooks.create_random_terrain = [&](Game&, int sc) {
    ev.push_back("random " + std::to_string(sc));
    return true;
  };
  g->match.hooks.reload_textures = [&](Game&) { ev.push_back("textures"); };
  g->match.hooks.music_play_random = [&](Game&) { ev.push_back("music"); };
  ASSERT_TRUE(setup_new_game(*g, "lato", ""));
  EXPECT_EQ(ev, (std::vector<std::string>{"teams", "random 1", "textures", "music"}));
  EXPECT_EQ(g->screen_mode, 1);
  EXPECT_TRUE(g->processing_enabled && g->rendering_enabled && g->clock_enabled);
  EXPECT_EQ(g->match.last_points, 0);  // the unlock check ran

  ev.clear();
  ASSERT_TRUE(setup_new_game(*g, "", ""));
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
    return true;
  };
  EXPECT_FALSE(setup_new_game(*g, "Nieznany", ""));
  EXPECT_FALSE(setup_new_game(*g, "", "..\\..\\etc"));
  EXPECT_FALSE(setup_new_game(*g, "", "Brak"));
  EXPECT_EQ(g->screen_mode, 0);
  EXPECT_TRUE(loaded.empty());
  ASSERT_TRUE(setup_new_game(*g, "", "WYSPA"));
  EXPECT_EQ(loaded, "Wyspa");
  EXPECT_EQ(g->screen_mode, 1);

  // A terrain that cannot be made does not start the match.
  g->screen_mode = 0;
  g->match.hooks.create_terrain_from_file = [](Game&, const std::string&, int) { return false; };
  EXPECT_FALSE(setup_new_game(*g, "", "Wyspa"));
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
  g->match.hooks.stop_tool_loops = [&](Game&) { ev.push_back("loops"); };
  g->match.hooks.stop_all_sounds = [&](Game&) { ev.push_back("stop"); };
  g->match.hooks.silence_sources = [&](Game&) { ev.push_back("silence"); };
  g->match.hooks.music_stop = [&](Game&) { ev.push_back("music stop"); };
  g->match.opt.music_on = 0;
  start_match(*g);
  EXPECT_EQ(ev, (std::vector<std::string>{"music stop"}));
  end_match(*g);
  EXPECT_FALSE(g->processing_enabled || g->rendering_enabled || g->clock_enabled);
  std::ofstream(dir / "Terrains" / "TEMP.TMP") << "x";
  start_match(*g);
  EXPECT_EQ(ev, (std::vector<std::string>{"music stop", "loops", "save temp.tmp", "stop", "silence",
                                          "load temp.tmp", "music stop"}));
  std::filesystem::remove_all(dir);
}

TEST(MatchSetup, OneSecondClockRunsOnlyDuringTheMatch) {
  auto g = make_game();
  int mission_seconds = 0;
  g->match.hooks.mission_second = [&](Game&) { ++mission_seconds; };
  clock_second(*g);
  EXPECT_EQ(g->stats.play_seconds, 0);
  start_match(*g);
  g->world.paused = 1;  // the clock runs while paused
  clock_second(*g);
  g->mission_active = 1;
  clock_second(*g);
  EXPECT_EQ(g->stats.play_seconds, 2);
  EXPECT_EQ(mission_seconds, 1);
  g->loop_suspended = 1;
  clock_second(*g);
  EXPECT_EQ(g->stats.play_seconds, 2);
  g->loop_suspended = 0;
  end_match(*g);
  clock_second(*g);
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
