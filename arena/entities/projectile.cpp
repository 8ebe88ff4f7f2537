// The flight of the projectile pool: one pass a tick over every live record, in index
// order, each moving by its flight class, bouncing, burning, fusing, swimming and hitting
// what it meets until it goes off (projectile_explode.cpp).
#include "entities/projectile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game.h"
#include "entities/blast.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "entities/near_grid.h"
#include "world/liquid.h"

namespace {

// Half-sides of the square in which meet_objects lets a projectile touch a mine, by the mine's
// kind; kinds from 3 up use the first entry. The largest, 8, equals the search reach passed to
// visit_near there, so a bigger radius needs a wider search too.
constexpr int kMineRadius[3] = {5, 5, 8};

// What a projectile meets, by position, built anew for every pass: the grids hand over
// the records near it in index order, so the tests meet the same records in the same
// order as walking the whole pools.
struct PassGrids {
  NearGrid characters, gore, animals, mines;
  void reset() {
    for (NearGrid* n : {&characters, &gore, &animals, &mines}) n->reset();
  }
};
// Holds positions for one pass only. update_projectiles resets it before the first projectile
// moves; without that, the searches would work from last tick's places.
thread_local PassGrids pass;
// How far a projectile may bounce back during one test of a pool before its candidates
// no longer cover it (then the rest of the pool is walked one by one).
constexpr double kSlack = 8;
constexpr int kSparkKind = 3, kDropletKind = 2;

// Caps the value before the cast, because converting a double outside int's range is undefined in
// C++. The test is written negated so that NaN, which fails both comparisons, also takes this path
// and comes out as -1000000000, far outside the map.
int trunc_i(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(delphi::trunc(v));
}
double rf(Game& g) { return g.random_real(); }
int sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
// Compares each axis on its own, not the true speed: (0.8, 0.8) is not faster than 1, although its
// length is about 1.13.
bool faster(const TProjectile& p, double s) { return std::fabs(p.vx) > s || std::fabs(p.vy) > s; }
double speed_of(double vx, double vy) { return std::sqrt(vx * vx + vy * vy); }

// Every mask test treats points outside the columns and rows 0..height+30 as free.
bool solid(const Game& g, int x, int y) { return terrain_solid_at(g.terrain, x, y); }
bool solid_at(const Game& g, double x, double y) { return solid(g, trunc_i(x), trunc_i(y)); }

bool has_liquid(const Game& g) { return g.world.liquid_kind >= 1 && g.world.liquid_kind <= 5; }

// Brings an animation frame into 0 up to but not including n; -1 with n = 60 gives 59. The second
// loop has to follow the first: a tiny negative f plus n can round to exactly n in float, and is
// then brought back to 0.
float wrap(float f, float n) {
  while (f < 0) f += n;
  while (f >= n) f -= n;
  return f;
}

// The tumbling turn of flights 1, 9, 15, 18 and 19: with the horizontal speed.
void tumble(TProjectile& p) {
  const double a = std::fabs(p.vx);
  double step = 0;
  // Fast projectiles turn by their horizontal speed, at most 4 frames a step. Between 0.02 and 0.1
  // the turn is a fixed 0.1, so a slow roll stays visible, and below 0.02 the picture stands
  // still. For example vx = 6 turns by 4 and vx = 0.05 by 0.1.
  if (a >= 0.1) step = std::clamp(p.vx, -4.0, 4.0);
  else if (a >= 0.02) step = 0.1 * sgn(p.vx);
  p.frame = wrap(static_cast<float>(p.frame + step), 60);
}

void spark(Game& g, Vec2 at, double vx, double vy) {
  // The random part moves only the second byte of the colour, from 0x40 up to 0xFD (64 + 189), so
  // it never carries into the byte above.
  spawn_particle(g, false, 0, false, at.x, at.y, vx, vy, kSparkKind, false, 0, 0, g.random(190) * 256 + 0x40FF);
}

void smoke_behind(Game& g, const TProjectile& p) {
  // The random values are drawn into locals first because C++ leaves the evaluation order of call
  // arguments open; drawn inside the call, they could be handed out in a different order by
  // another compiler.
  const int ticks = 2 + g.random(4);
  const int size = 60 + g.random(80);
  const int opacity = 100 + g.random(80);
  const double vx = rf(g) / 4 - 0.125, vy = -0.2 - rf(g) / 4;
  spawn_explosion(g, 0, 1, ticks, p.x - p.vx, p.y - p.vy, vx, vy, opacity, size, 0x00FFFF, true, 0);
}

void rocket_flame(Game& g, const TProjectile& p) {
  const int ticks = 1 + g.random(2);
  const int size = 60 + g.random(50);
  spawn_explosion(g, 2, 1, ticks, p.x - p.vx * 1.5, p.y - p.vy * 1.5, -p.vx / 5, -p.vy / 5, 0, size, 0x00FFFF,
                  false, 0);
}

// The exhaust of rockets: flame behind, smoke now and then.
void exhaust(Game& g, const TProjectile& p) {
  // The draw stands before the detail test, so it is taken at any detail level. Swapping the two
  // would skip it at low detail and shift the random numbers that follow.
  if (g.random(2) == 0 && g.detail_level > 1) rocket_flame(g, p);
  if (g.random(3) == 0 && g.detail_level > 2) smoke_behind(g, p);
}

// A small flame of kind 5 leaving (x, y).
void throw_flame(Game& g, const TProjectile& p, double x, double y, double vx, double vy, int wind_res, int fuse) {
  // Negative gravity, -20 to -34, makes the flame rise: fuse_and_gravity adds it to vy, and y
  // grows downwards.
  const int gravity = -20 - g.random(15);
  spawn_projectile(g, false, p.owner, 10, x, y, vx, vy, kFlightFlame, wind_res, gravity, 5, 0, fuse, 0, 0, 0, 0);
}

// The burning of napalm and the flamethrower's flame.
void burn(Game& g, TProjectile& p) {
  const Vec2 at{p.x, p.y};
  if (g.random(70) == 0 && g.detail_level > 1) smoke_behind(g, p);
  if (g.random(80) == 0) blast_terrain(g, 0, 1, 1, 1, 0, p.owner, 1, 5 + g.random(5), at);
  if (g.random(300) == 0) blast_entities(g, 1, 0, 1, 1, 0, p.owner, (6 + g.random(10)) / 2.0, at);
  // Burning spreads in a chain that ends by itself: a flamer's flame drops napalm, napalm throws
  // flames of class kFlightFlame, and those spawn nothing further in flight_step. The record p is
  // used again after the spawn, so spawning must not move the pool's records in memory.
  if (g.random(40) == 0) {
    if (p.flight == kFlightNapalm) {
      const int fuse = 8 + g.random(20);
      const double up = 1 + g.random(10);
      const double vx = 0.5 - rf(g), vy = -rf(g) / 1.6;
      throw_flame(g, p, p.x, p.y - up, vx, vy, 10, fuse);
    } else {
      const int fuse = 30 + g.random(50);
      const int bounces = g.random(5) == 0 ? 1 : 0;
      const double vx = 0.5 - rf(g), vy = rf(g);
      spawn_projectile(g, false, p.owner, 10, p.x, p.y, vx, vy, kFlightNapalm, 40, 110, 4, bounces, fuse, 0, 0, 0, 0);
    }
  }
  p.frame = wrap(p.frame + 1, 26);
  p.vx += rf(g) / 5 - 0.1;
}

// Flight 18: stuck to its character's body point while that character lives.
void body_bomb_step(Game& g, TProjectile& p) {
  // param_a is the carrier's index while the bomb is stuck, and negative once it is loose. Letting
  // go is final here: after the carrier dies the bomb tumbles like any other, and c is used as an
  // index only past the check below.
  const int c = p.param_a;
  if (c >= 0 && (!g.characters.valid(c) || !g.characters[c].alive)) p.param_a = -1;  // the carrier is gone
  if (p.param_a < 0) {
    tumble(p);
    return;
  }
  const TCharacter& ch = g.characters[c];
  const Tdruzyna& team = g.team(std::clamp<int>(ch.team, -1, 9));
  // Taking over the carrier's velocity means that a bomb whose carrier dies flies on with the
  // motion the body last had.
  p.vx = ch.vx;
  p.vy = ch.vy;
  const bool left = ch.direction != 1;
  // The point is read only when its animation and frame exist in the team's table.
  if (ch.animation >= 0 && ch.animation < static_cast<int>(team.body_points.size())) {
    const auto& pts = team.body_points[static_cast<size_t>(ch.animation)];
    if (ch.frame >= 0 && ch.frame < static_cast<int>(pts.size())) {
      const TeamBodyPoint& bp = pts[static_cast<size_t>(ch.frame)];
      p.x = ch.x + bp.x * (left ? -1 : 1);
      p.y = ch.y + bp.y;
      const int angle = std::min<int>(bp.angle, 59);
      // Facing left mirrors the turn within the 60 frames: angle 15 becomes 45, and angle 0 gives
      // 60, which the remainder brings back to 0.
      p.frame = static_cast<float>(left ? (60 - angle) % 60 : angle);
      return;
    }
  }
  // Reached when the team's table has no point for this animation and frame; the bomb then sits on
  // the character's own position.
  p.x = ch.x;
  p.y = ch.y;
}

void gas_cloud_puff(Game& g, const TProjectile& p, int kind, double vx, double vy) {
  const int param_a = 10 + g.random(60);
  // Puffs of kind 20 last 120 to 219 steps, the others 120 to 169. The random param_a above starts
  // each puff at a different stage of the growth that cloud_step continues.
  const int fuse = 120 + g.random(kind == 20 ? 100 : 50);
  spawn_projectile(g, false, p.owner, 20, p.x, p.y, vx, vy, kFlightCloud, 14, 0, kind, 1, fuse, param_a, 0, 0, 0);
}

// Flight 16: drifting and hurting what breathes it.
void cloud_step(Game& g, TProjectile& p) {
  const double s = speed_of(p.vx, p.vy);
  // Turbulence grows with speed: at s = 2 each axis is nudged by up to 0.25 either way. Below 0.5
  // the cloud drifts undisturbed.
  if (s >= 0.5) {
    p.vx += rf(g) * s / 4 - s / 8;
    p.vy += rf(g) * s / 4 - s / 8;
  }
  const int turn = static_cast<int>(delphi::round(s <= 0.2 ? 2.4 : 12 * s));
  // Keeps the turn within 0..2047, so 2040 + 24 becomes 16. The sum is made in 64 bits so it
  // cannot overflow, and the second remainder brings a negative value back into range.
  p.param_c = static_cast<int32_t>(((static_cast<int64_t>(p.param_c) + turn) % 2048 + 2048) % 2048);
  if (std::fabs(p.vx) > 0.3) p.vx /= 1.075;
  if (std::fabs(p.vy) > 0.3) p.vy /= 1.075;
  // Counts up by 3 and stops at 254 or just above, at most 256 (from 253), so param_b, an eighth
  // of it, ends no higher than 32.
  if (p.param_a < 254) p.param_a += 3;
  p.param_b = p.param_a / 8;
  // Harm comes in one step of 150 on average, and then takes one point from each living character
  // and animal in the 50 px box around the cloud. With the player as owner (-2), every victim adds
  // a point.
  if (g.random(150) != 0) return;
  int victims = 0;
  for (TCharacter& c : g.characters) {
    if (!c.alive || std::fabs(c.x - p.x) > 50 || std::fabs(c.y - p.y) > 50) continue;
    c.strength -= 1;
    ++victims;
  }
  for (TAnimal& a : g.animals) {
    if (!a.alive || std::fabs(a.x - p.x) > 50 || std::fabs(a.y - p.y) > 50) continue;
    a.health = static_cast<int16_t>(std::max(a.health - 1, -32768));
    a.vx += rf(g) - 0.5;
    a.vy += rf(g) - 0.5;
    ++victims;
  }
  if (p.owner == -2) g.stats.points += victims;
}

// Step 6: what the flight class does each step.
void flight_step(Game& g, TProjectile& p, bool& fire) {
  switch (p.flight) {
    case kFlightRocket: case kFlightNapalmRocket:
      exhaust(g, p);
      if (p.kind == 25) {
        const double s = speed_of(p.vx, p.vy);
        if (s < 4) {
          // Kind 25 sags as it slows: the pull is an eighth of the world's gravity at standstill,
          // a sixteenth at speed 2, and fades to nothing at 4. In liquid it is divided by the
          // liquid's vertical threshold.
          double fall = (0.125 - s / 32) * g.world.gravity;
          if (has_liquid(g) && p.y >= liquid_level_at(g, p.x)) fall /= liquid_props_of(g.world.liquid_kind).v_threshold;
          p.vy += fall;
        }
      }
      break;
    case kFlightTumble: case kFlightRoller:
      tumble(p);
      if (p.kind == 19 && g.random(6) == 0) {
        const int fuse = 5 + g.random(14);
        throw_flame(g, p, p.x - p.vx, p.y - p.vy, -p.vx * 0.3, -p.vy * 0.3 - 0.2, 4, fuse);
      }
      // The odds depend on the fuse: one in 5 with 30 steps left, one in 9 with 6 left.
      if (p.kind == 24 && p.fuse >= 0 && p.fuse <= 60 && g.random(trunc_i(10 - p.fuse / 6.0)) == 0)
        spark(g, Vec2{p.x, p.y}, rf(g) * 2 - 1, -rf(g) * 1.5);
      break;
    case kFlightFragment: {
      const double a = std::fabs(p.vx);
      double step = 0;
      if (a >= 0.3) step = std::clamp(p.vx, -15.0, 15.0);
      else if (a >= 0.02) step = 0.4 * sgn(p.vx);
      p.frame = wrap(static_cast<float>(p.frame + step), 60);
      if (g.random(5) == 0 && g.detail_level >= 3) smoke_behind(g, p);
      break;
    }
    case kFlightNapalm: case kFlightFlamer:
      burn(g, p);
      fire = true;
      break;
    case kFlightFlame:
      p.frame = wrap(p.frame + 1, 26);
      p.vx += rf(g) / 5 - 0.1;
      if (g.random(10) == 0) blast_terrain(g, 0, 0, 1, 1, 0, p.owner, 1, 5 + g.random(5), Vec2{p.x, p.y});
      // Only flames with param_a at 0 keep the fire loop sounding.
      if (p.param_a == 0) fire = true;
      break;
    case kFlightBorer:
      if (g.random(2) == 0 && g.detail_level >= 2) rocket_flame(g, p);
      break;
    case kFlightHoming:
      exhaust(g, p);
      // Braking each axis above 3 holds back the pull that meet_characters adds for each character
      // nearby.
      if (std::fabs(p.vx) > 3) p.vx *= 0.9;
      if (std::fabs(p.vy) > 3) p.vy *= 0.9;
      break;
    case kFlightFireball: {
      p.frame = wrap(p.frame + 1, 26);
      p.vx += rf(g) / 5 - 0.1;
      const int fuse = 8 + g.random(20);
      throw_flame(g, p, p.x - p.vx, p.y - p.vy, -p.vx / 3 + (rf(g) - 0.5) / 2, -p.vy / 3 - rf(g) / 3, 10, fuse);
      fire = true;
      break;
    }
    case kFlightDynamite:
      if (!p.resting) {
        tumble(p);
      } else {
        // A stick at rest settles to frame 0 by the shorter way, one frame a step: 20 counts down,
        // while 45 counts up to 60 and wraps to 0.
        const int f = trunc_i(p.frame);
        if (f >= 2 && f <= 30) p.frame -= 1;
        else if (f >= 31 && f <= 59) p.frame = wrap(p.frame + 1, 60);
        else p.frame = 0;
      }
      break;
    case kFlightBall: {
      double step = 2 * p.vx;
      // The step is never smaller than 1, so a ball keeps turning even when it has no horizontal
      // speed.
      step = step >= 0 ? std::clamp(step, 1.0, 7.0) : std::clamp(step, -7.0, -1.0);
      p.frame = wrap(static_cast<float>(p.frame + step), 60);
      break;
    }
    case kFlightPhoton: case kFlightProton:
      p.frame = wrap(p.frame + 1, 20);
      break;
    case kFlightSaw:
      tumble(p);
      break;
    case kFlightCloud:
      cloud_step(g, p);
      break;
    case kFlightGasRocket:
      if (g.random(4) == 0) {
        const double vx = rf(g) / 2 - 0.25 - p.vx / 2, vy = rf(g) / 2 - 0.25 - p.vy / 2;
        gas_cloud_puff(g, p, 20, vx, vy);
      }
      if (g.random(2) == 0 && g.detail_level >= 2) rocket_flame(g, p);
      break;
    case kFlightBodyBomb:
      body_bomb_step(g, p);
      break;
    case kFlightAtomic:
      p.frame = wrap(static_cast<float>(p.frame + speed_of(p.vx, p.vy) / 3), 10);
      if (g.random(2) == 0 && g.detail_level >= 3) smoke_behind(g, p);
      break;
    default: break;
  }
}

// The class's reply to hitting ground on the x axis (after x was moved back).
void bounce_x(Game& g, TProjectile& p) {
  switch (p.flight) {
    case kFlightNapalm: p.vx = -p.vx / 3; break;
    case kFlightFlame: case kFlightFlamer: p.vx = -p.vx / (6 + 3 * rf(g)); break;
    case kFlightDynamite: case kFlightCloud: case kFlightBodyBomb: p.vx = -p.vx / 3; break;
    // A ball is taken back a second step on top of the one terrain_bounce made, and leaves with
    // 0.9 to 1.1 of its speed, so a bounce may even quicken it.
    case kFlightBall: p.x -= p.vx; p.vx = -(0.9 + rf(g) / 5) * p.vx; break;
    case kFlightSaw: p.vx = -p.vx; break;
    case kFlightRoller: p.vx = std::fabs(p.vx) > 1 ? p.vx / -1.1 : -p.vx; break;
    default: p.vx = -p.vx / 2; break;
  }
}

void bounce_y(Game& g, TProjectile& p) {
  switch (p.flight) {
    case kFlightNapalm: p.vy = -p.vy / 10 - rf(g) / 3; break;
    case kFlightFlame: case kFlightFlamer: p.vy = -p.vy / (6 + 3 * rf(g)); break;
    case kFlightDynamite: case kFlightBodyBomb:
      // While it still slides, each landing adds a hop of 0.4 to 0.6 and cuts vx by 1.4. Once vx
      // is under 0.3 the hop stops and vy only shrinks, which lets it come to rest. From vx = 1
      // that takes four landings: 0.71, 0.51, 0.36, 0.26.
      if (std::fabs(p.vx) >= 0.3) {
        p.vy = -p.vy / 4 - 0.4 - rf(g) / 5;
        p.vx = p.vx / 1.4;
      } else {
        p.vy = -p.vy / 4;
      }
      break;
    case kFlightBall: p.y -= p.vy; p.vy = -(0.9 + rf(g) / 5) * p.vy; break;
    case kFlightSaw: p.vy = -p.vy; break;
    case kFlightCloud: p.vy = -p.vy / 3; break;
    case kFlightRoller: p.vy = -p.vy / 4; break;
    default: p.vy = -p.vy / 2; break;
  }
}

// Step 8: bouncing off the terrain, with its sound.
void terrain_bounce(Game& g, TProjectile& p) {
  const TTerrain& t = g.terrain;
  // sub_step has already moved the projectile, so this looks one step further ahead and turns it
  // before it enters the ground. The bottom edge counts as ground here too.
  const double ax = p.x + p.vx, ay = p.y + p.vy;
  if (!(solid_at(g, ax, ay) || ay >= t.height + 31)) return;
  const int fx = trunc_i(p.x + sgn(p.vx)), fy = trunc_i(p.y);
  if (solid(g, fx, fy)) {
    // A roller climbs a one-pixel step and keeps going.
    if (p.flight == kFlightRoller && fy >= 1 && !solid(g, fx, fy - 1)) {
      p.y -= 1;
    } else {
      p.x -= p.vx;
      bounce_x(g, p);
    }
  }
  // Tested after the x part, with x already taken back or the roller already lifted, so that a
  // wall just dealt with is not taken for floor or ceiling as well.
  if (solid(g, trunc_i(p.x), trunc_i(p.y + sgn(p.vy)))) {
    p.y -= p.vy;
    bounce_y(g, p);
  }
  // Slow contacts end here without sound, sparks or cutting; otherwise a projectile settling on
  // the ground would make noise at each touch.
  if (std::fabs(p.vx) < 0.3 && std::fabs(p.vy) < 0.3) return;
  const Vec2 at{p.x, p.y};
  const ProjectileKind& k = projectile_kind(p.kind);
  if (k.bounce_sound >= 0) graj(g, snd_objects, k.bounce_sound, k.bounce_spread, 1.0, at);
  if (p.kind == 24 && g.random(4) == 0 && faster(p, 1)) spark(g, at, rf(g) * 2 - 1, -rf(g) * 2);
  // A killer ball cuts what it bounces off.
  if (p.flight == kFlightBall) {
    // The radius varies by 2 around the power: power 10 cuts 8 to 12.
    blast_terrain(g, 0, 0, 1, 1, 0, p.owner, 0, g.random(5) + p.power - 2, at);
    if (g.random(2) == 0) {
      const int ticks = 1 + g.random(3);
      const int size = 30 + g.random(40);
      spawn_explosion(g, 1, 0, ticks, p.x, p.y, 0, 0, 170 + g.random(80), size, 0x00FFFF, false, 0);
    }
  }
}

// Step 9: the borer works through the ground; indestructible rock turns it back.
void bore(Game& g, TProjectile& p) {
  const int x = trunc_i(p.x), y = trunc_i(p.y);
  if (!solid(g, x, y)) return;
  // The first touch of ground starts the fuse, with param_a as the delay plus 0 to 4 steps. A fuse
  // that is already running is left alone.
  if (p.fuse == -1) p.fuse = p.param_a + g.random(5);
  if (terrain_mask_at(g.terrain, x, y) == 10) {
    p.vx = -p.vx;
    p.vy = -p.vy;
  }
  // Each step spent in ground costs a third of the speed, so 3 becomes 2 and then 1.33. The radius
  // below is about half the power, 4 to 6 for power 10, and is kept from going negative at low
  // power.
  p.vx /= 1.5;
  p.vy /= 1.5;
  const int r = std::max(0, (g.random(5) + p.power - 2) / 2);
  blast_terrain(g, 1, 1, 0, 1, 0, p.owner, 0, r, Vec2{p.x, p.y});
  if (g.random(3) == 0) spawn_explosion(g, 0, 3, 2, p.x, p.y, 0, 0, 60 + g.random(40), 40, 0x3080FF, false, 0);
}

// What a hit on a character, chunk, animal or mine does: a bouncing projectile (not a
// rising flame) is thrown back, anything else goes off.
bool bounce_back_or_explode(TProjectile& p) {
  if (p.bounces && p.flight != kFlightFlame) {
    p.x -= p.vx;
    p.y -= p.vy;
    p.vx /= -2.5;
    p.vy /= 2;
    return false;
  }
  return true;
}

void run_away(Game& g, TCharacter& c, const TProjectile& p, int jump_chance) {
  // Direction is away from the projectile, and a swimmer is turned but keeps swimming. jump_chance
  // is the n of a one in n chance and must be positive.
  c.direction = p.x >= c.x ? -1 : 1;
  if (c.state != kSwim) c.state = kRun;
  if (g.random(jump_chance) == 0) c.jump_request = 1;
}

// Step 14: characters. Returns whether the projectile goes off.
bool meet_characters(Game& g, TProjectile& p, int index) {
  // Counts sub-steps, not ticks, so the bullet flight uses up five a tick. Until it reaches zero,
  // characters neither get hit nor react, and the projectile is not drawn to them.
  if (p.no_hit_ticks > 0) {
    --p.no_hit_ticks;
    return false;
  }
  const bool bomb = p.flight == kFlightTumble || p.flight == kFlightDynamite || p.flight == kFlightBall ||
                    p.flight == kFlightBodyBomb || p.flight == kFlightRoller;
  const bool burning = p.flight == kFlightNapalm || p.flight == kFlightFlame || p.flight == kFlightFlamer;
  // Every rule needs the character within 200 px of the projectile each way.
  bool hit = false;
  // The callback returns true to go on to the next character and false to stop. Outside the 10 px
  // box a character can only attract the projectile or react to it; inside it is hit.
  visit_near(pass.characters, g.characters, g.terrain.width, g.terrain.height, p.x, p.y, 200, 200, 200, 200, kSlack,
             [&](int i) {
    TCharacter& c = g.characters[i];
    if (!c.alive) return true;
    const double dx = p.x - c.x, dy = p.y - c.y;
    // Kind 10 drifts toward each living character within a 200 px circle by 0.05 per axis, until
    // that axis reaches speed 5. Several characters add up, and the rules below still apply
    // afterwards.
    if (p.kind == 10 && dx * dx + dy * dy <= 200.0 * 200.0) {
      if (c.x > p.x && p.vx < 5) p.vx += 0.05;
      else if (c.x < p.x && p.vx > -5) p.vx -= 0.05;
      if (c.y > p.y && p.vy < 5) p.vy += 0.05;
      else if (c.y < p.y && p.vy > -5) p.vy -= 0.05;
    }
    const bool followed = i == g.followed_character;
    if (std::fabs(dx) > 10 || std::fabs(dy) > 10) {
      // A computer-run character beside a bomb may strike it, one chance in 45 a step. The height
      // picks the blow: 2 px or more below the character's y is a kick, down to 6 above it a
      // punch, higher a head butt. The return after it means that this close it does not flee,
      // even when no blow falls.
      if (bomb && std::fabs(dx) <= 15 && dy >= -12 && dy <= 15 && c.state <= kRun && !followed) {
        if (g.random(45) == 0) {
          c.saved_state = c.state;
          c.state = c.y + 2 <= p.y ? kKick : (c.y - 6 <= p.y ? kPunch : kHeadButt);
          c.frame = 0;
          c.frame_countdown = 0;
          c.victim_kind = 2;
          c.victim = index;
          c.direction = p.x >= c.x ? 1 : -1;
        }
        return true;
      }
      // Homing adds 0.07 per axis toward each living character in range, up to speed 5, so among
      // several it is drawn by their sum.
      if (p.flight == kFlightHoming && std::fabs(dx) <= 200 && std::fabs(dy) <= 200) {
        if (p.x >= c.x) {
          if (p.vx > -5) p.vx -= 0.07;
        } else if (p.vx < 5) {
          p.vx += 0.07;
        }
        if (p.y >= c.y) {
          if (p.vy > -5) p.vy -= 0.07;
        } else if (p.vy < 5) {
          p.vy += 0.07;
        }
        if (g.random(3) == 0 && (c.state <= kRun || c.state == kSwim)) {
          c.direction = p.x >= c.x ? -1 : 1;
          if (!followed) {
            if (c.state != kSwim) c.state = kRun;
            if (g.random(150) == 0) c.jump_request = 1;
          }
        }
        return true;
      }
      // From here on the character may flee, if it is calm, nearly still and not the followed one.
      // The danger zone reaches 130 px sideways, and covers projectiles up to 100 px above or 60
      // px below it.
      if (followed || !(p.bounces || burning || p.flight == kFlightCloud)) return true;
      if (std::fabs(dx) > 130 || dy < -100 || dy > 60) return true;
      if (!(c.state <= kRun || c.state == kSwim) || std::fabs(c.vx) > 1 || std::fabs(c.vy) > 1) return true;
      if (p.flight == kFlightBodyBomb && p.param_a >= 0 && g.random(3) != 0) return true;
      const bool hot = burning || p.flight == kFlightDynamite;
      // Fire and dynamite scare at one chance in 2 a step, other things at one in 30.
      if (g.random(hot ? 2 : 30) != 0) return true;
      if (p.kind == 16 && g.random(70) == 0) graj_team(g, c.team, 14, 10000, 1.0, Vec2{c.x, c.y});
      run_away(g, c, p, 10);
      return true;
    }
    // A body bomb does not collide with the body it sits on.
    if (p.flight == kFlightBodyBomb && p.param_a == i) return true;
    // Bouncing comes first, so the speed tests below see the reduced velocity: a ball arriving
    // level at 0.7 leaves at 0.28 and does not cut. A victim turns on the owner only when the
    // owner is a character, since negative owners are no index.
    const bool explode = bounce_back_or_explode(p);
    if (explode && p.owner >= 0) c.target = p.owner;
    if (p.flight == kFlightBall && faster(p, 0.3)) {
      blast_terrain(g, 0, 0, 1, 1, 0, p.owner, 0, g.random(5) + p.power - 2, Vec2{p.x, p.y});
      const int size = trunc_i(p.power / 3.0 + 40);
      const int opacity = 70 + g.random(50);
      const int colour = 0xFF7000 + g.random(120) * 256 + g.random(200);
      spawn_explosion(g, 0, 3, 2, p.x, p.y, 0, 0, opacity, size, colour, false, 0);
    }
    if (p.flight == kFlightSaw && faster(p, 0.01)) {
      // Both speeds count: a standing character and a saw leaving at 2 give a radius of 6.
      const double r = 3 * (speed_of(c.vx, c.vy) + speed_of(p.vx, p.vy));
      blast_terrain(g, 0, 0, 1, 1, 1, p.owner, 0, r, Vec2{p.x, p.y});
    }
    if (explode) {
      hit = true;
      return false;
    }
    return true;
  });
  return hit;
}

// Steps 15 to 17: gore chunks, animals and mines.
bool meet_objects(Game& g, TProjectile& p) {
  const bool ball = p.flight == kFlightBall;
  const int W = g.terrain.width, H = g.terrain.height;
  bool hit = false;
  // The first chunk within 5 px stops the walk.
  visit_near(pass.gore, g.gore, W, H, p.x, p.y, 5, 5, 5, 5, kSlack, [&](int k) {
    const TGoreChunk& c = g.gore[k];
    if (!c.alive || std::fabs(c.x - p.x) > 5 || std::fabs(c.y - p.y) > 5) return true;
    if (ball && !faster(p, 0.5)) return true;
    hit = bounce_back_or_explode(p);
    return false;
  });
  if (hit) return true;
  visit_near(pass.animals, g.animals, W, H, p.x, p.y, 5, 5, 5, 5, kSlack, [&](int k) {
    const TAnimal& a = g.animals[k];
    if (!a.alive || std::fabs(a.x - p.x) > 5 || std::fabs(a.y - p.y) > 5) return true;
    // Two slow things do not collide, so an animal can walk over a bomb lying on the ground
    // without knocking it about.
    if (p.bounces && !faster(p, 0.6) && std::fabs(a.vx) <= 0.6 && std::fabs(a.vy) <= 0.6) return true;
    if (ball && !faster(p, 0.5)) return true;
    const bool explode = bounce_back_or_explode(p);
    const Vec2 at{p.x, p.y};
    if (ball && faster(p, 0.3)) {
      blast_terrain(g, 0, 0, 1, 1, 0, p.owner, 0, g.random(5) + p.power - 2, at);
      if (g.random(3) == 0) spawn_explosion(g, g.random(2), 2, 2, p.x, p.y, 0, 0, 200, 256, 0x00FFFF, false, 0);
    }
    if (p.flight == kFlightSaw && faster(p, 0.01))
      blast_terrain(g, 0, 0, 1, 1, 1, p.owner, 0, 3 * (speed_of(a.vx, a.vy) + speed_of(p.vx, p.vy)), at);
    hit = explode;
    return false;
  });
  if (hit) return true;
  if (p.flight == kFlightCloud || p.flight >= 100) return false;
  visit_near(pass.mines, g.mines, W, H, p.x, p.y, 8, 8, 8, 8, kSlack, [&](int k) {
    TMine& m = g.mines[k];
    if (!m.alive) return true;
    const int r = kMineRadius[m.kind < 3 ? m.kind : 0];
    if (std::fabs(m.x - p.x) > r || std::fabs(m.y - p.y) > r) return true;
    if (ball && !faster(p, 0.5)) return true;
    // The mine takes half of the incoming velocity, 2 from a vx of 4. This has to precede the
    // bounce, which would otherwise hand it the reversed and weakened speed.
    m.vx += p.vx / 2;
    m.vy += p.vy / 2;
    if (m.kind <= 1) m.triggered = 1;
    hit = bounce_back_or_explode(p);
    return false;
  });
  return hit;
}

// Step 12: the liquid. Returns false when the projectile died in it.
bool swim(Game& g, TProjectile& p, bool& explode) {
  if (!has_liquid(g) || p.y < liquid_level_at(g, p.x)) return true;
  const LiquidProps& lp = liquid_props_of(g.world.liquid_kind);
  if (std::fabs(p.vx) > lp.h_threshold) p.vx /= lp.h_drag;
  if (p.kind == 10 && p.vy > -0.4 * lp.v_threshold) p.vy -= 0.11;
  // The limit follows the weight: with gravity 100 it equals the liquid's threshold, with gravity
  // 50 half of it. Without gravity the limit is 0, so any vertical motion is scaled.
  if (std::fabs(p.vy) > (p.gravity / 100.0) * lp.v_threshold) p.vy = p.vy * lp.v_threshold / 1.1;
  const Vec2 at{p.x, p.y};
  if (p.flight == kFlightNapalm || p.flight == kFlightFlame || p.flight == kFlightFlamer) {
    if (g.random(5) == 0) graj(g, snd_world, 3 + g.random(2), 7000, 1.0, at);
    if (g.random(2) == 0) {
      const int ticks = 1 + g.random(4);
      spawn_explosion(g, 0, 1, ticks, p.x, p.y - 2, rf(g) / 2 - 0.25, -0.5 - rf(g) / 2, 60 + g.random(80),
                      60 + g.random(80), 0x00FFFF, true, 0);
    }
    end_projectile(g, p);
    return false;
  }
  // The chance is taken each step under the surface, so such shots get on average four steps into
  // the liquid. They end without their explosion, as do the flames above and the clouds below.
  if ((p.kind == kBulletKind || p.flight == kFlightPhoton || p.flight == kFlightProton) && g.random(4) == 0) {
    end_projectile(g, p);
    return false;
  }
  if (p.flight == kFlightCloud && g.random(4) == 0) {
    const int opacity = 50 + g.random(200);
    const int size = 20 + g.random(200);
    spawn_bubble(g, p.x, p.y, rf(g) / 2 - 0.25, -rf(g) / 2, opacity, size);
    end_projectile(g, p);
    return false;
  }
  if (g.world.liquid_kind == 2 && g.random(20) == 0) explode = true;
  return true;
}

// Step 13: crossing the surface makes a splash.
void splash(Game& g, TProjectile& p, double prev_y) {
  if (!has_liquid(g)) return;
  if (p.flight == kFlightNapalm || p.flight == kFlightFlame || p.flight == kFlightFlamer || p.flight == kFlightCloud)
    return;
  const int surface = liquid_level_at(g, p.x);
  // The line lies 10 px above the surface, and a splash needs the two heights on different sides
  // of it, so it works both entering and leaving. prev_y is the height from before this step's
  // move and bounce.
  const double line = surface - 10;
  if ((prev_y < line) == (p.y < line)) return;
  if (!(std::fabs(p.vx) > 0.8 || std::fabs(p.vy) > 0.7)) return;
  graj(g, snd_world, 5, 7000, 1.0, Vec2{p.x, p.y});
  // Heavier things splash more: gravity 110 gives 59 to 63 drops. The clamp covers negative
  // gravity, where the count would drop below zero.
  const int n = std::clamp(g.random(5) + p.gravity / 2 + 4, 0, 100);
  for (int k = 0; k < n; ++k) {
    const int size = g.random(4);
    const double x = p.x - 8 + g.random(16);
    const double vx = rf(g) * 2 - 1 + p.vx / 2;
    const double vy = -std::fabs(rf(g) * p.vy / 2);
    spawn_particle(g, false, size, false, x, surface - 1, vx, vy, kDropletKind, false, 0, g.world.liquid_kind,
                   0xDF8030);
  }
  const double strength = p.kind == kBulletKind ? 0.6 : p.wind_resistance / 30.0;
  disturb_liquid(g, 9, strength, p.vy, p.x);
}

// Steps 10 and 11 of one sub-step: the fuse, then gravity or rolling. Returns false
// when an unlit gas cloud faded out.
bool fuse_and_gravity(Game& g, TProjectile& p, bool& explode) {
  if (p.kind == 20 && p.fuse < 1) {
    explode = true;
  } else if (p.fuse >= 0) {
    // Fuse 3 goes off on the third step, when the count goes from 1 to 0. Kind 20 takes one step
    // more, as its own rule above fires once the count is below 1.
    const int before = p.fuse;
    p.fuse -= 1;
    if (before == 1 && p.kind != 20) explode = true;
    // An unlit cloud fades as its count goes below 7; a blast that cut the fuse to 4
    // jumped past that and lets it go off.
    if (p.kind == 20 && before == 7) {
      end_projectile(g, p);
      return false;
    }
  }
  if (!p.resting) {
    p.vy += p.gravity * 0.001 * g.world.gravity;
  } else if (p.bounces) {
    const int x = trunc_i(p.x), y = trunc_i(p.y);
    // Something at rest on an edge rolls off: when the pixel beside it and the one diagonally
    // below are both free, it is nudged that way, the right side being tried first.
    if (!solid(g, x + 1, y + 1) && !solid(g, x + 1, y)) p.vx += rf(g) * 0.5;
    else if (!solid(g, x - 1, y + 1) && !solid(g, x - 1, y)) p.vx -= rf(g) * 0.5;
  }
  return true;
}

// One sub-step of projectile i. Returns false when it died or went off (the sub-steps stop).
bool sub_step(Game& g, int i, bool& fire) {
  TProjectile& p = g.projectiles[i];
  const TTerrain& t = g.terrain;
  const double prev_y = p.y;
  bool explode = false;
  // A started atomic bomb stands still and runs its explosion one step at a time.
  if (p.kind == 29 && p.param_a >= 1) {
    explode_projectile(g, i);
    return false;
  }
  p.x += p.vx;
  p.y += p.vy;
  // Worked out after the move, because flight_step, gravity and the wind in update_one all read
  // it. The bounds are checked first and only then the pixel underneath.
  p.resting = p.bounces && std::fabs(p.vx) <= 0.1 && std::fabs(p.vy) <= 0.1 && p.x >= 0 && p.x <= t.width - 1 &&
              p.y >= 0 && p.y <= t.height + 30 && solid(g, trunc_i(p.x), trunc_i(p.y) + 1);
  if (g.random(2) == 0) p.vx *= 0.995;
  if (g.random(2) == 0) p.vy *= 0.999;
  const bool high = p.kind == kBulletKind || p.flight == kFlightPhoton || p.flight == kFlightProton ||
                    p.flight == kFlightCloud;
  // Past a side edge only an outward flight ends the projectile, so one blown back in survives.
  // Fast shots and clouds end 100 px above the map, while others may climb to 2000 and fall back.
  // A position that is no longer finite ends it as well.
  if ((p.x < 0 && p.vx <= 0) || (p.x > t.width && p.vx >= 0) || p.y >= t.height + 31 || p.y < -2000 ||
      (high && p.y < -100) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
    end_projectile(g, p);
    return false;
  }
  if ((p.kind == 2 || p.kind == 9) && g.random(7) == 0) {
    const int a = trunc_i(p.frame * 6 - 45);
    const double vx = 1.5 * rf(g) - 0.75, vy = 1.5 * rf(g) - 0.95;
    spark(g, Vec2{p.x + sin_table(a) * 5, p.y - cos_table(a) * 5}, vx, vy);
  }
  flight_step(g, p, fire);
  if (p.kind == 17 || p.kind == 28) {
    // Power sets the rate: 20 puffs in every second step on average, 12 in every tenth.
    if (g.random(22 - p.power) == 0) {
      const int a = g.random(360);
      const double s = rf(g) * 10;
      gas_cloud_puff(g, p, p.param_a == 1 ? 20 : 16, sin_table(a) * s / 3, -cos_table(a) * s / 3);
    }
  }
  if (p.bounces && p.flight != kFlightBorer) terrain_bounce(g, p);
  if (p.flight == kFlightBorer) bore(g, p);
  if (!fuse_and_gravity(g, p, explode)) return false;
  if (!swim(g, p, explode)) return false;
  splash(g, p, prev_y);
  if (meet_characters(g, p, i)) explode = true;
  // Skipped when it is already going off, so a projectile that has just hit a character does not
  // also push a mine.
  if (!explode && meet_objects(g, p)) explode = true;
  if (!explode && !p.bounces && p.flight != kFlightBorer && solid(g, trunc_i(p.x), trunc_i(p.y))) explode = true;
  if (!explode) return true;
  // The explosion needs a live record, so ending comes after it. Kind 29 is not ended here,
  // because its explosion runs on through the early branch at the top in later ticks.
  explode_projectile(g, i);
  if (p.kind != 29) end_projectile(g, p);
  return false;
}

void update_one(Game& g, int i, bool& fire) {
  TProjectile& p = g.projectiles[i];
  const bool started_bomb = p.kind == 29 && p.param_a >= 1;
  // Wind acts only above the liquid, and moves a resting projectile only when stronger than 0.4.
  // The push is wind * 2.5 / resistance, a quarter of the wind at resistance 10; the floor of 1
  // keeps the divisor above zero.
  if (!started_bomb && (std::fabs(g.world.wind) > 0.4 || !p.resting) &&
      (!has_liquid(g) || p.y < liquid_level_at(g, p.x)))
    p.vx += g.world.wind / (std::max<int>(p.wind_resistance, 1) / 2.5);
  // Five short moves instead of one long one let a bullet be tested against terrain and bodies
  // along its way. Its fuse, gravity and drag therefore also run five times a tick.
  const int steps = p.flight == kFlightBullet ? 5 : 1;
  for (int s = 0; s < steps; ++s)
    if (!sub_step(g, i, fire)) return;
  if (p.resting) {
    // Clears the last creep so that resting things truly stop, before a shaking ground may jolt
    // them again.
    if (std::fabs(p.vx) < 0.1) p.vx = 0;
    if (std::fabs(p.vy) < 0.1) p.vy = 0;
    if (g.shake_time > 2) {
      p.vx += rf(g) / 10 - 0.05;
      p.vy += rf(g) / 10 - 0.05;
    }
  }
}

// The fire loop plays while any flame burns.
void fire_loop(Game& g, bool fire) {
  if (g.general.sound_disabled || !g.audio) return;
  // One loop serves all flames: it starts only when not yet playing, so it is not restarted each
  // tick, and stops after the first pass without fire.
  const bool on = sound_playing(g, snd_objects, snd::object_fire);
  if (fire && !on && g.sounds_on) graj(g, snd_objects, snd::object_fire, 0, 1.0, Vec2{0, 0});
  else if (!fire && on) stop_sound(g, snd_objects, snd::object_fire);
}

}  // namespace

void end_projectile(Game& g, TProjectile& p) {
  p.alive = 0;
  g.projectiles.none_free = false;
}

void update_projectiles(Game& g) {
  Pool<TProjectile>& pool = g.projectiles;
  // Projectiles spawned during the pass (by explosions, flames, exhausts) first move on
  // the next tick, whatever slot they took.
  thread_local std::vector<uint8_t> live_at_start;
  live_at_start.resize(static_cast<size_t>(pool.size()));
  for (int i = 0; i < pool.size(); ++i) live_at_start[static_cast<size_t>(i)] = pool[i].alive;
  pass.reset();  // everything moved since the last pass
  bool fire = false;
  // alive is read again here because an earlier projectile's explosion in this pass may have
  // changed the record since the snapshot.
  for (int i = 0; i < pool.size(); ++i)
    if (pool[i].alive && live_at_start[static_cast<size_t>(i)]) update_one(g, i, fire);
  fire_loop(g, fire);
}
