// The flags of a mission: planted or hanging, some collectable, some destroyable by blasts.
// The list and its counters live with the mission; blasts destroy the destroyable ones.
#pragma once
#include <cstdint>
#include <vector>

#include "common/mathutil.h"

struct Game;

struct TMissionFlag {
  double x = 0, y = 0;
  double fall_speed = 0;
  uint8_t kind = 0;  // 0 planted, 1 hanging, 2 collectable planted, 3 collectable hanging
  double wave_phase = 0;
};

struct MissionFlags {
  std::vector<TMissionFlag> flags;
  int32_t collected = 0;  // goal counters
  int32_t destroyed = 0;
};

// A blast of strength r at `at` destroys every collectable flag (kinds 2 and 3) nearer
// than r: it leaves the list, the destroyed counter rises and splinters fly off.
void destroy_mission_flags(Game& g, Vec2 at, double r);
