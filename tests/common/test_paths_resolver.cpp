/*
 * Runs path lookup and whole-file saving against a real temporary directory. The fixture lays out
 * three files in mixed case; the tests ask for them in other spellings, with backslashes, and
 * expect the names as they are on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/binstream.h"
#include "common/paths.h"

namespace fs = std::filesystem;

// Built and removed again for each test. The process id in the name keeps runs at the same time
// apart.
class PathsDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Scenarios");
    std::ofstream(dir / "Scenarios" / "Zima.K6Sce") << "x";
    std::ofstream(dir / "Scenarios" / "lato.k6sce") << "y";
    std::ofstream(dir / "Scenarios" / "notes.txt") << "z";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PathsDir, ResolvesAndListsWithoutRegardToCase) {
  std::string g = dir.string();
  EXPECT_EQ(paths::resolve(g, "scenarios\\ZIMA.k6sce"), (dir / "Scenarios" / "Zima.K6Sce").string());
  EXPECT_TRUE(paths::exists(g, "SCENARIOS\\Lato.K6Sce"));
  EXPECT_FALSE(paths::exists(g, "Scenarios\\nothing.k6sce"));
  // A missing file keeps its given name in an existing directory, so it can be created.
  EXPECT_EQ(paths::resolve(g, "scenarios\\New.K6Sce"), (dir / "Scenarios" / "New.K6Sce").string());
  // Escapes are refused.
  EXPECT_EQ(paths::resolve(g, "Scenarios\\..\\..\\etc"), "");
  EXPECT_EQ(paths::resolve(g, "\\etc\\passwd"), "");
  auto l = paths::list(g, "Scenarios", "*.k6sce");
  ASSERT_EQ(l.size(), 2u);
  // Sorted without regard to case: by byte value, Z would come before l.
  EXPECT_EQ(l[0], "lato.k6sce");
  EXPECT_EQ(l[1], "Zima.K6Sce");
  EXPECT_EQ(paths::list(g, "Scenarios", "*.*").size(), 3u);
}

TEST_F(PathsDir, AtomicSaveReplacesWholeFile) {
  std::string p = (dir / "cfg.bin").string();
  // The second content is shorter, so a leftover byte of the first would show.
  std::vector<uint8_t> a{1, 2, 3}, b{9, 8};
  ASSERT_TRUE(write_file_atomic(p, a));
  ASSERT_TRUE(write_file_atomic(p, b));
  std::vector<uint8_t> got;
  ASSERT_TRUE(read_file(p, got));
  EXPECT_EQ(got, b);
  EXPECT_FALSE(fs::exists(p + ".tmp"));
  // A save into a missing directory fails and reports it.
  EXPECT_FALSE(write_file_atomic((dir / "nope" / "x.bin").string(), a));
}
