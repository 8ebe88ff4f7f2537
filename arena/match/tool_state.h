// The tool use's state at the mouse (match/tool_use): kept apart from the tool table and
// the dispatcher so that the Game's header needs only this.
#pragma once
#include <cstdint>

// The tool use's own state (the special weapons' state is in weapons/weapons_state.h).
struct ToolUse {
  // The buttons as the tools see them this tick: down with the cursor above the menu and
  // no menu click pending; pressed and released compare with the previous tick.
  uint8_t left_held = 0, right_held = 0;
  uint8_t left_pressed = 0, right_pressed = 0;
  uint8_t left_released = 0, right_released = 0;
  // Set by a click in the bottom menu: both buttons count as up until both are released.
  uint8_t menu_click_guard = 0;
  int32_t tool_cooldown = 0;  // ticks until the tool may act again
  // A stored world point of the two-step tools: 0 none, kAnchorRope the rope mine's anchor,
  // kAnchorShading the shading rectangle's first corner.
  int32_t anchor_x = 0, anchor_y = 0;
  uint8_t anchor_set = 0;
  int32_t previous_angle = 0;  // throw_angle before this tick's aiming
  int32_t fan_power = 0;       // -90..90: blowing above 0, sucking below
  double fan_rotation = 0;     // pattern of the fan's picture
  int8_t tool_loop = -1;       // the looping tool sound playing (weapons collection), -1 none
  uint8_t right_dragged = 0;   // the right button turned the object or changed its spacing
};

constexpr uint8_t kAnchorRope = 1, kAnchorShading = 2;
