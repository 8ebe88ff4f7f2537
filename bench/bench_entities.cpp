// The world entities at work: one tick of full pools of mines, items, heavy objects and
// animals, and one frame of drawing them, at the default pool sizes (100, 100, 20, 100)
// and at 999 each. The scene is a 1000 x 600 terrain with ground and water and 40 live
// characters; the pools are filled with a busy mix (mines of every kind, some counting
// down or on ropes; items of every kind, falling and lying; heavy objects falling through
// the scene; animals of every kind in the air and the water); every iteration starts from
// the same filled pools. budget_share is the processor time of one iteration over the
// 13.3 ms tick.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game.h"
#include "budget.h"
#include "characters/team_load.h"
#include "common/mathutil.h"
#include "counting_device.h"
#include "entities/animal.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"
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
  std::vector<TMine> mines;
  std::vector<TItem> items;
  std::vector<THeavyObject> heavy;
  std::vector<TAnimal> animals;
  std::vector<TCharacter> characters;
  std::vector<uint8_t> mask;

  explicit Scene(int n) {
    init_trig_tables();
    const bool full = n == 999;
    g.general.max_mines = static_cast<uint16_t>(full ? 999 : 100);
    g.general.max_items = static_cast<uint16_t>(full ? 999 : 100);
    g.general.max_heavy = static_cast<uint16_t>(full ? 999 : 20);
    g.general.max_animals = static_cast<uint16_t>(full ? 999 : 100);
    g.general.max_characters = 100;
    g.general.max_particles = 600;
    g.general.max_explosions = 300;
    g.general.max_bubbles = 300;
    g.general.max_projectiles = 300;
    g.general.max_gore = 300;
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
    g.world.wind = 0.6f;
    g.world.gravity = 1.0;
    init_liquid_columns(g, 1000 / 5 + 1);
    g.camera_x = 200;
    g.camera_y = 100;
    g.device = &dev;
    Graphics& x = g.gfx;
    for (auto& s : x.heavy) picture(dev, s, 45, 45, 60);
    for (auto& s : x.mines) picture(dev, s, 12, 12, 60);
    for (auto& s : x.items) picture(dev, s, 13, 12, 6);
    for (auto& s : x.animal_move) picture(dev, s, 12, 12, 8);
    for (size_t k : {0u, 2u, 4u}) picture(dev, x.animal_perch[k], 12, 12, 4);
    picture(dev, x.flame, 50, 50, 26);
    for (auto& f : x.fireballs) picture(dev, f, 64, 64, 35);
    for (auto& f : x.smokes) picture(dev, f, 28, 28, 36);
    fill();
    mines = g.mines.rec;
    items = g.items.rec;
    heavy = g.heavy_objects.rec;
    animals = g.animals.rec;
    characters = g.characters.rec;
    mask = g.terrain.mask;
  }

  void fill() {
    for (int i = 0; i < 40; ++i) {
      TCharacter& c = g.characters[i];
      c.alive = 1;
      c.team = static_cast<uint8_t>(i % 10);
      c.x = 20 + 24 * i;
      c.y = 460;
      c.state = static_cast<uint8_t>(i % 3);
      c.strength = 100000;  // crushed and bitten, but never dead
      c.direction = 1;
      c.oxygen = 100;
    }
    for (int i = 0; i < g.mines.max(); ++i) {
      const int kind = i % 3;
      const bool rope = kind == 1 && i % 2 == 0;
      const double x = g.random(1000), y = rope ? 420 + g.random(60) : g.random(480);
      spawn_mine(g, false, i % 7 == 0, kind, static_cast<int32_t>(x), 520, rope, Vec2{x, y}, g.random_real() - 0.5, 0);
      if (i % 11 == 0) g.mines[i].triggered = 1;
    }
    for (int i = 0; i < g.items.max(); ++i)
      spawn_item(g, false, i % 8, -1, 0, Vec2{static_cast<double>(g.random(1000)), static_cast<double>(g.random(480))},
                 g.random_real() - 0.5, 0);
    for (int i = 0; i < g.heavy_objects.max(); ++i)
      spawn_heavy(g, i % 4, Vec2{static_cast<double>(g.random(1000)), static_cast<double>(g.random(300))},
                  g.random_real() * 4 - 2, g.random_real() * 3);
    for (int i = 0; i < g.animals.max(); ++i) {
      const int kind = i % 6;
      const bool water = kind == 1 || kind == 3 || kind == 5;
      const double y = water ? 410 + g.random(60) : g.random(380);
      spawn_animal(g, kind, Vec2{static_cast<double>(g.random(1000)), y}, g.random_real() - 0.5, g.random_real() - 0.5);
    }
  }
  void restore() {
    g.mines.rec = mines;
    g.items.rec = items;
    g.heavy_objects.rec = heavy;
    g.animals.rec = animals;
    g.characters.rec = characters;
    g.terrain.mask = mask;
    g.shake_time = 0;
    for (auto& p : g.particles) p.alive = 0;
    for (auto& e : g.explosions) e.alive = 0;
    for (auto& p : g.projectiles) p.alive = 0;
    g.particle_count = 0;
  }
};

// One tick of the four pools in the match's order: mines, items, heavy objects, animals.
void BM_EntitiesTick(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  Budget budget;
  budget.stop();
  long alive = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.restore();
    state.ResumeTiming();
    budget.start();
    update_mines(scene.g);
    update_items(scene.g);
    update_heavy(scene.g);
    update_animals(scene.g);
    budget.stop();
    alive += scene.g.mine_count;
  }
  budget.start();
  budget.report(state);
  state.counters["mines_alive"] = static_cast<double>(alive) / std::max<int64_t>(1, state.iterations());
}
BENCHMARK(BM_EntitiesTick)->Arg(0)->Arg(999)->Unit(benchmark::kMicrosecond);

// One frame of drawing them through a device that only counts.
void BM_EntitiesDraw(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  Budget budget;
  for (auto _ : state) {
    draw_items(scene.g);
    draw_mines(scene.g);
    draw_heavy(scene.g);
    draw_animals(scene.g);
  }
  budget.report(state);
  state.counters["draw_calls"] = static_cast<double>(scene.dev.calls) / std::max<int64_t>(1, state.iterations());
}
BENCHMARK(BM_EntitiesDraw)->Arg(0)->Arg(999)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
