// The in-game menu bar's own state, kept in the Game.
#pragma once
#include <cstdint>

struct IngameMenuState {
  // The mouse buttons as the bar saw them at its last tick: a click is a button that
  // went down since then.
  uint8_t prev_left = 0, prev_right = 0;
  uint8_t press_in_menu = 0;  // the left button went down over the bar and is still held
  int32_t hovered_tab = -1;   // the tab under the cursor, -1 none
};
