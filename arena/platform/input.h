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

#include <string>

// One input event as the game consumes it: from SDL in a real session, from the
// harness's input file in a scripted one, and written back out by --record.
enum class InputKind : uint8_t { KeyDown, KeyUp, MouseMove, MouseTo, ButtonDown, ButtonUp, Text };

struct InputEvent {
  int64_t tick = 0;  // the tick before which the event is applied
  InputKind kind = InputKind::KeyDown;
  uint8_t dik = 0;   // keys
  int32_t x = 0, y = 0;  // mouse move (relative) or mouse to (absolute screen position)
  int button = 0;    // 0 left, 1 right
  std::string text;  // UTF-8
};

// What the devices report right now, between two updates of InputState.
struct InputLive {
  std::array<uint8_t, 256> keys{};
  bool buttons[2] = {false, false};
  int mouse_dx = 0, mouse_dy = 0;  // summed since the last update
};
