// The one read of the terrain mask the match needs: column-major, 31 extra rows below
// the picture; outside the mask counts as air.
#pragma once
#include <cstddef>
#include <cstdint>

#include "world/terrain.h"

inline uint8_t match_mask_at(const TTerrain& t, int32_t x, int32_t y) {
  if (x < 0 || x >= t.width || y < 0 || y > t.height + 30) return 0;
  const size_t i =
      static_cast<size_t>(x) * static_cast<size_t>(t.height + 31) + static_cast<size_t>(y);
  return i < t.mask.size() ? t.mask[i] : 0;
}
