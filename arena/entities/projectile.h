// A projectile: pool record.
#pragma once
#include <cstdint>

struct TProjectile {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
