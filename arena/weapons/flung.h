// A body flung toward the viewer: pool record.
#pragma once
#include <cstdint>

struct TFlungBody {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
