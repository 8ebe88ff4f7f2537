/*
 * Adapts pick-up and sound requests to the item and sound modules, counting each request in the
 * game's seam_log before passing it on.
 */
#include "app/seams.h"
#include "entities/item.h"

#include <algorithm>

#include "app/game.h"
#include "sound/sound.h"

// A dead character's large stock becomes an item nobody may take for 60 ticks.
void drop_pickup(Game& g, double x, double y, int held_kind, int held_count) {
  g.seam_log.pickups++;
  // The two draws happen in this order, vx first; swapping or skipping one would shift the numbers
  // later callers get.
  const double vx = g.random_real() - 0.5, vy = -g.random_real();
  spawn_item(g, false, held_kind, held_count, 60, Vec2{x, y}, vx, vy);
}
void play_team_sound(Game& g, int team, int sound, double x, double y, int pitch_spread) {
  g.seam_log.team_sounds++;
  graj_team(g, team, sound, pitch_spread, 1.0, Vec2{x, y});
}
void play_world_sound(Game& g, int sound, double x, double y, int pitch_spread) {
  g.seam_log.world_sounds++;
  graj(g, snd_world, sound, pitch_spread, 1.0, Vec2{x, y});
}
