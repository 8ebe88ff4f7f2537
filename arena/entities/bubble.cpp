/*
 * Spawning fills a record of the bubble pool, the update moves the live ones and frees those that
 * surface, and drawing only reads them, while the pool's none_free mark passes between update and
 * spawn.
 */
#include "entities/bubble.h"

#include <algorithm>

#include "app/game.h"
#include "entities/effects_common.h"
#include "platform/device.h"
#include "world/liquid.h"

int spawn_bubble(Game& g, int opacity, int size, double x, double y, double vx, double vy) {
  if (!effects::finite_motion(x, y, vx, vy)) return -1;
  const int max = g.bubbles.max();
  // Searched from the first record every time.
  int slot = effects::find_slot_known(g.bubbles, 0, max, [](const TBubble& b) { return !b.alive; });
  if (slot < 0) slot = g.random(max);
  TBubble& b = g.bubbles[slot];
  b.x = x;
  b.y = y;
  b.vx = vx;
  b.vy = vy;
  b.alive = 1;
  b.opacity = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
  b.size = size == 0 ? 256 : size;
  return slot;
}

void update_bubbles(Game& g) {
  const bool liquid = effects::world_has_liquid(g) && g.world.liquid_kind != 2;
  // Up is negative y, so a v_threshold of 2 would give a rise of -3.
  const double rise = -1.5 * liquid_props_of(g.world.liquid_kind).v_threshold;
  for (TBubble& b : g.bubbles) {
    if (!b.alive) continue;
    b.x += b.vx;
    b.y += b.vy;
    // Turning toward the liquid's rising speed, one step a tick.
    if (b.vy > rise) b.vy -= 0.07;
    b.x += g.random_real() - 0.5;
    // Tested after the wobble, so the level is the one at the bubble's new x.
    if (!liquid || liquid_level_at(g, b.x) >= b.y) {
      b.alive = 0;
      // Otherwise find_slot_known would keep answering -1, and spawns would overwrite random
      // bubbles despite this free record.
      g.bubbles.none_free = false;
    }
  }
}

void draw_bubbles(Game& g, Device& d) {
  const TSprite& s = g.gfx.bubble;
  if (!s.image) return;
  delphi::Random& r = g.match.render_rng;
  const float sw = g.screen_w, sh = g.screen_h;
  for (const TBubble& b : g.bubbles) {
    if (!b.alive) continue;
    // A size of 128 draws at half scale, 512 at double.
    const float w = s.pattern_w * (b.size / 256.0f), h = s.pattern_h * (b.size / 256.0f);
    const float x = effects::screen_x(g, b.x), y = effects::screen_y(g, b.y);
    // The quad is centred on x and y, hence the half extents.
    if (x + w / 2 < 0 || x - w / 2 > sw || y + h / 2 < 0 || y - h / 2 > sh) continue;
    effects::sprite_quad(d, s, x, y, w, h, w / 2, h / 2, 0, r.next(2), effects::with_alpha(0xFFFFFF, b.opacity),
                         kEffectBlendDiffuse);
  }
}
