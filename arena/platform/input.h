// Keyboard and mouse state as the game reads it, independent of where the events
// come from (SDL in a window, the harness's input file in tests).
// Keys are indexed by DirectInput scan code.
#pragma once
#include <array>
#include <cstdint>

struct InputState {
  std::array<uint8_t, 256> keys{};       // down now
  std::array<uint8_t, 256> prev_keys{};  // down at the previous update
  bool buttons[2] = {false, false};      // 0 left, 1 right, held
  int mouse_dx = 0, mouse_dy = 0;        // movement summed since the last update

  bool down(uint8_t dik) const { return keys[dik] != 0; }
  bool pressed(uint8_t dik) const { return keys[dik] && !prev_keys[dik]; }
  bool released(uint8_t dik) const { return !keys[dik] && prev_keys[dik]; }
  bool button(int b) const { return b >= 0 && b < 2 && buttons[b]; }
};
