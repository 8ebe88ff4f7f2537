#include "app/seams.h"

#include <algorithm>

#include "app/game.h"
#include "app/sound.h"

void drop_pickup(Game& g, double, double, int, int) { g.seam_log.pickups++; }
void play_team_sound(Game& g, int team, int sound, double x, double y, int pitch_spread) {
  g.seam_log.team_sounds++;
  graj_team(g, team, sound, pitch_spread, 1.0, Vec2{x, y});
}
void play_world_sound(Game& g, int sound, double x, double y, int pitch_spread) {
  g.seam_log.world_sounds++;
  graj(g, snd_world, sound, pitch_spread, 1.0, Vec2{x, y});
}
