/*
 * Applies the close-range tools to the world: a chainsaw blade held at the cursor, a swinging
 * hammer head, and a ray that burns its way down from the top. Chainsaw and hammer work out a
 * position from the cursor and the throw angle, then go through the pools and hurt, push and bleed
 * what is near. The ray keeps its depth and energy in g.weapons between ticks: start_ray sets
 * them, ray_tick uses them up, and draw_ray_light lights the head while it is active.
 */
#include "weapons/melee.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "common/delphi.h"
#include "weapons/weapon_hits.h"
#include "world/light.h"
#include "world/liquid.h"

using namespace weapons;

namespace {

constexpr double kDeg = M_PI / 180;
constexpr int kRayMinWidth = 30, kRayMaxWidth = 100;
constexpr int kRayBudget = 20;          // rows of air per tick; a solid row costs its hardness
constexpr uint8_t kIndestructible = 10;

Vec2 cursor_in_world(const Game& g) {
  return Vec2{static_cast<double>(g.mouse_x + g.camera_x), static_cast<double>(g.mouse_y + g.camera_y)};
}

// A blood particle of a cut or a blow: polar with the given direction and speed, or with
// a velocity, from around (x, y).
void blood_polar(Game& g, double x, double y, double dir, double speed, int team) {
  const double px = x - 5 + g.random(11), py = y - 5 + g.random(11);
  const int size = g.random(5);
  const bool trailing = g.random(10) == 0;
  spawn_particle(g, true, size, trailing, px, py, dir, speed, kParticleBlood, true, team, kPresetNone, kSprayColour);
}
void blood_moving(Game& g, double x, double y, double vx, double vy, int team) {
  const double px = x - 5 + g.random(11), py = y - 5 + g.random(11);
  const int size = g.random(5);
  const bool trailing = g.random(10) == 0;
  spawn_particle(g, false, size, trailing, px, py, vx, vy, kParticleBlood, true, team, kPresetNone, kSprayColour);
}

// The blade's hold on a victim: pulled by up to 5 pixels per axis toward the blade point.
template <class R>
void draw_toward(Game& g, R& r, Vec2 p) {
  if (r.x > p.x) r.x -= 5 * rf(g);
  else if (r.x < p.x) r.x += 5 * rf(g);
  if (r.y > p.y) r.y -= 5 * rf(g);
  else if (r.y < p.y) r.y += 5 * rf(g);
}

}  // namespace

void chainsaw_tick(Game& g) {
  SpecialWeaponsState& w = g.weapons;
  // About once in 20 ticks the running saw shakes the cursor itself by up to a pixel per axis. The
  // shift stays, and it counts in the blade position computed below.
  if (g.random(20) == 0) {
    g.mouse_x += g.random(3) - 1;
    g.mouse_y += g.random(3) - 1;
  }
  w.chainsaw_running = 1;
  // Cleared on every tick and set again only when the blade touches a character; cutting an animal
  // leaves it at 0.
  w.chainsaw_cutting = 0;
  const int a = g.throw_angle, p = g.tools.previous_angle;
  double f = std::abs(a - p) / 5.0;
  // The next two lines handle a swing across 0 degrees: from 350 to 10 the plain difference is
  // 340, but 10 - 350 + 360 = 20 gives f = 4, and the way back gives the same.
  if (a <= 60 && p > 299) f = std::abs(a - p + 360) / 5.0;
  if (a >= 300 && p <= 60) f = std::abs(a - p - 360) / 5.0;
  const int d = a - p;
  const double U = f * std::cos(d * kDeg) + (g.mouse_x - g.mouse_prev_x) / 20.0;
  const double W = f * std::sin(d * kDeg) + (g.mouse_y - g.mouse_prev_y) / 20.0;
  const double spray = a < p ? a + 270 : a + 90;
  const Vec2 C = cursor_in_world(g);
  // Four points on the blade, 66, 55, 44 and 33 pixels from the cursor, the tip first. The loops
  // below stop at the first point that touches, so a victim is cut once per tick and pulled toward
  // the outermost point reaching it.
  Vec2 blade[4];
  for (int n = 6, k = 0; n >= 3; --n, ++k)
    blade[k] = Vec2{static_cast<double>(delphi::round(C.x + n * 11 * sin_table(a))),
                    static_cast<double>(delphi::round(C.y - n * 11 * cos_table(a)))};

  auto bleed_cut = [&](double x, double y, int team) {
    const int n = 1 + g.random(3);
    for (int k = 0; k < n; ++k) {
      if (g.random(2) == 0)
        blood_polar(g, x, y, spray - 10 + g.random(21), f - 1 + 2 * rf(g), team);
      else
        blood_polar(g, x, y, g.random(360), 1 + 10 * rf(g), team);
    }
  };
  for (TCharacter& c : g.characters) {
    if (!fighting(c)) continue;
    for (const Vec2& b : blade) {
      if (!in_box(c.x, c.y, b.x, b.y, 20, 20)) continue;
      bleed_cut(c.x, c.y, c.team);
      if (g.random(10) == 0) hurt_sound(g, c);
      g.stats.points += hurt_character(c, 1);
      c.vx += U;
      c.vy += W;
      draw_toward(g, c, b);
      c.state = kPanic;
      w.chainsaw_cutting = 1;
      break;
    }
  }
  for (TAnimal& an : g.animals) {
    if (!an.alive) continue;
    for (const Vec2& b : blade) {
      if (!in_box(an.x, an.y, b.x, b.y, 10, 10)) continue;
      bleed_cut(an.x, an.y, kNoTeam);
      g.stats.points += hurt_animal(an, 1);
      an.vx += U;
      an.vy += W;
      draw_toward(g, an, b);
      break;
    }
  }
}

void hammer_strike(Game& g, double speed) {
  if (!std::isfinite(speed)) return;
  const SpecialWeaponsState& w = g.weapons;
  // The phase swings the head by up to 90 degrees: at phase 0 it is at the throw angle, at phase
  // 10 the sine of 90 adds the full 90. As cosine goes to x here, angle 0 puts the head to the
  // right of the cursor.
  const int beta = static_cast<int>(delphi::trunc(sin_table(9 * w.hammer_phase) * 90 + g.throw_angle));
  const Vec2 C = cursor_in_world(g);
  const Vec2 H{C.x + 120 * cos_table(beta), C.y + 120 * sin_table(beta)};
  const int a = g.throw_angle;
  // The blow itself follows the throw angle with 0 pointing up, whatever the position of the head.
  const double t = speed * sin_table(a), v = -speed * cos_table(a);
  const int64_t damage = delphi::trunc(2 * std::fabs(speed));
  // Particles of one blow: most along the blow, some in every direction.
  auto spray = [&](double x, double y, int64_t n, int team, double spread) {
    // Keeps a very high speed from looping longer than the particle pool is large, and turns a
    // negative count into none.
    n = std::clamp<int64_t>(n, 0, g.particles.size());
    for (int64_t k = 0; k < n; ++k) {
      if (g.random(6) != 0)
        blood_moving(g, x, y, t - spread / 2 + spread * rf(g), v - spread / 2 + spread * rf(g), team);
      else
        blood_polar(g, x, y, g.random(360), 1 + 10 * rf(g), team);
    }
  };
  for (TCharacter& c : g.characters) {
    if (!fighting(c) || !in_box(c.x, c.y, H.x, H.y, 25, 25)) continue;
    if (effects::detail(g) > 1) {
      const int ticks = g.random(3);
      // The last factor is 0 or 1, so about half of these clouds are spawned with opacity 0.
      const int opacity = (180 + g.random(70)) * g.random(2);
      spawn_explosion(g, 0, kExplosionBlood, ticks, c.x, c.y, t / 15, v / 15 - 0.5, opacity, 170 + g.random(100),
                      g.team(std::min<int>(c.team, 9)).blood_colour, true, 0);
    }
    spray(c.x, c.y, delphi::trunc(g.random(10) + speed + 5) + 1, c.team, 2);
    hurt_sound(g, c);
    g.stats.points += hurt_character(c, damage);
    c.vx += t;
    c.vy += v;
    c.state = kPanic;
  }
  for (TAnimal& an : g.animals) {
    if (!an.alive || !in_box(an.x, an.y, H.x, H.y, 15, 15)) continue;
    spray(an.x, an.y, delphi::trunc(g.random(10) + speed + 5) + 1, kNoTeam, 2);
    g.stats.points += hurt_animal(an, damage);
    an.vx += 1.2 * t;
    an.vy += 1.2 * v;
  }
  for (TGoreChunk& k : g.gore) {
    if (!k.alive || !in_box(k.x, k.y, H.x, H.y, 15, 15)) continue;
    // A chunk with team -1 still bleeds, its team becoming 255 in the cast; lower values are only
    // pushed.
    if (k.team >= -1) spray(k.x, k.y, delphi::trunc(g.random(8) + speed / 2 + 4) + 1, static_cast<uint8_t>(k.team), 4);
    k.vx += t;
    k.vy += v;
  }
}

void start_ray(Game& g, int32_t x, int32_t width) {
  SpecialWeaponsState& w = g.weapons;
  // 120 or more would leave nothing to divide the large flashes' chance by.
  width = std::clamp(width, kRayMinWidth, kRayMaxWidth);
  w.ray_x = x;
  w.ray_depth = 0;
  // Each solid row met costs one unit, so a ray of width 60 has 15 such rows before it is spent.
  w.ray_energy = width / 4;
  w.ray_active = 1;
  w.ray_width = width;
}

void ray_tick(Game& g) {
  SpecialWeaponsState& w = g.weapons;
  if (!w.ray_active) return;
  const TTerrain& t = g.terrain;
  const int width = std::clamp(w.ray_width, kRayMinWidth, kRayMaxWidth);
  const int half = width / 4;
  // An empty row costs 1 of the budget and a solid one 1 plus its hardness: at hardness 4 the ray
  // gets through four rows in a tick instead of twenty.
  for (int b = 0; b < kRayBudget;) {
    w.ray_depth += 1;
    b += 1;
    if (w.ray_depth >= 0 && w.ray_depth <= t.height - 1) {
      for (int x = std::max(0, w.ray_x - half); x <= std::min(t.width - 1, w.ray_x + half); ++x) {
        const uint8_t v = terrain_mask_at(t, x, w.ray_depth);
        // The first solid cell from the left decides the row, and the break ends only this scan.
        // An indestructible one uses up both energy and budget, which stops the ray at this depth.
        if (v == 0) continue;
        if (v == kIndestructible) {
          w.ray_energy = 0;
          b = kRayBudget;
        } else {
          w.ray_energy -= 1;
          b += v;
        }
        break;
      }
    }
    if (w.ray_depth >= t.height - 1 || w.ray_energy <= 0) {
      w.ray_energy = 0;
      break;
    }
  }
  const Vec2 head{static_cast<double>(w.ray_x), static_cast<double>(w.ray_depth)};
  // Also done on the tick that spends the ray, so its last position is blasted as well.
  blast_terrain(g, 1, 0, 1, 1, 0, kOwnerPlayer, 0, g.random(6) + width / 2, head);
  const bool spent = w.ray_energy <= 0;
  const int step = std::max(8, width / 2);
  // Flashes from the head up to the top, half a width apart. The random offset moves the whole row
  // each tick.
  for (int h = w.ray_depth - g.random(step); h >= 0; h -= step) {
    const int32_t colour = 0xFF7000 + 256 * g.random(120) + g.random(200);
    spawn_explosion(g, 0, kExplosionFlash, spent ? 2 : 0, w.ray_x, h, 0, 0, 30 + g.random(50), width, colour, true, 0);
    // Wider rays give more of the large flashes: 1 in 20 at width 100, 1 in 90 at width 30.
    if (g.random(120 - width) == 0) {
      const int32_t big = 0xFF7000 + 256 * g.random(120) + g.random(100);
      spawn_explosion(g, 0, kExplosionFlash, 1, w.ray_x, h, 0, 0, 40, 700, big, true, 0);
    }
  }
  if (spent) {
    spawn_explosion(g, 0, kExplosionFlash, 1, head.x, head.y, 0, 0, 200, 2 * width, 0xFF7000, true, 0);
    w.ray_active = 0;
    g.tools.tool_cooldown = 10;
  }
}

void draw_ray_light(Game& g) {
  const SpecialWeaponsState& w = g.weapons;
  if (!w.ray_active) return;
  delphi::Random& rng = g.match.render_rng;
  const int32_t light = static_cast<int32_t>(0x90FF7000u + 256u * rng.next(120) + rng.next(200));
  add_dynamic_light(g, Vec2{effects::screen_x(g, w.ray_x), effects::screen_y(g, w.ray_depth)}, 150, light);
}
