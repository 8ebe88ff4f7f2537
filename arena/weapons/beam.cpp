/*
 * Traces the beams of tools 41 to 44 through the world, applies their damage, draws them and keeps
 * their loops sounding. `trace_beam` resets the shared beam state in `g.weapons` and lets a Tracer
 * walk it step by step, recording a polyline of bends. `draw_beams` later reads that polyline and
 * the beam's power. The caller must put the range, in steps, into `beam_length` before each trace,
 * since a beam that is stopped shortens it. Tracing draws random numbers from the game's
 * generator, drawing from the separate `render_rng`.
 */
#include "weapons/beam.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "match/tool_use.h"
#include "platform/device.h"
#include "weapons/weapon_hits.h"
#include "world/light.h"
#include "world/liquid.h"

using namespace weapons;

namespace {

constexpr int kLaser = 41, kElectricity = 42, kRailgun = 43, kAlienRay = 44;
// The polyline holds the firing point, at most seven bends and the end.
constexpr int kMaxBends = kBeamPoints - 2;

// State of one walk. (x, y) is the unshaken position and (vx, vy) the movement per step; `j`
// counts completed steps and is compared with the range.
struct Tracer {
  Game& g;
  int tool, power, reflect, ignite;
  double x, y, vx, vy;
  int32_t j = 0;
  bool stopped = false;

  void flash(int size) { beam_flash(g, size, Vec2{x, y}); }

  void append(int px, int py) {
    SpecialWeaponsState& w = g.weapons;
    // `beam_point_count` is the index of the last point, not the number of points, so it may reach
    // kBeamPoints - 1 and no further.
    if (w.beam_point_count >= kBeamPoints - 1) return;
    w.beam_point_count += 1;
    w.beam_points[w.beam_point_count] = TBeamPoint{px, py, vx, vy};
  }

  // Shortens `beam_length` to the steps done. Setting `stopped` does not leave the loop by itself;
  // `run` checks it after each call that may set it.
  void stop() {
    g.weapons.beam_length = j;
    stopped = true;
  }

  // A small scorch where the beam touches something; `push` for loose objects.
  void scorch(double radius, bool push, Vec2 at) {
    blast_terrain(g, 0, 1, push ? 1 : 0, 1, 1, kOwnerPlayer, ignite, radius, at);
  }

  // The new component of a reflected step along one axis: whether the mask is solid on
  // the side the beam came from (b) and on the far side.
  static double reflect_component(double v, bool came_side_solid, bool far_side_solid) {
    // `b` points back to where the beam came from. A solid cell on that side keeps v, otherwise a
    // solid cell on the far side turns it round. For v = 3, b is -1: came side solid gives 3, only
    // the far side solid gives -3.
    const double b = v >= 0 ? -1 : 1;
    if (came_side_solid) return std::fabs(v) * -b;
    if (far_side_solid) return std::fabs(v) * b;
    return v;
  }

  // Called for a step that landed in a solid cell. A reflecting beam bounces, whichever tool it
  // is; otherwise the railgun usually bores on and the others stop.
  void solid(int cx, int cy) {
    const TTerrain& t = g.terrain;
    if (reflect) {
      // Steps back out of the wall with the old velocity, which must happen before vx and vy
      // change. The bend itself is still recorded at the cell that was hit.
      x -= vx;
      y -= vy;
      const int bx = vx >= 0 ? -1 : 1, by = vy >= 0 ? -1 : 1;
      // Cells outside the terrain count as air.
      auto at = [&](int px, int py) { return terrain_in_bounds(t, px, py) && terrain_solid_at(t, px, py); };
      // On a flat floor the cells to both sides are solid, so vx is kept, while vy sees air above
      // and solid below and turns: (1, 1) becomes (1, -1).
      double nvx = reflect_component(vx, at(cx + bx, cy), at(cx - bx, cy));
      double nvy = reflect_component(vy, at(cx, cy + by), at(cx, cy - by));
      if (vx != 0 && vy != 0 && nvx == -vx && nvy == -vy) {
        // Straight back out of a corner: the larger component is halved so that the beam
        // does not run back along itself. A beam square onto a wall or a floor has one
        // component 0 and comes straight back.
        if (std::fabs(nvx) >= std::fabs(nvy))
          nvx /= 2;
        else
          nvy /= 2;
      }
      vx = nvx;
      vy = nvy;
      append(cx, cy);
      if (g.random(10) == 0) {
        flash(20 + g.random(10));
        if (g.random(5) == 0) scorch(5 + g.random(4), false, Vec2{x, y});
      }
      return;
    }
    // Each solid cell has a 1 in 20 chance of ending the bore, so the depth varies; about a third
    // of the shots get through 20 cells. The tool is tested first, so other beams do not use up a
    // random number here.
    if (tool == kRailgun && g.random(20) != 0) {
      if (g.random(3) == 0) blast_terrain(g, 1, 1, 0, 1, 1, kOwnerPlayer, ignite, 5 + g.random(4), Vec2{x, y});
      clear_cell(cx, cy);
    } else {
      stop();
    }
    if (g.random(5) == 0) flash(30 + g.random(20));
  }

  // The railgun's bore: the cell becomes air in the mask and the picture.
  void clear_cell(int cx, int cy) {
    TTerrain& t = g.terrain;
    if (!terrain_in_bounds(t, cx, cy) || t.mask.empty()) return;
    // The mask is addressed by column and the picture by row, hence the swapped indices. Both must
    // change together, or the hole would be passable but still drawn, or the reverse.
    t.column(cx)[cy] = 0;
    if (t.picture.size() >= static_cast<size_t>(t.width) * static_cast<size_t>(t.height)) t.row(cy)[cx] = 0;
    // Reports the one changed cell as a rectangle whose corners coincide.
    terrain_mark_dirty(t, cx, cy, cx, cy);
  }

  // Electricity in a conducting liquid: everything in it is hit, however far.
  void electrify_liquid(int cx) {
    SpecialWeaponsState& w = g.weapons;
    w.beam_in_liquid = 1;
    w.beam_length = j;
    // Carries the end point ten steps further, so that the polyline ends inside the liquid instead
    // of at its surface.
    x += 10 * vx;
    y += 10 * vy;
    if (g.random(10) == 0) beam_flash(g, 10 + g.random(140), Vec2{static_cast<double>(cx - 20 + g.random(41)), y});
    for (TCharacter& c : g.characters) {
      // y grows downwards, so a body is in the liquid once its lower part reaches the level. With
      // the level at 300, a character at y = 286 is hit (286 + 14 = 300) and one at 285 is not.
      // The other pools use the same test with smaller offsets.
      if (!fighting(c) || c.y + 14 < liquid_level_at(g, c.x)) continue;
      c.strength -= power;
      g.stats.points += power;
      c.state = kPanic;
      c.vx += 4 * rf(g) - 2;
      c.vy += 4 * rf(g) - 2;
      if (ignite && g.random(10) == 0) c.burning = 1;
      bleed(g, c.x, c.y, vx + 2 * rf(g) - 1, vy + 2 * rf(g) - 1, c.team);
      if (g.random(5) == 0) beam_flash(g, 50 + g.random(50), Vec2{c.x, c.y});
    }
    for (TAnimal& a : g.animals) {
      if (!a.alive || a.y + 5 < liquid_level_at(g, a.x)) continue;
      hurt_animal(a, power);
      g.stats.points += power;
      a.vx += 4 * rf(g) - 2;
      a.vy += 4 * rf(g) - 2;
      if (ignite && g.random(10) == 0) a.burning = 1;
      bleed(g, a.x, a.y, vx + rf(g) - 0.5, vy + rf(g) - 0.5, kNoTeam);
      if (g.random(5) == 0) beam_flash(g, 30 + g.random(40), Vec2{a.x, a.y});
    }
    for (TMine& m : g.mines) {
      if (!m.alive || m.y + 4 < liquid_level_at(g, m.x)) continue;
      m.vx += rf(g) - 0.5;
      m.vy += rf(g) - 0.5;
      set_off_mine(g, m);
      if (g.random(5) == 0) beam_flash(g, 20 + g.random(30), Vec2{m.x, m.y});
    }
    for (TGoreChunk& k : g.gore) {
      if (!k.alive || k.y + 4 < liquid_level_at(g, k.x)) continue;
      k.vx += rf(g) - 0.5;
      k.vy += rf(g) - 0.5;
      if (g.random(5) == 0) {
        scorch(5 + g.random(5), true, Vec2{k.x, k.y});
        beam_flash(g, 20 + g.random(30), Vec2{k.x, k.y});
      }
    }
    stopped = true;
  }

  // What a hit does to the velocity of a loose object: the alien ray pulls it back toward
  // the firing point, the other beams push it along with a jolt.
  template <class R>
  void shove(R& r, double jolt, double share) {
    if (tool == kAlienRay) {
      r.vx -= vx;
      r.vy -= vy;
    } else {
      r.vx += jolt * rf(g) - jolt / 2 + vx / share;
      r.vy += jolt * rf(g) - jolt / 2 + vy / share;
    }
  }

  // The hit tests at (x, y): the first entry of each pool within its box; a beam other than
  // the railgun stops at its first hit.
  void hits() {
    // `beam_flash` adds 10 * power for this tool, so the net size grows by 4 per point of power:
    // at power 5 it is 20 - 30 + 50 = 40, plus 0 to 6.
    if (tool == kAlienRay && g.random(3) == 0) flash(20 + g.random(7) - 6 * power);
    // Reports whether the search should end. For the railgun it returns false, so the remaining
    // pools are still searched.
    auto hit = [&]() {
      if (tool != kRailgun) stop();
      return stopped;
    };
    // The order of the pools is a priority: a beam that stops at a character does not reach a mine
    // in the same spot. The `break` after each hit limits the railgun to one entry per pool in
    // each test.
    for (TCharacter& c : g.characters) {
      if (!fighting(c) || !in_box(c.x, c.y, x, y, 13, 13)) continue;
      c.strength -= power;
      g.stats.points += power;
      c.state = kPanic;
      shove(c, 4, 4);
      if (ignite && g.random(10) == 0) c.burning = 1;
      bleed(g, c.x, c.y, vx + 2 * rf(g) - 1, vy + 2 * rf(g) - 1, c.team);
      if (g.random(5) == 0) beam_flash(g, 20 + g.random(40), Vec2{c.x, c.y});
      if (hit()) return;
      break;
    }
    for (TAnimal& a : g.animals) {
      if (!a.alive || !in_box(a.x, a.y, x, y, 7, 7)) continue;
      hurt_animal(a, power);
      g.stats.points += power;
      shove(a, 4, 4);
      if (ignite && g.random(10) == 0) a.burning = 1;
      bleed(g, a.x, a.y, vx + rf(g) - 0.5, vy + rf(g) - 0.5, kNoTeam);
      if (g.random(5) == 0) beam_flash(g, 20 + g.random(30), Vec2{a.x, a.y});
      if (hit()) return;
      break;
    }
    for (TMine& m : g.mines) {
      if (!m.alive || !in_box(m.x, m.y, x, y, 7, 7)) continue;
      shove(m, 1, 6);
      set_off_mine(g, m);
      if (g.random(5) == 0) beam_flash(g, 20 + g.random(30), Vec2{m.x, m.y});
      if (hit()) return;
      break;
    }
    for (TItem& it : g.items) {
      if (!it.alive || !in_box(it.x, it.y, x, y, 7, 5)) continue;
      shove(it, 1, 6);
      if (g.random(5) == 0) it.destroyed = 1;
      if (g.random(5) == 0) beam_flash(g, 20 + g.random(30), Vec2{it.x, it.y});
      if (hit()) return;
      break;
    }
    for (TGoreChunk& k : g.gore) {
      if (!k.alive || !in_box(k.x, k.y, x, y, 5, 5)) continue;
      shove(k, 1, 6);
      if (g.random(5) == 0) scorch(5 + g.random(5), true, Vec2{k.x, k.y});
      hit();
      return;
    }
  }

  void spark() {
    const int opacity = 10 + 2 * power + g.random(10);
    // The random part fits inside its bytes: green runs from 0x70 to 0xE7 and never carries into
    // the byte above.
    const int32_t colour = 0xFF7000 + 256 * g.random(120) + g.random(30);
    spawn_explosion(g, 0, kExplosionFlash, 0, x, y, 0, 0, opacity, power + 50, colour, false, 8);
  }

  // Each pass moves one step, handles the terrain, then the liquid, and at intervals the objects.
  // Leaving the loop by any route leads to the final `append`, so a traced beam has at least one
  // segment.
  void run() {
    SpecialWeaponsState& w = g.weapons;
    const TTerrain& t = g.terrain;
    const int kind = g.world.liquid_kind;
    const bool liquid = effects::world_has_liquid(g);
    const bool sparks = tool == kElectricity && effects::detail(g) > 1 && g.world_ticks % 2 == 0;
    int s = 0, tests = 0;
    do {
      x += vx;
      y += vy;
      const double sx = x + g.shake_x, sy = y + g.shake_y;
      // The bounds include the screen shake because the cell looked up below does too. Written as
      // a negated range, the test also ends the walk when a coordinate is not a number.
      if (!(sx >= 0 && sx <= t.width - 1 && sy >= 0 && sy <= t.height - 1) || j >= w.beam_length) break;
      const int cx = static_cast<int>(delphi::trunc(x)) + g.shake_x;
      const int cy = static_cast<int>(delphi::trunc(y)) + g.shake_y;
      const int32_t L = liquid_level_at(g, cx);
      if (terrain_solid_at(t, cx, cy)) {
        solid(cx, cy);
        if (stopped) break;
      } else if (liquid && tool == kLaser) {
        const double M = L - 2, before = y - vy;
        // The laser bends at a line two above the surface, crossed in either direction. With L =
        // 300, a step from 297.5 to 298.5 crosses 298. Only vx changes, so the beam's slope
        // changes while its vertical speed stays.
        if ((before >= M && y < M) || (before < M && y >= M)) {
          vx /= liquid_props_of(kind).refraction;
          append(cx, cy);
        }
      } else if (liquid && tool == kElectricity && y >= L && g.random(15) == 0) {
        stir_liquid(g);
      }
      // Not joined to the chain above, so it also applies after a step that hit solid ground. A
      // conducting liquid ends the beam by electrifying everything in it and lava simply stops it;
      // in other liquids it goes on.
      if (tool == kElectricity && liquid && y >= L) {
        if (conducts(kind)) {
          electrify_liquid(cx);
        } else if (kind == kLava) {
          stop();
        }
        if (stopped) break;
      }
      // Objects are searched for on every tenth step, and the count runs on across bends. Sparks
      // need an even test as well, so they come every 20 steps, on even world ticks.
      if (++s >= 10) {
        s = 0;
        tests += 1;
        if (sparks && tests % 2 == 0) spark();
        hits();
        if (stopped) break;
      }
      j += 1;
    } while (w.beam_point_count < kMaxBends);
    append(static_cast<int>(delphi::trunc(x)), static_cast<int>(delphi::trunc(y)));
  }
};

}  // namespace

// `step` is the movement per step, not a unit direction, so the distance covered is the range
// times its length.
void trace_beam(Game& g, int power, int reflect, int ignite, Vec2 step, Vec2 from) {
  SpecialWeaponsState& w = g.weapons;
  // Must come before the power is stored below in a single byte, where a larger value would wrap
  // round.
  power = std::clamp(power, 0, 255);
  w.beam_point_count = 0;
  w.beam_points[0] = TBeamPoint{static_cast<int32_t>(delphi::trunc(from.x)), static_cast<int32_t>(delphi::trunc(from.y)),
                                step.x, step.y};
  w.beam_in_liquid = 0;
  w.beam_power = static_cast<uint8_t>(power);
  // A position or step that is not finite cannot be walked; two identical points make a valid
  // polyline of zero length.
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(step.x) || !std::isfinite(step.y)) {
    w.beam_points[1] = w.beam_points[0];
    w.beam_point_count = 1;
    return;
  }
  Tracer tr{g, g.current_tool, power, reflect, ignite, from.x, from.y, step.x, step.y};
  tr.run();
}

// The size asked for is only a starting value: the laser uses it as given, electricity and the
// alien ray add 10 * power, and the railgun replaces it. With electricity at power 5, a request
// for 30 becomes 80.
void beam_flash(Game& g, int size, Vec2 at) {
  const int tool = g.current_tool;
  if (tool < kLaser || tool > kAlienRay) return;
  const int power = g.weapons.beam_power;
  int32_t colour = 0;
  int opacity = 0;
  switch (tool) {
    case kLaser:
      colour = 0x0000FF;
      opacity = 30 + g.random(70);
      break;
    case kElectricity:
      size += 10 * power;
      colour = 0xFF7000 + 256 * g.random(120) + g.random(200);
      opacity = 30 + g.random(50);
      break;
    case kRailgun:
      size = 50 + g.random(50);
      colour = 0xFF0000 + 256 * g.random(200);
      opacity = 30 + g.random(40);
      break;
    default:
      size += 10 * power;
      colour = 0x007000 + 256 * g.random(120);
      opacity = 30 + g.random(50);
      break;
  }
  // A size of 0 would mean the full picture: the alien ray's small flashes at high power
  // come out negative and are left out.
  if (size <= 0) return;
  spawn_explosion(g, 0, kExplosionFlash, 0, at.x, at.y, 0, 0, opacity, size, colour, true, 0);
}

// ---------------------------------------------------------------------------------------
// Drawing

namespace {

// Below alpha the bytes run blue, green, red, with red lowest: argb(255, 0, 16, 255) is
// 0xFF0010FF. Clamping each part keeps an out-of-range value from spilling into its neighbour.
uint32_t argb(int a, int b, int gr, int r) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (c(a) << 24) | (c(b) << 16) | (c(gr) << 8) | c(r);
}

// Takes world coordinates and converts them to screen coordinates as each line is drawn.
struct BeamPainter {
  Game& g;
  Device& d;
  delphi::Random& rng;
  float sx(double x) const { return effects::screen_x(g, x); }
  float sy(double y) const { return effects::screen_y(g, y); }
  void line(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2) {
    d.line(sx(x1), sy(y1), sx(x2), sy(y2), c1, c2, kEffectAddAlpha);
  }
  int random(int n) { return rng.next(n); }
  double real() { return rng.real(); }
};

void draw_laser(BeamPainter& p, const SpecialWeaponsState& w) {
  for (int i = 0; i < w.beam_point_count; ++i) {
    const TBeamPoint& a = w.beam_points[static_cast<size_t>(i)];
    const TBeamPoint& b = w.beam_points[static_cast<size_t>(i + 1)];
    // Each segment is 25 fainter than the one before. The polyline has at most eight, so the last
    // still has an alpha of 75.
    const int alpha = 250 - 25 * i, red = 0xFF - p.random(50);
    p.line(a.x, a.y, b.x, b.y, argb(alpha, 0, 0x10, red), argb(alpha, 0, 0x30, red));
  }
}

// Draws from the first point straight to the last, without following the bends between them.
void draw_electricity(BeamPainter& p, const SpecialWeaponsState& w) {
  Game& g = p.g;
  const TBeamPoint& a = w.beam_points[0];
  const TBeamPoint& e = w.beam_points[w.beam_point_count];
  const double dx = e.x - a.x, dy = e.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 1)) return;
  const double surface = liquid_level_at(g, e.x);
  // With the firing point itself below the surface nothing is drawn, not even the light at the
  // end.
  if (w.beam_in_liquid && a.y >= liquid_level_at(g, a.x)) return;
  const int strands = w.beam_power / 3 + 2;
  const int n = std::max<int>(1, static_cast<int>(delphi::round(length / 5)));
  for (int s = 0; s < strands; ++s) {
    // Both values hold for a whole strand: `r` sets the swing, from -6 to 6, and `r2` how quickly
    // it turns. That keeps a strand smooth while the strands differ.
    const double r = p.real(), r2 = p.real();
    double px = a.x, py = a.y;
    uint32_t colour = 0x80FFFF00u;
    int shake = 0;
    for (int k = 1; k <= n; ++k) {
      const double f = static_cast<double>(k) / n, turn = k / (2 * r2 + 2);
      double qx = a.x + dx * f + (12 * r - 6) * std::sin(turn);
      double qy = a.y + dy * f + (12 * r - 6) * std::cos(turn);
      // Near the surface a strand is held 1 to 10 above it and spreads sideways instead of diving
      // in. `shake` grows with each such point, so the jitter widens from nothing to about 30
      // either way.
      if (w.beam_in_liquid && qy > surface - 15) {
        qy = std::min(qy, surface - 1 - p.random(10));
        qx += (6 * p.real() - 3) * shake;
        shake = std::min(10, shake + 1);
      }
      const uint32_t end = argb(35 + p.random(200), 255, 224 - p.random(128), p.random(130));
      p.line(px, py, qx, qy, colour, end);
      // The end colour becomes the next start colour, so the pieces blend without visible joints.
      colour = end;
      px = qx;
      py = qy;
    }
  }
  const int32_t light = static_cast<int32_t>(0x80FF7000u + (static_cast<uint32_t>(p.random(15)) << 24) +
                                             256u * p.random(120) + p.random(200));
  add_dynamic_light(g, Vec2{p.sx(e.x), p.sy(e.y)}, 100 + p.random(20), light);
}

void draw_railgun(BeamPainter& p, const SpecialWeaponsState& w) {
  // The cooldown drives the look of the trail. At 50 the coil has an amplitude of 5 / 6 and an
  // alpha of 250; at 0 the amplitude is about 9.2 and the alpha 50. A lower cooldown thus gives a
  // wider, fainter coil.
  const int cd = std::clamp(p.g.tools.tool_cooldown, 0, 50);
  const TBeamPoint& a = w.beam_points[0];
  const TBeamPoint& e = w.beam_points[w.beam_point_count];
  for (int k = 0; k < 3; ++k) {
    const uint32_t grey = argb(5 * (cd + 1), 0x70, 0x70, 0x70 - p.random(50));
    p.line(a.x - 4 + p.random(9), a.y - 4 + p.random(9), a.x - 4 + p.random(9), a.y - 4 + p.random(9), grey, grey);
  }
  const double dx = e.x - a.x, dy = e.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const int n = static_cast<int>(delphi::round(length / 1.5));
  if (n < 1) return;
  const double amplitude = (55.0 - cd) / 6;
  double px = a.x, py = a.y;
  uint32_t colour = 0x00FF8000u;
  for (int i = 1; i <= n; ++i) {
    const double f = static_cast<double>(i) / n, turn = i + cd / 7.0;
    // Shrinks linearly to 0 at i = n, so the coil closes exactly on the end point.
    const double spread = amplitude * (n - i) / n;
    const double qx = a.x + dx * f + spread * std::sin(turn), qy = a.y + dy * f + spread * std::cos(turn);
    const uint32_t end = argb(0x32 + 4 * cd, 0xFF, 0x80 - static_cast<int>(delphi::trunc(std::cos(turn) * 70)), 0);
    p.line(px, py, qx, qy, colour, end);
    colour = end;
    px = qx;
    py = qy;
  }
}

void draw_alien_ray(BeamPainter& p, const SpecialWeaponsState& w) {
  const TBeamPoint& a = w.beam_points[0];
  const TBeamPoint& e = w.beam_points[w.beam_point_count];
  const uint32_t muzzle = argb(100 + p.random(100), 0, 0x70 - p.random(80), 0);
  p.line(a.x - 3, a.y, a.x + 3, a.y, muzzle, muzzle);
  const double dx = e.x - a.x, dy = e.y - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const int n = static_cast<int>(delphi::round(length / 2));
  // A very short beam still shows the muzzle line drawn above; this also avoids dividing by zero.
  if (n < 1) return;
  const double phase = w.alien_ray_phase;
  double px = a.x, py = a.y;
  uint32_t colour = 0x00008000u;
  for (int i = 1; i <= n; ++i) {
    const double f = static_cast<double>(i) / n, turn = i - phase / 5;
    // The added 0.3 keeps the spiral open: its radius falls from nearly 15.6 at the muzzle to 3.6
    // at the end. The phase in `turn` makes it rotate between frames.
    const double spread = 12 * (static_cast<double>(n - i) / n + 0.3);
    const double qx = a.x + dx * f + spread * std::sin(turn), qy = a.y + dy * f + spread * std::cos(turn);
    const int green = 0x80 - static_cast<int>(delphi::trunc(std::cos(turn) * 80 + std::sin(-phase / 12) * 41));
    const int red = 0x64 + static_cast<int>(delphi::trunc(std::sin(-phase / 14 + i / 10.0) * 90));
    const uint32_t end = argb(0x64 + p.random(100), 0, green, red);
    p.line(px, py, qx, qy, colour, end);
    colour = end;
    px = qx;
    py = qy;
  }
}

}  // namespace

void draw_beams(Game& g, Device& d) {
  const SpecialWeaponsState& w = g.weapons;
  // Skips a beam without length or segments, and keeps the last point's index inside the array for
  // the painters.
  if (w.beam_length <= 0 || w.beam_point_count < 1 || w.beam_point_count >= kBeamPoints) return;
  BeamPainter p{g, d, g.match.render_rng};
  switch (g.current_tool) {
    case kLaser: draw_laser(p, w); break;
    case kElectricity: draw_electricity(p, w); break;
    case kRailgun: draw_railgun(p, w); break;
    case kAlienRay: draw_alien_ray(p, w); break;
    default: break;
  }
}

// Meant to be called repeatedly: `weapon_loop_on` remembers which loop was started, so `graj` is
// called on the change to wanted and `stop_sound` on the change back. Changing tool or switching
// sounds off also ends the loop.
void update_beam_sounds(Game& g, bool beam) {
  MatchState& m = g.match;
  const bool sounds = g.sounds_on && !g.general.sound_disabled;
  // The sound sits at the mouse cursor in world coordinates, not at the firing point.
  const Vec2 at{static_cast<double>(g.mouse_x + g.camera_x), static_cast<double>(g.mouse_y + g.camera_y)};
  const int tool = g.current_tool;
  for (int k = 0; k < 2; ++k) {
    const int index = k == 0 ? snd::weapon_laser : snd::weapon_electricity;
    bool& on = m.weapon_loop_on[static_cast<size_t>(k)];
    const bool wanted = beam && sounds && tool == kLaser + k;
    if (wanted) {
      const double p = tool_setting(g, tool, 0);
      // A setting of 5 gives a gain of 1.1 and a pitch of 1.25 for the laser or 1.0 for
      // electricity.
      const double gain = p / 10 + 0.6;
      const double pitch = k == 0 ? p / 20 + 1.0 : p / 25 + 0.8;
      if (!on) {
        graj(g, snd_weapons, index, 0, gain, at);
        on = true;
      }
      // `graj` starts the loop at pitch 1, so this call is needed even on the first pass to set
      // the real pitch; afterwards it follows the cursor and the setting.
      move_sound(g, snd_weapons, index, at.x, at.y, gain, pitch);
    } else if (on) {
      stop_sound(g, snd_weapons, index);
      on = false;
    }
  }
}
