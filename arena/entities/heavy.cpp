// Heavy objects: spawning, the per-tick update with crushing, settling and painting into
// the terrain, and drawing.
#include "entities/heavy.h"

#include <algorithm>
#include <cmath>

#include "characters/team.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/mine_shared.h"
#include "entities/near_grid.h"
#include "gfx/sprite.h"

using ents::one_in;
using ents::rf;
using ents::solid;
using ents::ti;

namespace {

// The probe of step 9: 10 px ahead along the motion.
struct Ahead {
  // d is the direction of motion, (e, f) the offset from the centre to the point 10 px ahead, v
  // the speed.
  int d;
  double e, f, v;
};

Ahead ahead_of(const THeavyObject& o) {
  Ahead a;
  a.d = angle_to(o.vx, o.vy);
  // Angle 0 points up, as y grows downward: it gives e = 0 and f = -10.
  a.e = 10 * sin_table(a.d);
  a.f = -10 * cos_table(a.d);
  a.v = ents::speed(o.vx, o.vy);
  return a;
}

// Inside the mask's columns and rows 0..H+30.
bool inside(const Game& g, int x, int y) {
  // The 30 rows below the terrain match the depth at which update_one removes an object. Callers
  // ask this before solid, so the mask is not probed outside that range.
  return x >= 0 && x <= g.terrain.width - 1 && y >= 0 && y <= g.terrain.height + 30;
}

// Crushing a character: blood, the cry, the damage and its points, the body parts of a
// death, panic and the push.
void crush_character(Game& g, THeavyObject& o, TCharacter& c, const Ahead& a, int L) {
  // The speed in a was taken before the impact and before any crushing, so a second character hit
  // in the same pass suffers the same damage although the object has been slowed by the first.
  const double cx = c.x, cy = c.y;
  const Tdruzyna& team = g.team(c.team);
  if (effects::detail(g) >= 2) {
    const int ticks = g.random(3);
    // The cloud grows with speed up to 350: at speed 10 it measures 250..349.
    const int size = std::min(350, ents::ri(120 + g.random(100) + 13 * a.v));
    const int opacity = one_in(g, 2) ? 0 : 180 + g.random(70);
    spawn_explosion(g, 0, kExplosionBlood, ticks, cx, cy, o.vx / 20, o.vy / 20 - 0.5, opacity, size,
                    team.blood_colour, true, 0);
  }
  // One figure drives the amount of blood, its speed and the damage. At speed 10 gg is 200: 53..58
  // drops in the first burst, 69..74 in the second, and 160 strength lost.
  const double gg = 20 * a.v;
  const int n1 = g.random(6) + 3 + ti(gg / 4);
  for (int k = 0; k < n1; ++k) {
    const int size = g.random(5);
    const bool trail = one_in(g, 10);
    const double x = cx - 3 + g.random(7), y = cy - 3 + g.random(7);
    // The first burst sprays along the motion, from 40 below its angle to 50 above it.
    const int dir = a.d - 40 + g.random(91);
    const double v = gg / 20 + 8 * rf(g);
    spawn_particle(g, true, size, trail, x, y, dir, v, kParticleBlood, true, c.team, kPresetNone, 0xDF8030);
  }
  const int n2 = g.random(6) + 3 + ti(gg / 3);
  for (int k = 0; k < n2; ++k) {
    const int size = g.random(5);
    const bool trail = one_in(g, 10);
    const double x = cx - 3 + g.random(7), y = cy - 3 + g.random(7);
    // The second burst goes almost straight up, within 10 of angle 0 on either side.
    const int dir = 350 + g.random(21);
    const double v = gg / 20 + 8 * rf(g);
    spawn_particle(g, true, size, trail, x, y, dir, v, kParticleBlood, true, c.team, kPresetNone, 0xDF8030);
  }
  if (ents::has_liquid(g) && cy >= L + 15)
    graj_team(g, c.team, 8, 5000, 1.0, Vec2{cx, cy});
  else
    graj_team(g, c.team, g.random(3), 10000, 1.0, Vec2{cx, cy});

  const int64_t before = c.strength;
  // Worked out in 64 bits and held at minus one billion, so the cast back to 32 bits cannot
  // overflow however fast the object is.
  const int64_t after = std::max<int64_t>(before - ti(0.8 * gg), -1000000000);
  c.strength = static_cast<int32_t>(after);
  g.stats.points += ents::hurt_points(before, after);
  if (c.strength < 1) {
    // Strength from 0 down to -120 leaves a body in parts; a harder hit leaves no parts here and
    // pays 80 points instead.
    if (c.strength >= -120) {
      const bool gentle = c.strength >= -6;
      // The divisor turns a part's offset from the middle of the 30 px figure into its speed. A
      // part 12 px off centre leaves at 0.6 after a gentle kill (strength -6..0) and at 2
      // otherwise.
      const double k = gentle ? 20 : 6;
      const TeamGorePart& torso = team.gore_parts[1];
      // The torso has to be spawned first, because its returned index is the parent handed to the
      // other parts.
      const int parent = spawn_gore(g, 1, c.team, c.burning != 0, cx - 15 + torso.x, cy - 15 + torso.y,
                                    (torso.x - 15) / k, (torso.y - 15) / k, torso.frame, -1, -1, 255);
      for (int part : {0, 2, 3, 4, 5}) {
        const TeamGorePart& p = team.gore_parts[static_cast<size_t>(part)];
        // A part given -1 has no parent: one in 10 for a gentle kill, one in 5 for a harder one.
        const int loose = one_in(g, gentle ? 10 : 5) ? -1 : parent;
        spawn_gore(g, part, c.team, c.burning != 0, cx - 15 + p.x, cy - 15 + p.y, (p.x - 15) / k, (p.y - 15) / k,
                   p.frame, loose, -1, 255);
      }
    } else {
      g.stats.points += 80;
    }
    // Half of the strength below zero is paid as a bonus: -100 gives 50 points, on top of those
    // for the damage.
    g.stats.points += std::abs(c.strength / 2);
    c.no_gore = 1;
  }
  if (one_in(g, 2)) c.state = kPanic;
  c.vx += o.vx;
  c.vy += o.vy;
  // The character gets the whole velocity while the object keeps two thirds of it, so running over
  // a crowd soon slows it down.
  o.vx /= 1.5;
  o.vy /= 1.5;
}

// A character in the object's path runs out of its way.
void flee(Game& g, TCharacter& c, double a1x, double a1y, double a2x, double a2y) {
  // The box around the character is 70 px wide each way and 80 px high; crush builds its search
  // box from the same numbers, so they must change together.
  auto near = [&](double x, double y) { return x >= c.x - 70 && x <= c.x + 70 && y >= c.y - 80 && y <= c.y + 80; };
  if (!near(a1x, a1y) && !near(a2x, a2y)) return;
  const uint8_t st = c.state;
  // These states are kept as they are; any other becomes a run.
  if (st != kSwim && st != kPanic && st != kTumble && st != kFall && st != kJump) c.state = kRun;
  if (c.state == kPanic || c.state == kTumble) return;
  // Away from the nearer probe: with the probe to the right, the character turns left.
  c.direction = static_cast<int8_t>(a1x > c.x ? -1 : 1);
  // While the danger lasts, each tick has one chance in five of making the character drop its
  // target, and a separate one for the item it was heading for.
  if (c.target >= 0 && one_in(g, 5)) c.target = -1;
  if (c.item_target >= 0 && one_in(g, 5)) c.item_target = -1;
}

// Half of the object's velocity and a little noise, given to what it runs into.
void nudge(Game& g, double& vx, double& vy, const THeavyObject& o) {
  // The noise lies within 0.125 either way, so things hit together do not all move off alike.
  vx += o.vx / 2 + rf(g) / 4 - 0.125;
  vy += o.vy / 2 + rf(g) / 4 - 0.125;
}

// What the objects run into, by position: built anew for every pass over the objects.
struct CrushGrids {
  // Reset together at the start of update_heavy; crush then shares them among the objects of that
  // pass.
  NearGrid characters, animals, mines, items, gore;
  void reset() {
    for (NearGrid* n : {&characters, &animals, &mines, &items, &gore}) n->reset();
  }
};
thread_local CrushGrids grids;

// Step 12: everything the moving object runs into.
void crush(Game& g, THeavyObject& o, const Ahead& a, int L) {
  // a.e and a.f already measure 10 px, so the two probes lie 100 and 200 px ahead of the object.
  const double a1x = o.x + 10 * a.e, a1y = o.y + 10 * a.f, a2x = o.x + 20 * a.e, a2y = o.y + 20 * a.f;
  auto within = [&](double x, double y, double n) { return std::fabs(x - o.x) <= n && std::fabs(y - o.y) <= n; };

  // Only records near the object or the two probes ahead of it are touched; the grids
  // hand them over in index order. The object does not move while it crushes.
  const int W = g.terrain.width, H = g.terrain.height;
  // The search box is the union of the three areas tested inside: 30 px around the object for
  // crushing, and flee's 70 by 80 px around each probe. Widening one of those tests without
  // widening this box would miss characters.
  const double fx0 = std::min({o.x - 30, a1x - 70, a2x - 70}), fx1 = std::max({o.x + 30, a1x + 70, a2x + 70});
  const double fy0 = std::min({o.y - 30, a1y - 80, a2y - 80}), fy1 = std::max({o.y + 30, a1y + 80, a2y + 80});
  visit_box(grids.characters, g.characters, W, H, fx0, fy0, fx1, fy1, [&](int i) {
    TCharacter& c = g.characters[i];
    if (!c.alive) return true;
    if (within(c.x, c.y, 30)) {
      // Dead this tick already (its death comes at its next update): not crushed again.
      if (c.strength < 1) return true;
      crush_character(g, o, c, a, L);
    } else {
      flee(g, c, a1x, a1y, a2x, a2y);
    }
    return true;
  });
  // The same union for animals: 20 px around the object to crush and 50 px around the first probe
  // to scare; the second probe is not used.
  const double ax0 = std::min(o.x - 20, a1x - 50), ax1 = std::max(o.x + 20, a1x + 50);
  const double ay0 = std::min(o.y - 20, a1y - 50), ay1 = std::max(o.y + 20, a1y + 50);
  visit_box(grids.animals, g.animals, W, H, ax0, ay0, ax1, ay1, [&](int i) {
    TAnimal& an = g.animals[i];
    if (!an.alive) return true;
    if (within(an.x, an.y, 20)) {
      if (an.remains_made || an.health < 1) return true;  // dead this tick already
      // Half the figure used for characters: at speed 10 an animal loses 100 health and sheds
      // 36..41 drops.
      const double G = 10 * a.v;
      const int n = g.random(6) + 3 + ti(G / 3);
      for (int k = 0; k < n; ++k) {
        const int size = g.random(5);
        const bool trail = one_in(g, 10);
        const double x = an.x - 3 + g.random(7), y = an.y - 3 + g.random(7);
        const int dir = a.d - 40 + g.random(91);
        const double v = G / 20 + 8 * rf(g);
        spawn_particle(g, true, size, trail, x, y, dir, v, kParticleBlood, true, 255, kPresetNone, 0xDF8030);
      }
      const int64_t before = an.health;
      // Health is a 16-bit field, so the result stops at its lowest value instead of wrapping
      // round to a positive one.
      const int64_t after = std::max<int64_t>(before - ti(G), INT16_MIN);
      an.health = static_cast<int16_t>(after);
      g.stats.points += ents::hurt_points(before, after);
      if (an.health < 1) {
        const double vx = 2 * rf(g) - 1 + o.vx, vy = 2 * rf(g) - 1 + o.vy;
        // Remains of an animal carry team -1, with the animal's kind in place of a body part.
        // remains_made then stops a later hit from making them again.
        spawn_gore(g, an.kind, -1, an.burning != 0, an.x, an.y, vx, vy, g.random(60), -1, -1, 255);
        an.remains_made = 1;
      }
      an.vx += o.vx;
      an.vy += o.vy;
      // An animal costs the object only about 5 percent of its velocity, against a third for a
      // character.
      o.vx /= 1.05;
      o.vy /= 1.05;
    } else if (std::fabs(a1x - an.x) <= 50 && std::fabs(a1y - an.y) <= 50) {
      // Pushed away from the probe on each axis: with the probe above and to the right, the animal
      // is sent down and left. The limit of 2 keeps repeated ticks from building up speed.
      an.vy += a1y > an.y ? -0.5 : 0.5;
      an.vx += a1x > an.x ? -0.5 : 0.5;
      an.vx = std::clamp(an.vx, -2.0, 2.0);
      an.vy = std::clamp(an.vy, -2.0, 2.0);
    }
    return true;
  });
  const double x0 = o.x - 20, x1 = o.x + 20, y0 = o.y - 20, y1 = o.y + 20;
  visit_box(grids.mines, g.mines, W, H, x0, y0, x1, y1, [&](int i) {
    TMine& m = g.mines[i];
    if (!m.alive || !within(m.x, m.y, 20)) return true;
    // The mine is only armed here, with a countdown of 1..5, and gets its push besides.
    m.triggered = 1;
    m.countdown = 1 + g.random(5);
    nudge(g, m.vx, m.vy, o);
    m.vx = std::clamp(m.vx, -5.0, 5.0);
    m.vy = std::clamp(m.vy, -5.0, 5.0);
    return true;
  });
  visit_box(grids.items, g.items, W, H, x0, y0, x1, y1, [&](int i) {
    TItem& it = g.items[i];
    if (!it.alive || !within(it.x, it.y, 20)) return true;
    // Only marked: the item bursts in its own update, at the step that tests this flag.
    it.destroyed = 1;
    nudge(g, it.vx, it.vy, o);
    return true;
  });
  visit_box(grids.gore, g.gore, W, H, x0, y0, x1, y1, [&](int i) {
    TGoreChunk& k = g.gore[i];
    if (!k.alive || !within(k.x, k.y, 20)) return true;
    nudge(g, k.vx, k.vy, o);
    // Speed is measured after the nudge but before the limit of 5 below, so a hard push can tear
    // the chunk apart into 11..20 drops; otherwise it flies on with each axis limited.
    if (ents::speed(k.vx, k.vy) >= 6 && one_in(g, 15) && k.team >= -1) {
      const int n = 11 + g.random(10);
      for (int j = 0; j < n; ++j) {
        const int size = g.random(5);
        const bool trail = one_in(g, 6);
        const double x = k.x - 4 + g.random(9), y = k.y - 4 + g.random(9);
        // With false as its second argument spawn_particle gets velocity components here, not the
        // direction and speed used for the other blood.
        const double vx = 2 * rf(g) + k.vx / 3 + o.vx - 1, vy = 2 * rf(g) + k.vy / 3 + o.vy - 1;
        // A chunk of team -1 becomes 255 in the cast, the same value the blood of a crushed animal
        // is given.
        spawn_particle(g, false, size, trail, x, y, vx, vy, kParticleBlood, true, static_cast<uint8_t>(k.team),
                       kPresetNone, 0xDF8030);
      }
      k.alive = 0;
    } else {
      k.vx = std::clamp(k.vx, -5.0, 5.0);
      k.vy = std::clamp(k.vy, -5.0, 5.0);
    }
    return true;
  });
}

// Step 10: hitting the terrain.
void impact(Game& g, THeavyObject& o, int px, int py, double v) {
  // The signs of the motion pick the two cells beside the probe that tell a wall from a floor or
  // ceiling.
  const int sx = o.vx >= 0 ? 1 : -1, sy = o.vy >= 0 ? 1 : -1;
  // Solid ahead sideways but one step back vertically means a wall: the last horizontal move is
  // undone and 40 percent of the speed returns. With vx 5 the object goes back 5 px and leaves at
  // -2.
  if (inside(g, px + sx, py - sy) && solid(g, px + sx, py - sy)) {
    o.x -= o.vx;
    o.vx = -0.4 * o.vx;
  }
  // The mirror case for a floor or ceiling. In a corner both tests hold and both axes turn round;
  // when neither holds the velocity stays, but the shake and the thud still come.
  if (inside(g, px - sx, py + sy) && solid(g, px - sx, py + sy)) {
    o.y -= o.vy;
    o.vy = -0.4 * o.vy;
  }
  // Impacts add up: speed 10 adds 20 to the shake time and asks for a strength of 0.25, which can
  // raise the current strength but not lower it. A time above 60 is pulled back to 56..60.
  g.shake_time += ti(2 * v);
  if (v / 40 > g.shake_strength) g.shake_strength = static_cast<float>(v / 40);
  if (g.shake_time > 60) g.shake_time = 60 - g.random(5);
  graj(g, snd_objects, heavy_kinds[o.kind].sound, 4000, 1.0, Vec2{o.x, o.y});
  if (v >= 1) {
    const int n = ti(v) + 1;
    for (int k = 0; k < n; ++k) {
      const int size = g.random(5);
      const int dir = g.random(360);
      spawn_particle(g, true, size, false, o.x - o.vx, o.y - o.vy, dir, v, kParticleDirt, false, 0, kPresetNone,
                     0xDF8030);
    }
  }
}

// One tick of one object. The order matters: the probe a is taken after the move, friction and
// drag, then the impact, the rolling and the crushing all use that same probe even though the
// impact may have turned the velocity round.
void update_one(Game& g, THeavyObject& o) {
  const int W = g.terrain.width, H = g.terrain.height;
  const bool liquid = ents::has_liquid(g);

  // 1. Move; 2. spin.
  o.x += o.vx;
  o.y += o.vy;
  const int L = liquid_level_at(g, o.x);
  const bool under = liquid && o.y >= L;
  // In the air the spin follows the sideways speed and reaches its limit of 1 at vx = 4; under the
  // liquid it follows the sinking, far more slowly.
  double spin = under ? o.vy / (10 + g.random(10)) : o.vx * 0.25;
  o.spin = static_cast<float>(std::clamp(spin, -1.0, 1.0));

  // 3. Resting.
  bool ground = false;
  if (!o.grabbed && std::fabs(o.vx) <= 0.2 && std::fabs(o.vy) <= 0.3 && o.x >= 0 && o.x <= W - 1 && o.y >= 0 &&
      o.y <= H + 19) {
    // Looks for ground at six depths down to 10 px below the centre. The limit of H + 19 above
    // keeps the deepest probe at row H + 29, still inside the range.
    for (int k : {1, 3, 5, 7, 9, 10})
      if (solid(g, ti(o.x), ti(o.y) + k)) {
        ground = true;
        break;
      }
  }
  o.resting = ground;

  // 4. Friction; 5. leaving the world.
  if (one_in(g, 2)) {
    o.vx *= 0.98;
    o.vy *= 0.98;
  }
  // A held object may be dragged outside without being lost. One that leaves has no stain, so its
  // record is free at once.
  if (!o.grabbed && (o.x < 0 || o.x > W || o.y > H + 30)) {
    o.alive = 0;
    return;
  }

  // 6. Under the liquid.
  if (under) {
    const LiquidProps& p = liquid_props_of(g.world.liquid_kind);
    // The limits are 30 and 2 times those the items use, so a heavy object keeps much more of its
    // speed in the liquid.
    if (std::fabs(o.vx) > 30 * p.h_threshold) o.vx /= p.h_drag;
    if (std::fabs(o.vy) > 2 * p.v_threshold) o.vy /= p.v_drag;
    if (one_in(g, 4)) {
      const int opacity = 100 + g.random(150), size = 50 + g.random(150);
      const double bx = o.x - 15 + g.random(31), by = o.y + 5 + g.random(5);
      const double bvx = rf(g) / 4 - 0.125, bvy = -rf(g);
      spawn_bubble(g, opacity, size, bx, by, bvx, bvy);
    }
  }

  // 7. Splash.
  if (liquid && ents::crossed(o.y - 2 * o.vy, o.y, L - 2) && (std::fabs(o.vx) > 0.1 || std::fabs(o.vy) > 0.1)) {
    // Loudness and droplets both follow the speed: at speed 4 the volume is 0.2 and 41..50
    // droplets fly; full volume comes at speed 20.
    const double v = ents::speed(o.vx, o.vy);
    graj(g, snd_world, 5, 7000, std::clamp(v / 20, 0.02, 1.0), Vec2{o.x, o.y});
    const int n = ti(5 * v) + g.random(10) + 21;
    for (int k = 0; k < n; ++k) {
      const int size = g.random(5);
      const double x = o.x - 15 + g.random(31);
      // The vertical part is forced negative, so the droplets rise whether the object goes in or
      // comes out.
      const double vx = 4 * rf(g) - 2 + o.vx / 2, vy = -std::fabs(rf(g) * o.vy);
      spawn_particle(g, false, size, false, x, L - 1, vx, vy, kParticleDroplet, true, 0, g.world.liquid_kind,
                     0xDF8030);
    }
    disturb_liquid(g, 20, 6, o.vy, o.x);
  }

  // 8. Turning.
  o.frame = ents::wrap_frame(o.frame + o.spin, kHeavyFrames);

  // 9, 10. The probe ahead, and the impact.
  const Ahead a = ahead_of(o);
  const int px = ti(o.x + a.e), py = ti(o.y + a.f);
  // The least speed of 0.08 keeps an object that barely moves against the ground from thudding and
  // shaking the screen every tick.
  if (inside(g, px, py) && solid(g, px, py) && a.v > 0.08) impact(g, o, px, py, a.v);

  // 11. Rolling off, or settling into the terrain.
  if (o.resting) {
    // Picks at random which side, -1 or 1, is tried first, so a perch free on both sides has no
    // preferred way down.
    const int r = 2 * g.random(2) - 1;
    bool rolled = false;
    for (int s : {r, -r}) {
      const int x = ti(o.x + a.e + s), y1 = ti(o.y + a.f + 1), y0 = ti(o.y + a.f);
      // A side is free only when both the probe's row and the one under it are open there; a cell
      // outside the limits counts as blocked.
      if (x >= 0 && x <= W - 1 && y1 >= 1 && y1 <= H + 30 && !solid(g, x, y1) && !solid(g, x, y0)) {
        // The push of 0.5 is above the 0.2 limit of step 3, so an object that was nearly still is
        // not found resting at the next tick and gets moving.
        o.vx += 0.5 * s;
        rolled = true;
        break;
      }
    }
    if (!rolled) {
      // Dead but stained: the object takes no more part in the updates, while spawn_heavy leaves
      // its record alone until stamp_heavy has painted it.
      o.stain = 1;
      o.alive = 0;
      g.heavy_stain_pending = 1;
    }
  }

  // 12. Crushing.
  if (!o.resting && (std::fabs(o.vx) > 0.3 || std::fabs(o.vy) > 0.3)) crush(g, o, a, L);

  // 13. Gravity, or lying still.
  if (!o.alive) return;
  if (!o.resting) {
    o.vy += g.world.gravity * 0.15;
  } else {
    if (std::fabs(o.vx) < 0.1) o.vx = 0;
    if (std::fabs(o.vy) < 0.1) o.vy = 0;
    // A shaking screen jolts resting objects by up to 0.05 on each axis.
    if (g.shake_time >= 3) {
      o.vx += rf(g) / 10 - 0.05;
      o.vy += rf(g) / 10 - 0.05;
    }
  }
}

void grab(Game& g, THeavyObject& o) { ents::grab(g, o, 21, 21, 21, 21, 6); }

}  // namespace

void spawn_heavy(Game& g, int kind, Vec2 at, double vx, double vy) {
  if (kind < 0 || kind >= kHeavyKinds || !effects::finite_motion(at.x, at.y, vx, vy)) return;
  // A record waiting to be painted is not free, even though it is no longer alive; reusing it
  // would lose the object before it reaches the terrain.
  const int i = effects::find_slot(g.heavy_objects, g.heavy_objects.cursor, g.heavy_objects.max(),
                                   [](const THeavyObject& r) { return !r.alive && !r.stain; });
  if (i < 0) return;
  THeavyObject& o = g.heavy_objects[i];
  o = THeavyObject{};
  o.x = at.x;
  o.y = at.y;
  o.vx = vx;
  o.vy = vy;
  o.kind = static_cast<uint8_t>(kind);
  o.alive = 1;
}

void update_heavy(Game& g) {
  grids.reset();  // everything moved since the last pass
  for (THeavyObject& o : g.heavy_objects) {
    if (!o.alive) continue;
    // The kind indexes heavy_kinds and the sprites, so a record with an unknown one is wiped
    // before anything uses it.
    if (o.kind >= kHeavyKinds) {
      o = THeavyObject{};
      continue;
    }
    update_one(g, o);
    if (o.alive) grab(g, o);
  }
  // Painting waits until the loop is done, so every object of this tick moves against the terrain
  // as it was before the stamps.
  stamp_heavy(g);
}

void update_heavy_paused(Game& g) {
  for (THeavyObject& o : g.heavy_objects)
    if (o.alive && o.kind < kHeavyKinds) grab(g, o);
}

void stamp_heavy(Game& g) {
  if (!g.heavy_stain_pending) return;
  TTerrain& t = g.terrain;
  for (THeavyObject& o : g.heavy_objects) {
    if (!o.stain || o.alive) continue;
    // Cleared before the checks that may skip the painting, so the record is freed even when there
    // is no picture to paint.
    o.stain = 0;
    if (o.kind >= kHeavyKinds) continue;
    const TSprite& s = g.gfx.heavy[o.kind];
    if (!s.image || s.pattern_count <= 0 || t.picture.empty()) continue;
    const Image& img = *s.image;
    const int p = ti(ents::wrap_frame(o.frame, static_cast<float>(s.pattern_count)));
    int ox = 0, oy = 0;
    img.pattern_origin(p, &ox, &oy);
    const std::vector<uint32_t>& px = img.pixels();
    const int x0 = ti(o.x - s.half_w), y0 = ti(o.y - s.half_h);
    // An inverted rectangle that grows with each painted pixel; it stays inverted when nothing was
    // painted, and the test after the loops then marks nothing dirty.
    int x1 = INT32_MAX, y1 = INT32_MAX, x2 = INT32_MIN, y2 = INT32_MIN;
    for (int j = 0; j < s.pattern_h; ++j) {
      for (int i = 0; i < s.pattern_w; ++i) {
        const int tx = x0 + i, ty = y0 + j;
        if (!terrain_in_bounds(t, tx, ty)) continue;
        const int sx = ox + i, sy = oy + j;
        if (sx < 0 || sy < 0 || sx >= img.width() || sy >= img.height()) continue;
        const uint32_t c = px[static_cast<size_t>(sy) * static_cast<size_t>(img.width()) + static_cast<size_t>(sx)];
        // Pixels with alpha up to 0x90 are left out, and the rest go in fully opaque, so the soft
        // edge of the sprite does not leave a half-transparent rim in the terrain.
        if ((c >> 24) <= 0x90) continue;
        t.row(ty)[tx] = c | 0xFF000000u;
        // The outermost ring of the pattern changes the picture but not the mask. Note the
        // different layouts: the picture is addressed by row, the mask by column.
        if (i >= 1 && i <= s.pattern_w - 2 && j >= 1 && j <= s.pattern_h - 2) t.column(tx)[ty] = heavy_kinds[o.kind].hardness;
        x1 = std::min(x1, tx);
        y1 = std::min(y1, ty);
        x2 = std::max(x2, tx);
        y2 = std::max(y2, ty);
      }
    }
    if (x2 >= x1) terrain_mark_dirty(t, x1, y1, x2, y2);
  }
  g.heavy_stain_pending = 0;
}

void clear_heavy(Game& g) {
  for (THeavyObject& o : g.heavy_objects) o = THeavyObject{};
  g.heavy_objects.cursor = 0;
  // The stains were wiped with the records, so the flag that announces them must go too.
  g.heavy_stain_pending = 0;
}

void draw_heavy(Game& g) {
  for (const THeavyObject& o : g.heavy_objects) {
    // Stained objects are drawn as well, so one waiting to be painted does not vanish meanwhile.
    if ((!o.alive && !o.stain) || o.kind >= kHeavyKinds) continue;
    const TSprite& s = g.gfx.heavy[o.kind];
    // The corner is cut to whole pixels before the camera is taken off, just as stamp_heavy does
    // it, so the painted copy lands exactly where the sprite was seen.
    drawsprajt(g, s, ti(o.x - s.half_w) - g.camera_x, ti(o.y - s.half_h) - g.camera_y, ti(o.frame));
  }
}
