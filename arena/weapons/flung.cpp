/*
 * Keeps a pool of bodies that fly toward the viewer. Spawning resets a dead record and fills it,
 * the tick moves each live one and clears its alive flag once it is near enough or far outside the
 * terrain, and drawing only reads the records, turning depth into size and spread.
 */
#include "weapons/flung.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "platform/device.h"

int spawn_flung_body(Game& g, int mirrored, int team, int burning, Vec2 at, Vec2 velocity, double depth_speed) {
  // The search always starts at 0 and leaves the last record alone.
  const int n = std::min<int>(g.max_characters_copy, g.flung_bodies.size());
  for (int i = 0; i < n; ++i) {
    TFlungBody& b = g.flung_bodies[i];
    if (b.alive) continue;
    b = TFlungBody{};
    b.alive = 1;
    b.x = at.x;
    b.y = at.y;
    b.vx = velocity.x;
    b.vy = velocity.y;
    b.depth = 0;
    b.depth_speed = depth_speed;
    b.frame = 0;
    b.frame_speed = g.random_real() / 3 + 0.1;
    b.team = static_cast<uint8_t>(std::clamp(team, 0, 9));
    b.burning = burning ? 1 : 0;
    b.mirrored = mirrored ? 1 : 0;
    return i;
  }
  return -1;
}

namespace {

// A depth speed this small would keep a body on the screen for ever.
constexpr double kMinDepthSpeed = 0.01;
constexpr int kTumbleAnim = 13;
constexpr double kGoneDepth = 10;

const TeamSprite& tumble_picture(const Game& g, int team) {
  return g.team(std::clamp(team, 0, 9)).anims[kTumbleAnim];
}

}  // namespace

void update_flung_bodies(Game& g) {
  const double gravity = g.world.gravity;
  for (int i = 0; i < g.flung_bodies.size(); ++i) {
    TFlungBody& b = g.flung_bodies[i];
    if (!b.alive) continue;
    const Tdruzyna& team = g.team(std::clamp<int>(b.team, 0, 9));
    b.x += b.vx;
    b.y += b.vy;
    // With the floor of 0.01 a body reaches depth 10 after about 1000 ticks at the latest, even
    // when it was spawned with a zero or negative depth speed.
    b.depth += std::max(b.depth_speed, kMinDepthSpeed);
    // The pull grows with the depth: its last factor is 1/20 at depth 0 and 10/20 at depth 9, ten
    // times as strong.
    b.vy += team.weight * 0.2 * gravity * (b.depth + 1) / 20;
    b.frame += b.frame_speed;
    const int patterns = tumble_picture(g, b.team).pattern_count;
    if (patterns > 0) {
      b.frame = std::fmod(b.frame, static_cast<double>(patterns));
      if (b.frame < 0) b.frame += patterns;
    } else {
      b.frame = 0;  // no picture to tumble through
    }
    const bool finite = std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.depth);
    // A NaN depth would fail every comparison and hold its slot, hence the finite test. There is
    // no limit above the terrain; the growing depth ends such a flight.
    if (!finite || b.depth >= kGoneDepth || b.x <= -100 || b.x >= g.terrain.width + 100 || b.y >= g.terrain.height + 100)
      b.alive = 0;
  }
}

void draw_flung_bodies(Game& g, Device& d) {
  delphi::Random& rng = g.match.render_rng;
  for (int i = 0; i < g.flung_bodies.size(); ++i) {
    const TFlungBody& b = g.flung_bodies[i];
    if (!b.alive) continue;
    const TeamSprite& pic = tumble_picture(g, b.team);
    if (pic.pattern_count <= 0 || !pic.image) continue;
    const double dx = b.x - g.camera_x, dy = b.y - g.camera_y;
    // The offset from the camera corner is scaled by 1 + (depth - 1) / 10: a body 100 pixels to
    // the right is drawn at 90 at depth 0, at 100 at depth 1 and at 180 at depth 9.
    const float sx = static_cast<float>(delphi::trunc(dx + dx * (b.depth - 1) / 10));
    const float sy = static_cast<float>(delphi::trunc(dy + dy * (b.depth - 1) / 10));
    const float w = static_cast<float>(delphi::round(pic.pattern_w * (b.depth + 1)));
    const float h = static_cast<float>(delphi::round(pic.pattern_h * (b.depth + 1)));
    PointF p[4];
    if (b.mirrored)
      Device::box_mirrored(sx - w / 2, sy - h / 2, w, h, p);
    else
      Device::box(sx - w / 2, sy - h / 2, w, h, p);
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const int pattern = std::clamp(static_cast<int>(delphi::trunc(b.frame)), 0, pic.pattern_count - 1);
    d.texture_map(*pic.image, p, white, pattern, kEffectBlend);
    if (b.burning && g.gfx.flame.loaded() && g.gfx.flame.pattern_count > 0) {
      PointF f[4];
      Device::box(sx - w, sy - h, 2 * w, 2 * h, f);
      const uint32_t a = 0xB4u + static_cast<uint32_t>(rng.next(70));
      const uint32_t c = (std::min<uint32_t>(a, 255) << 24) | 0xFFFFFFu;
      const uint32_t fc[4] = {c, c, c, c};
      d.texture_map(*g.gfx.flame.image, f, fc, rng.next(26) % g.gfx.flame.pattern_count, kEffectBlendDiffuse);
    }
  }
}
