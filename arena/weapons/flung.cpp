#include "weapons/flung.h"

#include <algorithm>

#include "app/game.h"

int spawn_flung_body(Game& g, int mirrored, int team, int burning, Vec2 at, Vec2 velocity, double depth_speed) {
  // The search always starts at 0 and leaves the last record alone.
  const int n = std::min<int>(g.max_characters_copy, g.flung_bodies.size());
  for (int i = 0; i < n; ++i) {
    TFlungBody& b = g.flung_bodies[i];
    if (b.alive) continue;
    b = TFlungBody{};
    b.alive = 1;
    b.x = at.x;
    b.y = at.y;
    b.vx = velocity.x;
    b.vy = velocity.y;
    b.depth = 0;
    b.depth_speed = depth_speed;
    b.frame = 0;
    b.frame_speed = g.random_real() / 3 + 0.1;
    b.team = static_cast<uint8_t>(std::clamp(team, 0, 9));
    b.burning = burning ? 1 : 0;
    b.mirrored = mirrored ? 1 : 0;
    return i;
  }
  return -1;
}
