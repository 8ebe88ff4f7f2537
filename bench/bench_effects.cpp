// The effect pools at work: one tick of full pools of particles, bubbles and explosions,
// and one frame of drawing them, at the default pool sizes (600, 300, 300) and at 999
// each. The scene is a 1000 x 600 terrain with ground and water, the pools filled with a
// busy mix (blood with trails, smoking dirt, droplets, sparks; fireballs, smoke, glows,
// flashes, blood sprays; bubbles rising); every iteration starts from the same filled
// pools. budget_share is the processor time of one iteration over the 13.3 ms tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "budget.h"
#include "characters/team_load.h"
#include "common/mathutil.h"
#include "counting_device.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/particle.h"
#include "world/light.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

void picture(Device& d, TSprite& s, int pw, int ph, int patterns) {
  s.image = d.create_image(pw * patterns, ph, nullptr, pw, ph);
  s.pattern_w = pw;
  s.pattern_h = ph;
  s.half_w = pw / 2;
  s.half_h = ph / 2;
  s.pattern_count = patterns;
}

struct Scene {
  Game g;
  CountingDevice dev;
  std::vector<TParticle> particles;
  std::vector<TBubble> bubbles;
  std::vector<TExplosion> explosions;

  explicit Scene(int n_particles, int n_bubbles, int n_explosions) {
    init_trig_tables();
    g.general.max_particles = static_cast<uint16_t>(n_particles);
    g.general.max_bubbles = static_cast<uint16_t>(n_bubbles);
    g.general.max_explosions = static_cast<uint16_t>(n_explosions);
    create_pools(g);
    g.rng.set_seed(99);
    terrain_allocate(g, 1000, 600);
    for (int x = 0; x < 1000; ++x)
      for (int y = 480 + (x % 97) / 3; y < 600; ++y) g.terrain.column(x)[y] = 5;
    std::fill(g.terrain.picture.begin(), g.terrain.picture.end(), 0xFF807060u);
    for (int t = -1; t <= 9; ++t) make_blood_stamps(g, t, 0x0000C0);
    g.world.liquid_kind = 1;
    g.world.liquid_level = 200;
    g.world.liquid_rest_y = g.world.liquid_y = 400;
    g.world.wind = 0.2f;
    g.world.gravity = 1.0;
    init_liquid_columns(g, 1000 / 5 + 1);
    g.camera_x = 200;
    g.camera_y = 100;
    fill();
    particles = g.particles.rec;
    bubbles = g.bubbles.rec;
    explosions = g.explosions.rec;
    g.device = &dev;
    Graphics& x = g.gfx;
    for (int s = 0; s < 5; ++s) {
      picture(dev, x.blood[static_cast<size_t>(s)], 4 + s, 4 + s, 4);
      picture(dev, x.dirt[static_cast<size_t>(s)], 3 + s, 3 + s, 4);
      picture(dev, x.droplets[static_cast<size_t>(s)], 2 + s, 2 + s, 1);
    }
    picture(dev, x.spark, 3, 16, 1);
    picture(dev, x.flame, 50, 50, 26);
    for (auto& f : x.fireballs) picture(dev, f, 64, 64, 35);
    for (auto& f : x.smokes) picture(dev, f, 28, 28, 36);
    for (auto& f : x.glows) picture(dev, f, 160, 160, 7);
    picture(dev, x.torch, 200, 200, 10);
    picture(dev, x.blood_spray, 36, 36, 28);
    picture(dev, x.bubble, 7, 7, 2);
    picture(dev, x.flare, 64, 64, 4);
  }

  // Every record of the three pools in use, spread over the terrain and the view.
  void fill() {
    for (int i = 0; i <= g.particles.max(); ++i) {
      TParticle& p = g.particles[i];
      const int k = i % 10;
      const int kind = k < 5 ? kParticleBlood : (k < 7 ? kParticleDirt : (k < 9 ? kParticleDroplet : kParticleSpark));
      p = TParticle{};
      p.alive = 1;
      p.x = g.random(1000);
      p.y = g.random(560);
      p.vx = g.random_real() * 6 - 3;
      p.vy = g.random_real() * 6 - 4;
      p.kind = static_cast<uint8_t>(kind);
      p.size = static_cast<uint8_t>(g.random(4));
      p.trailing = (kind == kParticleBlood || kind == kParticleDirt) && k % 2 == 0;
      p.burning = kind == kParticleDirt && p.trailing;
      p.alpha = 200;
      p.colour = 0xDF8030;
      p.team = static_cast<int8_t>(i % 10);
    }
    for (int i = 0; i <= g.bubbles.max(); ++i) {
      TBubble& b = g.bubbles[i];
      b = TBubble{};
      b.alive = 1;
      b.x = g.random(1000);
      b.y = 410 + g.random(180);
      b.vy = -g.random_real();
      b.opacity = 150;
      b.size = 40 + g.random(200);
    }
    for (int i = 0; i <= g.explosions.max(); ++i) {
      TExplosion& e = g.explosions[i];
      e = TExplosion{};
      e.alive = 1;
      e.type = static_cast<uint8_t>(i % 5);
      e.image_set = static_cast<uint8_t>(e.type == 0 ? i % 4 : (e.type == 1 ? i % 4 : (e.type == 2 ? i % 2 : 0)));
      e.x = g.random(1000);
      e.y = g.random(400);
      e.vx = g.random_real() - 0.5;
      e.vy = -g.random_real();
      e.frame = static_cast<uint8_t>(g.random(5));
      e.frame_ticks = static_cast<uint8_t>(1 + g.random(4));
      e.opacity = static_cast<int16_t>(g.random(2) ? 0 : 200);
      e.size = e.type == kExplosionFlash ? 120 : 100 + g.random(300);
      e.rotation = static_cast<int16_t>(g.random(256));
      e.colour = 0xFFFFFF;
      e.drifts = e.type == kExplosionSmoke;
    }
  }
  void restore() {
    g.particles.rec = particles;
    g.bubbles.rec = bubbles;
    g.explosions.rec = explosions;
    g.particle_count = 0;
  }
};

struct Sizes {
  int particles, bubbles, explosions;
};
Sizes sizes(const benchmark::State& state) {
  if (state.range(0) == 999) return {999, 999, 999};
  return {600, 300, 300};
}

// One tick of the three pools: particles (with the stains they stamp), explosions, bubbles.
void BM_EffectsTick(benchmark::State& state) {
  const Sizes s = sizes(state);
  Scene scene(s.particles, s.bubbles, s.explosions);
  Budget budget;
  budget.stop();
  long alive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.restore();
    state.ResumeTiming();
    budget.start();
    update_particles(scene.g);
    update_explosions(scene.g);
    update_bubbles(scene.g);
    budget.stop();
    alive += scene.g.particle_count;
  }
  budget.start();
  budget.report(state);
  state.counters["particles_alive_after"] = static_cast<double>(alive) / std::max<int64_t>(1, state.iterations());
}
BENCHMARK(BM_EffectsTick)->Arg(0)->Arg(999)->Unit(benchmark::kMicrosecond);

// One frame of drawing them through a device that only counts: the drawing code's own work.
void BM_EffectsDraw(benchmark::State& state) {
  const Sizes s = sizes(state);
  Scene scene(s.particles, s.bubbles, s.explosions);
  Budget budget;
  for (auto _ : state) {
    clear_dynamic_lights(scene.g);
    draw_particles(scene.g, scene.dev);
    draw_bubbles(scene.g, scene.dev);
    draw_explosions(scene.g, scene.dev);
    draw_lens_flares(scene.g, scene.dev);
  }
  budget.report(state);
  state.counters["draw_calls"] = static_cast<double>(scene.dev.calls) / std::max<int64_t>(1, state.iterations());
}
BENCHMARK(BM_EffectsDraw)->Arg(0)->Arg(999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
