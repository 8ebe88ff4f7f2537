// The character update with a full pool of 999 characters on a 2000 x 2000 terrain of hills
// and water: the physics alone (walking, swimming and tumbling), then with goals (each one
// an enemy, every third walking to an item and every fifth to an object to carry), and the
// behaviour step alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/game.h"
#include "characters/behaviour.h"
#include "characters/character.h"

namespace {

constexpr int kCount = 999;

void hilly_world(Game& g) {
  g.general.max_characters = kCount;
  g.general.max_items = 100;
  g.general.max_gore = 100;
  create_pools(g);
  const int w = 2000, h = 2000;
  terrain_allocate(g, w, h);
  for (int x = 0; x < w; ++x) {
    int top = 1400 + static_cast<int>(120 * std::sin(x / 90.0) + 40 * std::sin(x / 17.0));
    for (int y = top; y < g.terrain.stride; ++y) g.terrain.column(x)[y] = 5;
  }
  g.world.liquid_kind = 1;
  g.world.liquid_y = 1450;
  for (int t = 0; t <= 9; ++t) {
    Tdruzyna& team = g.team(t);
    team.anim_delays.fill(4);
    team.anim_pattern_count.fill(8);
    team.initial_strength = 1000000;
    team.max_oxygen = 100;
  }
  g.rng.set_seed(7);
  for (int i = 0; i < kCount; ++i)
    spawn_character(g, i, static_cast<uint8_t>(i % 10), 20 + (i * 1.97), 1000 + (i % 300), 0, 0);
}

void give_goals(Game& g) {
  for (int k = 0; k < 100; ++k) {
    g.items[k].alive = 1;
    g.items[k].x = 20 + k * 19.7;
    g.items[k].y = 1300;
    g.gore[k].alive = 1;
    g.gore[k].x = 30 + k * 19.7;
    g.gore[k].y = 1300;
  }
  for (int i = 0; i < kCount; ++i) {
    TCharacter& c = g.characters[i];
    c.target = (i + 1) % kCount;
    if (i % 3 == 0) c.item_target = i % 100;
    if (i % 5 == 0) c.pickup_target = i % 100;
  }
}

void settle(Game& g) {
  for (int k = 0; k < 300; ++k) update_characters(g);  // let them land and spread out
}

void BM_UpdateCharacters999(benchmark::State& state) {
  Game g;
  hilly_world(g);
  settle(g);
  for (auto _ : state) {
    update_characters(g);
    benchmark::DoNotOptimize(g.alive_characters);
  }
  state.counters["alive"] = g.alive_characters;
}
BENCHMARK(BM_UpdateCharacters999)->Unit(benchmark::kMicrosecond);

void BM_UpdateCharactersWithGoals999(benchmark::State& state) {
  Game g;
  hilly_world(g);
  give_goals(g);
  settle(g);
  for (auto _ : state) {
    update_characters(g);
    benchmark::DoNotOptimize(g.alive_characters);
  }
}
BENCHMARK(BM_UpdateCharactersWithGoals999)->Unit(benchmark::kMicrosecond);

void BM_Behave999(benchmark::State& state) {
  Game g;
  hilly_world(g);
  give_goals(g);
  settle(g);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i)
      if (g.characters[i].alive) behave(g, i);
    benchmark::DoNotOptimize(g.characters[0].state);
  }
}
BENCHMARK(BM_Behave999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
