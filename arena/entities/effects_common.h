// Small rules the effect pools share: the detail level's thinning, the liquid test, the
// world-to-screen step and a textured quad turned about a point.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/game.h"
#include "entities/near_grid.h"
#include "gfx/sprite.h"
#include "platform/device.h"

namespace effects {

// The detail level as the rules use it, 1..5 whatever the settings file held.
inline int detail(const Game& g) { return std::clamp<int>(g.detail_level, 1, 5); }

// Below detail level 5 a share 1/(level + 1) of the requests is dropped at the source.
inline bool thinned_out(Game& g) {
  const int d = detail(g);
  return d < 5 && g.random(d + 1) == 0;
}

// The pools' free-slot search: `count` records from `from`, wrapping at `count` (the last
// record of a pool is never searched), the first one `is_free` accepts; -1 when none.
template <class P, class Free>
int find_slot(P& pool, int from, int count, Free is_free) {
  if (count <= 0) return -1;
  // The same order as (from + k) mod count for k = 0..count-1, without a division per
  // record: a full pool is walked on every refused request, so this is a hot path.
  const int start = ((from % count) + count) % count;
  for (int i = start; i < count; ++i)
    if (is_free(pool[i])) return i;
  for (int i = 0; i < start; ++i)
    if (is_free(pool[i])) return i;
  return -1;
}

// find_slot for the pools whose owners clear Pool::none_free wherever they free a record:
// once a search found no free slot, the requests that follow are refused at once until a
// record is freed (a blast bleeding hundreds of drops into a full pool). The memory is not
// used when the position grids are off (ARENA_NEAR_PLAIN=1), so the checks that compare the
// two ways cover it as well.
template <class P, class Free>
int find_slot_known(P& pool, int from, int count, Free is_free) {
  if (pool.none_free && !NearGrid::plain()) return -1;
  const int slot = find_slot(pool, from, count, is_free);
  pool.none_free = slot < 0;
  return slot;
}

// A position and velocity a record can live with (no NaN or infinity).
inline bool finite_motion(double x, double y, double vx, double vy) {
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(vx) && std::isfinite(vy);
}

inline bool world_has_liquid(const Game& g) { return g.world.liquid_kind >= 1 && g.world.liquid_kind <= 5; }

// A drawing colour with its alpha byte replaced.
inline uint32_t with_alpha(int32_t colour, int alpha) {
  return (static_cast<uint32_t>(colour) & 0xFFFFFFu) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

// World position to the screen, with the screen shake everything in the world gets.
inline float screen_x(const Game& g, double x) { return static_cast<float>(x - g.camera_x + g.shake_x); }
inline float screen_y(const Game& g, double y) { return static_cast<float>(y - g.camera_y + g.shake_y); }

// A w x h quad of a sprite's pattern whose point (px, py) of the box sits at (x, y), turned
// by angle256 (256 steps per turn, clockwise on the screen), in one colour.
inline void sprite_quad(Device& d, const TSprite& s, float x, float y, float w, float h, float px, float py,
                        int angle256, int pattern, uint32_t colour, int effect) {
  if (!s.image) return;
  PointF p[4];
  Device::box_rotated(x, y, w, h, px, py, angle256, 1.0f, p);
  const uint32_t c[4] = {colour, colour, colour, colour};
  d.texture_map(*s.image, p, c, pattern, effect);
}

}  // namespace effects
