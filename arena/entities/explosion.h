// An explosion, smoke, glow or flash entry: pool record.
#pragma once
#include <cstdint>

struct TExplosion {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
