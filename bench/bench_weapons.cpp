// The special weapons at their heaviest: a full-length railgun trace through a crowd and a
// terrain of rock, an electricity beam into water full of characters, a lightning strike
// with its forks, and one frame of drawing the railgun's spiral and the bolts. Every
// iteration starts from the same scene. budget_share is the processor time of one
// iteration over the 13.3 ms tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "budget.h"
#include "characters/team_load.h"
#include "common/mathutil.h"
#include "counting_device.h"
#include "weapons/beam.h"
#include "weapons/lightning.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

struct Scene {
  Game g;
  CountingDevice dev;
  std::vector<uint8_t> mask;
  std::vector<TCharacter> crowd;

  Scene() {
    init_trig_tables();
    g.general.max_characters = 200;
    g.general.max_particles = 600;
    g.general.max_explosions = 300;
    create_pools(g);
    g.rng.set_seed(7);
    terrain_allocate(g, 2000, 800);
    for (int x = 0; x < 2000; ++x)
      for (int y = 500 + (x % 89) / 3; y < 800; ++y) g.terrain.column(x)[y] = 3;
    g.world.liquid_kind = 1;
    g.world.liquid_level = 200;
    g.world.liquid_rest_y = 600;
    g.world.liquid_y = 600;
    init_liquid_columns(g, g.terrain.width / 5 + 1);
    for (int t = -1; t <= 9; ++t) make_blood_stamps(g, t, 0x0000C0 + t * 3);
    for (int i = 0; i < 200; ++i) {
      TCharacter& c = g.characters[i];
      c.alive = 1;
      c.strength = 1000000;
      c.x = 10 + 10 * i;
      c.y = i % 2 ? 300 : 620;
      c.team = static_cast<uint8_t>(i % 10);
    }
    mask = g.terrain.mask;
    crowd.assign(g.characters.rec.begin(), g.characters.rec.end());
    g.device = &dev;
  }
  void restore() {
    g.terrain.mask = mask;
    std::copy(crowd.begin(), crowd.end(), g.characters.rec.begin());
    g.particles.kill_all();
    g.explosions.kill_all();
  }
};

void BM_SpecialTrace(benchmark::State& state) {
  Scene scene;
  Game& g = scene.g;
  Budget budget;
  budget.stop();
  for (auto _ : state) {
    state.PauseTiming();
    scene.restore();
    state.ResumeTiming();
    budget.start();
    switch (state.range(0)) {
      case 0:  // the railgun across the whole terrain through the crowd and the rock
        g.current_tool = 43;
        g.weapons.beam_length = 5000;
        trace_beam(g, 40, 0, 0, Vec2{1, 0.2}, Vec2{0, 300});
        break;
      case 1:  // electricity into the water: everyone in it is hit
        g.current_tool = 42;
        g.weapons.beam_length = 5000;
        trace_beam(g, 10, 0, 1, Vec2{0, 1}, Vec2{1000, 10});
        break;
      default:  // a strike of full power with its forks
        strike_lightning(g, 60, 1, 180, Vec2{1000, 0});
        break;
    }
    budget.stop();
  }
  budget.start();
  budget.report(state);
}
BENCHMARK(BM_SpecialTrace)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SpecialDraw(benchmark::State& state) {
  Scene scene;
  Game& g = scene.g;
  g.current_tool = 43;
  g.weapons.beam_length = 5000;
  trace_beam(g, 40, 0, 0, Vec2{1, 0}, Vec2{0, 100});
  g.tools.tool_cooldown = 40;
  strike_lightning(g, 60, 1, 180, Vec2{1000, 0});
  g.weapons.lightning_timer = 30;
  Budget budget;
  for (auto _ : state) {
    draw_beams(g, scene.dev);
    draw_lightning(g, scene.dev);
  }
  budget.report(state);
  state.counters["draw_calls"] = static_cast<double>(scene.dev.calls) / std::max<int64_t>(1, state.iterations());
}
BENCHMARK(BM_SpecialDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
