// update_characters with a full pool of 999 characters walking, swimming and tumbling
// on a 2000 x 2000 terrain with hills and water.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/game.h"
#include "characters/character.h"

static void BM_UpdateCharacters999(benchmark::State& state) {
  Game g;
  g.general.max_characters = 999;
  create_pools(g);
  const int w = 2000, h = 2000, rows = h + 31;
  g.terrain.width = w;
  g.terrain.height = h;
  g.terrain.mask.assign(static_cast<size_t>(w) * rows, 0);
  for (int x = 0; x < w; ++x) {
    int top = 1400 + static_cast<int>(120 * std::sin(x / 90.0) + 40 * std::sin(x / 17.0));
    for (int y = top; y < rows; ++y) g.terrain.mask[static_cast<size_t>(x) * rows + y] = 5;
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
  for (int i = 0; i < 999; ++i) spawn_character(g, i, static_cast<uint8_t>(i % 10), 20 + (i * 1.97), 1000 + (i % 300), 0, 0);
  for (int k = 0; k < 300; ++k) update_characters(g);  // let them land and spread out
  for (auto _ : state) {
    update_characters(g);
    benchmark::DoNotOptimize(g.alive_characters);
  }
  state.counters["alive"] = g.alive_characters;
}
BENCHMARK(BM_UpdateCharacters999)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
