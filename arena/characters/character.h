// A character (grows with the character physics): pool record.
#pragma once
#include <cstdint>

struct TCharacter {
  uint8_t alive = 0;
  double x = 0, y = 0;
  // Kept with full terrain files.
  uint8_t team = 0;
  int8_t direction = 1;    // -1 left, +1 right
  int32_t strength = 0;
  uint8_t held_kind = 0;   // throwable kind in hand
  int16_t held_count = 0;
  int32_t oxygen = 0;
  uint32_t tint = 0xFFFFFFFFu;  // drawing colour of the body
};
