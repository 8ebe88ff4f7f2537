// A place where team members enter the battlefield; entry 0 is the sky.
#pragma once
#include <array>
#include <cstdint>

struct TEntrance {
  int32_t x = 0, y = 0;
  std::array<uint8_t, 10> admitted_teams{};  // non-zero: the team may come out here
  int32_t interval = 10;    // ticks between two arrivals
  int32_t threshold = 100;  // a team is let in again when its alive percent dropped to this
  std::array<uint8_t, 10> open{};
  int32_t countdown = 0;
  float marker_phase = 0;
};
