// Keyboard and mouse from SDL, turned into the game's input events: keys by
// DirectInput scan code (common/keys.h), mouse buttons, relative mouse movement in
// logical screen pixels, and typed text. The system cursor is hidden while the
// window has the focus; motion comes from relative mouse mode (or warping where the
// window system has no relative mode).
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/input.h"

class SdlInput {
 public:
  // Converts one SDL event into zero or more input events. Mouse motion is summed (scaled
  // by `scale` logical pixels per window pixel, keeping the fractions) and handed out by
  // take_motion. Returns true when the event was keyboard or mouse input.
  bool translate(const SDL_Event& e, float scale, std::vector<InputEvent>& out);
  // Appends one MouseMove with the whole pixels moved since the last call (if any).
  void take_motion(std::vector<InputEvent>& out);
  // Captures the mouse (hidden cursor, relative motion) or releases it.
  static void capture(SDL_Window* window, bool on);

 private:
  float fx_ = 0, fy_ = 0;
  bool held_[2] = {false, false};
};
