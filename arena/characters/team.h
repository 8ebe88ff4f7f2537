// A team record (teams -1..9; -1 is the neutral record for blood and remains).
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Tdruzyna {
  std::string name;
  int32_t blood_colour = 208;  // Windows colour value
  // Team settings kept with full terrain files.
  std::array<int32_t, 4> max_ammo{};  // grenades, bombs, rifle bullets, dynamite
  int32_t initial_strength = 0;
  uint8_t start_kind = 0;             // throwable kind given to new members
  uint8_t start_count = 0;
  uint16_t wanted_count = 0;
  std::array<uint8_t, 10> friends{};  // non-zero: team t is friendly
};
