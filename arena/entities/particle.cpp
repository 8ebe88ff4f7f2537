/*
 * Moves, lands and draws the particle pool, with most chances drawn from the game's own generator,
 * so the order of the draws is part of the result. A spawn fills a free slot, and the tick then
 * carries each live record through motion, liquid, ground and trails, where landing or trailing
 * may spawn further particles into the same pool. A blood drop that lands dies but keeps its slot
 * as a stain until the end of the tick, when it is painted into the terrain picture. Drawing
 * leaves the records unchanged and uses a separate generator for its flicker.
 */
#include "entities/particle.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "sound/sound.h"
#include "characters/team_load.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "entities/effects_common.h"
#include "entities/explosion.h"
#include "platform/device.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

constexpr int kSmokeColour = 0x00FFFF;  // white smoke (the explosion pool reads it so)

// Guards the lookups through g.team. A team byte of 200 is stored as -56 and fails here, so such
// blood is drawn in its own colour and leaves no stamp.
bool team_in_table(int team) { return team >= -1 && team <= 9; }

// 255 - Random(2) * Random(n): full opacity half of the time, else up to n less (the two
// draws taken in this order).
uint8_t mostly_opaque(Game& g, int n) {
  const int half = g.random(2);
  // The second draw is made even when half is 0, so each call uses two numbers. With n = 140 the
  // result lies in 116..255.
  return static_cast<uint8_t>(255 - half * g.random(n));
}

// A slot is free when it holds neither a particle nor a stain waiting to be painted.
bool slot_free(const TParticle& p) { return !p.alive && !p.stain; }

// Every particle ends here (the pool's "none free" memory is only right when it does).
void die(Game& g, TParticle& p) {
  // The stain flag is left alone on purpose: land sets it just before calling this, and it keeps
  // the slot occupied until the stain is painted.
  p.alive = 0;
  g.particles.none_free = false;
}

double speed_of(const TParticle& p) { return std::sqrt(p.vx * p.vx + p.vy * p.vy); }

// The landing of a particle that does not bounce: big dirt may break in two, blood leaves
// a stain (traces on); then it dies.
void land(Game& g, TParticle& p, double prev_x, double prev_y) {
  // Only the largest dirt breaks, and the crumbs have size 0 or 1, so they cannot break again.
  // They start from the position before the move, since the current one is inside the ground.
  if (p.kind == kParticleDirt && p.size == 3 && speed_of(p) > 0.4 && g.random(2) == 0) {
    const double v = speed_of(p);
    const double x = prev_x, y = prev_y;
    const int team = p.team;
    const int32_t colour = p.colour;
    for (int k = 0; k < 2; ++k) {
      const int size = g.random(2);
      const int dir = g.random(360);
      // The polar spawn divides the speed by 3, so a crumb leaves with somewhere between 0 and the
      // full speed v of the parent.
      const double speed = 3 * g.random_real() * v;
      spawn_particle(g, true, size, false, x, y, dir, speed, kParticleDirt, false, team, kPresetNone, colour);
    }
  }
  // A drop of size 0 leaves a stain one time in five, larger ones each time, provided traces are
  // on.
  if (p.kind == kParticleBlood && (p.size > 0 || g.random(5) == 0) && g.traces_on) {
    p.stain = 1;
    g.stain_pending = 1;
    if (p.y > g.terrain.height - 1 && g.random(3) == 0) p.y = g.terrain.height - 1;
  }
  die(g, p);
}

// Looks one pixel ahead on one axis and one pixel back on the other, to tell a wall from a floor.
// Moving right and down at (10, 20), solid ground at (11, 19) reverses vx and at (9, 21) reverses
// vy; both may apply. The position is not corrected.
void bounce(Game& g, TParticle& p, bool above_liquid) {
  const int sx = p.vx > 0 ? 1 : (p.vx < 0 ? -1 : 0);
  const int sy = p.vy > 0 ? 1 : (p.vy < 0 ? -1 : 0);
  const int ix = static_cast<int>(delphi::trunc(p.x)), iy = static_cast<int>(delphi::trunc(p.y));
  if (terrain_solid_at(g.terrain, ix + sx, iy - sy)) p.vx = -0.7 * p.vx;
  if (terrain_solid_at(g.terrain, ix - sx, iy + sy)) p.vy = -0.7 * p.vy;
  if (p.kind == kParticleDirt && p.size > 0 && speed_of(p) > 0.4 && above_liquid && g.random(7) == 0)
    graj(g, snd_world, 1, 15000, 1.0, Vec2{p.x, p.y});
}

// Step 7: a particle under the liquid's surface.
void in_liquid(Game& g, TParticle& p, int level) {
  const int kind = g.world.liquid_kind;
  const LiquidProps& lp = liquid_props_of(kind);
  if (p.kind == kParticleDroplet) {
    // Held at the surface, sliding until it randomly goes.
    p.y = level;
    p.vy = 0;
    if (std::fabs(p.vx) < 1) p.vx *= 1.2;
    // vy was just zeroed, so vx decides: a slow droplet goes with a chance of 1 in 10 per tick, a
    // sliding one 1 in 60.
    const bool slow = std::fabs(p.vx) < 0.5 && std::fabs(p.vy) < 0.5;
    if (g.random(slow ? 10 : 60) == 0) {
      die(g, p);
      return;
    }
  } else if (p.kind == kParticleSpark) {
    die(g, p);
    return;
  }
  // Liquid drag applies only above the threshold speeds; slower particles feel just the general
  // drag of update_one.
  if (std::fabs(p.vx) > lp.h_threshold) p.vx = p.vx / (1.09 * lp.h_drag);
  if (std::fabs(p.vy) > 0.8 * lp.v_threshold) p.vy = p.vy / lp.v_drag;
  if (p.kind == kParticleBlood) {
    if (kind == 4) {  // blood in blood is lost at once
      die(g, p);
      return;
    }
    if (g.random(2) == 0) {
      // The test must come before the subtraction, or the byte would wrap round to nearly opaque.
      // From 255 it takes 86 hits at one in two, about 172 ticks, to fade away by this path alone.
      if (p.alpha < 3) {
        die(g, p);
        return;
      }
      p.alpha = static_cast<uint8_t>(p.alpha - 3);
    }
    if (g.random(20) == 0) p.size = static_cast<uint8_t>(std::min(p.size + 1, 3));
  } else if (kind == 2 && g.random(50) == 0) {
    die(g, p);  // dirt and droplets burn up in lava
  }
}

// Step 10: gravity and the trails.
void fall_and_trail(Game& g, TParticle& p, bool under_liquid) {
  // With a gravity of 1, size 3 gains 0.05 per tick and size 0 gains 0.08.
  p.vy += (0.05 + 0.01 * (3 - p.size)) * g.world.gravity;
  if (!p.trailing) {
    if (p.kind == kParticleBlood && g.random(100) == 0) die(g, p);
    return;
  }
  if (p.kind == kParticleBlood) {
    if (g.random(3) == 0) {
      const double vx = g.random_real() / 5 - 0.1;
      // The cast turns team -1 back into the byte 255 the spawn expects. The request is unforced,
      // so trails stop when the pool is full.
      spawn_particle(g, false, 0, false, p.x, p.y, vx, 0, kParticleBlood, false, static_cast<uint8_t>(p.team),
                     kPresetNone, p.colour);
    }
    // Losing the trail also ends the bouncing: the next touch of solid ground makes the particle
    // land.
    if (g.random(40) == 0) p.trailing = 0;
  } else if (p.kind == kParticleDirt) {
    if (effects::detail(g) > 2 && g.random(10) == 0) {
      const int ticks = g.random(4);
      const double s = p.size;
      // Bigger crumbs smoke more: a random base plus a share of the size.
      auto puff = [&](double per_size) {
        const int base = 80 + g.random(100);
        // For size 3 the picture size gains 24 to 48 and the opacity 15 to 30 on top of the base
        // of 80..179. Size and opacity are computed in separate statements because C++ does not
        // fix the order in which arguments are evaluated.
        return base + static_cast<int>(delphi::round((g.random_real() / 2 + 0.5) * per_size * s));
      };
      const int size = puff(16);
      const int opacity = puff(10);
      const double vx = g.random_real() / 2 - 0.25;
      const double vy = -0.3 - g.random_real() / 1.6;
      spawn_explosion(g, 0, kExplosionSmoke, ticks, p.x, p.y, vx, vy, opacity, size, kSmokeColour, true, 0);
    }
    if (g.random(200) == 0) p.trailing = 0;
    if (under_liquid && g.random(7) == 0) p.trailing = 0;
  }
  if (p.kind == kParticleBlood && g.random(100) == 0) die(g, p);
}

// Runs the numbered steps in order on one record. A step that kills the record must end the
// update, because later steps would act on a slot that is already free.
void update_one(Game& g, TParticle& p) {
  const TTerrain& t = g.terrain;
  const bool liquid = effects::world_has_liquid(g);
  // 1-2. Very fast particles are braked, then moved.
  if (std::fabs(p.vx) > 7) p.vx *= 0.9;
  if (std::fabs(p.vy) > 7) p.vy *= 0.9;
  const double prev_x = p.x, prev_y = p.y;
  p.x += p.vx;
  p.y += p.vy;
  // The level is taken at the new x, so the liquid test matches the position after the move.
  const int level = liquid_level_at(g, p.x);
  const bool under = liquid && p.y >= level;
  // 3-4. Wind above the liquid, and drag.
  if (!under) p.vx += g.world.wind / 6;
  if (g.random(2) == 0) {
    p.vx *= 0.98;
    p.vy *= 0.98;
  }
  // 5. Out of the world.
  if (!(p.x >= 0 && p.x <= t.width && p.y <= t.height + 30 && p.y >= -1500)) {
    // The condition is a negated "inside" test, so a NaN coordinate also ends here.
    die(g, p);
    return;
  }
  // 6. Spin.
  float spin = p.spin + (std::fabs(p.vx) < 0.5 ? (p.vx > 0 ? 6.0f : -6.0f) : static_cast<float>(10 * p.vx));
  // At vx = 3 the particle turns 30 steps, about 42 degrees, in a tick. fmod keeps the sign, hence
  // the correction for leftward motion.
  spin = std::fmod(spin, 256.0f);
  if (spin < 0) spin += 256.0f;
  p.spin = spin;
  // 7. The liquid.
  if (under) {
    in_liquid(g, p, level);
    // Without this return a blood drop that faded in the liquid could still land below and leave a
    // stain.
    if (!p.alive) return;
  }
  // 8. Sparks die out, flames go out.
  if (p.kind == kParticleSpark && g.random(50) == 0) {
    die(g, p);
    return;
  }
  if (p.burning && g.random(40) == 0) p.burning = 0;
  // 9. The ground.
  const int ix = static_cast<int>(delphi::trunc(p.x)), iy = static_cast<int>(delphi::trunc(p.y));
  if (ix >= 0 && ix <= t.width - 1 && iy >= 0 && iy <= t.height + 30 && terrain_solid_at(t, ix, iy)) {
    // A trailing particle keeps bouncing until its speed falls to 0.1 or less; all others land at
    // first contact.
    if (!p.trailing || speed_of(p) <= 0.1) {
      land(g, p, prev_x, prev_y);
      return;
    }
    bounce(g, p, !liquid || p.y < level);
  }
  // 10.
  fall_and_trail(g, p, under);
}

// The stamp of a landed drop: the team's blood stamp of its size, centred on it.
void stamp_one(Game& g, const TParticle& p) {
  TTerrain& t = g.terrain;
  // Sizes 0..3 give stamps 2..5 pixels wide. Size 3 at (100.7, 50.2) covers columns 98..102 and
  // rows 48..52. A stamp that would cross the picture's edge is skipped whole, not clipped.
  const int side = p.size + 2;
  const int x0 = static_cast<int>(delphi::trunc(p.x)) - side / 2;
  const int y0 = static_cast<int>(delphi::trunc(p.y)) - side / 2;
  if (x0 < 0 || y0 < 0 || x0 + side > t.width || y0 + side > t.height) return;
  const auto& stamp = g.team(p.team).blood_stamps[p.size];
  for (int y = 0; y < side; ++y) {
    uint32_t* row = t.row(y0 + y);
    for (int x = 0; x < side; ++x) {
      const uint32_t c = static_cast<uint32_t>(stamp[static_cast<size_t>(y)][static_cast<size_t>(x)]);
      if (c != kBloodStampNone) row[x0 + x] = c;
    }
  }
  terrain_mark_dirty(t, x0, y0, x0 + side - 1, y0 + side - 1);
}

}  // namespace

// A forced request passes the full-pool check but is still subject to thinning. The live count is
// not raised here; it changes at the next recount, so several spawns in one tick see the same
// number.
int spawn_particle(Game& g, bool polar, int size, bool trailing, double x, double y, double a, double b, int kind,
                   bool forced, int team, int preset, int32_t colour) {
  if (kind < kParticleBlood || kind > kParticleSpark) return -1;  // no picture for it
  if (!effects::finite_motion(x, y, a, b)) return -1;
  const int max = g.particles.max();
  const bool full = g.particle_count >= max;
  if (!forced && full) return -1;
  if (effects::thinned_out(g)) return -1;
  if (preset < kPresetNone || preset > kPresetMud) preset = kPresetNone;
  static constexpr uint8_t kPresetKind[6] = {0, kParticleDroplet, kParticleDroplet, kParticleDroplet, kParticleBlood,
                                             kParticleDroplet};
  const int final_kind = preset == kPresetNone ? kind : kPresetKind[preset];

  int slot = full ? -1 : effects::find_slot_known(g.particles, g.particles.cursor, max, slot_free);
  if (slot < 0) {
    // With no slot found, only forced blood and droplets get a last chance: one time in three a
    // random slot is tried, and used only if it is free. A live particle or a waiting stain is
    // never overwritten.
    if (!forced || (final_kind != kParticleBlood && final_kind != kParticleDroplet)) return -1;
    if (g.random(3) != 0) return -1;
    slot = g.random(max);
    if (!slot_free(g.particles[slot])) return -1;
  }

  TParticle& p = g.particles[slot];
  // Clears whatever the previous occupant left, such as its burning flag or spin.
  p = TParticle{};
  p.x = x;
  p.y = y;
  if (polar) {
    const int dir = static_cast<int>(std::clamp<int64_t>(delphi::trunc(a), INT32_MIN, INT32_MAX));
    // Direction 0 points up and 90 to the right: a = 90 with b = 6 gives vx = 2 and vy of about 0.
    p.vx = sin_table(dir) * b / 3;
    p.vy = -cos_table(dir) * b / 3;
  } else {
    p.vx = a;
    p.vy = b;
  }
  p.alive = 1;
  // The clamp matters beyond looks, since size is used as an index into the blood stamps.
  p.size = static_cast<uint8_t>(std::clamp(size, 0, 3));
  p.spin = static_cast<float>(g.random(256));
  p.alpha = 255;
  p.burning = (kind == kParticleDirt && trailing && g.random(4) != 0) ? 1 : 0;
  p.kind = static_cast<uint8_t>(kind);
  p.colour = colour;
  p.team = static_cast<int8_t>(static_cast<uint8_t>(team));
  p.trailing = trailing ? 1 : 0;
  switch (preset) {
    case kPresetNone:
      if (kind == kParticleBlood)
        p.alpha = mostly_opaque(g, 140);
      else if (kind == kParticleDroplet)
        p.alpha = static_cast<uint8_t>(80 + g.random(140));
      break;
    case kPresetWater:
      p.colour = 0xDF8030;
      p.alpha = mostly_opaque(g, 140);
      break;
    case kPresetLava:
      // Only the second byte varies, from 0x30 to 0x93, so nothing carries into the third.
      p.colour = 0x30EF + g.random(100) * 256;
      p.alpha = mostly_opaque(g, 80);
      break;
    case kPresetAcid:
      p.colour = 0x30A050;
      p.alpha = mostly_opaque(g, 140);
      break;
    case kPresetBlood:
      p.colour = 0;
      p.team = -1;
      p.trailing = 1;
      p.alpha = static_cast<uint8_t>(80 + g.random(140));
      break;
    case kPresetMud:
      p.colour = 0x204050;
      p.alpha = mostly_opaque(g, 60);
      break;
    default: break;
  }
  // Presets override the requested kind, and all but blood drop the trail, so those droplets do
  // not bounce.
  if (preset != kPresetNone) {
    p.kind = static_cast<uint8_t>(final_kind);
    if (preset != kPresetBlood) {
      p.team = 0;
      p.trailing = 0;
    }
  }
  p.variant = p.kind == kParticleBlood ? static_cast<uint8_t>(g.random(4)) : 0;
  p.stain = 0;
  return slot;
}

void update_particles(Game& g) {
  int count = 0;
  for (int i = 0; i < g.particles.size(); ++i) {
    TParticle& p = g.particles[i];
    if (!p.alive) continue;
    update_one(g, p);
    // Checked again because the update may have killed it. A particle spawned during this loop is
    // updated in the same tick if its slot lies ahead, otherwise in the next one.
    if (p.alive) ++count;
  }
  g.particle_count = count;
  // Landed blood is painted here, in the tick, so the picture never changes while drawing.
  if (g.stain_pending) stamp_stains(g);
}

void stamp_stains(Game& g) {
  const bool paint = g.traces_on && !g.terrain.picture.empty();
  for (TParticle& p : g.particles) {
    if (!p.stain) continue;
    if (paint && !p.alive && team_in_table(p.team)) stamp_one(g, p);
    p.stain = 0;
  }
  // Painted stains free their slots without passing through die, so the pool's memory of being
  // full has to be cleared here too.
  g.particles.none_free = false;
  g.stain_pending = 0;
}

void clear_particles(Game& g) {
  for (TParticle& p : g.particles) {
    die(g, p);
    p.stain = 0;
  }
  g.particles.cursor = 0;
  g.particle_count = 0;
  g.stain_pending = 0;
}

// ---------------------------------------------------------------------------------------
// Drawing

namespace {

// Direction of motion in 256 steps per turn (0 = up, clockwise).
int motion_angle(const TParticle& p) { return static_cast<int>(delphi::trunc(angle_to_d(p.vx, p.vy) / 1.40625)); }

// A quad stretched along the motion: its long side points where the particle goes and its
// centre lies a fifth of its length behind it.
void streak(Device& d, const TSprite& s, float x, float y, float w, float len, int angle256, int pattern,
            uint32_t colour, int effect) {
  effects::sprite_quad(d, s, x, y, w, len, w / 2, len * 0.3f, angle256, pattern, colour, effect);
}

void draw_one(Game& g, Device& d, const TParticle& p) {
  Graphics& gfx = g.gfx;
  const float sx = effects::screen_x(g, p.x), sy = effects::screen_y(g, p.y);
  const size_t size = std::min<size_t>(p.size, 3);
  switch (p.kind) {
    case kParticleBlood:
    case kParticleDroplet: {
      const TSprite& s = p.kind == kParticleBlood ? gfx.blood[size] : gfx.droplets[size];
      // Length in 256ths of the picture height: normal up to a speed of 0.64, and about three
      // times as long at a speed of 2.
      const double e = std::max<double>(256, static_cast<double>(delphi::trunc(400 * speed_of(p))));
      const bool small_blood = p.kind == kParticleBlood && p.size == 0;
      const float w = small_blood ? 2.0f : static_cast<float>(s.pattern_w);
      const float h = small_blood ? 2.0f : static_cast<float>(s.pattern_h);
      uint32_t colour;
      int effect;
      if (p.kind == kParticleBlood && team_in_table(p.team)) {
        colour = effects::with_alpha(g.team(p.team).blood_colour, p.alpha);
        effect = kEffectBlendDiffuse;
      } else {
        colour = effects::with_alpha(p.colour, p.alpha);
        effect = kEffectAddAlpha;
      }
      const int pattern = s.pattern_count > 0 ? p.variant % s.pattern_count : 0;
      streak(d, s, sx, sy, w, static_cast<float>(h * e / 256), motion_angle(p), pattern, colour, effect);
      break;
    }
    case kParticleSpark: {
      const TSprite& s = gfx.spark;
      const double e = std::max<double>(50, static_cast<double>(delphi::trunc(80 * speed_of(p))));
      streak(d, s, sx, sy, 1.0f, static_cast<float>(s.pattern_h * e / 256), motion_angle(p), 0,
             effects::with_alpha(p.colour, p.alpha), kEffectAddAlpha);
      break;
    }
    case kParticleDirt: {
      const TSprite& s = gfx.dirt[size];
      const float w = static_cast<float>(s.pattern_w), h = static_cast<float>(s.pattern_h);
      effects::sprite_quad(d, s, sx, sy, w, h, w / 2, h / 2, static_cast<int>(p.spin), 0,
                           effects::with_alpha(0xFFFFFF, p.alpha), kEffectBlendDiffuse);
      if (p.burning) {
        // Drawing must not take numbers from g.random, or the simulation would depend on how often
        // and what is drawn.
        delphi::Random& r = g.match.render_rng;
        const int pattern = r.next(26);
        // The alpha byte lands in 80..149, so the addition cannot overflow.
        const uint32_t colour = (static_cast<uint32_t>(r.next(70)) << 24) + 0x50FFFFFFu;
        const float jx = static_cast<float>(r.next(7) - 3), jy = static_cast<float>(r.next(7) - 3);
        effects::sprite_quad(d, gfx.flame, sx + jx, sy + jy, 30, 30, 15, 15, 0, pattern, colour, kEffectAddDiffuse);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

void draw_particles(Game& g, Device& d) {
  const float w = g.screen_w, h = g.screen_h;
  for (const TParticle& p : g.particles) {
    // A stain not yet painted is still drawn, so the drop does not vanish between landing and
    // stamping.
    if (!p.alive && !p.stain) continue;
    const float sx = effects::screen_x(g, p.x), sy = effects::screen_y(g, p.y);
    if (sx < -40 || sx > w + 40 || sy < -40 || sy > h + 40) continue;
    draw_one(g, d, p);
  }
}
