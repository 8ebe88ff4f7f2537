// Shared set-up of the effect tests: a game with small pools on a terrain made by the
// terrain allocator (air, a plain grey picture), ten teams with their blood stamps, and
// stand-in pictures for the effect sprites so drawing can be recorded.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/game.h"
#include "arena/fake_device.h"
#include "characters/team_load.h"
#include "common/mathutil.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace fxworld {

inline void picture(TSprite& s, int pw, int ph, int patterns) {
  s.image = std::make_unique<FakeImage>(pw * patterns, ph, nullptr, pw, ph);
  s.pattern_w = pw;
  s.pattern_h = ph;
  s.half_w = pw / 2;
  s.half_h = ph / 2;
  s.pattern_count = patterns;
}

struct World {
  Game g;
  FakeDevice dev;

  explicit World(int w = 200, int h = 150, int max = 20) {
    init_trig_tables();
    g.general.max_particles = static_cast<uint16_t>(max);
    g.general.max_explosions = static_cast<uint16_t>(max);
    g.general.max_bubbles = static_cast<uint16_t>(max);
    g.general.max_characters = 10;
    g.general.max_items = 5;
    g.general.max_mines = 5;
    g.general.max_gore = 5;
    g.general.max_animals = 5;
    g.general.max_projectiles = 5;
    create_pools(g);
    terrain_allocate(g, w, h);
    std::fill(g.terrain.picture.begin(), g.terrain.picture.end(), 0xFF808080u);
    g.rng.set_seed(4242);
    g.world.wind = 0;
    g.world.gravity = 1.0;
    g.world.liquid_kind = 0;
    g.detail_level = 5;
    g.traces_on = 1;
    for (int t = -1; t <= 9; ++t) make_blood_stamps(g, t, 0x0000C0 + t * 3);
    g.device = &dev;
  }

  // Solid ground of hardness 5 over an inclusive rectangle (the picture is left alone).
  void solid(int x0, int y0, int x1, int y1) {
    for (int x = std::max(0, x0); x <= std::min(x1, g.terrain.width - 1); ++x)
      for (int y = std::max(0, y0); y <= std::min(y1, g.terrain.stride - 1); ++y) g.terrain.column(x)[y] = 5;
  }
  // A liquid of the kind whose surface is at y = level, columns at rest.
  void liquid(int kind, int level) {
    g.world.liquid_kind = static_cast<uint8_t>(kind);
    g.world.liquid_level = g.terrain.height - level;
    g.world.liquid_rest_y = level;
    g.world.liquid_y = level;
    popraw_dol_maski_terenu(g);
    init_liquid_columns(g, g.terrain.width / 5 + 1);
  }

  // Stand-ins for the pictures the effects draw.
  void pictures() {
    Graphics& x = g.gfx;
    for (int s = 0; s < 5; ++s) {
      picture(x.blood[static_cast<size_t>(s)], 4 + s, 4 + s, 4);
      picture(x.dirt[static_cast<size_t>(s)], 3 + s, 3 + s, 4);
      picture(x.droplets[static_cast<size_t>(s)], 2 + s, 2 + s, 1);
    }
    picture(x.spark, 3, 16, 1);
    picture(x.flame, 50, 50, 26);
    for (auto& f : x.fireballs) picture(f, 64, 64, 35);
    picture(x.smokes[0], 28, 28, 25);
    picture(x.smokes[1], 16, 16, 25);
    picture(x.smokes[2], 16, 16, 30);
    picture(x.smokes[3], 40, 40, 36);
    picture(x.glows[0], 160, 160, 5);
    picture(x.glows[1], 160, 160, 7);
    picture(x.torch, 200, 200, 10);
    picture(x.blood_spray, 36, 36, 28);
    picture(x.bubble, 7, 7, 2);
    picture(x.flare, 64, 64, 4);
  }

  int live_particles() const { return g.particles.count_alive(); }
  TParticle& particle(int i) { return g.particles[i]; }
};

}  // namespace fxworld
