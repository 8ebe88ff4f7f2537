#include "entities/explosion.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "common/delphi.h"
#include "entities/bubble.h"
#include "entities/effects_common.h"
#include "platform/device.h"
#include "world/light.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

// Patterns of each animation by type (rows) and image set (columns); 0: no picture.
constexpr uint8_t kFrameCounts[6][6] = {
    {26, 26, 26, 30, 30, 35},  // fireballs "wybuch1".."wybuch6" (set 4 under water)
    {25, 25, 30, 36, 0, 0},    // smoke "dym1", "dym2", the rocket flame, "dym3"
    {5, 7, 0, 0, 0, 0},        // light glows "swiatlo1", "swiatlo2"
    {10, 0, 0, 0, 0, 0},       // the flash "latarka"
    {28, 0, 0, 0, 0, 0},       // the blood spray "krew"
    {0, 0, 0, 0, 0, 0},
};

// Every explosion ends here (the pool's "none free" memory is only right when it does).
void die(Game& g, TExplosion& e) {
  e.alive = 0;
  g.explosions.none_free = false;
}

constexpr int32_t kWhiteMarker = 0x00FFFF;  // asks for white in types 0..2

bool type_allowed(const Game& g, int type) {
  return type >= kExplosionGlow ? g.explosions_big_on != 0 : g.explosions_small_on != 0;
}

// Smoke and blood sprays turn more slowly the bigger they are.
void turn_by_size(Game& g, TExplosion& e) {
  const double step = (g.random_real() * 7 + 1) / std::max(e.size, 1) * 110;
  const int64_t r = (e.rotation + delphi::round(step)) % 256;
  e.rotation = static_cast<int16_t>(r < 0 ? r + 256 : r);
}

// The mask test of the smoke (rows down to height + 30 count, outside is air).
bool solid_at(const Game& g, double x, double y) {
  const double ix = std::floor(x), iy = std::floor(y);
  if (!(ix >= 0 && ix < g.terrain.width && iy >= 0 && iy <= g.terrain.height + 30)) return false;
  return terrain_solid_at(g.terrain, static_cast<int>(ix), static_cast<int>(iy));
}

// The liquid's rule: under water, acid, blood or mud smoke and fireballs become bubbles
// (a young fireball may go on under water instead); smoke does not survive in lava.
void under_liquid(Game& g, TExplosion& e) {
  const int kind = g.world.liquid_kind;
  if (e.y <= g.world.liquid_y) return;
  if (kind == 1 || kind == 3 || kind == 4 || kind == 5) {
    const bool fireball = e.type == kExplosionFireball && e.image_set != kUnderwaterFireballSet;
    if (e.type != kExplosionSmoke && !fireball) return;
    if (fireball && e.frame <= 3 && g.random(2) == 0) {
      e.image_set = kUnderwaterFireballSet;
      return;
    }
    const int opacity = (155 + g.random(150)) % 256;
    const int size = 20 + g.random(236);
    spawn_bubble(g, opacity, size, e.x, e.y, 0, 0);
    die(g, e);
  } else if (kind == 2 && e.type == kExplosionSmoke) {
    die(g, e);
  }
}

void update_one(Game& g, TExplosion& e) {
  // 1. The options remove whole families (the entry still takes this tick).
  if (!type_allowed(g, e.type)) die(g, e);
  // 2.
  e.x += e.vx;
  e.y += e.vy;
  // 3.
  if (e.type == kExplosionSmoke) {
    turn_by_size(g, e);
    if (e.drifts) e.vx += g.world.wind / 8;
    if (solid_at(g, e.x + e.vx, e.y + e.vy)) e.vy *= -0.25;
  } else if (e.type == kExplosionBlood) {
    turn_by_size(g, e);
    if (e.vy < 3) e.vy += g.world.gravity * 0.04;  // one step a tick toward the falling speed
    if (solid_at(g, e.x, e.y)) {
      die(g, e);
      return;
    }
  }
  // 4. Animation. ">=" so that 0 ticks per pattern advances every tick.
  const int count = explosion_frame_count(e.type, e.image_set);
  e.tick_count = static_cast<uint8_t>(std::min(e.tick_count + 1, 255));
  if (e.tick_count >= e.frame_ticks) {
    if (e.frame >= 255 || e.frame + 1 >= count) {
      die(g, e);
      return;
    }
    e.frame += 1;
    if (e.opacity == 0 && e.frame >= count / 2) e.opacity = 240;
    e.tick_count = 0;
  }
  // 5. Fading.
  if (e.opacity > 24) {
    int fade = 1;
    if (e.type == kExplosionFlash || e.frame_ticks < 2)
      fade = 3;
    else if (e.frame_ticks <= 3)
      fade = 2;
    e.opacity = static_cast<int16_t>(e.opacity - fade);
  }
  // 6.
  under_liquid(g, e);
}

}  // namespace

int explosion_frame_count(int type, int image_set) {
  if (type < 0 || type >= kExplosionTypes || image_set < 0 || image_set >= kExplosionImageSets) return 0;
  return kFrameCounts[type][image_set];
}

TSprite* explosion_sprite(Game& g, int type, int image_set) {
  if (explosion_frame_count(type, image_set) == 0) return nullptr;
  Graphics& gfx = g.gfx;
  switch (type) {
    case kExplosionFireball: return &gfx.fireballs[static_cast<size_t>(image_set)];
    case kExplosionSmoke: return &gfx.smokes[static_cast<size_t>(image_set)];
    case kExplosionGlow: return &gfx.glows[static_cast<size_t>(image_set)];
    case kExplosionFlash: return &gfx.torch;
    case kExplosionBlood: return &gfx.blood_spray;
    default: return nullptr;
  }
}

int spawn_explosion(Game& g, int image_set, int type, int frame_ticks, double x, double y, double vx, double vy,
                    int opacity, int size, int32_t colour, bool drifts, int start_frame) {
  if (type < 0 || type >= kExplosionTypes || image_set < 0 || image_set >= kExplosionImageSets) return -1;
  if (!effects::finite_motion(x, y, vx, vy)) return -1;
  if (effects::thinned_out(g)) return -1;
  const int max = g.explosions.max();
  int slot = effects::find_slot_known(g.explosions, g.explosions.cursor, max, [](const TExplosion& e) { return !e.alive; });
  if (slot < 0) slot = g.random(max);
  TExplosion& e = g.explosions[slot];
  e.x = x;
  e.y = y;
  e.vx = vx;
  e.vy = vy;
  e.image_set = static_cast<uint8_t>(image_set);
  e.type = static_cast<uint8_t>(type);
  e.frame_ticks = static_cast<uint8_t>(std::clamp(frame_ticks, 0, 255));
  e.frame = static_cast<uint8_t>(std::clamp(start_frame, 0, 255));
  e.tick_count = 0;
  // Callers pass up to about a thousand for a quick fade from full: the alpha is a byte.
  // Flashes are drawn at half their opacity and keep what they were given.
  e.opacity = static_cast<int16_t>(type == kExplosionFlash ? std::clamp(opacity, 0, 32767) : std::clamp(opacity, 0, 255));
  e.size = size <= 0 ? 256 : size;
  e.rotation = static_cast<int16_t>(g.random(256));
  e.colour = (colour == kWhiteMarker && type < kExplosionFlash) ? 0xFFFFFF : colour;
  e.drifts = drifts ? 1 : 0;
  e.alive = 1;
  return slot;
}

void update_explosions(Game& g) {
  for (TExplosion& e : g.explosions)
    if (e.alive) update_one(g, e);
}

void draw_explosions(Game& g, Device& d) {
  const float sw = g.screen_w, sh = g.screen_h;
  for (const TExplosion& e : g.explosions) {
    if (!e.alive || !type_allowed(g, e.type)) continue;
    const TSprite* s = explosion_sprite(g, e.type, e.image_set);
    if (!s || !s->image) continue;
    const float x = effects::screen_x(g, e.x), y = effects::screen_y(g, e.y);
    if (e.type == kExplosionFlash) {
      const float side = static_cast<float>(e.size);
      if (x + side / 2 < 0 || x - side / 2 > sw || y + side / 2 < 0 || y - side / 2 > sh) continue;
      const int opacity = std::clamp<int>(e.opacity, 0, 127);
      const int turn =
          static_cast<int>(delphi::round(e.frame * e.frame_ticks / 2.0 + e.tick_count)) + e.rotation;
      effects::sprite_quad(d, *s, x, y, side, side, side / 2, side / 2, turn, 0,
                           effects::with_alpha(e.colour, 2 * opacity), kEffectAddDiffuse);
      continue;
    }
    const float w = s->pattern_w * (e.size / 256.0f), h = s->pattern_h * (e.size / 256.0f);
    // The box of the drawn picture (at least the pattern's own half size) decides.
    const float hw = std::max(std::fabs(w) / 2, static_cast<float>(s->half_w));
    const float hh = std::max(std::fabs(h) / 2, static_cast<float>(s->half_h));
    if (x + hw < 0 || x - hw > sw || y + hh < 0 || y - hh > sh) continue;
    const int alpha = e.opacity < 1 ? 255 : e.opacity;
    const int effect = e.type == kExplosionGlow ? kEffectAddAlpha : kEffectBlendDiffuse;
    effects::sprite_quad(d, *s, x, y, w, h, w / 2, h / 2, e.rotation, e.frame, effects::with_alpha(e.colour, alpha),
                         effect);
    if (e.type == kExplosionFireball && e.size > 34) {
      const int64_t a = std::min<int64_t>(90, delphi::trunc((15.0 - e.frame) * e.size / 5 / 6));
      if (a > 0) add_dynamic_light(g, Vec2{x, y}, e.size / 3, static_cast<int32_t>(effects::with_alpha(e.colour, static_cast<int>(a))));
    }
  }
}
