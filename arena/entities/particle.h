// A particle: pool record.
#pragma once
#include <cstdint>

struct TParticle {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
