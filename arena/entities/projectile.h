// A projectile: pool record.
#pragma once
#include <cstdint>

struct TProjectile {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  int32_t owner = -1;        // character index, -1 the world, -2 the player
  uint8_t alive = 0;
  uint8_t power = 0;
  uint8_t flight = 0;        // flight class 0..20
  int16_t wind_resistance = 1;
  int16_t gravity = 0;       // thousandths of the world's gravity per tick
  uint8_t bounces = 0;
  int32_t fuse = -1;         // ticks until it goes off; -1 none
  float frame = 0;
  uint8_t kind = 0;
  uint8_t resting = 0;
  int32_t param_a = 0, param_b = 0, param_c = 0;
  uint8_t no_hit_ticks = 0;
};
