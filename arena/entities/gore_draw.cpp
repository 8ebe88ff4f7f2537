// Drawing the gore pool: objects with their picture, body parts and remains with their
// team's pictures, tinted; burning chunks under a flickering flame.
#include <algorithm>

#include "app/game.h"
#include "common/delphi.h"
#include "entities/effects_common.h"
#include "entities/gore.h"
#include "gfx/sprite.h"

namespace {

int trunc_i(double v) { return static_cast<int>(delphi::trunc(v)); }

// A pattern of a picture at the chunk's place, centred; false when there is nothing to draw.
bool draw_pattern(Game& g, Image* image, int pattern_w, int pattern_h, int count, const TGoreChunk& c) {
  // The count test also protects the clamp below, whose upper bound count - 1 must not fall under
  // 0.
  if (!image || count <= 0 || pattern_w <= 0 || !g.device) return false;
  const float x = effects::screen_x(g, trunc_i(c.x) - pattern_w / 2);
  const float y = effects::screen_y(g, trunc_i(c.y) - pattern_h / 2);
  // A chunk wholly off the screen counts as not drawn, so draw_gore leaves out its flame too,
  // unless it is of kind 7.
  if (x + pattern_w < 0 || y + pattern_h < 0 || x > g.screen_w || y > g.screen_h) return false;
  const int pattern = std::clamp(trunc_i(c.frame), 0, count - 1);
  g.device->draw_pattern_color(*image, x, y, pattern, static_cast<uint32_t>(c.tint), kEffectBlendDiffuse);
  return true;
}

void draw_flame(Game& g, const TGoreChunk& c) {
  const TSprite& s = g.gfx.flame;
  if (!s.image || !g.device) return;
  delphi::Random& r = g.match.render_rng;
  const int pattern = r.next(26);
  // Alpha runs from 180 to 249 over plain white, so the flame flickers in strength and keeps its
  // own colours.
  const uint32_t colour = (static_cast<uint32_t>(180 + r.next(70)) << 24) | 0xFFFFFFu;
  const float jx = static_cast<float>(r.next(7) - 3), jy = static_cast<float>(r.next(7) - 3);
  effects::sprite_quad(*g.device, s, effects::screen_x(g, c.x) + jx, effects::screen_y(g, c.y) + jy, 30, 30, 15, 15,
                       0, pattern, colour, kEffectAddDiffuse);
}

}  // namespace

void draw_gore(Game& g) {
  if (!g.device) return;
  for (const TGoreChunk& c : g.gore) {
    // A chunk that is no longer alive is still shown while its stain flag is set.
    if (!c.alive && !c.stain) continue;
    bool drawn = false;
    if (gore_is_object(c)) {
      if (c.kind < kThrowableKinds) {
        TSprite& s = g.gfx.throwables[c.kind];
        const int count = std::min(s.pattern_count, kThrowableFrames);
        drawn = draw_pattern(g, s.image.get(), s.pattern_w, s.pattern_h, count, c);
      }
    } else if (c.team >= -1 && c.team <= 9 && c.kind < kTeamPartCount) {
      // The team and kind tests above keep both lookups in range; team -1 is accepted as well as
      // 0..9.
      const TeamSprite& s = g.team(c.team).gore_sprites[c.kind];
      drawn = draw_pattern(g, s.image.get(), s.pattern_w, s.pattern_h, s.pattern_count, c);
    }
    // The flame normally follows a picture that was really drawn; kind 7 burns even when no
    // picture came out.
    if (c.burning && (drawn || c.kind == 7)) draw_flame(g, c);
  }
}
