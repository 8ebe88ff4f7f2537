// An item: pool record.
#pragma once
#include <cstdint>

struct TItem {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
