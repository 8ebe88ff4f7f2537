// A gore chunk or thrown object: pool record.
#pragma once
#include <cstdint>

struct TGoreChunk {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t kind = 0;     // body part 0..5 (7 invisible), or throwable kind 0..7
  int8_t team = -2;     // team 0..9 whose gore pictures it uses; -2 a throwable object
  float frame = 0;      // pattern shown
  int32_t holder = -1;  // character carrying it, -1 none
  int32_t parent = -1;  // chunk this body part hangs on, -1 none
  uint8_t rest_ticks = 0;    // ticks it has lain still on the ground
  float spin = 0;            // frames per tick
  uint8_t stain = 0;         // waits to be painted into the terrain (slot occupied)
  uint8_t bleeding = 0;      // ticks of bleeding left
  uint8_t burning = 0;
  uint8_t char_level = 255;  // 255 unburnt .. lower = charred
  int32_t tint = -1;         // drawing colour multiplied into the picture
};

// Patterns of a throwable object's picture (its rotation frames).
constexpr int kThrowableFrames = 60;
