// A team record (teams -1..9; -1 is the neutral record for blood and remains).
#pragma once
#include <cstdint>
#include <string>

struct Tdruzyna {
  std::string name;
  int32_t blood_colour = 208;  // Windows colour value
};
