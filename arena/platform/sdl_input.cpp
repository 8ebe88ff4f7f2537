/*
 * Turns SDL events into InputEvents and sums mouse motion between calls. translate writes keys,
 * buttons and text straight to the output but adds motion to a fractional sum, which take_motion
 * drains as one whole-pixel move. The held flags drop repeated button states and let a focus loss
 * release what is still down.
 */
#include "platform/sdl_input.h"

#include <cmath>

#include "common/keys.h"

bool SdlInput::translate(const SDL_Event& e, float scale, std::vector<InputEvent>& out) {
  InputEvent ev;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const keys::KeyInfo* k = keys::by_sdl(e.key.keysym.scancode);
      // A key missing from the table still counts as input, though nothing is appended.
      if (!k) return true;
      ev.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      ev.dik = k->dik;  // repeated key-downs pass through: the form sees the key repeat
      out.push_back(ev);
      return true;
    }
    case SDL_MOUSEMOTION:
      fx_ += e.motion.xrel * scale;
      fy_ += e.motion.yrel * scale;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (b < 0) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // After a release made up on focus loss, the real one stops here, so presses and releases
      // alternate.
      if (held_[b] == down) return true;
      held_[b] = down;
      ev.kind = down ? InputKind::ButtonDown : InputKind::ButtonUp;
      ev.button = b;
      out.push_back(ev);
      return true;
    }
    case SDL_TEXTINPUT:
      ev.kind = InputKind::Text;
      ev.text = e.text.text;
      out.push_back(ev);
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Buttons held when the focus goes never report their release.
        for (int b = 0; b < 2; ++b)
          if (held_[b]) {
            held_[b] = false;
            InputEvent up;
            up.kind = InputKind::ButtonUp;
            up.button = b;
            out.push_back(up);
          }
      }
      // False even when releases were just appended, so the return value does not tell whether out
      // grew.
      return false;
    default:
      return false;
  }
}

void SdlInput::take_motion(std::vector<InputEvent>& out) {
  // Truncation works alike in both directions: -1.7 sends -1 and keeps -0.7 for the next call.
  int dx = static_cast<int>(std::trunc(fx_)), dy = static_cast<int>(std::trunc(fy_));
  if (dx == 0 && dy == 0) return;
  fx_ -= static_cast<float>(dx);
  fy_ -= static_cast<float>(dy);
  InputEvent ev;
  ev.kind = InputKind::MouseMove;
  ev.x = dx;
  ev.y = dy;
  out.push_back(ev);
}

void SdlInput::capture(SDL_Window* window, bool on) {
  if (!window) return;
  if (on) {
    if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) {
      SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
      if (SDL_SetRelativeMouseMode(SDL_TRUE) != 0) SDL_ShowCursor(SDL_DISABLE);
    }
  } else {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    // Undoes the fallback above, which hides the cursor without relative mode.
    SDL_ShowCursor(SDL_ENABLE);
  }
}
