// The match conductor: one tick on the default random terrain size (640 x 480) with empty
// pools and with every pool full, and one frame through a device that only counts.
// Each figure is also given as parts per million of the 13.3 ms real-time budget of a
// tick ("budget_ppm", from the wall time of the loop).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/game.h"
#include "gfx/graphics.h"
#include "counting_device.h"
#include "common/mathutil.h"
#include "match/match.h"
#include "platform/device.h"

namespace {


std::unique_ptr<Game> make(bool full) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  create_pools(*g);
  terrain_allocate(*g, 640, 480);
  g->sky.day_length = 40;
  g->world.wind = 0.3f;
  g->mouse_x = 320;
  g->mouse_y = 200;
  g->general.key_bindings[kBindRemoveMines] = 50;
  if (full) {
    auto fill = [](auto& pool) {
      for (auto& r : pool) {
        r.alive = 1;
        r.x = 10;
        r.y = 10;
      }
    };
    fill(g->characters);
    fill(g->projectiles);
    fill(g->mines);
    fill(g->particles);
    fill(g->gore);
    fill(g->heavy_objects);
    fill(g->explosions);
    fill(g->bubbles);
    fill(g->items);
    fill(g->animals);
    fill(g->drops);
    fill(g->flung_bodies);
    for (int i = 0; i < 19; ++i) add_floating_text(*g, 100, 100, "xKOMBO", 0);
    g->input.keys[50] = 1;  // the mine removal key held: a pass over the mines
    g->followed_character = g->characters.max();
  }
  return g;
}

using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, Clock::time_point start) {
  const double secs = std::chrono::duration<double>(Clock::now() - start).count();
  const double per_iteration = secs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["budget_ppm"] = per_iteration / 13.3e-3 * 1e6;
}

void BM_MatchTickEmptyPools(benchmark::State& state) {
  auto g = make(false);
  const auto start = Clock::now();
  for (auto _ : state) game_tick(*g);
  report(state, start);
}
BENCHMARK(BM_MatchTickEmptyPools);

void BM_MatchTickFullPools(benchmark::State& state) {
  auto g = make(true);
  const auto start = Clock::now();
  for (auto _ : state) {
    game_tick(*g);
    g->match.texts[0].life = 95;
  }
  report(state, start);
}
BENCHMARK(BM_MatchTickFullPools);

void BM_MatchFrame(benchmark::State& state) {
  auto g = make(true);
  CountingDevice dev;
  g->device = &dev;
  // Recording stand-ins for the cursor's pictures.
  for (const char* file : {"kursor.tga", "celownik.tga", "kursor-podb.tga", "menukratka22x22.tga"})
    if (TSprite* s = find_sprite(g->gfx, file)) s->image = std::make_unique<CountingImage>(51 * 12, 51, 51, 51);
  g->current_tool = 1;
  game_tick(*g);
  const auto start = Clock::now();
  for (auto _ : state) {
    show_message(*g, "Odtwarzane: utwor.ogg", 200);
    game_render(*g);
  }
  state.counters["device_ops"] =
      static_cast<double>(dev.ops) / static_cast<double>(state.iterations());
  report(state, start);
}
BENCHMARK(BM_MatchFrame);

}  // namespace

BENCHMARK_MAIN();
