/*
 * Runs the pool of body parts, animal remains and thrown objects. Each tick update_gore takes the
 * live chunks in turn: a free one moves, bounces, burns or dies, a carried one only has its holder
 * checked, then nearby characters may react to it and gravity and bleeding are applied. A chunk
 * that has lain still long enough gives up its alive flag for a stain flag, and stamp_gore paints
 * it into the terrain at the end of the same tick. The pool, the characters' held_object fields
 * and gore_stain_pending tie these steps together. Pictures have to be loaded before a body part
 * has patterns to turn or paint.
 */
#include "entities/gore.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game.h"
#include "app/log.h"
#include "sound/sound.h"
#include "characters/combat.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "entities/near_grid.h"
#include "common/paths.h"
#include "entities/effects_common.h"
#include "match/match.h"
#include "world/liquid.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The row is the throwable kind, so the order must match kObjectFiles below.
constexpr ThrowableObject kObjects[kThrowableKinds] = {
    {0.045, 0.97, false},  // ball
    {0.036, 0.9, false},   // ball
    {0.055, 0.45, false},  // apple
    {0.09, 0.25, true},    // stone
    {0.1, 0.23, true},     // brick
    {0.06, 0.15, true},    // dagger
    {0.08, 0.17, true},    // cleaver
    {0.11, 0.23, false},   // rifle junk
};

constexpr const char* kObjectFiles[kThrowableKinds] = {"pilka1.tga", "pilka2.tga", "jablko.tga", "kamol1.tga",
                                                       "cegla.tga",  "sztylet.tga", "tasak.tga", "smiecikarabin.tga"};
// The neutral team's pictures: the remains of animal kinds 0..5 and their pattern sizes.
constexpr const char* kRemainsFiles[kTeamPartCount] = {"netoper-t.tga", "rybka1-t.tga", "motyl-t.tga",
                                                      "wegorz-t.tga",  "golab-t.tga",  "ryba3-t.tga"};
// Side in pixels of one square pattern, in the order of kRemainsFiles. The loader divides the
// picture by it to count the patterns.
constexpr int kRemainsSize[kTeamPartCount] = {12, 12, 8, 15, 14, 11};

// Blood counts that grow with a speed stay within what a pool can sensibly take.
constexpr int kMaxBloodBurst = 40;

// A stain is no longer alive but still holds the picture, place and tint to be painted, so its
// slot may not be reused until stamp_gore has cleared the flag.
bool slot_free(const TGoreChunk& c) { return !c.alive && !c.stain; }

double speed_of(const TGoreChunk& c) { return std::sqrt(c.vx * c.vx + c.vy * c.vy); }

int trunc_i(double v) { return static_cast<int>(delphi::trunc(v)); }

bool solid(const Game& g, double x, double y) { return terrain_solid_at(g.terrain, trunc_i(x), trunc_i(y)); }

// The team byte a particle or sound of the chunk uses: its team, or 255 (neutral).
int blood_team(const TGoreChunk& c) { return c.team >= 0 && c.team <= 9 ? c.team : 255; }

// The neutral team -1 has a table of its own; -2, a thrown object, has none.
bool team_has_table(int team) { return team >= -1 && team <= 9; }

// The picture record of a body part or remains, or null.
const TeamSprite* part_sprite(const Game& g, const TGoreChunk& c) {
  if (gore_is_object(c) || !team_has_table(c.team) || c.kind >= kTeamPartCount) return nullptr;
  return &g.team(c.team).gore_sprites[c.kind];
}

// Places the part on a circle around its joint and only nudges its velocity. With distance 10,
// angle 90 and parent pattern 0, the joint lies 5 px right of the parent's centre; a part 8 px
// from the joint is set back to 5 px and gets a pull of (8 - 5) / 4 = 0.75.
void link_to_parent(Game& g, TGoreChunk& c) {
  TGoreChunk& p = g.gore[c.parent];
  if (gore_is_object(c) || !team_has_table(c.team) || c.kind >= kTeamPartCount) return;
  const TeamGorePart& gp = g.team(c.team).gore_parts[c.kind];
  // The joint sits halfway between the parent's centre and the part's rest place, turned
  // with the parent; the part hangs from it at the same distance.
  const double joint = std::round(gp.distance / 2.0);
  // One pattern is 6 degrees of turn. Angle 0 points up and grows clockwise, hence sine for x and
  // minus cosine for y, which runs downward.
  const double turn = (p.frame * 6.0 + gp.angle) * kPi / 180.0;
  const double jx = p.x + std::sin(turn) * joint, jy = p.y - std::cos(turn) * joint;
  const double dx = c.x - jx, dy = c.y - jy;
  const double dist = std::sqrt(dx * dx + dy * dy);
  // A part exactly on the joint has no direction of its own, so its rest angle is used.
  const double line = dist > 0 ? angle_to_d(dx, dy) : gp.angle + p.frame * 6.0;
  const double ux = std::sin(line * kPi / 180.0), uy = -std::cos(line * kPi / 180.0);
  c.x = jx + ux * joint;
  c.y = jy + uy * joint;
  // A stretched link pulls the part back toward the joint.
  const double pull = std::clamp((dist - joint) / 4.0, -1.0, 1.0);
  c.vx -= ux * pull;
  c.vy -= uy * pull;
  const int n = gore_patterns(g, c);
  // The double fmod brings negative values into range as well: -5 of 60 patterns becomes 55.
  c.frame = n > 0 ? static_cast<float>(std::fmod(std::fmod(gp.frame + line / 6.0, n) + n, n)) : 0.0f;
  c.spin = 0;
  if (std::fabs(p.spin) > 0.1f) p.spin /= 2;
}

// Sets the turning speed in patterns per tick, from the sideways speed in air and from the
// vertical speed in liquid. An object with 60 patterns and vx 0.5 gets 0.5 / (20 / 60) = 1.5.
void spin_with_speed(Game& g, TGoreChunk& c, bool under, int n) {
  const bool obj = gore_is_object(c);
  double s;
  if (n <= 0) {
    s = 0;
  } else if (!under) {
    s = c.vx / ((obj ? 20.0 : 60.0) / n);
  } else {
    s = c.vy / (((obj ? 70.0 : 90.0) + g.random(6)) / n);
  }
  // With 60 patterns an object turns at most 3 patterns a tick, a body part 1.5.
  const double lim = (obj ? 0.05 : 0.025) * n;
  s = std::clamp(s, -lim, lim);
  // A minimum keeps even a motionless chunk turning slowly; a speed of exactly 0 turns forward.
  if (std::fabs(s) < 0.03) s = s < 0 ? -0.03 : 0.03;
  c.spin = static_cast<float>(s);
}

// Droplets inherit half the chunk's sideways speed and are thrown upward whichever way the chunk
// crosses the surface, which is why the vertical speed is made negative.
void splash(Game& g, TGoreChunk& c, int kind, int level, double factor) {
  graj(g, snd_world, 5, 7000, 1.0, Vec2{c.x, c.y});
  const int n = 6 + g.random(10);
  for (int k = 0; k < n; ++k) {
    const double vx = 2 * g.random_real() - 1 + c.vx / 2;
    const double vy = -std::fabs(g.random_real() * c.vy / 2);
    spawn_particle(g, false, g.random(5), false, c.x - 8 + g.random(16), level - 1, vx, vy, kParticleDroplet, true,
                   blood_team(c), kind, 0xDF8030);
  }
  disturb_liquid(g, 9, factor, c.vy, c.x);
}

// A flame appears in about one tick of ten, and one flame in 36 puts the fire out, so a chunk
// outside lava burns for some 360 ticks on average.
void burn(Game& g, TGoreChunk& c) {
  if (g.random(10) == 0) {
    // The world owns the flame: a chunk index is no character to blame.
    spawn_projectile(g, false, -1, 10, c.x, c.y - 5, 0.5 - g.random_real(), -g.random_real() / 1.6, kFlightFlame, 10,
                     -20 - g.random(15), 5, 0, 8 + g.random(20), 0, 0, 0, 0);
    if (g.random(36) == 0) c.burning = 0;
  }
  if (g.random(10) == 0 && effects::detail(g) > 1)
    spawn_explosion(g, 0, kExplosionSmoke, 3 + g.random(5), c.x, c.y, g.random_real() / 2 - 0.25,
                    -0.1 - g.random_real() / 1.2, 160 + g.random(90), 110 + g.random(140), 0x00FFFF, true, 0);
  // Charring stops at level 5, so the picture never turns fully black. The tint has red in the low
  // byte; level 100 gives a body part 0xFFC86464, with blue doubled to 200, and an object plain
  // grey.
  if (c.char_level > 5 && g.random(2) == 0) {
    c.char_level -= 1;
    const uint32_t v = c.char_level;
    const uint32_t blue = gore_is_object(c) ? v : std::min<uint32_t>(255, 2 * v);
    c.tint = static_cast<int32_t>(0xFF000000u | (blue << 16) | (v << 8) | v);
  }
}

// Blood thrown about when a bleeding part hits the ground.
void splatter(Game& g, TGoreChunk& c, double speed, bool linked) {
  // Linked parts spray only one time in five, since a whole skeleton landing would otherwise start
  // many sprays at once.
  const bool spray = linked ? g.random(5) == 0 : effects::detail(g) > 1;
  const int team = blood_team(c);
  if (spray && speed >= 0.7)
    spawn_explosion(g, 0, kExplosionBlood, 2, c.x, c.y, c.vx / 4, c.vy / 4, 200 + g.random(70), 40 + g.random(120),
                    g.team(c.team >= 0 && c.team <= 9 ? c.team : -1).blood_colour, false, 0);
  // At least 4 drops, more with speed and remaining blood: speed 3 and bleeding 40 give trunc(1.2)
  // + 4 = 5.
  const int n = std::min(kMaxBloodBurst, trunc_i(0.3 * speed * c.bleeding / 30) + 4);
  for (int k = 0; k < n; ++k)
    spawn_particle(g, true, g.random(5), g.random(10) == 0, c.x, c.y, g.random(360),
                   2.4 + 2 * g.random_real() * speed, kParticleBlood, false, team, 0, 0xDF8030);
}

// Looks one step ahead, so the bounce happens before the chunk enters the ground. Speeds up to
// 0.08 are left alone.
void ground(Game& g, TGoreChunk& c, bool above_liquid) {
  const double speed = speed_of(c);
  if (!solid(g, c.x + c.vx, c.y + c.vy) || speed <= 0.08) return;
  const bool obj = gore_is_object(c);
  const bool linked = c.parent >= 0;
  if (c.bleeding > 0 && speed > 0.3) {
    splatter(g, c, speed, linked);
    // A hard landing can tear a bleeding part off its parent.
    if (linked && speed >= 8 && g.random(5) == 0) c.parent = -1;
  }
  const double sx = c.vx < 0 ? -1 : 1, sy = c.vy < 0 ? -1 : 1;
  const double keep = obj ? throwable_object(c.kind).bounce : 0.7;
  // Each test looks ahead along one axis and one pixel back along the other, to tell walls from
  // floors. Moving right and down over a flat floor, the pixel right and above is free, so vx
  // stays, while the one left and below is solid, so vy turns round. In a corner both turn.
  if (solid(g, c.x + sx, c.y - sy)) c.vx = -c.vx * keep;
  if (solid(g, c.x - sx, c.y + sy)) c.vy = -c.vy * keep;
  if (!obj && !linked && above_liquid && speed > 0.8 && g.random(3) == 0 && c.team >= 0 && c.team <= 9)
    graj_team(g, c.team, 3, 7000, std::clamp(speed / 3, 0.02, 1.0), Vec2{c.x, c.y});
}

// Steps 1 to 14 of a chunk that nobody carries. Returns false when it died.
bool move_free(Game& g, int i) {
  TGoreChunk& c = g.gore[i];
  // A parent that died, lies outside the pool or is the chunk itself ends the link, so
  // link_to_parent can use the index unchecked.
  if (c.parent >= 0 && (!g.gore.valid(c.parent) || !g.gore[c.parent].alive || c.parent == i)) c.parent = -1;
  if (c.parent >= 0) link_to_parent(g, c);

  // Taken after the link has moved the chunk, so the surface test further down sees only this
  // tick's own motion.
  const double old_y = c.y;
  c.x += c.vx;
  c.y += c.vy;
  const bool has_liquid = effects::world_has_liquid(g);
  const int level = liquid_level_at(g, c.x);
  const bool under = has_liquid && c.y > level;
  const int n = gore_patterns(g, c);
  const bool obj = gore_is_object(c);
  const double gf = gore_gravity_factor(c);

  spin_with_speed(g, c, under, n);

  const bool on_ground = solid(g, c.x, c.y + 1);
  const bool still = std::fabs(c.vx) <= 0.1 && std::fabs(c.vy) <= 0.1 && on_ground;
  // The count stops at 255 instead of wrapping to 0, and any movement or loss of ground starts it
  // again.
  c.rest_ticks = still ? static_cast<uint8_t>(std::min(255, c.rest_ticks + 1)) : 0;

  // A light wind pushes what flies, not what lies on the ground: without this, any breeze
  // keeps a chunk sliding on flat ground faster than the damping can stop it.
  if ((std::fabs(g.world.wind) > 0.5 || (c.rest_ticks == 0 && !on_ground)) && !under)
    c.vx += obj ? g.world.wind / (100 * gf) : g.world.wind / 8.0;
  // Damping of 2 percent on about half the ticks, roughly 1 percent a tick.
  if (g.random(2) == 0) {
    c.vx *= 0.98;
    c.vy *= 0.98;
  }
  // There is no limit at the top: a chunk thrown above the map may fall back. One that leaves by
  // the sides or the bottom dies without a stain.
  if (c.x < 0 || c.x > g.terrain.width || c.y > g.terrain.height + 30) {
    c.alive = 0;
    return false;
  }
  if (under) {
    const LiquidProps& lp = liquid_props_of(g.world.liquid_kind);
    // Drag applies only above the liquid's thresholds, so slow drifting and sinking go on.
    if (std::fabs(c.vx) > lp.h_threshold) c.vx = c.vx / lp.h_drag * 1.09;
    if (std::fabs(c.vy) > 0.7 * lp.v_threshold) c.vy = c.vy / lp.v_drag;
    // Lava relights the chunk every tick and, from 20 px below the surface, destroys it with a
    // chance of 1 in 70 per tick, leaving no stain. Any other liquid puts the fire out.
    if (g.world.liquid_kind == 2) {
      c.burning = 1;
      if (c.y >= level + 20 && g.random(70) == 0) {
        c.alive = 0;
        return false;
      }
    } else {
      c.burning = 0;
    }
  }
  if (has_liquid) {
    const double line = level - 2;
    // True in both directions, so a chunk leaving the liquid splashes too.
    const bool crossed = (old_y < line) != (c.y < line);
    // The object's weight scales the wave: a ball of gravity 0.045 gives 1.35, the rifle 3.3, a
    // body part a fixed 1.5.
    if (crossed && (std::fabs(c.vx) > 0.8 || std::fabs(c.vy) > 0.7))
      splash(g, c, g.world.liquid_kind, level, obj ? 30 * gf : 1.5);
  }
  if (c.parent >= 0 && speed_of(c) >= 3 && g.random(70) == 0) c.parent = -1;
  if (c.burning) burn(g, c);
  // A linked part already got its pattern from link_to_parent; turning it here would pull it out
  // of line with its joint.
  if (c.parent < 0 && n > 0) {
    c.frame += c.spin;
    c.frame = static_cast<float>(std::fmod(std::fmod(static_cast<double>(c.frame), n) + n, n));
  }
  ground(g, c, !under);

  if (c.rest_ticks > 0) {
    // A resting chunk beside a drop is pushed off the edge, right before left. The push of 0.5
    // exceeds the stillness limit of 0.1, so the rest count starts over.
    const bool free_right = !solid(g, c.x + 1, c.y + 1) && !solid(g, c.x + 1, c.y);
    const bool free_left = !solid(g, c.x - 1, c.y + 1) && !solid(g, c.x - 1, c.y);
    if (free_right) {
      c.vx += 0.5;
    } else if (free_left) {
      // Only a chunk with no drop on either side gets this far; after ten still ticks it stops
      // being simulated.
      c.vx -= 0.5;
    } else if (c.rest_ticks > 9) {
      c.alive = 0;
      // With traces off no stain is set, so the slot is free at once.
      if (g.traces_on) {
        c.stain = 1;
        g.gore_stain_pending = 1;
      }
      return false;
    }
  }
  return true;
}

// Damage is the whole part of the speed: 3.7 costs 3 strength and adds 3 points, while a hit below
// 1 costs nothing but still draws blood and pushes the character.
void hit_character(Game& g, TGoreChunk& o, int ci) {
  TCharacter& c = g.characters[ci];
  const double speed = speed_of(o);
  const int n = std::min(kMaxBloodBurst, g.random(6) + trunc_i(2 * speed) + 3);
  for (int k = 0; k < n; ++k)
    spawn_particle(g, false, g.random(5), g.random(10) == 0, c.x - 2 + g.random(5), c.y - 2 + g.random(5),
                   o.vx / 2 * g.random_real(), o.vy / 2 * g.random_real(), kParticleBlood, true, c.team, 0, 0xDF8030);
  const bool under = effects::world_has_liquid(g) && c.y > liquid_level_at(g, c.x);
  if (under)
    graj_team(g, c.team, 8, 5000, 1.0, Vec2{c.x, c.y});
  else
    graj_team(g, c.team, g.random(3), 10000, 1.0, Vec2{c.x, c.y});
  const int hurt = trunc_i(speed);
  c.strength -= hurt;
  g.stats.points += hurt;
  if (g.random(2) == 0) c.state = kPanic;
  c.vx += o.vx / 2;
  c.vy += o.vy / 2;
  // The rebound also limits repeated hits: a brick at speed 2.5 keeps 0.575, under the 0.6 that
  // meet_characters requires.
  const double keep = throwable_object(o.kind).bounce;
  o.vx = -o.vx * keep;
  o.vy = -o.vy * keep;
}

// The characters by position, built anew for every pass over the chunks.
thread_local NearGrid character_grid;

// What the characters do with chunk i: pick it up, get hit by it, kick it, go for it.
void meet_characters(Game& g, int i) {
  TGoreChunk& o = g.gore[i];
  const bool harmful = gore_is_object(o) && throwable_object(o.kind).harmful;
  // Stays -1 without a living holder, so characters of every team may then kick the chunk;
  // otherwise the holder's own team leaves it alone.
  const int holder_team =
      g.characters.valid(o.holder) && g.characters[o.holder].alive ? g.characters[o.holder].team : -1;
  // Every rule needs the character within 150 px across, from 40 px above the chunk to
  // 130 px below it; the chunk bounces off what it hits.
  visit_near(character_grid, g.characters, g.terrain.width, g.terrain.height, o.x, o.y, 150, 40, 150, 130, 8,
             [&](int ci) {
    TCharacter& c = g.characters[ci];
    if (!c.alive || !o.alive) return true;
    const double dx = o.x - c.x, dy = o.y - c.y;
    const bool followed = ci == g.followed_character;
    // The branches exclude each other: a standing character this close either catches the chunk or
    // does nothing, and is not hurt by it.
    if (std::fabs(dx) <= 10 && std::fabs(dy) <= 10 && c.state == kStand) {
      if (g.random(2) == 0) {
        // Holder and held_object must point at each other, or update_gore drops the chunk on its
        // next pass.
        o.holder = ci;
        c.held_object = i;
        c.state = kHold;
      }
    } else if (harmful && speed_of(o) > 0.6 && std::fabs(dx) <= 10 && dy >= -13 && dy <= 14) {
      if (g.random(2) == 0) hit_character(g, o, ci);
    } else if (!followed && c.state <= kRun && c.team != holder_team && std::fabs(dx) <= 15 && dy >= -12 &&
               dy <= 15) {
      if (g.random(15) == 0) start_blow_at(g, ci, kVictimGore, i, o.x, o.y);
    }
    // Characters that are idle enough sometimes choose the chunk as a goal. One already carried is
    // considered far more rarely, by a further chance of 1 in 50.
    if (!followed && !harmful && c.pickup_target < 0 && c.target < 0 && !c.burning && c.state <= kRun &&
        std::fabs(dx) <= 150 && dy >= -130 && dy <= 40 && (o.holder < 0 || g.random(50) == 0) &&
        g.random(200) == 0) {
      const int cx = trunc_i(c.x) - 3, cy = trunc_i(c.y);
      bool clear = false;
      // Sight is tried from 13 heights, from the character's y up to 12 px above it, and one clear
      // line is enough.
      for (int up = 0; up <= 12 && !clear; ++up) clear = line_of_sight(g, cx, cy - up, trunc_i(o.x), trunc_i(o.y));
      if (clear) c.pickup_target = i;
    }
    return true;
  });
}

// Runs after the move, so gravity added here acts from the next tick. A resting chunk gets none
// and can go on counting still ticks.
void settle(Game& g, TGoreChunk& o) {
  if (o.rest_ticks == 0) {
    o.vy += g.world.gravity * gore_gravity_factor(o);
  } else {
    if (std::fabs(o.vx) < 0.1) o.vx = 0;
    if (std::fabs(o.vy) < 0.1) o.vy = 0;
  }
  if (g.shake_time > 2) {
    o.x += g.random_real() / 10 - 0.05;
    o.y += g.random_real() / 10 - 0.05;
  }
  // The value counts drops still to fall, and they come more slowly as it shrinks: at 59 the range
  // is 1, so a drop falls every tick; at 20 it is one tick in 20 on average.
  if (o.bleeding > 0 && !gore_is_object(o) && g.random(std::max(1, 30 - o.bleeding / 2)) == 0) {
    o.bleeding -= 1;
    const int team = blood_team(o);
    if (g.random(10) != 0)
      spawn_particle(g, false, g.random(2), false, o.x, o.y, g.random_real() / 4 - 0.125, g.random_real() / 2 - 0.3,
                     kParticleBlood, false, team, 0, 0xDF8030);
    else
      spawn_particle(g, true, 0, g.random(2) == 0, o.x, o.y, g.random(360), 4 + 6 * g.random_real(), kParticleBlood,
                     false, team, 0, 0xDF8030);
  }
}

// A pattern of a picture whose square patterns fill it row by row.
struct PatternView {
  const Picture* pic = nullptr;
  int size = 0, x0 = 0, y0 = 0;
};

// Returns a null picture whenever the pattern would not lie wholly inside the pixels, so stamp_one
// can read it without checks. In a picture 220 wide with patterns of 22, pattern 13 is column 3 of
// row 1 and starts at (66, 22).
PatternView pattern_of(const Game& g, const TGoreChunk& c) {
  PatternView v;
  const Picture* pic = nullptr;
  int size = 0, count = 0;
  if (gore_is_object(c)) {
    if (c.kind >= kThrowableKinds) return v;
    pic = &g.gore_pictures.throwables[c.kind];
    size = g.gore_pictures.pattern_size[c.kind];
    count = kThrowableFrames;
  } else if (const TeamSprite* s = part_sprite(g, c)) {
    pic = &s->pixels;
    size = s->pattern_w;
    count = s->pattern_count;
  }
  if (!pic || size <= 0 || count <= 0 || pic->width < size) return v;
  const int cols = pic->width / size;
  const int p = std::clamp(trunc_i(c.frame), 0, count - 1);
  const int x0 = p % cols * size, y0 = p / cols * size;
  if (x0 + size > pic->width || y0 + size > pic->height ||
      pic->pixels.size() < static_cast<size_t>(pic->width) * static_cast<size_t>(pic->height))
    return v;
  v.pic = pic;
  v.size = size;
  v.x0 = x0;
  v.y0 = y0;
  return v;
}

void stamp_one(Game& g, const TGoreChunk& c, bool lumps) {
  const PatternView v = pattern_of(g, c);
  if (!v.pic) return;
  TTerrain& t = g.terrain;
  // The tint is a drawing colour (red in the low byte); the picture keeps red in bits 16-23.
  const uint32_t tint = static_cast<uint32_t>(c.tint);
  // Red and blue change places and the result is used as a bit mask: tint 0xFFC86464 becomes
  // 0xFF6464C8, and the default -1 leaves the picture unchanged.
  const uint32_t mask = 0xFF000000u | ((tint & 0xFF) << 16) | (tint & 0xFF00) | ((tint >> 16) & 0xFF);
  const int left = trunc_i(c.x) - v.size / 2, top = trunc_i(c.y) - v.size / 2;
  // Starts as an inverted, empty rectangle; if no pixel is painted it stays so and nothing is
  // marked dirty.
  int x1 = t.width, y1 = t.height, x2 = -1, y2 = -1;
  for (int y = 0; y < v.size; ++y) {
    for (int x = 0; x < v.size; ++x) {
      const uint32_t px = v.pic->at(v.x0 + x, v.y0 + y);
      // Pixels with alpha up to 144 are skipped; the rest are painted fully opaque.
      if ((px >> 24) <= 0x90) continue;
      const int tx = left + x, ty = top + y;
      if (!terrain_in_bounds(t, tx, ty)) continue;
      t.row(ty)[tx] = (px | 0xFF000000u) & mask;
      // The outermost pixels of the pattern colour the terrain but never become solid.
      const bool border = x == 0 || y == 0 || x == v.size - 1 || y == v.size - 1;
      if (lumps && !border) {
        uint8_t& m = t.column(tx)[ty];
        // Only empty cells are filled, so existing ground keeps its own mask value.
        if (m == MASK_EMPTY) m = 1;
      }
      x1 = std::min(x1, tx);
      y1 = std::min(y1, ty);
      x2 = std::max(x2, tx);
      y2 = std::max(y2, ty);
    }
  }
  if (x2 >= x1) terrain_mark_dirty(t, x1, y1, x2, y2);
}

}  // namespace

const ThrowableObject& throwable_object(int kind) {
  return kObjects[kind >= 0 && kind < kThrowableKinds ? kind : 0];
}

double gore_gravity_factor(const TGoreChunk& c) {
  if (gore_is_object(c)) return throwable_object(c.kind).gravity;
  // Lower part numbers fall faster: part 0 has 0.085, part 5 has 0.035.
  return (3 - c.kind) * 0.01 + 0.055;
}

int gore_patterns(const Game& g, const TGoreChunk& c) {
  if (gore_is_object(c)) return kThrowableFrames;
  const TeamSprite* s = part_sprite(g, c);
  return s ? std::max(0, s->pattern_count) : 0;
}

int spawn_gore(Game& g, int kind, int team, bool burning, double x, double y, double vx, double vy, int frame,
               int parent, int32_t tint, int char_level) {
  // The cast folds bytes into signed teams: 255 becomes -1 and 254 becomes -2. Values 10 to 127
  // are refused below, and 128 to 253 end up as thrown objects.
  const int8_t t = static_cast<int8_t>(static_cast<uint8_t>(team & 0xFF));
  if (kind < 0 || kind > 7 || t > 9) return -1;
  if (!effects::finite_motion(x, y, vx, vy)) return -1;
  const int slot = effects::find_slot(g.gore, 0, g.gore.max(), slot_free);
  // A full pool drops the request; no living chunk or waiting stain is overwritten.
  if (slot < 0) return -1;
  TGoreChunk& c = g.gore[slot];
  // Clears everything the slot's last chunk left behind, such as its holder, rest count and
  // charring.
  c = TGoreChunk{};
  ++g.gore.spawns;
  c.x = x;
  c.y = y;
  c.vx = vx;
  c.vy = vy;
  c.alive = 1;
  c.kind = static_cast<uint8_t>(kind);
  c.team = t < -1 ? static_cast<int8_t>(-2) : t;
  // Needs kind and team to be set already, since they select the picture whose patterns are
  // counted.
  const int n = gore_patterns(g, c);
  if (frame == -1)
    c.frame = n > 0 ? static_cast<float>(g.random(n)) : 0.0f;
  else
    c.frame = n > 0 ? static_cast<float>(std::clamp(frame, 0, n - 1)) : 0.0f;
  c.spin = static_cast<float>(g.random_real() / 2 + 0.1);
  c.bleeding = gore_is_object(c) ? 0 : static_cast<uint8_t>(20 + g.random(40));
  c.burning = burning ? 1 : 0;
  c.parent = g.gore.valid(parent) && parent != slot ? parent : -1;
  c.char_level = static_cast<uint8_t>(std::clamp(char_level, 0, 255));
  c.tint = tint;
  return slot;
}

void update_gore(Game& g) {
  character_grid.reset();  // they moved since the last pass
  for (int i = 0; i < g.gore.size(); ++i) {
    TGoreChunk& o = g.gore[i];
    if (!o.alive) continue;
    if (o.holder >= 0) {
      // The link must hold from both sides. When it fails the chunk is freed here, gets gravity in
      // this tick and moves again from the next.
      const bool held = g.characters.valid(o.holder) && g.characters[o.holder].alive &&
                        g.characters[o.holder].held_object == i;
      if (!held) o.holder = -1;
    } else if (!move_free(g, i)) {
      continue;
    }
    meet_characters(g, i);
    // Checked anew because a character may just have picked the chunk up.
    if (o.alive && o.holder < 0) settle(g, o);
  }
  // Chunks that came to rest are painted here, in the tick, so drawing never changes the world.
  if (g.gore_stain_pending) stamp_gore(g);
}

void stamp_gore(Game& g) {
  const bool paint = g.traces_on && !g.terrain.picture.empty() && !g.terrain.mask.empty();
  // Drawn once, so all stains of a pass either become solid or all stay flat.
  const bool lumps = g.random(2) == 0;
  for (TGoreChunk& c : g.gore) {
    if (!c.stain) continue;
    if (paint) stamp_one(g, c, lumps);
    // Cleared even when nothing was painted, as this is what frees the slot.
    c.stain = 0;
  }
  g.gore_stain_pending = 0;
}

// Waiting stains are discarded without being painted.
void clear_gore(Game& g) {
  for (TGoreChunk& c : g.gore) {
    c.alive = 0;
    c.stain = 0;
  }
  g.gore.cursor = 0;
  g.gore_stain_pending = 0;
}

void load_gore_pictures(Game& g) {
  GorePictures& p = g.gore_pictures;
  for (int k = 0; k < kThrowableKinds; ++k) {
    Picture pic;
    std::string err;
    const std::string path = paths::resolve(g.game_dir, std::string("Graphics\\") + kObjectFiles[k]);
    if (path.empty() || !load_tga(path, pic, &err)) {
      log_line(g, std::string("  Blad przy wczytywaniu obrazka ") + kObjectFiles[k] + ": " + err);
      // An empty picture has width 0, so its pattern size is 0 too and pattern_of refuses it.
      pic = Picture{};
    }
    // The pictures hold a single column of patterns, so the width is the pattern size; the rifle's
    // has patterns of 22 px instead.
    p.pattern_size[static_cast<size_t>(k)] = k == kRifleJunk ? 22 : pic.width;
    p.throwables[static_cast<size_t>(k)] = std::move(pic);
  }
  p.loaded = 1;
  Tdruzyna& neutral = g.team(-1);
  for (int k = 0; k < kTeamPartCount; ++k) {
    TeamSprite& s = neutral.gore_sprites[static_cast<size_t>(k)];
    // Reset first, so a picture that fails to load leaves a pattern count of 0 rather than old
    // data.
    s = TeamSprite{};
    Picture pic;
    std::string err;
    const std::string path = paths::resolve(g.game_dir, std::string("Graphics\\") + kRemainsFiles[k]);
    if (path.empty() || !load_tga(path, pic, &err)) {
      log_line(g, std::string("  Blad przy wczytywaniu obrazka ") + kRemainsFiles[k] + ": " + err);
      continue;
    }
    const int size = kRemainsSize[k];
    if (pic.width < size || pic.height < size) continue;
    s.pattern_w = s.pattern_h = size;
    s.half_w = s.half_h = size / 2;
    s.pattern_count = (pic.width / size) * (pic.height / size);
    // Must come before the pixels are moved away below. Without a device only the pixels are kept,
    // which is enough for painting stains.
    if (g.device) s.image = g.device->create_image(pic.width, pic.height, pic.pixels.data(), size, size);
    s.pixels = std::move(pic);
  }
}
