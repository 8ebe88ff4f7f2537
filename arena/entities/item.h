// An item: pool record.
#pragma once
#include <cstdint>

struct TItem {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t grabbed = 0;  // held by the mouse grab tool
  uint8_t kind = 0;
  float frame = 0;
  float rotation = 0;
  uint8_t destroyed = 0;  // set by blasts: the item bursts at its next update
  uint8_t resting = 0;
};

#include "common/mathutil.h"

struct Game;

// Adds an item (nothing when no record is free). With `polar`, a is the direction in
// degrees and b the speed; otherwise the velocity. count -1 is the kind's default;
// characters may take it after pickup_delay ticks.
void spawn_item(Game& g, bool polar, int kind, int32_t count, int32_t pickup_delay, Vec2 at, double a, double b);
