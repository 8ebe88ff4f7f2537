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

#include "common/mathutil.h"

struct Game;

// Adds a mine (nothing when no record is free). With `polar`, a is the direction in
// degrees and b the speed (vx = sin(a) b / 3, vy = -cos(a) b / 3); otherwise a and b are
// the velocity. kind 0 land mine, 1 water mine, 2 napalm barrel; a mine on a rope hangs
// from (anchor_x, anchor_y).
void spawn_mine(Game& g, bool polar, int damaged, int kind, int32_t anchor_x, int32_t anchor_y, int on_rope,
                Vec2 at, double a, double b);

// The mine tools' menu buttons: every live damaged mine is removed; every live working
// mine is set off with a countdown of 0..3 ticks.
void remove_damaged_mines(Game& g);
void detonate_working_mines(Game& g);
