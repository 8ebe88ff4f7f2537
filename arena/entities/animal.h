// An animal: pool record.
#pragma once
#include <cstdint>

struct TAnimal {
  uint8_t alive = 0;
  double x = 0, y = 0;
};
