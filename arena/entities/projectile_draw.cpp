// Drawing of the projectile pool: each kind's picture turned to its frame or its course,
// flames and clouds as blended quads, glows and their lens-flare lights, bullets as
// streaks, and a marker at the screen edge for what flies out of view.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "common/delphi.h"
#include "entities/projectile.h"
#include "gfx/sprite.h"
#include "platform/device.h"
#include "world/light.h"

namespace {

// Walks the projectile pool, turns world positions into screen positions, and hands what lies in
// view to a switch on the kind that picks a plain sprite, a rotated blended quad or both.
// Projectiles out of view end as an edge marker or as nothing. The pool is read and not changed:
// flicker comes from a random source of its own, and the look follows from velocity, fuse, power
// and the three params, whose meaning differs from kind to kind.
constexpr double kPi = 3.14159265358979323846;

// Clamps before the cast, because converting a double beyond the int range is undefined in C++.
// NaN fails both comparisons and comes out as -1000000000.
int trunc_i(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(delphi::trunc(v));
}
// Flicker draws from render_rng and not through g.random, which spawning and explosions use;
// sharing that one would let the number of drawn frames change what they get.
int render_random(Game& g, int n) { return g.match.render_rng.next(n); }
double render_real(Game& g) { return g.match.render_rng.real(); }

uint32_t with_alpha(uint32_t rgb, int alpha) {
  return (rgb & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

// Direction of motion in degrees, 0 up, clockwise.
double course(const TProjectile& p) {
  if (p.vx == 0) return p.vy > 0 ? 180 : 0;
  const double t = std::atan(p.vy / p.vx) * 180 / kPi;
  // atan covers only -90 to 90 degrees, so the sign of vx picks the half: velocity (1, -1) gives
  // -45 + 90 = 45, up and right, and (-1, 0) gives 270.
  return p.vx > 0 ? t + 90 : t + 270;
}
int course256(const TProjectile& p) { return trunc_i(course(p) * 256 / 360); }

bool drawn_along_course(const TProjectile& p) {
  switch (p.flight) {
    case kFlightRocket: case kFlightBorer: case kFlightHoming: case kFlightNapalmRocket: case kFlightGasRocket:
    case kFlightAtomic:
      return true;
    default:
      return p.kind == 4 || p.kind == 14 || p.kind == 25;
  }
}

// A pattern as a quad of side w x h centred on (cx, cy), turned and scaled.
void quad(Game& g, const TSprite& s, float cx, float cy, float w, float h, int pattern, int angle256, float scale,
          uint32_t colour, int effect) {
  if (!s.image) return;
  PointF pts[4];
  Device::box_rotated(cx, cy, w, h, w / 2, h / 2, angle256, scale, pts);
  const uint32_t c[4] = {colour, colour, colour, colour};
  g.device->texture_map(*s.image, pts, c, pattern, effect);
}

void sprite(Game& g, const TSprite& s, float cx, float cy, int pattern) {
  if (!s.image) return;
  drawsprajt(g, s, trunc_i(cx) - s.half_w, trunc_i(cy) - s.half_h, pattern);
}

// A light for the lens flares (screen coordinates, shake included).
void glow_light(Game& g, float cx, float cy, int radius, uint32_t colour) {
  add_dynamic_light(g, Vec2{cx, cy}, radius, static_cast<int32_t>(colour));
}

void draw_flame_quad(Game& g, const TProjectile& p, float cx, float cy) {
  const TSprite& s = g.gfx.fireball;
  const double speed = std::sqrt(p.vx * p.vx + p.vy * p.vy);
  // v is a size in 256ths that grows with speed: speed 4 gives 280, and below about 2.86 the floor
  // of 200 holds.
  int v = std::max(200, trunc_i(70 * speed));
  int angle = course256(p);
  if (std::fabs(p.vx) <= 0.3 && std::fabs(p.vy) <= 0.3 && terrain_solid_at(g.terrain, trunc_i(p.x), trunc_i(p.y) + 1)) {
    // Burning on the ground: it flickers upwards.
    v = 400 + render_random(g, 200);
    angle = trunc_i((4.7 + render_real(g) / 10) / (2 * kPi) * 256);
  }
  const float side_w = static_cast<float>(s.pattern_w) * v / 256 - v / 50.0f;
  const float side_h = static_cast<float>(s.pattern_h) * v / 256 - v / 50.0f;
  const uint32_t colour = static_cast<uint32_t>(render_random(g, 200)) * 0x1000000u + 0x32FFFFFFu;
  quad(g, s, cx, cy, std::max(1.0f, side_w), std::max(1.0f, side_h), trunc_i(p.frame), angle, 1.0f, colour,
       kEffectAddAlpha);
}

void draw_cloud(Game& g, const TProjectile& p, float cx, float cy) {
  const TSprite& s = p.kind == 16 ? g.gfx.poison_cloud : g.gfx.gas_cloud;
  int alpha;
  // From a fuse of 60 down, opacity depends on the fuse alone: 60 gives 240, 30 gives 120, 0 gives
  // 0.
  if (p.fuse <= 60) alpha = 4 * p.fuse;
  else if (p.param_a < 245) alpha = p.param_a;
  else alpha = 255 - render_random(g, 10);
  // Is 0 at a fuse of 120 and reaches 30 at 0. As param_b is half the side, a fuse of 60 widens
  // the quad by 2 * 15 = 30 pixels.
  const int swell = p.fuse <= 120 ? 30 - p.fuse / 4 : 0;
  const float side = static_cast<float>(std::max(1, 2 * p.param_b + 2 * swell));
  quad(g, s, cx, cy, side, side, trunc_i(p.frame), p.param_c / 8, 1.0f, with_alpha(0xFFFFFF, alpha),
       kEffectBlendDiffuse);
}

void draw_one(Game& g, const TProjectile& p, float cx, float cy, int frame) {
  Graphics& gr = g.gfx;
  switch (p.kind) {
    case 4: case 14:
      draw_flame_quad(g, p, cx, cy);
      break;
    case 5: {
      const TSprite& s = gr.flame;
      // For flames param_b is 0 or 1, by the random choice spawn_projectile makes.
      if (p.param_b == 1) {
        quad(g, s, cx, cy, static_cast<float>(s.pattern_w), static_cast<float>(s.pattern_h), trunc_i(p.frame), 0, 1.0f,
             0xFFFFFFFFu, kEffectAddAlpha);
      } else if (s.image) {
        const int f = p.fuse;
        // Below a fuse of 30 the flicker widens as the flame dies: 29 gives 127 to 131, 10 gives
        // 70 to 169, 0 gives 40 to 189.
        const int alpha = f < 30 ? 40 + render_random(g, std::max(1, 150 - 5 * f)) + 3 * f : 200 + render_random(g, 55);
        drawsprajtalpha(g, s, trunc_i(cx) - s.half_w, trunc_i(cy) - s.half_h, trunc_i(p.frame),
                        static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
      }
      break;
    }
    case 8: {
      sprite(g, gr.fireball, cx, cy, trunc_i(p.frame));
      const float side = static_cast<float>(p.power + 50);
      quad(g, gr.torch, cx, cy, side, side, 0, trunc_i((cx + cy) / 2), 1.0f, 0x3560EFFFu, kEffectAddDiffuse);
      glow_light(g, cx, cy, 2 * p.power, 0x4060EFFFu);
      break;
    }
    case 12: {
      sprite(g, gr.photon, cx, cy, trunc_i(p.frame));
      const float side = static_cast<float>(p.power + 60);
      quad(g, gr.torch, cx, cy, side, side, 0, trunc_i((cx + cy) / 2), 1.0f, 0x35FF8030u, kEffectAddDiffuse);
      glow_light(g, cx, cy, 2 * p.power, 0x40FF9070u);
      break;
    }
    case 13:
      quad(g, gr.photon, cx, cy, static_cast<float>(gr.photon.pattern_w), static_cast<float>(gr.photon.pattern_h),
           trunc_i(p.frame), 0, 1.0f, 0x80FFFFFFu, kEffectBlendDiffuse);
      break;
    case 16: case 20:
      draw_cloud(g, p, cx, cy);
      break;
    case 27: {
      const float side = static_cast<float>(p.power + 4);
      quad(g, gr.mud_bomb, cx, cy, side, side, trunc_i(p.frame), 0, 1.0f, 0xFFFFFFFFu, kEffectBlend);
      break;
    }
    case 29:
      // param_a counts the steps of the explosion, so the bomb's picture vanishes once the first
      // step has run.
      if (p.param_a == 0) {
        const TSprite& s = gr.atomic_bomb;
        // frame counts sixtieths of a turn and is converted to 256ths: 15 gives 64. Power 130
        // shows the picture at its own size, 65 at half.
        quad(g, s, cx, cy, static_cast<float>(s.pattern_w), static_cast<float>(s.pattern_h), trunc_i(p.frame),
             frame * 256 / 60, p.power / 130.0f, 0xFFFFFFFFu, kEffectBlend);
      }
      break;
    case kBulletKind: {
      // The streak's bright head sits on the bullet and its tail trails along the course.
      const TSprite& s = gr.bullet;
      if (!s.image) break;
      PointF pts[4];
      Device::box_rotated(cx, cy, static_cast<float>(s.pattern_w), static_cast<float>(s.pattern_h),
                          s.pattern_w / 2.0f, 0, course256(p), 1.0f, pts);
      const uint32_t c[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
      g.device->texture_map(*s.image, pts, c, 0, kEffectBlendDiffuse);
      break;
    }
    default: {
      const ProjectileKind& k = projectile_kind(p.kind);
      if (k.picture) sprite(g, gr.*(k.picture), cx, cy, frame);
      break;
    }
  }
}

bool marked_off_screen(const TProjectile& p) {
  switch (p.kind) {
    case 4: case 5: case 14: case 16: case 20: case kBulletKind: return false;
    default: return true;
  }
}

}  // namespace

void draw_projectiles(Game& g) {
  if (!g.device) return;
  const int view_h = g.screen_h - g.menu_height;
  for (const TProjectile& p : g.projectiles) {
    // Read as a signed byte, 255 is -1 and passes, while 128 to 254 are skipped.
    if (!p.alive || static_cast<int8_t>(p.kind) < -1) continue;
    const bool visible = g.camera_x <= p.x + 10 && p.x - 10 <= g.camera_x + g.screen_w && g.camera_y <= p.y + 10 &&
                         p.y - 10 <= g.camera_y + view_h;
    float cx = static_cast<float>(p.x - g.camera_x), cy = static_cast<float>(p.y - g.camera_y);
    if (!visible) {
      if (!marked_off_screen(p) || !g.gfx.pointer.image) continue;
      const TSprite& m = g.gfx.pointer;
      // The max(0, ...) keeps the upper bound from falling below the lower one, which std::clamp
      // requires.
      const int mx = std::clamp(trunc_i(cx), 0, std::max(0, g.screen_w - 1));
      const int my = std::clamp(trunc_i(cy), 0, std::max(0, view_h - 1));
      // Kept whole inside the view, at the nearest edge.
      const int x = std::clamp(mx - m.half_w, 0, std::max(0, g.screen_w - m.pattern_w));
      const int y = std::clamp(my - m.half_h, 0, std::max(0, view_h - m.pattern_h));
      drawsprajt(g, m, x, y, 0);
      continue;
    }
    // Pictures with 60 headings step by 6 degrees: a course of 90 picks frame 15. The others
    // animate by p.frame.
    const int frame = drawn_along_course(p) ? trunc_i(course(p) / 6) % 60 : trunc_i(p.frame);
    // Added after the visibility test, so the shake cannot switch a projectile between picture and
    // marker; one in flight gets no offset here.
    if (p.resting) {
      cx += static_cast<float>(g.shake_x);
      cy += static_cast<float>(g.shake_y);
    }
    draw_one(g, p, cx, cy, frame);
  }
}
