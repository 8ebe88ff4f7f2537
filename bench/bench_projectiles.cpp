// The projectile update with a full pool of mixed kinds (rockets, grenades, bullets,
// flames, napalm, clouds, saws, balls, dynamite) over hilly ground with water, among
// characters, gore, animals and mines, at the default pool size and at 999.
// "budget_share" is the processor time of one update as a share of one 75 Hz tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

#include "app/game.h"
#include "common/mathutil.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

constexpr double kTickBudget = 1.0 / 75.0;

double thread_cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

std::unique_ptr<Game> busy_world(int max_projectiles) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  g->general.max_projectiles = static_cast<uint16_t>(max_projectiles);
  create_pools(*g);
  g->rng.set_seed(3);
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
  g->world.wind = 0.2f;
  for (int t = 0; t <= 9; ++t) {
    Tdruzyna& team = g->team(t);
    team.anim_delays.fill(4);
    team.anim_pattern_count.fill(8);
    team.initial_strength = 1000000;
  }
  for (int k = 0; k < 30; ++k) spawn_character(*g, -1, static_cast<uint8_t>(k % 10), 60.0 + k * 64, 600, 0, 0);
  for (int k = 0; k < g->gore.size() && k < 40; ++k) g->gore[k] = TGoreChunk{1, 100.0 + k * 45, 650, 0, 0};
  for (int k = 0; k < g->animals.size() && k < 20; ++k) g->animals[k].alive = 1, g->animals[k].x = 150.0 + k * 90, g->animals[k].y = 500;
  for (int k = 0; k < g->mines.size() && k < 30; ++k) g->mines[k].alive = 1, g->mines[k].x = 80.0 + k * 63, g->mines[k].y = 680;
  return g;
}

// Kinds kept in the air, with how each is launched.
void refill(Game& g) {
  static const int kinds[] = {0, 1, 255, 5, 4, 16, 15, 10, 9, 255, 255, 3, 21, 20, 8, 24};
  int n = 0;
  for (int i = 0; i < g.projectiles.max(); ++i) {
    if (g.projectiles[i].alive) continue;
    const int kind = kinds[(i + n++) % (sizeof(kinds) / sizeof(kinds[0]))];
    const double x = 20 + g.random(1960), y = 100 + g.random(500);
    const double vx = g.random_real() * 6 - 3, vy = g.random_real() * 4 - 2;
    fire_sample_projectile(g, kind, Vec2{x, y}, vx, vy, 20 + g.random(30));
  }
}

void run(benchmark::State& state, int max_projectiles) {
  auto g = busy_world(max_projectiles);
  refill(*g);
  double spent = 0;
  for (auto _ : state) {
    const double t0 = thread_cpu_seconds();
    update_projectiles(*g);
    spent += thread_cpu_seconds() - t0;
    state.PauseTiming();
    refill(*g);
    state.ResumeTiming();
  }
  state.counters["live"] = g->projectiles.count_alive();
  state.counters["budget_share"] = spent / std::max<double>(1.0, static_cast<double>(state.iterations())) / kTickBudget;
}

void BM_UpdateProjectilesDefaultPool(benchmark::State& state) { run(state, 200); }
BENCHMARK(BM_UpdateProjectilesDefaultPool);

void BM_UpdateProjectiles999(benchmark::State& state) { run(state, 999); }
BENCHMARK(BM_UpdateProjectiles999);

}  // namespace

BENCHMARK_MAIN();
