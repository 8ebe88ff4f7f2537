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

#include "common/mathutil.h"

struct Game;

// Adds a light at a world position with the light tool's settings; returns its index, or 0
// when the list is full or the point lies outside the terrain.
int add_light_from_tool(Game& g, Vec2 at);
