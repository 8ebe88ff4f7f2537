#include "app/seams.h"

#include <algorithm>

#include "app/game.h"
#include "app/sound.h"

int spawn_particle(Game& g, bool, int, bool, double, double, double, double, int, bool, int, int, int32_t) {
  g.seam_log.particles++;
  return -1;
}
int spawn_bubble(Game& g, double, double, double, double, int, int) {
  g.seam_log.bubbles++;
  return -1;
}
int spawn_explosion(Game& g, int, int, int, double, double, double, double, int, int, int32_t, bool, int) {
  g.seam_log.explosions++;
  return -1;
}
int spawn_gore(Game& g, int, int, bool, double, double, double, double, int, int, int32_t, int) {
  g.seam_log.gore++;
  return -1;
}
void blast_entities(Game& g, int, int, int, int, int, int, double, Vec2) { g.seam_log.blast_entities++; }
void remove_light(Game& g, int i) {
  const int n = std::min(g.light_count, static_cast<int>(g.lights.size()) - 1);
  if (i < 1 || i > n) return;
  for (int k = i; k < n; ++k) g.lights[static_cast<size_t>(k)] = g.lights[static_cast<size_t>(k + 1)];
  g.lights[static_cast<size_t>(n)] = TLight{};
  g.light_count = n - 1;
}
void drop_pickup(Game& g, double, double, int, int) { g.seam_log.pickups++; }
void play_team_sound(Game& g, int team, int sound, double x, double y, int pitch_spread) {
  g.seam_log.team_sounds++;
  graj_team(g, team, sound, pitch_spread, 1.0, Vec2{x, y});
}
void play_world_sound(Game& g, int sound, double x, double y, int pitch_spread) {
  g.seam_log.world_sounds++;
  graj(g, snd_world, sound, pitch_spread, 1.0, Vec2{x, y});
}
