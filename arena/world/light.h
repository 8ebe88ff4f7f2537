// A terrain light, as read from an object's properties file and stored with terrains.
#pragma once
#include <cstdint>

struct TLight {
  int32_t x = 0, y = 0;
  uint8_t kind = 0;
  int16_t size = 0;
  int16_t angle = 0;
  int32_t colour = 0;  // drawing colour, intensity in the alpha byte
  uint8_t destroyable = 1;
  uint8_t effect = 0;
  uint8_t back = 0;
};

// One light source of the current frame (lens flares).
struct TDynamicLight {
  uint8_t alive = 0;
  int32_t x = 0, y = 0;
  int32_t colour = 0;
  int32_t radius = 0;
};
