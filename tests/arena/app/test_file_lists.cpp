// The content file lists filled at start-up: directory and pattern per list, names
// without extension, patterns matched without regard to case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game.h"
#include "app/startup.h"

// Builds a small game directory, fills lists 0 to 6 from it, then checks the corrected selections,
// the log text and the list contents.
TEST(FileLists, NamesWithoutExtensionByPattern) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "arena_file_lists";
  // Files left by an interrupted run would show up as extra entries and break the exact
  // comparisons below.
  fs::remove_all(dir);
  // Creates the parent directory first, since opening an output stream does not create
  // directories.
  auto touch = [&](const char* rel) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel) << "x";
  };
  touch("Teams/Rycerze.K6P");
  touch("Teams/notes.txt");
  touch("Scenarios/Las.K6Sce");
  touch("missions/Pierwsza.k6mis");  // directory name in another case
  touch("Terrains/Wyspa.k6ter");
  touch("Terrains/temp.tmp");
  touch("Music/song.ogg");
  touch("Music/track.it");
  Game g;
  g.game_dir = dir.string();
  g.log_enabled = 1;
  // Index 3 is past the end and the mission's -1 is before the start; both must come back as 0,
  // while the terrain's valid 0 must stay.
  g.selected_scenario = 3;  // beyond the one scenario
  g.selected_mission = -1;
  g.selected_terrain = 0;
  for (int i = 0; i <= 6; ++i) fill_file_list(g, i);
  EXPECT_EQ(g.selected_scenario, 0);
  EXPECT_EQ(g.selected_mission, 0);
  EXPECT_EQ(g.selected_terrain, 0);
  // Each list and each entry is logged.
  std::ifstream log(dir / "morbaklog.log");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  for (const char* line : {"Wypelnianie listy plikow (obiekty)", "Wypelnianie listy plikow (muzyka)\r\n",
                           "  Dodawanie utworu do listy: song\r\n", "  Dodawanie utworu do listy: track\r\n",
                           "  Dodawanie druzyny do listy: Rycerze\r\n", "  Dodawanie misji do listy: Pierwsza\r\n",
                           "Wypelnianie listy plikow (tereny)\r\n", "  Dodawanie terenu do listy: Wyspa\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // notes.txt lies beside the team file but has the wrong extension, so it must not even be
  // logged.
  EXPECT_EQ(text.find("notes"), std::string::npos);
  EXPECT_TRUE(g.file_lists[0].empty());
  // Two different extensions feed this list, and the comparison fixes the order as well as the
  // names.
  EXPECT_EQ(g.file_lists[2], (std::vector<std::string>{"song", "track"}));
  EXPECT_EQ(g.file_lists[3], std::vector<std::string>{"Rycerze"});
  EXPECT_EQ(g.file_lists[4], std::vector<std::string>{"Las"});
  EXPECT_EQ(g.file_lists[5], std::vector<std::string>{"Pierwsza"});
  // One entry is expected for the single mission found.
  EXPECT_EQ(g.missions_done.size(), 1u);
  EXPECT_EQ(g.file_lists[6], std::vector<std::string>{"Wyspa"});
  fs::remove_all(dir);
}
