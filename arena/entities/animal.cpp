// Animals: spawning, the per-tick update (perching, wandering, the media, burning,
// shyness, hunting, death and bleeding), the grab and drawing.
#include "entities/animal.h"

#include <algorithm>
#include <cmath>

#include "entities/explosion.h"
#include "entities/mine_shared.h"
#include "entities/projectile.h"
#include "gfx/sprite.h"

using ents::one_in;
using ents::rf;
using ents::solid;
using ents::ti;

namespace {

// These numbers are compared with a.kind, which also indexes animal_kinds and the picture tables,
// so they must keep the order used there.
constexpr int kBat = 0, kButterfly = 2, kEel = 3, kPigeon = 4;
// 255 is what -1, the neutral team's number, becomes in an unsigned byte.
constexpr int kNeutralBlood = 255;  // the team byte of the neutral team's blood

bool water(const TAnimal& a) { return a.habitat != 0; }

// The picture an animal shows: the perching one when perched (and it has one).
const TSprite& current_picture(const Game& g, const TAnimal& a) {
  // A kind beyond the tables falls back to 0, which keeps both lookups in range.
  const size_t k = a.kind < kAnimalKinds ? a.kind : 0;
  const TSprite& perch = g.gfx.animal_perch[k];
  return a.perched && perch.pattern_count > 0 ? perch : g.gfx.animal_move[k];
}
// Counts the moving strip even for a perched animal; grab_and_frame later brings the frame into
// the range of the picture really shown.
int flying_patterns(const Game& g, const TAnimal& a) {
  return g.gfx.animal_move[a.kind < kAnimalKinds ? a.kind : 0].pattern_count;
}
// Half pattern height of the current picture (the bat's hanging test uses it).
int half_height(const Game& g, const TAnimal& a) { return current_picture(g, a).half_h; }

// The validity test comes first, so a target of -1 can be passed in directly.
bool live_character(const Game& g, int i) { return g.characters.valid(i) && g.characters[i].alive; }

// Step 2: perching.
void perch_test(Game& g, TAnimal& a) {
  const int W = g.terrain.width, H = g.terrain.height;
  // The bounds on x here, and on the probed row below, keep positions outside the terrain from
  // counting as a perch.
  const bool still = std::fabs(a.vx) <= 0.3 && std::fabs(a.vy) <= 0.3 && a.x >= 0 && a.x <= W - 1;
  if (a.kind == kBat) {
    // The bat hangs, so the probe goes up from its centre: at y = 100 with a half height of 8 it
    // looks for solid ground at row 92.
    const int hy = ti(a.y) - half_height(g, a);
    a.perched = still && hy >= 0 && hy <= H - 1 && solid(g, ti(a.x), hy);
  } else if (a.kind == kButterfly || a.kind == kPigeon) {
    // These two sit on top of the ground, so the probe is two pixels below the centre.
    const int fy = ti(a.y) + 2;
    a.perched = still && fy >= 0 && fy <= H - 1 && solid(g, ti(a.x), fy);
  } else {
    a.perched = 0;
  }
}

// Step 6: flying into the terrain.
void collide(Game& g, TAnimal& a) {
  // Looks one move ahead, at the place the current velocity would lead to, so the bounce happens
  // before the animal enters the terrain.
  if (a.perched || !solid(g, ti(a.x + a.vx), ti(a.y + a.vy))) return;
  const int s = ents::ri(ents::speed(a.vx, a.vy));
  if (s > 4) {
    // A hard hit costs between 1 and s health, and the same amount is added to the points.
    const int d = g.random(s) + 1;
    // The sum is done in int and floored at -30000, so the cast to 16 bits cannot wrap a very low
    // health round to a positive one.
    a.health = static_cast<int16_t>(std::max(a.health - d, -30000));
    g.stats.points += d;
    const int n = 5 + g.random(10);
    for (int k = 0; k < n; ++k) {
      const double bx = a.x - 5 + g.random(10), by = a.y - 7 + g.random(14);
      const double bvx = 3 * rf(g) - 1.5 - a.vx / 3, bvy = 3 * rf(g) - 1.5 - a.vy / 3;
      ents::blood(g, kNeutralBlood, bx, by, bvx, bvy, one_in(g, 10));
    }
  }
  // The position steps back by the old velocity, so this must come before the velocity is
  // reversed. With vx = 3 the animal goes back 3 pixels and leaves at -2.5.
  a.x -= a.vx;
  a.vx = -a.vx / 1.2;
  a.y -= a.vy;
  a.vy = -a.vy / 1.2;
  // Up is negative y; the cap keeps a bounce from throwing a water animal upwards too fast.
  if (water(a) && a.vy < -1.5) a.vy = -1.5;
}

void hurt(TAnimal& a, int n) { a.health = static_cast<int16_t>(std::max(a.health - n, -30000)); }

// Step 8: the medium.
void medium(Game& g, TAnimal& a, int L) {
  // L is the liquid's surface at the animal's x, and y grows downwards, so a.y >= L means at or
  // below the surface. The first half serves land animals and returns; the second serves water
  // animals, for which being out of the liquid is the harmful case.
  const bool liquid = ents::has_liquid(g);
  const LiquidProps& p = liquid_props_of(g.world.liquid_kind);
  if (!water(a)) {
    if (!(liquid && a.y >= L)) return;
    // Down to 10 pixels under the surface a land animal is lifted gently, until it rises at about
    // 0.5 a tick. Deeper than that it is slowed and loses health now and then.
    if (a.y <= L + 10 && a.vy > -0.5) a.vy -= 0.1;
    if (a.y > L + 10) {
      if (std::fabs(a.vx) > p.h_threshold) a.vx /= 1.3 * p.h_drag;
      if (std::fabs(a.vy) > p.v_threshold) a.vy /= 1.3 * p.v_drag;
      if (one_in(g, 30)) hurt(a, 1);
    }
    return;
  }
  if (!liquid || a.y <= L) {
    // Out of its liquid a water animal falls at a tenth of gravity and slowly loses health.
    a.vy += g.world.gravity * 0.1;
    if (one_in(g, 30)) hurt(a, 1);
    return;
  }
  // Takes half of the liquid's extra drag, so a v_drag of 1.2 slows a water animal by 1.1.
  const double drag = (p.v_drag - 1) / 2 + 1;
  if (std::fabs(a.vx) > p.v_threshold) a.vx /= drag;
  if (std::fabs(a.vy) > p.v_threshold) a.vy /= drag;
  // Within 5 pixels of the surface a light pull downwards, until vy reaches 1, works against the
  // animal drifting out of the liquid.
  if (a.y >= L - 5 && a.y <= L + 5 && a.vy < 1) a.vy += g.world.gravity * 0.1;
}

// Step 11: a burning animal throws flames and smoke and runs about.
void burn(Game& g, TAnimal& a) {
  if (one_in(g, 10)) {
    // The random draws go into locals first because C++ leaves the order of argument evaluation
    // open; drawn inside the call, the sequence could differ between builds. The same pattern is
    // used for the other spawns here.
    const int fuse = 8 + g.random(20), bounces = g.random(2), gravity = -20 - g.random(15);
    const double vx = 0.5 - rf(g), vy = -rf(g) / 1.6;
    spawn_projectile(g, false, -1, 10, a.x, a.y - 6, vx, vy, 5, 10, gravity, 5, bounces, fuse, 0, 0, 0, 0);
  }
  if (one_in(g, 3)) hurt(a, 1);
  a.vx += 2 * rf(g) - 1;
  a.vy += 2 * rf(g) - 1;
  // A burning animal tends to forget its quarry, and hunt() picks no new one while it burns.
  if (one_in(g, 4)) a.target = -1;
  if (one_in(g, 7)) {
    const int ticks = 1 + g.random(9), size = 100 + g.random(150), opacity = 130 + g.random(120);
    const double x = a.x - 3 + g.random(7), y = a.y - 4 + g.random(7);
    const double vx = rf(g) / 2 - 0.25, vy = -0.1 - rf(g) / 1.2;
    spawn_explosion(g, 0, kExplosionSmoke, ticks, x, y, vx, vy, opacity, size, 0x00FFFF, true, 0);
  }
}

// Step 16: a shy animal keeps away from characters.
void shy(Game& g, TAnimal& a) {
  for (const TCharacter& c : g.characters) {
    // The zone is a square reaching 70 pixels each way, and the loop does not stop at the first
    // match, so several characters nearby add their pushes.
    if (!c.alive || std::fabs(a.x - c.x) > 70 || std::fabs(a.y - c.y) > 70) continue;
    if (a.x > c.x && a.vx > -1.3)
      a.vx += rf(g) / 7;
    else if (a.x < c.x && a.vx < 1.3)
      a.vx -= rf(g) / 7;
    if (a.y > c.y + 7 && a.vy > -1.3)
      a.vy += rf(g) / 7;
    else if (a.y < c.y + 7 && a.vy < 1.3)
      a.vy -= rf(g) / 7;
  }
}

void take_off(Game& g, TAnimal& a) {
  a.vy = 0.2 + rf(g) / 2;
  // Cleared at once so that the rest of this tick treats the animal as flying; perch_test decides
  // anew after the next move.
  a.perched = 0;
}

// The character touched by a hunting animal: frightened, striking back, bitten or shocked.
void touch(Game& g, TAnimal& a, int ci, int L) {
  TCharacter& c = g.characters[ci];
  // Contact counts as a successful chase, so the count towards giving up starts over.
  a.chase_ticks = 0;
  // The followed character's state is never forced by an animal, but the shock and the bite
  // further down still reach it.
  if (ci != g.followed_character) {
    if (one_in(g, 20)) {
      // A swimmer is pushed down instead of being given the panic state, so it stays a swimmer.
      if (c.state == kSwim)
        c.vy += 0.6;
      else
        c.state = kPanic;
    }
    // The panic set just above also passes this test, so fright can turn into a blow within the
    // same tick.
    if (one_in(g, 15) && (c.state < 3 || c.state == kPanic)) {
      if (c.y + 5 >= a.y) {
        // Of the 23 outcomes ten give a head butt, ten a punch and two a kick; 22 leaves the state
        // as it was, though the victim fields are still written.
        const int r = g.random(23);
        if (r <= 9)
          c.state = kHeadButt;
        else if (r <= 19)
          c.state = kPunch;
        else if (r <= 21)
          c.state = kKick;
      } else {
        // The animal is more than 5 pixels below the character's centre here, so ten of the twelve
        // outcomes are kicks.
        const int r = g.random(12);
        c.state = r == 0 ? kHeadButt : r == 1 ? kPunch : kKick;
      }
      c.victim_kind = 3;
      c.victim = -1;
    }
  }
  if (a.kind == kBat && one_in(g, 50)) graj(g, snd_animals, 0, 4000, 1.0, Vec2{a.x, a.y});
  // The eel has its own rare, strong shock and returns in either case, so it never reaches the
  // bite below.
  if (a.kind == kEel) {
    if (!one_in(g, 80)) return;
    const int n = 5 + g.random(10);
    // The additions cannot carry into the next byte: green is at most 0x70 + 119 = 231 and the low
    // byte at most 199, so red stays 0xFF.
    const int32_t colour = 0xFF7000 + 256 * g.random(120) + g.random(200);
    const int size = 40 + 3 * n + g.random(20), opacity = 30 + g.random(50);
    spawn_explosion(g, 0, kExplosionFlash, 0, a.x, a.y, 0, 0, opacity, size, colour, true, 0);
    // n is 5..14 and sets the whole shock: n + 1 drops of blood, n strength lost and a flash that
    // grows by 3 for each point.
    for (int k = 0; k <= n; ++k) {
      const double bx = a.x - 2 + g.random(5), by = a.y - 2 + g.random(5);
      const double bvx = 2 * rf(g) - 1 + a.vx, bvy = 2 * rf(g) - 1 + a.vy;
      ents::blood(g, c.team, bx, by, bvx, bvy, one_in(g, 10));
    }
    c.strength -= n;
    if (c.target >= 0 && one_in(g, 10)) c.target = -1;
    return;
  }
  if (!one_in(g, 25)) return;
  // n is 0..2; with n = 2 the bite throws four drops and costs three strength.
  const int n = g.random(3);
  for (int k = 0; k < n + 2; ++k) {
    const double bx = a.x - 2 + g.random(5), by = a.y - 2 + g.random(5);
    const double bvx = rf(g) - 0.5 + a.vx, bvy = rf(g) - 0.5 + a.vy;
    ents::blood(g, c.team, bx, by, bvx, bvy, one_in(g, 10));
  }
  c.strength -= n + 1;
  if (one_in(g, 5)) ents::cry(g, c.team, Vec2{c.x, c.y}, L);
  if (c.target >= 0 && one_in(g, 10)) c.target = -1;
}

// Step 17: choosing a character to hunt, chasing it and touching it.
void hunt(Game& g, TAnimal& a, int L) {
  const bool liquid = ents::has_liquid(g);
  if (a.target == -1) {
    if (a.burning || !animal_kinds[a.kind].hunts || !one_in(g, 40)) return;
    // The characters are tried in index order and the first lucky one in range wins, so among
    // equally close ones the lower index has the better chance.
    for (int i = 0; i < g.characters.size(); ++i) {
      const TCharacter& c = g.characters[i];
      if (!c.alive || c.invisible_timer != 0) continue;
      // The draw comes before the distance checks, so distant characters use up a random number
      // too; swapping the tests would change the sequence for everything after.
      if (one_in(g, 10) && std::fabs(c.x - a.x) <= 100 && std::fabs(c.y - a.y) <= 100) {
        a.target = i;
        a.chase_ticks = 0;
        break;
      }
    }
    return;
  }
  if (!live_character(g, a.target)) {
    a.target = -1;
    return;
  }
  // The count grows while the quarry is too far off or the animal is outside its medium, and
  // getting close resets it, so this ends a chase that has been hopeless for about 150 ticks.
  if (a.chase_ticks > 150) {
    a.target = -1;
    return;
  }
  const int ci = a.target;
  const TCharacter& c = g.characters[ci];
  const double cx = c.x, cy = c.y;
  // An animal steers just where it can live, with 5 pixels of leeway. With the surface at 200 a
  // water animal must be below 195 and a land animal above 205.
  const bool in_medium = water(a) ? (liquid && a.y > L - 5) : (!liquid || a.y < L + 5);
  if (in_medium) {
    if (std::fabs(cx - a.x) > 160 || std::fabs(cy - a.y) > 160) {
      a.chase_ticks += 1;
    } else {
      a.chase_ticks = 0;
      // The limit of 1.3 stops further pushing towards the quarry but does not brake an animal
      // that is already faster.
      if (a.x > cx && a.vx > -1.3)
        a.vx -= rf(g) / 7;
      else if (a.x < cx && a.vx < 1.3)
        a.vx += rf(g) / 7;
      // Aims 7 pixels above the character's centre. A land animal at or under the surface is not
      // steered further down.
      if (a.y > cy - 7 && a.vy > -1.3)
        a.vy -= rf(g) / 7;
      else if (a.y < cy - 7 && a.vy < 1.3 && (!liquid || a.y < L || water(a)))
        a.vy += rf(g) / 7;
      if (a.perched) take_off(g, a);
    }
  } else {
    a.chase_ticks += 1;
  }
  // The touch box reaches 9 pixels sideways and 15 up and down, and is tested even when the animal
  // did not steer this tick.
  if (a.x >= cx - 9 && a.x <= cx + 9 && a.y >= cy - 15 && a.y <= cy + 15) touch(g, a, ci, L);
}

// Step 20: death. Returns true when the animal died.
bool die(Game& g, TAnimal& a) {
  if (a.health >= 1) return false;
  // A record already marked as having left its remains dies without new blood and gore.
  if (!a.remains_made) {
    const int n = 11 + g.random(10);
    for (int k = 0; k < n; ++k) {
      const double bx = a.x - 5 + g.random(10), by = a.y - 7 + g.random(14);
      const double bvx = 3 * rf(g) - 1.5 + a.vx, bvy = 3 * rf(g) - 1.5 + a.vy;
      ents::blood(g, kNeutralBlood, bx, by, bvx, bvy, one_in(g, 10));
    }
    const double vx = 2 * rf(g) - 1, vy = 2 * rf(g) - 1;
    spawn_gore(g, a.kind, -1, a.burning != 0, a.x, a.y, vx, vy, g.random(60), -1, -1, 255);
  }
  // The slot becomes free for spawn_animal here; clearing grabbed lets go of an animal that was
  // being held.
  a.alive = 0;
  a.grabbed = 0;
  if (a.kind == kBat && one_in(g, 2)) graj(g, snd_animals, 0, 4000, 1.0, Vec2{a.x, a.y});
  return true;
}

// Step 21: a wounded animal bleeds now and then.
void bleed(Game& g, TAnimal& a) {
  // die() has run before this, so health is 1..8 here. The odds run from one in 24 at health 8 to
  // one in 10 at health 1.
  if (a.health > 8 || !one_in(g, 2 * a.health + 8)) return;
  const int size = g.random(2);
  const bool trail = one_in(g, 10);
  const double x = a.x - 3 + g.random(7), y = a.y - 5 + g.random(11);
  // Blood also flies faster from a weaker animal: the factor is 1.17 at health 8 and 2.33 at
  // health 1.
  const double k = (15 - a.health) / 6.0;
  const double vx = (2 * rf(g) - 1) * k, vy = (2 * rf(g) - 1) * k;
  spawn_particle(g, false, size, trail, x, y, vx, vy, kParticleBlood, false, kNeutralBlood, kPresetNone, 0xDF8030);
}

void update_one(Game& g, TAnimal& a) {
  const int W = g.terrain.width, H = g.terrain.height;
  const bool liquid = ents::has_liquid(g);
  const float wind = g.world.wind;

  // 1. Move; 2. perching test.
  a.x += a.vx;
  a.y += a.vy;
  // Taken after the move, at the new x, and used for the rest of this tick.
  const int L = liquid_level_at(g, a.x);
  perch_test(g, a);

  // 3. Wind; 4. friction.
  if ((std::fabs(wind) > 0.5 || !a.perched) && (!liquid || L > a.y)) a.vx += wind / 40.0;
  if (one_in(g, 2)) a.vx *= 0.985;
  if (one_in(g, 2)) a.vy *= 0.989;

  // 5. Leaving the surroundings.
  if (a.x < -50 || a.x > W + 50 || a.y < -50 || a.y > H + 50) {
    // An animal that leaves is removed quietly: returning here skips die(), so there is no blood,
    // gore or sound.
    a.alive = 0;
    a.grabbed = 0;
    return;
  }

  // 6. Collision; 7. held still while perched.
  collide(g, a);
  // perch_test ran before the wind was added, so the speed is checked again: a gust that pushes it
  // to 0.3 or more lifts the animal off, otherwise it is stopped dead.
  if (a.perched) {
    if (std::fabs(a.vx) < 0.3 && std::fabs(a.vy) < 0.3) {
      a.vx = 0;
      a.vy = 0;
    } else {
      a.perched = 0;
    }
  }

  // 8. The medium; 9. in the liquid.
  medium(g, a, L);
  if (liquid && a.y >= L) {
    const int lk = g.world.liquid_kind;
    // Kind 2 sets animals alight, while the other kinds put them out; kinds 2 and 3 also cost
    // health on contact.
    if (lk == 2) {
      if (one_in(g, 7)) a.burning = 1;
    } else if (one_in(g, 7)) {
      a.burning = 0;
    }
    if ((lk == 2 || lk == 3) && one_in(g, 10)) hurt(a, 1);
  }

  // 10. An invisible quarry is lost; 11. burning.
  if (live_character(g, a.target) && g.characters[a.target].invisible_timer > 0) a.target = -1;
  if (a.burning) burn(g, a);

  // 12. Wandering.
  if ((!a.perched && one_in(g, 120)) || (a.perched && one_in(g, 500))) {
    // A perched animal gets this impulse far less often, and one that lives on land then takes off
    // instead of receiving a random vertical push.
    a.vx += rf(g) - 0.5;
    if (!a.perched || water(a))
      a.vy += rf(g) - 0.5;
    else
      take_off(g, a);
  }

  // 13. Splash.
  if (liquid && ents::crossed(a.y - a.vy, a.y, L - 2) && (std::fabs(a.vx) > 0.8 || std::fabs(a.vy) > 0.7))
    ents::splash(g, a.x, a.y, L, a.vx, a.vy, 6 + g.random(10), 14, 1.5);

  // 14. Animation.
  const int n = flying_patterns(g, a);
  if (a.perched) {
    if (one_in(g, 50)) a.frame = static_cast<float>(g.random(n));
    if (a.frame >= n) a.frame = 0;
  } else {
    // Water animals move their picture with their speed: at 3.5 it advances one whole frame a
    // tick. The others go at a steady 1.5.
    a.frame += static_cast<float>(water(a) ? ents::speed(a.vx, a.vy) / 7 + 0.5 : 1.5);
    // Subtracting n keeps the fraction, so the half frames do not get lost at the wrap.
    if (n > 0 && a.frame >= n) a.frame -= static_cast<float>(n);
  }

  // 15. Stuck in the terrain.
  if (solid(g, ti(a.x), ti(a.y)) && one_in(g, 10)) {
    // The centre is inside solid ground, which the bounce in step 6 did not prevent; random kicks
    // give the animal a chance to work its way out.
    hurt(a, 1);
    a.vx += 2 * rf(g) - 1;
    a.vy += 2 * rf(g) - 1;
    a.perched = 0;
  }

  // 16. Shyness; 17. hunting; 18. facing.
  if (animal_kinds[a.kind].shy && one_in(g, 10)) shy(g, a);
  if (a.target != -1 && !g.characters.valid(a.target)) a.target = -1;
  hunt(g, a, L);
  // At exactly zero the old direction stays, so a resting animal does not turn.
  if (a.vx > 0) a.direction = 1;
  if (a.vx < 0) a.direction = -1;

  // 19. A perched animal jitters while the screen shakes.
  if (g.shake_time > 2 && a.perched) {
    a.vx += rf(g) / 10 - 0.05;
    a.vy += rf(g) / 10 - 0.05;
  }

  // 20. Death ends the update; 21. bleeding.
  if (die(g, a)) return;
  bleed(g, a);
}

// Step 22: the grab; 23: the frame kept within the current picture.
void grab_and_frame(Game& g, TAnimal& a) {
  ents::grab(g, a, 8, 8, 8, 8, 2);
  const int n = current_picture(g, a).pattern_count;
  // The perching picture may have fewer patterns than the moving one. The finite test comes first
  // because converting NaN to an integer is undefined, and with no patterns at all the frame falls
  // to 0.
  if (!std::isfinite(a.frame) || a.frame < 0 || ti(a.frame) >= n) a.frame = 0;
}

// A quad of the animal's picture centred at (sx, sy), turned by `angle` 256ths, flipped
// upside down when `flip`.
void quad(Device& d, const TSprite& s, float sx, float sy, int angle, bool flip, int pattern) {
  if (!s.image) return;
  const float w = static_cast<float>(s.pattern_w), h = static_cast<float>(s.pattern_h);
  PointF p[4];
  Device::box_rotated(sx, sy, w, h, w / 2, h / 2, angle, 1.0f, p);
  if (flip) {
    // Exchanging corners in pairs turns the texture over while the quad still covers the same
    // area.
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
  }
  const uint32_t c[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  d.texture_map(*s.image, p, c, pattern, 4);
}

}  // namespace

void spawn_animal(Game& g, int kind, Vec2 at, double vx, double vy) {
  if (kind < 0 || kind >= kAnimalKinds || !effects::finite_motion(at.x, at.y, vx, vy)) return;
  // A dead record is a free slot; when none is found the spawn is dropped without notice.
  const int i = effects::find_slot(g.animals, g.animals.cursor, g.animals.max(), [](const TAnimal& r) { return !r.alive; });
  if (i < 0) return;
  TAnimal& a = g.animals[i];
  ++g.animals.spawns;
  a.x = at.x;
  a.y = at.y;
  a.vx = vx;
  a.vy = vy;
  a.alive = 1;
  a.kind = static_cast<uint8_t>(kind);
  a.habitat = animal_kinds[kind].habitat;
  a.health = animal_kinds[kind].health;
  // A random first frame keeps animals spawned together from moving in step.
  a.frame = static_cast<float>(g.random(g.gfx.animal_move[static_cast<size_t>(kind)].pattern_count));
  a.perched = 0;
  a.direction = 1;
  a.burning = 0;
  a.target = -1;
  a.chase_ticks = 0;
  a.remains_made = 0;
  a.grabbed = 0;
}

void update_animals(Game& g) {
  for (TAnimal& a : g.animals) {
    if (!a.alive) continue;
    // Must come before update_one, which indexes animal_kinds without a check of its own.
    if (a.kind >= kAnimalKinds) {  // a record no rule can run
      a = TAnimal{};
      continue;
    }
    update_one(g, a);
    if (a.alive) grab_and_frame(g, a);
  }
}

void update_animals_paused(Game& g) {
  // The grab alone runs during a pause, so animals can be moved while their health, motion and
  // frames stand still.
  for (TAnimal& a : g.animals)
    if (a.alive && a.kind < kAnimalKinds) ents::grab(g, a, 8, 8, 8, 8, 2);
}

void clear_animals(Game& g) {
  for (TAnimal& a : g.animals) a = TAnimal{};
  g.animals.cursor = 0;
}

// Returns true when the record holds a usable animal. A dead record is left as it is; one with an
// unknown kind or a position that is not finite is blanked.
bool mend_loaded_animal(TAnimal& a) {
  if (!a.alive) return false;
  if (a.kind >= kAnimalKinds || !effects::finite_motion(a.x, a.y, 0, 0)) {
    a = TAnimal{};
    return false;
  }
  a.alive = 1;
  a.habitat = animal_kinds[a.kind].habitat;
  if (a.direction == 0) a.direction = 1;
  // Drawing compares the direction with exactly 1 and -1, so other values are reduced to their
  // sign, and zero has become 1 just before.
  a.direction = static_cast<int8_t>(a.direction > 0 ? 1 : -1);
  a.perched = a.perched ? 1 : 0;
  if (!std::isfinite(a.frame)) a.frame = 0;  // the update keeps finite frames in range
  return true;
}

void draw_animals(Game& g) {
  if (!g.device) return;
  Device& d = *g.device;
  for (const TAnimal& a : g.animals) {
    if (!a.alive || a.kind >= kAnimalKinds) continue;
    const TSprite& s = current_picture(g, a);
    const int p = ti(a.frame);
    // A perched animal is drawn with the shake offset and a flying one without it.
    const int dx = a.perched ? g.shake_x : 0, dy = a.perched ? g.shake_y : 0;
    const float sx = static_cast<float>(ti(a.x) + dx - g.camera_x), sy = static_cast<float>(ti(a.y) + dy - g.camera_y);
    // Dividing degrees by 1.40625 (360 / 256) gives 256ths of a turn: theta 180 becomes 90 /
    // 1.40625 = 64, a quarter turn. Land animals divide by a further 1.5, which tilts them less,
    // to about 42 in the same case.
    const double theta = angle_to_d(a.vx, a.vy);
    if (water(a)) {
      if (a.direction == 1)
        quad(d, s, sx, sy, ti((theta - 90) / 1.40625), false, p);
      else
        quad(d, s, sx, sy, ti(-(theta - 90) / 1.40625), true, p);
    } else if (a.perched) {
      // Perched animals are drawn upright, without quad(), so the test for a missing image has to
      // be repeated here.
      if (s.image) {
        PointF q[4];
        const float x = static_cast<float>(ti(a.x - s.half_w) + dx - g.camera_x);
        const float y = static_cast<float>(ti(a.y - s.half_h) + dy - g.camera_y);
        if (a.direction == -1)
          Device::box_mirrored(x, y, static_cast<float>(s.pattern_w), static_cast<float>(s.pattern_h), q);
        else
          Device::box(x, y, static_cast<float>(s.pattern_w), static_cast<float>(s.pattern_h), q);
        const uint32_t c[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        d.texture_map(*s.image, q, c, p, 4);
      }
    } else if (a.direction == 1) {
      quad(d, s, sx, sy, ti((theta - 90) / 1.40625 / 1.5), false, p);
    } else {
      quad(d, s, sx, sy, ti(-theta / 1.40625 / 1.5), true, p);
    }
    if (a.burning) {
      // The flame flickers from a generator of its own, so drawing does not use up numbers of
      // g.random and the game runs the same whatever the frame rate.
      delphi::Random& r = g.match.render_rng;
      const TSprite& fire = g.gfx.flame;
      const int pattern = r.next(26), alpha = 180 + r.next(70);
      const int fx = ti(a.x - fire.half_w) - g.camera_x - 2 + r.next(5);
      const int fy = ti(a.y - fire.half_h) - g.camera_y - r.next(7);
      drawsprajtalpha(g, fire, fx, fy, pattern, static_cast<uint8_t>(alpha));
    }
  }
}
