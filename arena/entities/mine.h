// A mine: pool record.
#pragma once
#include <cstdint>

struct TMine {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
