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

// Entry 0 and the 20 entrances that can be placed.
constexpr int kEntranceSlots = 21;
constexpr int kMaxEntrances = kEntranceSlots - 1;

// Values of a fresh game: the sky admits everybody every 5 ticks once a team is down to
// 70 percent; placed entrances start with the values of a newly added one.
inline std::array<TEntrance, kEntranceSlots> initial_entrances() {
  std::array<TEntrance, kEntranceSlots> e{};
  e[0].interval = 5;
  e[0].threshold = 70;
  return e;
}
