#include "world/liquid.h"

#include "app/game.h"

int32_t liquid_level_at(const Game& g, double x) {
  (void)x;
  return g.world.liquid_y;
}

void disturb_liquid(Game& g, int32_t span, double strength, double velocity, double x) {
  g.seam_log.disturb_liquid++;
}
