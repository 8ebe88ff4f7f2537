/*
 * Checks how read_scenario applies a scenario file to a Game: sky keys, day length, objects,
 * texture and liquid. Tests turn sample() into bytes, alter the fields or bytes where needed,
 * write them with save() into a temporary game directory and read them back by name. Object and
 * texture names are looked up in g.file_lists, so the lists filled in SetUp decide which names
 * survive. A file refused at its start leaves the game as it was, while one that breaks off midway
 * returns false but keeps the parts already applied.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game.h"
#include "common/binstream.h"
#include "common/paths.h"
#include "common/scenario_file.h"
#include "world/scenario.h"
#include "world/weather.h"

namespace fs = std::filesystem;

namespace {

// A game directory in a temporary folder with a "Scenarios" directory and file lists.
class ScenarioGame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("arena_scen_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run left behind if it ended before TearDown; the test name in the
    // path keeps tests of one run apart.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Scenarios");
    g.game_dir = dir_.string();
    // Positions count: a matched object takes its index in list 0, so "kamien" gives 1. Textures
    // are matched against list 1.
    g.file_lists[0] = {"drzewo1", "Kamien", "dom"};
    g.file_lists[1] = {"trawa", "Skala"};
    g.rng.set_seed(3);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A failed ASSERT returns from this helper alone; the calling test runs on and then fails at its
  // read.
  void save(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(write_file_atomic((dir_ / "Scenarios" / (name + ".K6Sce")).string(), bytes));
  }

  static ScenarioFile sample() {
    ScenarioFile f;
    f.name = "Test";
    f.keys[6] = {1, {10, 20, 30}, {40, 50, 60}};
    f.keys[18] = {1, {70, 80, 90}, {100, 110, 120}};
    f.visible = {0, 1, 1, 0, 1};
    f.time_speed = 123;
    // Three of the five names are in list 0. They are kept in file order, so dom comes before
    // Kamien although the list has them the other way round.
    f.objects = {"DRZEWO1", "brak", "dom", "..\\Objects\\dom", "kamien"};
    f.texture = "SKALA";
    f.top_mode = 3;
    f.top_colour = 0x112233;
    f.bottom_mode = 0;
    f.bottom_colour = 0x445566;
    f.liquids = {0, 0, 1, 0, 0, 0};
    return f;
  }

  fs::path dir_;
  Game g;
};

}  // namespace

TEST_F(ScenarioGame, AppliesKeysObjectsTextureAndLiquid) {
  save("Las", write_scenario_bytes(sample()));
  ASSERT_TRUE(read_scenario(g, "las", true));  // file names are matched without regard to case
  EXPECT_EQ(g.sky.keys[6].enabled, 1);
  EXPECT_EQ(g.sky.keys[18].bottom[2], 120);
  EXPECT_EQ(g.sky.keys[0].enabled, 0);
  EXPECT_EQ(g.sky.visible[0], 0);
  EXPECT_EQ(g.sky.day_length, 123);
  // Objects: case-insensitive matches keep the listed spelling; unknown names and paths drop.
  ASSERT_EQ(g.scenario.objects.size(), 3u);
  EXPECT_EQ(g.scenario.objects[0].file, "drzewo1.tga");
  EXPECT_EQ(g.scenario.objects[0].index, 0);
  EXPECT_EQ(g.scenario.objects[1].file, "dom.tga");
  EXPECT_EQ(g.scenario.objects[2].file, "Kamien.tga");
  EXPECT_EQ(g.scenario.objects[2].index, 1);
  EXPECT_EQ(g.scenario.texture, "Skala");
  EXPECT_EQ(g.scenario.top_mode, 3);
  EXPECT_EQ(g.scenario.bottom_colour, 0x445566);
  EXPECT_EQ(g.world.liquid_kind, 2);  // lava is the only one allowed
}

TEST_F(ScenarioGame, LiquidChoiceAndUnlistedTexture) {
  struct Case {
    std::array<uint8_t, 6> liquids;
    bool choose;
    std::array<int, 6> allowed_kinds;  // 1 where the chosen kind may land
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, true, {1, 0, 0, 0, 0, 0}},  // none ticked: "Nic"
      {{0, 1, 0, 0, 0, 1}, true, {0, 1, 0, 0, 0, 1}},
      {{0, 0, 0, 1, 0, 0}, false, {0, 0, 0, 0, 1, 0}},  // not chosen: the kind stays
  };
  for (const Case& c : cases) {
    ScenarioFile f = sample();
    f.liquids = c.liquids;
    f.texture = "..\\..\\etc\\passwd";
    save("Ciecz", write_scenario_bytes(f));
    for (int run = 0; run < 20; ++run) {
      // Kind 4 is not allowed in the first two cases, so a read that skipped the choice would fail
      // there; in the third it must survive.
      g.world.liquid_kind = 4;
      ASSERT_TRUE(read_scenario(g, "Ciecz", c.choose));
      EXPECT_EQ(c.allowed_kinds[g.world.liquid_kind], 1) << int(g.world.liquid_kind);
    }
    EXPECT_EQ(g.scenario.texture, "");
    if (c.liquids == std::array<uint8_t, 6>{}) {
      EXPECT_EQ(g.scenario.liquids[0], 1);
    }
  }
}

TEST_F(ScenarioGame, WrongMagicMissingFileAndUnsafeNameChangeNothing) {
  // These values differ from those in sample() (1, 123, "SKALA"), so a partly applied file would
  // show.
  g.sky.keys[6].enabled = 0;
  g.sky.day_length = 40;
  g.scenario.texture = "trawa";
  std::vector<uint8_t> bytes = write_scenario_bytes(sample());
  bytes[0] = 'X';
  save("Zly", bytes);
  for (const char* name : {"Zly", "Brak", "../Scenarios/Zly", "..", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(read_scenario(g, name, true));
    EXPECT_EQ(g.sky.keys[6].enabled, 0);
    EXPECT_EQ(g.sky.day_length, 40);
    EXPECT_EQ(g.scenario.texture, "trawa");
    EXPECT_EQ(g.world.liquid_kind, 0);
  }
}

TEST_F(ScenarioGame, TruncatedFileKeepsWhatWasRead) {
  std::vector<uint8_t> bytes = write_scenario_bytes(sample());
  // Cut inside the third object name: keys, flags and time speed stay applied, the objects
  // read so far are kept, the texture and liquids keep their old values.
  const size_t cut = 10 + 8 + 6 + 8 + 168 + 5 + 4 + 4 + (4 + 7) + (4 + 4) + 2;
  bytes.resize(cut);
  save("Urwany", bytes);
  g.scenario.texture = "trawa";
  g.scenario.liquids = {1, 1, 0, 0, 0, 0};
  EXPECT_FALSE(read_scenario(g, "Urwany", true));
  EXPECT_EQ(g.sky.keys[18].enabled, 1);
  EXPECT_EQ(g.sky.day_length, 123);
  ASSERT_EQ(g.scenario.objects.size(), 1u);
  EXPECT_EQ(g.scenario.objects[0].file, "drzewo1.tga");
  EXPECT_EQ(g.scenario.texture, "trawa");
  EXPECT_EQ(g.scenario.liquids[1], 1);
  EXPECT_EQ(g.world.liquid_kind, 0);

  // An object count larger than the bytes left can hold is refused: the list is empty.
  bytes.resize(cut - 12);
  save("Urwany", bytes);
  EXPECT_FALSE(read_scenario(g, "Urwany", true));
  EXPECT_TRUE(g.scenario.objects.empty());
  EXPECT_EQ(g.sky.day_length, 123);
}

TEST_F(ScenarioGame, ClampedTimeSpeedKeepsTheDayClockSafe) {
  std::vector<uint8_t> bytes = write_scenario_bytes(sample());
  // Offset 205, just past the 5 visibility flags, where the 4 bytes of the time speed begin.
  const size_t at = 10 + 8 + 6 + 8 + 168 + 5;
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = 0;  // time speed 0
  save("Zero", bytes);
  ASSERT_TRUE(read_scenario(g, "Zero", false));
  EXPECT_EQ(g.sky.day_length, 1);
  g.general.max_stars = 3;
  create_pools(g);
  terrain_allocate(g, 800, 600);
  ustaw_parametry_nieba(g);
  poprawustawienianieba_powczytaniu(g);
  EXPECT_EQ(g.world_ticks, 0);
  // At tick 0 with day length 1 the clock is due, so one call moves it from 1000 to 1001.
  g.world.time_of_day = 1000;
  day_clock(g);
  EXPECT_EQ(g.world.time_of_day, 1001);
}
