// The sky record and the weather pools.
#pragma once
#include <cstdint>
#include <vector>

struct TStar {
  uint8_t alive = 0;
  double x = 0, y = 0;
};

struct TDrop {
  uint8_t alive = 0;
  double x = 0, y = 0;
};

struct TCloud {
  uint8_t alive = 0;
  double x = 0, y = 0;
};

struct TSky {
  std::vector<TStar> stars;  // max_stars + 1 records
  int32_t day_length = 0;    // ticks per day
};
