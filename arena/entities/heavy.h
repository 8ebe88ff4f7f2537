// A heavy object: pool record.
#pragma once
#include <cstdint>

struct THeavyObject {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t grabbed = 0;  // held by the mouse grab tool
};

#include "common/mathutil.h"

struct Game;

// Adds a heavy object of kind 0..3 (anvil, stone, safe, piano) with the given velocity;
// nothing when no record is free.
void spawn_heavy(Game& g, int kind, Vec2 at, double vx, double vy);
