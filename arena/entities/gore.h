// A gore chunk or thrown object: pool record.
#pragma once
#include <cstdint>

struct TGoreChunk {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
