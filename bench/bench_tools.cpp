// The tool use at the mouse (step 9 of the match tick) in its costliest cases: the largest
// colour brush painting every tick, a row of thirty large objects stamped at once, the
// shotgun's twenty pellets, and a held tool between its shots (the dispatcher alone).
// Each figure is also given as parts per million of the 13.3 ms budget of a tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/game.h"
#include "common/mathutil.h"
#include "match/match.h"
#include "match/tool_use.h"
#include "world/terrain.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<Game> make() {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  create_pools(*g);
  terrain_allocate(*g, 640, 480);
  g->mouse_x = g->mouse_prev_x = 320;
  g->mouse_y = g->mouse_prev_y = 240;
  unlock_all_tools(*g);
  g->input.buttons[0] = true;
  return g;
}

void report(benchmark::State& state, Clock::time_point start) {
  const double secs = std::chrono::duration<double>(Clock::now() - start).count();
  const double per_iteration = secs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["budget_ppm"] = per_iteration / 13.3e-3 * 1e6;
}

void BM_ToolsColourBrush60(benchmark::State& state) {
  auto g = make();
  g->ui_state = 1;
  g->edit_mode = 0;
  g->edit_settings.brush_size = 60;
  const auto start = Clock::now();
  for (auto _ : state) use_tools(*g);
  report(state, start);
}
BENCHMARK(BM_ToolsColourBrush60);

void BM_ToolsThirtyObjects(benchmark::State& state) {
  auto g = make();
  g->ui_state = 1;
  g->edit_mode = 2;
  EditSettings& p = g->edit_settings;
  p.object_count = 30;
  p.object_distance = 20;
  p.object_angle = 90;
  Picture& obj = g->gfx.object_pixels;
  obj.width = obj.height = 60;
  obj.pixels.assign(60 * 60, 0xFF408020u);
  const auto start = Clock::now();
  for (auto _ : state) {
    g->tools.tool_cooldown = 0;
    use_tools(*g);
  }
  report(state, start);
}
BENCHMARK(BM_ToolsThirtyObjects);

void BM_ToolsShotgunTwentyPellets(benchmark::State& state) {
  auto g = make();
  g->current_tool = 7;
  g->weapon_settings[7][1] = 20;
  const auto start = Clock::now();
  for (auto _ : state) {
    g->tools.tool_cooldown = 0;
    use_tools(*g);
    for (TProjectile& p : g->projectiles) p.alive = 0;
  }
  report(state, start);
}
BENCHMARK(BM_ToolsShotgunTwentyPellets);

void BM_ToolsHeldBetweenShots(benchmark::State& state) {
  auto g = make();
  g->current_tool = 1;
  const auto start = Clock::now();
  for (auto _ : state) {
    g->tools.tool_cooldown = 10;
    use_tools(*g);
  }
  report(state, start);
}
BENCHMARK(BM_ToolsHeldBetweenShots);

}  // namespace

BENCHMARK_MAIN();
