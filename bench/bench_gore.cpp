// The gore update with a full pool (body parts hanging in skeletons, remains and thrown
// objects, some burning) over hilly ground with water, among characters, at the default
// pool size and at 999. "budget_share" is the processor time of one update as a share of
// one 75 Hz tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/game.h"
#include "budget.h"
#include "common/mathutil.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

std::unique_ptr<Game> gore_world(int max_gore) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  g->general.max_gore = static_cast<uint16_t>(max_gore);
  create_pools(*g);
  g->rng.set_seed(5);
  const int w = 2000, h = 1000;
  terrain_allocate(*g, w, h);
  for (int x = 0; x < w; ++x) {
    const int top = 700 + static_cast<int>(80 * std::sin(x / 70.0) + 25 * std::sin(x / 13.0));
    for (int y = top; y < h; ++y) {
      g->terrain.column(x)[y] = 5;
      g->terrain.row(y)[x] = 0xFF806040u;
    }
  }
  g->world.liquid_kind = 1;
  g->world.liquid_y = g->world.liquid_rest_y = 740;
  init_liquid_columns(*g, w / 5 + 1);
  g->world.wind = 0.3f;
  for (int t = -1; t <= 9; ++t) {
    Tdruzyna& team = g->team(t);
    team.anim_delays.fill(4);
    team.anim_pattern_count.fill(8);
    team.initial_strength = 1000000;
    for (int p = 0; p < kTeamPartCount; ++p) {
      TeamSprite& s = team.gore_sprites[static_cast<size_t>(p)];
      s.pattern_w = s.pattern_h = 12;
      s.half_w = s.half_h = 6;
      s.pattern_count = 60;
      s.pixels.width = 12;
      s.pixels.height = 12 * 60;
      s.pixels.pixels.assign(12 * 12 * 60, 0xFFA03020u);
      team.gore_parts[static_cast<size_t>(p)] = TeamGorePart{15, static_cast<int16_t>(5 + p * 3), 0, p * 60, 8, 0, 0};
    }
  }
  for (int k = 0; k < 30; ++k) spawn_character(*g, -1, static_cast<uint8_t>(k % 10), 60.0 + k * 64, 600, 0, 0);
  return g;
}

// Keeps the pool full: skeletons of six parts, remains and objects thrown about.
void refill(Game& g) {
  int torso = -1, part = 0;
  for (int i = 0; i < g.gore.max(); ++i) {
    if (g.gore[i].alive || g.gore[i].stain) continue;
    const double x = 20 + g.random(1960), y = 100 + g.random(600);
    const double vx = g.random_real() * 6 - 3, vy = g.random_real() * 4 - 3;
    const bool burning = g.random(8) == 0;
    switch (i % 3) {
      case 0:
      case 1:
        if (part == 0) torso = -1;
        spawn_gore(g, part, g.random(10), burning, x, y, vx, vy, -1, torso, -1, 255);
        if (part == 0) torso = i;
        part = (part + 1) % 6;
        break;
      default:
        spawn_gore(g, g.random(8), g.random(3) == 0 ? 255 : 254, burning, x, y, vx, vy, -1, -1, -1, 255);
        break;
    }
  }
}

void BM_GoreUpdate(benchmark::State& state) {
  auto g = gore_world(static_cast<int>(state.range(0)));
  Budget budget;
  for (auto _ : state) {
    budget.stop();
    refill(*g);
    budget.start();
    update_gore(*g);
  }
  budget.report(state);
}
BENCHMARK(BM_GoreUpdate)->Arg(100)->Arg(999);

}  // namespace
BENCHMARK_MAIN();
