/*
 * Reads and spends the per-tool counts, checking the tool number before indexing so an invalid one
 * changes nothing.
 */
#include "missions/mission_ammo.h"

#include "app/game.h"

int32_t mission_ammo(const Game& g, int tool) {
  if (tool < 0 || tool >= kMissionAmmoTools) return 0;
  return g.mission_ammo_left[static_cast<size_t>(tool)];
}

void spend_mission_ammo(Game& g, int tool) {
  if (tool < 0 || tool >= kMissionAmmoTools) return;
  int32_t& n = g.mission_ammo_left[static_cast<size_t>(tool)];
  if (n > 0) --n;
}
