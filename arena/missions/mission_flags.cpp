/*
 * Removes the collectable flags that a blast reaches, counts them as destroyed and throws off
 * splinters in their place.
 */
#include "missions/mission_flags.h"

#include <cmath>

#include "app/game.h"
#include "entities/particle.h"

void destroy_mission_flags(Game& g, Vec2 at, double r) {
  std::vector<TMissionFlag>& list = g.mission_flags.flags;
  for (size_t i = 0; i < list.size();) {
    // A copy, since the erase moves the following flags down while the splinters still need this
    // position.
    const TMissionFlag f = list[i];
    // The distance must be below r, so a flag exactly r away survives.
    if ((f.kind == 2 || f.kind == 3) && std::hypot(f.x - at.x, f.y - at.y) < r) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // the next flag takes index i
      g.mission_flags.destroyed += 1;
      const int n = g.random(10) + 6;
      for (int k = 0; k < n; ++k) {
        const int size = g.random(5);
        const double x = f.x - 1 + g.random(3);
        const double y = f.y - 12 + g.random(25);
        const int dir = g.random(360);
        const double speed = g.random_real() / 2;
        spawn_particle(g, true, size, true, x, y, dir, speed, kParticleDirt, false, 0, kPresetNone, 0xDF8030);
      }
    } else {
      ++i;
    }
  }
}
