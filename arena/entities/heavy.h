// A heavy object: pool record.
#pragma once
#include <cstdint>

struct THeavyObject {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t grabbed = 0;  // held by the mouse grab tool
};
