// Small rules the mines, items, animals and heavy objects share: chances, the terrain
// probes, the liquid line, the splash and the mouse grab.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/game.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "entities/effects_common.h"
#include "entities/particle.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace ents {

inline double rf(Game& g) { return g.random_real(); }
inline bool one_in(Game& g, int n) { return g.random(n) == 0; }
// Trunc into an int, saturating (positions far outside the world stay far outside).
inline int ti(double v) { return static_cast<int>(std::clamp<int64_t>(delphi::trunc(v), INT_MIN / 2, INT_MAX / 2)); }
inline int ri(double v) { return static_cast<int>(std::clamp<int64_t>(delphi::round(v), INT_MIN / 2, INT_MAX / 2)); }
// Solid mask pixel; columns 0..W-1 and rows 0..H+30 lie inside, everything else is air.
inline bool solid(const Game& g, int x, int y) { return terrain_solid_at(g.terrain, x, y); }
inline bool has_liquid(const Game& g) { return effects::world_has_liquid(g); }
inline double speed(double vx, double vy) { return std::sqrt(vx * vx + vy * vy); }
inline double sign1(double v) { return v >= 0 ? 1.0 : -1.0; }
// Two heights lie on different sides of the line s (a value equal to s counts as below).
inline bool crossed(double before, double now, double s) { return (before >= s) != (now >= s); }
// A frame kept within 0..n (one turn added or taken; a non-finite frame becomes 0).
inline float wrap_frame(float f, float n) {
  if (!std::isfinite(f)) return 0;
  f = std::fmod(f, n);
  if (f < 0) f += n;
  if (f >= n) f = 0;
  return f;
}

// The splash of a small thing crossing the surface: the sound, n droplets around x and the
// surface disturbed.
inline void splash(Game& g, double x, double y, int L, double vx, double vy, int n, int span, double strength) {
  graj(g, snd_world, 5, 7000, 1.0, Vec2{x, y});
  for (int k = 0; k < n; ++k) {
    const int size = g.random(5);
    const double px = x - 8 + g.random(16);
    const double dvx = 2 * rf(g) - 1 + vx / 2;
    const double dvy = -std::fabs(rf(g) * vy / 2);
    spawn_particle(g, false, size, false, px, L - 1, dvx, dvy, kParticleDroplet, true, 0, g.world.liquid_kind,
                   0xDF8030);
  }
  disturb_liquid(g, span, strength, vy, x);
}

// The mouse grab: a record under the pointer (its screen position within the box around
// the pointer, bounds included) is taken while the grab tool is active; a taken record
// sits at the pointer with the pointer's movement divided by `divisor` as its velocity.
// Returns true while it is held.
template <class R>
bool grab(Game& g, R& r, double left, double right, double up, double down, double divisor) {
  if (g.grab_active && !r.grabbed) {
    const double dx = r.x - g.camera_x - g.mouse_x, dy = r.y - g.camera_y - g.mouse_y;
    if (dx >= -left && dx <= right && dy >= -up && dy <= down) r.grabbed = 1;
  }
  if (!r.grabbed) return false;
  r.x = g.mouse_x + g.camera_x;
  r.y = g.mouse_y + g.camera_y;
  r.vx = (g.mouse_x - g.mouse_prev_x) / divisor;
  r.vy = (g.mouse_y - g.mouse_prev_y) / divisor;
  return true;
}

// A character's cry when hurt: a hit sound, or the drowning sound deep in the liquid.
inline void cry(Game& g, int team, Vec2 at, int L) {
  if (!has_liquid(g) || at.y < L + 15)
    graj_team(g, team, g.random(3), 10000, 1.0, at);
  else
    graj_team(g, team, 8, 5000, 1.0, at);
}

// Blood of a team byte (255: the neutral team), cartesian, forced, size Random(5).
inline void blood(Game& g, int team, double x, double y, double vx, double vy, bool trailing) {
  spawn_particle(g, false, g.random(5), trailing, x, y, vx, vy, kParticleBlood, true, team, kPresetNone, 0xDF8030);
}

// Points for taking `before - after` of a health or strength, the part below 0 twice.
inline int64_t hurt_points(int64_t before, int64_t after) {
  int64_t p = before - after;
  if (after < 0) p += -after;
  return p;
}

}  // namespace ents
