// The world settings record.
#pragma once
#include <cstdint>

struct TWorld {
  int32_t aggression = 4;
  uint8_t fight_own_team = 0;
  uint8_t fight_without_reason = 1;
  uint8_t liquid_kind = 0;   // 0 none, 1 water, 2 lava, 3 acid, 4 blood, 5 mud
  int32_t liquid_level = 0;  // above the terrain's bottom edge
  int32_t liquid_rest_y = 0; // terrain height - liquid_level
  int32_t liquid_y = 0;      // surface used for spawning and drawing
  float wind = 0;            // -0.5..0.5
  uint8_t animals_appear = 1;
  uint8_t rain = 0;
  uint8_t snow = 0;
  uint8_t storm = 0;
  uint8_t clouds = 1;
  int32_t storm_interval = 0;  // 505 - storm strength
  int32_t cloud_amount = 0;    // 0..70
  uint8_t cloud_type = 0;
  int32_t package_rate = 3;
  double gravity = 1.0;
  uint8_t packages_anywhere = 1;
  uint8_t teams_fight_cursor = 0;
  int32_t time_of_day = 0;  // 0..2399
  uint8_t paused = 0;
};
