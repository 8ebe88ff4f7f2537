// A mine: pool record.
#pragma once
#include <cstdint>

struct TMine {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t grabbed = 0;  // held by the mouse grab tool
  uint8_t damaged = 0;
  float frame = 0;
  uint8_t kind = 0;  // 0, 1 water mine, 2
  uint8_t resting = 0;
  uint8_t on_rope = 0;
  int32_t rope_length = 0;
  int32_t anchor_x = 0, anchor_y = 0;
  int32_t countdown = 0;
  uint8_t triggered = 0;  // set off: the countdown runs
  int32_t phase = 0;
};
