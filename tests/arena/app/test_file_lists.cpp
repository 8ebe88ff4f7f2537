// The content file lists filled at start-up: directory and pattern per list, names
// without extension, patterns matched without regard to case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "app/startup.h"

TEST(FileLists, NamesWithoutExtensionByPattern) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "arena_file_lists";
  fs::remove_all(dir);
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
  for (int i = 0; i <= 6; ++i) fill_file_list(g, i);
  EXPECT_TRUE(g.file_lists[0].empty());
  EXPECT_EQ(g.file_lists[2], (std::vector<std::string>{"song", "track"}));
  EXPECT_EQ(g.file_lists[3], std::vector<std::string>{"Rycerze"});
  EXPECT_EQ(g.file_lists[4], std::vector<std::string>{"Las"});
  EXPECT_EQ(g.file_lists[5], std::vector<std::string>{"Pierwsza"});
  EXPECT_EQ(g.missions_done.size(), 1u);
  EXPECT_EQ(g.file_lists[6], std::vector<std::string>{"Wyspa"});
  fs::remove_all(dir);
}
