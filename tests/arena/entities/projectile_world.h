// Set-up of the projectile tests: a small all-air terrain with ground where a test puts
// it, no wind, no liquid, and a short way to launch one projectile of a kind.
#pragma once
#include <memory>

#include "app/game.h"
#include "arena/characters/character_world.h"
#include "common/mathutil.h"
#include "world/terrain.h"

namespace projworld {

inline std::unique_ptr<Game> make_world(int w = 200, int h = 200, int max_projectiles = 50, uint32_t seed = 11) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  g->general.max_projectiles = static_cast<uint16_t>(max_projectiles);
  create_pools(*g);
  g->rng.set_seed(seed);
  terrain_allocate(*g, w, h);
  g->world.wind = 0;
  g->world.gravity = 1.0;
  g->world.liquid_kind = 0;
  charworld::plain_teams(*g);
  return g;
}

// One projectile with the given motion; everything else as a caller of spawn_projectile
// would pass it.
struct Launch {
  int kind = 0, flight = 0;
  double x = 50, y = 50, vx = 0, vy = 0;
  int gravity = 0, wind_resistance = 50, bounces = 0, fuse = -1, power = 20;
  int param_a = 0, param_b = 0, param_c = 0, no_hit_ticks = 0, owner = -2;
};
inline int launch(Game& g, const Launch& l) {
  return spawn_projectile(g, false, l.owner, l.power, l.x, l.y, l.vx, l.vy, l.flight, l.wind_resistance, l.gravity,
                          l.kind, l.bounces, l.fuse, l.param_a, l.param_b, l.param_c, l.no_hit_ticks);
}

inline int live_of_kind(const Game& g, int kind) {
  int n = 0;
  for (const TProjectile& p : g.projectiles.rec) n += (p.alive && p.kind == kind) ? 1 : 0;
  return n;
}

}  // namespace projworld
