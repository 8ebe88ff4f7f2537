// The state hash and the JSON dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "app/game.h"
#include "app/state_io.h"

// Each entry in the lists below is tried alone on a newly built game and compared with one shared
// base hash, so a failure names the exact field by its index.
TEST(StateHash, EqualStatesHashEqualAndEveryPartCounts) {
  // Pools and terrain have to exist before a change runs, because the changes index straight into
  // them: particle 600, light 100, mask cell 0. The 4 x 2 picture has 8 pixels, so picture[3] is
  // in range.
  auto fresh = [] {
    auto g = std::make_unique<Game>();
    create_pools(*g);
    terrain_allocate(*g, 4, 2);
    std::fill(g->terrain.picture.begin(), g->terrain.picture.end(), 0xFF000000u);
    return g;
  };
  auto a = fresh(), b = fresh();
  const uint64_t base = hash_state(*a);
  // Two separately built games must agree first; if the hash varied between equal games, the
  // inequality checks below would pass without proving anything.
  EXPECT_EQ(base, hash_state(*b));
  // Each change, made to a fresh copy, must change the hash.
  const std::vector<std::function<void(Game&)>> changes = {
      [](Game& g) { g.particles[600].x = 1.5; },
      [](Game& g) { g.characters[0].alive = 1; },
      [](Game& g) { g.terrain.mask[0] = 10; },
      [](Game& g) { g.terrain.picture[3] = 0xFF00FF00u; },
      [](Game& g) { g.world.gravity = 0.5; },
      [](Game& g) { g.stats.points = 1; },
      [](Game& g) { g.match.unlocked[5] = 1; },
      [](Game& g) { g.match.last_package_points = 20000; },
      [](Game& g) { g.sky.flash = 40; },
      [](Game& g) { g.sky.top_colour = 0xFF102030; },
      [](Game& g) { g.team(-1).blood_colour = 1; },
      [](Game& g) { g.team(9).name = "x"; },
      [](Game& g) { g.rng.next(10); },
      [](Game& g) { g.mouse_x = 1; },
      [](Game& g) { g.input.keys[0x39] = 1; },
      [](Game& g) { g.sky.stars[3].y = 2; },
      [](Game& g) { g.lights[100].colour = 5; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    // A new game each time keeps changes from piling up, otherwise an earlier change would hide a
    // later one that the hash ignores.
    auto c = fresh();
    changes[i](*c);
    EXPECT_NE(hash_state(*c), base) << "change " << i;
  }
  // What counts runs or depends on the game directory or the machine leaves it alone: the
  // same seed and input give the same hash in any directory.
  const std::vector<std::function<void(Game&)>> outside = {
      [](Game& g) { g.stats.games_started = 7; },
      [](Game& g) { g.stats.play_seconds = 61; },
      [](Game& g) { g.stats.start_points = 5000; },
      [](Game& g) { g.stats.start_corpses = 12; },
      [](Game& g) { g.stats.player_name = "Gracz"; },
      [](Game& g) { g.match.message = "Odtwarzane: bitwa.xm"; },
      [](Game& g) { g.match.notices.push_back("x"); },
      [](Game& g) { g.sky.sound.band = 2; },
  };
  for (size_t i = 0; i < outside.size(); ++i) {
    auto c = fresh();
    outside[i](*c);
    EXPECT_EQ(hash_state(*c), base) << "change " << i;
  }
  // The hex form is padded to 16 digits: 0x1234 has four, so twelve zeros come first.
  EXPECT_EQ(hash_hex(0x1234ull), "0000000000001234");
}

TEST(StateDump, ListsLiveRecordsAndCapacities) {
  Game g;
  // The limit must be set before create_pools, which sizes the pool from it: 4 mines give a
  // capacity of 5.
  g.general.max_mines = 4;
  create_pools(g);
  g.mines[2].alive = 1;
  g.mines[2].x = 12.5;
  // With a count of 1 the live light is in slot 1, not slot 0.
  g.light_count = 1;
  g.lights[1].colour = 77;
  g.stats.player_name = "\xA3ukasz";  // Windows-1250 L-stroke
  nlohmann::json j = dump_state(g);
  EXPECT_EQ(j["screen_mode"], 0);
  EXPECT_EQ(j["world"]["aggression"], 4);
  EXPECT_EQ(j["pools"]["mines"]["capacity"], 5);
  ASSERT_EQ(j["pools"]["mines"]["live"].size(), 1u);
  // The list holds live records only, so each carries its pool slot: entry 0 here is mine 2.
  EXPECT_EQ(j["pools"]["mines"]["live"][0]["index"], 2);
  EXPECT_DOUBLE_EQ(j["pools"]["mines"]["live"][0]["x"].get<double>(), 12.5);
  EXPECT_EQ(j["pools"]["particles"]["live"].size(), 0u);
  ASSERT_EQ(j["pools"]["lights"]["live"].size(), 1u);
  EXPECT_EQ(j["pools"]["lights"]["live"][0]["colour"], 77);
  EXPECT_EQ(j["statistics"]["player_name"], "Łukasz");
  EXPECT_EQ(j["terrain"]["width"], 0);
  // The lifetime statistics as they stand, the match, the sky and the liquid's columns.
  g.stats.start_points = 100;
  g.stats.points = 23;
  // The literal is split because a hex escape takes every hex digit that follows, and the d would
  // otherwise become part of it.
  g.match.notices = {"Brak urz\xB9" "dzenia"};  // Windows-1250 a-ogonek
  g.sky.keys[6].enabled = 1;
  g.sky.keys[6].top = {1, 2, 3};
  g.sky.top_colour = 0x7F112233;
  g.sky.day_length = 25;
  g.liquid_columns = {TLiquidColumn{300.5, 0.25}, TLiquidColumn{301, -1}};
  // The dump is a snapshot, so the changes above show only after dumping again.
  j = dump_state(g);
  // The total is the starting points plus those of this run: 100 + 23 = 123.
  EXPECT_EQ(j["statistics"]["total_points"], 123);
  EXPECT_EQ(j["match"]["notices"][0], "Brak urządzenia");
  // All 24 keys are listed, though only key 6 was enabled, so the list index is the key's own
  // index.
  EXPECT_EQ(j["sky"]["keys"].size(), 24u);
  EXPECT_EQ(j["sky"]["keys"][6]["enabled"], 1);
  EXPECT_EQ(j["sky"]["keys"][6]["top"][2], 3);
  EXPECT_EQ(j["sky"]["top_colour"], 0x7F112233);
  EXPECT_EQ(j["sky"]["day_length"], 25);
  ASSERT_EQ(j["pools"]["liquid_columns"]["live"].size(), 2u);
  EXPECT_DOUBLE_EQ(j["pools"]["liquid_columns"]["live"][0]["height"].get<double>(), 300.5);
  EXPECT_DOUBLE_EQ(j["pools"]["liquid_columns"]["live"][1]["velocity"].get<double>(), -1.0);

  std::string path = ::testing::TempDir() + "arena_dump_test.json";
  std::string err;
  ASSERT_TRUE(write_dump(g, path, &err)) << err;
  std::ifstream f(path);
  nlohmann::json back = nlohmann::json::parse(f);
  // This holds only while g stays unchanged between the second dump and write_dump.
  EXPECT_EQ(back, j);
  std::remove(path.c_str());
}
