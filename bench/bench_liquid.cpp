// The liquid surface step on the widest terrain and the crater pass of a large blast.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "common/mathutil.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

std::unique_ptr<Game> make_game(int w, int h, int kind) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  create_pools(*g);
  g->rng.set_seed(1);
  terrain_allocate(*g, w, h);
  g->world.liquid_kind = static_cast<uint8_t>(kind);
  g->world.liquid_level = h / 3;
  g->world.liquid_rest_y = g->world.liquid_y = h - h / 3;
  g->world.wind = 0.3f;
  init_liquid_columns(*g, w / 5 + 1);
  return g;
}

// One tick of the surface of a 2000-pixel-wide terrain (402 columns), kept moving by a
// disturbance every tick as a busy match would.
void BM_UpdateLiquid2000(benchmark::State& st) {
  auto g = make_game(2000, 600, 3);
  int x = 0;
  for (auto _ : st) {
    disturb_liquid(*g, 14, 6, 2, x);
    x = (x + 37) % 2000;
    update_liquid(*g);
    benchmark::DoNotOptimize(g->liquid_columns.data());
  }
}
BENCHMARK(BM_UpdateLiquid2000);

// A radius-60 crater into solid textured ground. Hardness 10 keeps the ground from being
// burned away so every iteration does the full scorch pass.
void BM_BurnDisc60(benchmark::State& st) {
  auto g = make_game(400, 400, 0);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      g->terrain.column(x)[y] = 10;
      g->terrain.row(y)[x] = 0xFF000000u | static_cast<uint32_t>((x * 7 + y * 13) & 0xFFFFFF) | 0x808080u;
    }
  for (auto _ : st) {
    burn_disc(*g, 200, 200, 60, true);
    benchmark::DoNotOptimize(g->terrain.picture.data());
  }
}
BENCHMARK(BM_BurnDisc60);

// The same crater on ground that gives way: mask and picture are restored outside the
// timing so each pass burns fresh hardness-5 ground.
void BM_BurnDisc60Fresh(benchmark::State& st) {
  auto g = make_game(400, 400, 0);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      g->terrain.column(x)[y] = 5;
      g->terrain.row(y)[x] = 0xFF8A7050u;
    }
  const auto mask = g->terrain.mask;
  const auto picture = g->terrain.picture;
  for (auto _ : st) {
    burn_disc(*g, 200, 200, 60, true);
    benchmark::DoNotOptimize(g->terrain.picture.data());
    st.PauseTiming();
    g->terrain.mask = mask;
    g->terrain.picture = picture;
    st.ResumeTiming();
  }
}
BENCHMARK(BM_BurnDisc60Fresh);

}  // namespace

BENCHMARK_MAIN();
