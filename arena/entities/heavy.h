// A heavy object: pool record.
#pragma once
#include <cstdint>

struct THeavyObject {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
