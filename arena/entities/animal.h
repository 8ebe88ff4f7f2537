// An animal: pool record.
#pragma once
#include <cstdint>

struct TAnimal {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t grabbed = 0;  // held by the mouse grab tool
  uint8_t kind = 0;
  uint8_t habitat = 0;
  float frame = 0;
  int8_t direction = 1;
  uint8_t perched = 0;
  uint8_t burning = 0;
  int16_t health = 0;
  int32_t target = -1;        // character it hunts
  int32_t chase_ticks = 0;
  uint8_t remains_made = 0;   // a blast or a heavy object already made its remains
};

#include "common/mathutil.h"

struct Game;

// Adds an animal of kind 0..5 (bat, fish, butterfly, eel, pigeon, large fish) with the
// given velocity; nothing when no record is free.
void spawn_animal(Game& g, int kind, Vec2 at, double vx, double vy);
