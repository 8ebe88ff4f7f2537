/*
 * Traces a lightning strike step by step through terrain, liquid and the object pools, applying
 * its damage on the way and storing the bends as points. The main bolt goes first into slot 0, and
 * forks then start from its bends with falling power. The stored bolts stay in g.weapons, where
 * drawing reads them for as long as the timer runs. Damage is done once, during the trace; drawing
 * changes nothing in the bolts.
 */
#include "weapons/lightning.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "platform/device.h"
#include "weapons/weapon_hits.h"
#include "world/light.h"
#include "world/liquid.h"

using namespace weapons;

namespace {

// Slot 0 belongs to the main bolt, so the forks get the remaining slots.
constexpr int kMaxForks = kBolts - 1;
// A bolt bends while it has fewer points than this, and ends when it has more than the
// next; its end point then still fits.
constexpr int kBendLimit = kBoltPoints - 2;
constexpr int kEndLimit = kBoltPoints - 3;
constexpr int kWorldSoundSplash = 5, kWorldSoundThunder = 7;
// A side bolt's step below this in both axes would take the bolt nowhere: it is scaled up.
constexpr double kMinStep = 0.2;

// What the traces of one strike share. The power is lowered between forks, so every effect
// computed here weakens along with it.
struct Strike {
  Game& g;
  int power;
  bool score;

  void flash(int size, Vec2 at) { lightning_flash(g, size, power, at); }

  void sparks(double x, double y) {
    const int n = g.random(15) + power / 2 + 1;
    for (int k = 0; k < n; ++k) {
      const int32_t colour = 0x40FF + 256 * g.random(190);
      const double dir = g.random(360), speed = rf(g) * power / 6 + 3.5;
      spawn_particle(g, true, 0, true, x, y, dir, speed, kParticleSpark, true, kNoTeam, kPresetNone, colour);
    }
  }

  void blast(double r, Vec2 at) { blast_terrain(g, 0, 1, 1, score ? 1 : 0, 1, kOwnerPlayer, 1, r, at); }

  void points(int64_t n) {
    if (score) g.stats.points += n;
  }

  // A bolt in a conducting liquid: a splash near the surface, then everything in the
  // liquid is hit, however far.
  void electrify(TBolt& b, double& x, double& y, double vx, double vy, int cx, int32_t L) {
    // Only an end within 22 pixels below the surface splashes; a bolt that starts deeper, for
    // example, electrifies the liquid without one.
    if (y <= L + 22) {
      graj(g, snd_world, kWorldSoundSplash, 7000, 1.0, Vec2{x, y});
      const double lift = power / 30.0 + 1;
      const int n = g.random(10) + power / 4 + 4;
      const int preset = std::clamp<int>(g.world.liquid_kind, 0, 5);
      for (int k = 0; k < n; ++k) {
        const double px = x - 4 + g.random(9);
        // The negated absolute value sends the droplets upward whichever way the bolt was heading.
        const double dvx = (vx + 2 * rf(g) - 1) * lift, dvy = -std::fabs(vy * rf(g)) * lift;
        spawn_particle(g, false, g.random(5), false, px, L - 1, dvx, dvy, kParticleDroplet, true, kNoTeam, preset, 0);
      }
      disturb_liquid(g, 1 + g.random(4), power / 20.0 + 1, power / 5.0, x);
      stir_liquid(g);
    }
    b.in_liquid = 1;
    flash(10 + g.random(140), Vec2{static_cast<double>(cx - 20 + g.random(41)), y});
    // Each character is compared with the liquid level at its own x, not at the bolt's. The damage
    // is 3 * power against 2 * power for a direct hit, and the points are a flat power instead of
    // what hurt_character returns.
    for (TCharacter& c : g.characters) {
      if (!fighting(c) || c.y + 14 < liquid_level_at(g, c.x)) continue;
      hurt_character(c, 3 * power);
      points(power);
      c.state = kPanic;
      c.vx += 4 * rf(g) - 2;
      c.vy += 4 * rf(g) - 2;
      if (g.random(2) == 0) c.burning = 1;
      bleed(g, c.x, c.y, vx + 2 * rf(g) - 1, vy + 2 * rf(g) - 1, c.team);
      flash(20 + g.random(30), Vec2{c.x, c.y});
    }
    for (TAnimal& a : g.animals) {
      if (!a.alive || a.y + 5 < liquid_level_at(g, a.x)) continue;
      hurt_animal(a, 3 * power);
      points(power);
      a.vx += 4 * rf(g) - 2;
      a.vy += 4 * rf(g) - 2;
      if (g.random(10) == 0) a.burning = 1;
      bleed(g, a.x, a.y, vx + 2 * rf(g) - 1, vy + 2 * rf(g) - 1, kNoTeam);
      flash(30 + g.random(30), Vec2{a.x, a.y});
    }
    for (TMine& m : g.mines) {
      if (!m.alive || m.y + 4 < liquid_level_at(g, m.x)) continue;
      m.vx += 2 * rf(g) - 1;
      m.vy += 2 * rf(g) - 1;
      set_off_mine(g, m);
      flash(20 + g.random(30), Vec2{m.x, m.y});
    }
    for (TGoreChunk& k : g.gore) {
      if (!k.alive || k.y + 4 < liquid_level_at(g, k.x)) continue;
      k.vx += 2 * rf(g) - 1;
      k.vy += 2 * rf(g) - 1;
      if (g.random(5) == 0) {
        sparks(k.x, k.y);
        blast(5 + g.random(5), Vec2{k.x, k.y});
        flash(20 + g.random(30), Vec2{k.x, k.y});
      }
    }
    // x and y are the caller's variables, so this moves the end of the bolt ten steps on into the
    // liquid; trace then stores that as the last point and puts the smoke there.
    x += 10 * vx;
    y += 10 * vy;
  }

  // The hit tests at the cell: the first entry of the first pool whose box holds it ends
  // the bolt. Returns true on a hit.
  bool hits(double x, double y, double vx, double vy, int cx, int cy) {
    auto jolt = [&](auto& r, double j) {
      r.vx += vx + 2 * j * rf(g) - j;
      r.vy += vy + 2 * j * rf(g) - j;
    };
    // Shared by mines, items and gore: they get the blast and a push along the bolt, but no direct
    // damage and no points here.
    auto small_hit = [&](auto& r) {
      sparks(x - vx, y - vy);
      blast(power / 2 + 5, Vec2{x, y});
      flash(20 + g.random(30), Vec2{x, y});
      jolt(r, 1);
    };
    for (TCharacter& c : g.characters) {
      if (!fighting(c) || !in_box(cx, cy, c.x, c.y, 13, 13)) continue;
      sparks(x - vx, y - vy);
      blast(power + 15, Vec2{x, y});
      c.state = kPanic;
      jolt(c, 2);
      points(hurt_character(c, 2 * power));
      flash(20 + g.random(40), Vec2{x, y});
      return true;
    }
    for (TAnimal& a : g.animals) {
      if (!a.alive || !in_box(cx, cy, a.x, a.y, 7, 7)) continue;
      sparks(x - vx, y - vy);
      blast(power / 2 + 15, Vec2{x, y});
      flash(20 + g.random(30), Vec2{x, y});
      jolt(a, 2);
      points(hurt_animal(a, 2 * power));
      return true;
    }
    for (TMine& m : g.mines) {
      if (!m.alive || !in_box(cx, cy, m.x, m.y, 7, 7)) continue;
      small_hit(m);
      return true;
    }
    for (TItem& it : g.items) {
      if (!it.alive || !in_box(cx, cy, it.x, it.y, 7, 5)) continue;
      small_hit(it);
      return true;
    }
    for (TGoreChunk& k : g.gore) {
      if (!k.alive || !in_box(cx, cy, k.x, k.y, 5, 5)) continue;
      small_hit(k);
      return true;
    }
    return false;
  }

  static void append(TBolt& b, double x, double y, double vx, double vy) {
    // point_count is the index of the last point, not the number of points: point 0 is set before
    // the trace, and a full bolt has point_count equal to kBoltPoints - 1.
    if (b.point_count >= kBoltPoints - 1) return;
    b.point_count += 1;
    b.points[b.point_count] = TBeamPoint{static_cast<int32_t>(delphi::trunc(x)), static_cast<int32_t>(delphi::trunc(y)), vx, vy};
  }

  // The shake offset is added just as for the cell tests in trace. The area reaches 29 rows below
  // the terrain but not above its top, so a bolt going up ends at row 0.
  bool inside(double x, double y) const {
    const double sx = x + g.shake_x, sy = y + g.shake_y;
    return sx >= 0 && sx <= g.terrain.width - 1 && sy >= 0 && sy <= g.terrain.height + 29;
  }

  // Traces bolt b from its point 0 and ends it.
  void trace(TBolt& b, bool main, double angle) {
    const TTerrain& t = g.terrain;
    double x = b.points[0].x, y = b.points[0].y, vx = b.points[0].vx, vy = b.points[0].vy;
    int c = 0, s = 0, i = 0, j = 0;
    while (true) {
      // A bend needs at least ten steps since the last one and then has a chance of 1 in 4 per
      // step. It turns by up to 10 degrees either way; adding 360 before fmod keeps the angle from
      // going negative, so 0 - 10 becomes 350.
      if (c > 9 && g.random(4) == 0 && b.point_count < kBendLimit) {
        angle = std::fmod(angle + g.random(21) - 10 + 360, 360.0);
        vx = std::sin(angle * M_PI / 180);
        vy = -std::cos(angle * M_PI / 180);
        append(b, x, y, vx, vy);
        c = 0;
      }
      x += vx;
      y += vy;
      // Every twentieth step leaves a flash, and i counts them. They shrink and fade along the
      // bolt: with power 60 the first has size 110 and opacity 47, the one at i = 20 size 90 and
      // opacity 37.
      if (++j > 19) {
        const int opacity = std::min(126, std::max(10, power / 2 - i / 2 + 17));
        const int size = std::min(200, std::max(10, power / 2 - i + 80));
        const int32_t colour = 0xFF7000 + 256 * g.random(120) + g.random(100);
        spawn_explosion(g, 0, kExplosionFlash, 0, x, y, 0, 0, opacity, size, colour, true, 0);
        i += 1;
        j = 0;
      }
      if (!inside(x, y)) break;
      const int cx = static_cast<int>(delphi::trunc(x)) + g.shake_x;
      const int cy = static_cast<int>(delphi::trunc(y)) + g.shake_y;
      const int32_t L = liquid_level_at(g, cx);
      // Solid ground is tested before liquid and objects, so a bolt reaching all of them in the
      // same step is stopped by the ground. The sparks start one step back, outside the solid
      // cell.
      if (terrain_solid_at(t, cx, cy)) {
        sparks(x - vx, y - vy);
        blast(power / 3 + 5, Vec2{x, y});
        flash(50 + g.random(50), Vec2{x, y});
        break;
      }
      // A conducting liquid takes the bolt and spreads it, lava that does not conduct just ends
      // it, and in other liquids the bolt travels on.
      if (effects::world_has_liquid(g) && y >= L) {
        if (conducts(g.world.liquid_kind)) {
          electrify(b, x, y, vx, vy, cx, L);
          break;
        }
        if (g.world.liquid_kind == kLava) break;
      }
      // The pools are searched only on every tenth step, while terrain and liquid are checked on
      // each one.
      if (++s >= 10) {
        s = 0;
        if (hits(x, y, vx, vy, cx, cy)) break;
      }
      if (b.point_count > kEndLimit) break;
      // Random end in free air. The main bolt runs at least 80 flashes, or 1600 steps, before the
      // chance of 1 in 300 applies; a fork needs 7 flashes, or 140 steps, and then has 1 in 500.
      if (main ? (i >= 80 && g.random(300) == 0) : (i > 6 && g.random(500) == 0)) break;
      c += 1;
    }
    // Every way out of the loop comes through here, so the end point is stored even when it lies
    // outside the area; only the smoke needs it inside.
    append(b, x, y, vx, vy);
    if (inside(x, y)) {
      const int n = g.random(10) + power / 6 + 4;
      for (int k = 0; k < n; ++k) {
        const double px = x - 2 + g.random(5), py = y - 2 + g.random(5);
        const int ticks = 3 + g.random(8), size = 100 + g.random(250), opacity = 130 + g.random(120);
        const double pvx = rf(g) / 2 - 0.25, pvy = -0.01 - rf(g);
        spawn_explosion(g, 0, kExplosionSmoke, ticks, px, py, pvx, pvy, opacity, size, 0xFFFF, true, 0);
      }
    }
  }
};

}  // namespace

void lightning_flash(Game& g, int size, int power, Vec2 at) {
  const int opacity = 30 + g.random(50);
  // The random parts stay within their bytes: the middle one reaches at most 0x70 + 119 = 231 and
  // the low one 199, so neither carries into the next.
  const int32_t colour = 0xFF7000 + 256 * g.random(120) + g.random(200);
  spawn_explosion(g, 0, kExplosionFlash, 0, at.x, at.y, 0, 0, opacity, size + 5 * power, colour, true, 0);
}

void strike_lightning(Game& g, int power, int score, double angle, Vec2 from) {
  SpecialWeaponsState& w = g.weapons;
  // The old strike is cleared before the input is checked, so a start or angle that is not finite
  // leaves no earlier bolts to be drawn.
  w.bolt_count = 0;
  TBolt& main = w.bolts[0];
  main = TBolt{};
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(angle)) return;
  power = std::clamp(power, 0, 255);
  // Brings any finite angle into 0..360: -90 stays -90 in the inner fmod, becomes 270 by the
  // addition and is left alone by the outer one.
  angle = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
  const double vx = std::sin(angle * M_PI / 180), vy = -std::cos(angle * M_PI / 180);
  main.points[0] = TBeamPoint{static_cast<int32_t>(delphi::trunc(from.x)), static_cast<int32_t>(delphi::trunc(from.y)), vx, vy};
  graj(g, snd_world, kWorldSoundThunder + g.random(3), 5000, 1.0, from);
  spawn_explosion(g, 0, kExplosionFlash, 0, from.x + 50 * vx, from.y + 50 * vy, 10 * vx, 10 * vy, 50, 700,
                  0xFF7000 + 256 * g.random(120) + g.random(100), true, 0);
  Strike s{g, power, score != 0};
  s.trace(main, true, angle);
  // Forks from the main bolt's bends; a main bolt with fewer than three points has no
  // bend to start one from.
  while (w.bolt_count < kMaxForks && main.point_count + 1 >= 3 && g.random(2) != 0) {
    // n is the number of points. The index drawn below is 1..n - 2, which leaves out the start and
    // the end; with three points that is always point 1.
    const int n = main.point_count + 1;
    const TBeamPoint& from_point = main.points[static_cast<size_t>(1 + g.random(n - 2))];
    w.bolt_count += 1;
    TBolt& b = w.bolts[w.bolt_count];
    b = TBolt{};
    double fvx = std::clamp(from_point.vx + rf(g) - 0.5, -1.0, 1.0);
    double fvy = std::clamp(from_point.vy + rf(g) - 0.5, -1.0, 1.0);
    const double big = std::max(std::fabs(fvx), std::fabs(fvy));
    if (big < kMinStep) {
      // Nearly no step: scaled up along its own direction (straight down when it has none).
      if (big > 0) {
        // The larger component is brought up to 0.2 and the other follows in proportion: (0.1,
        // -0.05) is doubled to (0.2, -0.1).
        fvx *= kMinStep / big;
        fvy *= kMinStep / big;
      } else {
        fvy = kMinStep;
      }
    }
    b.points[0] = TBeamPoint{from_point.x, from_point.y, fvx, fvy};
    // The loss adds up over the forks, so later ones are weaker. At 14 or less it stops, and since
    // one loss is at most 9, a power of 15 can drop to 6 but not further.
    if (s.power > 14) s.power -= 3 + g.random(7);
    // The fork runs with its stored step until its first bend; the angle only serves as the base
    // for that bend, after which the step has length 1.
    s.trace(b, false, angle_to_d(fvx, fvy));
  }
}

void draw_lightning(Game& g, Device& d) {
  const SpecialWeaponsState& w = g.weapons;
  const int T = w.lightning_timer;
  if (T <= 0) return;
  delphi::Random& rng = g.match.render_rng;
  // bolt_count is the number of forks and so also the index of the last bolt, hence the inclusive
  // loop.
  const int last = std::min<int>(w.bolt_count, kBolts - 1);
  for (int b = 0; b <= last; ++b) {
    const TBolt& bolt = w.bolts[static_cast<size_t>(b)];
    const int n = std::min<int>(bolt.point_count, kBoltPoints - 1);
    if (n < 1) continue;
    uint32_t colour = 0;
    for (int k = 0; k < n; ++k) {
      const TBeamPoint& p = bolt.points[static_cast<size_t>(k)];
      const TBeamPoint& q = bolt.points[static_cast<size_t>(k + 1)];
      // All three channels rise with the timer and flicker per segment: at T = 10 the alpha lies
      // between 72 and 101. Blue stays full.
      const uint32_t alpha = std::min<uint32_t>(255, 0x0C + 6u * T + rng.next(30));
      const uint32_t green = std::min<uint32_t>(255, 0x5F + 4u * T + rng.next(40));
      const uint32_t red = std::min<uint32_t>(255, 6u * T + rng.next(50));
      colour = (alpha << 24) | (0xFFu << 16) | (green << 8) | red;
      d.line(effects::screen_x(g, p.x), effects::screen_y(g, p.y), effects::screen_x(g, q.x),
             effects::screen_y(g, q.y), colour, colour, kEffectAddAlpha);
    }
    // The end light takes the colour of the last segment drawn; the check for n < 1 above makes
    // sure there was one.
    const TBeamPoint& e = bolt.points[static_cast<size_t>(n)];
    add_dynamic_light(g, Vec2{effects::screen_x(g, e.x), effects::screen_y(g, e.y)}, 2 * T + 80,
                      static_cast<int32_t>(colour));
  }
}
