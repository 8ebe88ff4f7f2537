// A bubble in the liquid: pool record.
#pragma once
#include <cstdint>

struct TBubble {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
