// The weather's share of a tick and of a frame, in a heavy storm: every drop record
// busy, 70 clouds, 100 stars. Printed as a fraction of the 13.3 ms tick budget.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "counting_device.h"
#include "platform/device.h"
#include "world/weather.h"

namespace {


// Both benchmarks call this before their loops, so building the scene is never timed. The drop and
// star limits are set ahead of create_pools because the pools are created from the configuration.
void storm(Game& g) {
  g.general.max_drops = 300;
  g.general.max_stars = 100;
  create_pools(g);
  g.rng.set_seed(1);
  terrain_allocate(g, 2000, 1200);
  g.world.rain = g.world.snow = g.world.storm = g.world.clouds = 1;
  g.world.cloud_amount = 70;
  g.world.storm_interval = 50;
  g.world.wind = 0.3f;
  g.world.time_of_day = 2300;
  g.sky.keys[0].enabled = 1;
  ustaw_parametry_nieba(g);
  poprawustawienianieba_powczytaniu(g);
  // Runs the precipitation forward so that timing starts with rain and snow already under way, not
  // with freshly created drop records.
  for (int i = 0; i < 600; ++i) update_precipitation(g);
}

void BM_WeatherTick(benchmark::State& st) {
  Game g;
  storm(g);
  for (auto _ : st) {
    update_weather(g);
    update_precipitation(g);
    benchmark::DoNotOptimize(g.sky.cloud_cover);
  }
  // The rate flag gives budget times iterations over elapsed time, and kInvert turns that into
  // time per iteration over budget: 0.133 ms per iteration reads as 0.01.
  st.counters["budget_fraction"] = benchmark::Counter(13.3e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_WeatherTick);

void BM_SkyFrame(benchmark::State& st) {
  Game g;
  storm(g);
  CountingDevice d;
  CountingImage cloud(256, 640, 256, 128), drop(2, 100, 0, 0), flake(10, 10, 0, 0);
  SkyImages img;
  // SkyImages holds plain pointers to these locals, so the images must outlive the loop.
  img.cloud = &cloud;
  img.rain = &drop;
  img.snow = &flake;
  for (auto _ : st) {
    // Drawn back to front, with no weather update between frames, so the figure covers drawing
    // alone.
    draw_sky_and_back_clouds(g, d, img);
    draw_rain_and_snow(g, d, img);
    draw_front_clouds(g, d, img);
  }
  st.counters["budget_fraction"] = benchmark::Counter(13.3e-3, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkyFrame);

}  // namespace

BENCHMARK_MAIN();
