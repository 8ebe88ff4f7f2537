/*
 * Wraps SDL's start, shutdown, waiting and error box, and drains the event queue. pump reports
 * quit and device resets through the callback whatever take_input says, and passes the rest to
 * SdlInput when input is wanted.
 */
#include "platform/sdl_system.h"

#include <SDL.h>

#include "platform/sdl_device.h"
#include "platform/sdl_input.h"

namespace sdl_system {

bool start(bool headless, std::string* error) {
  // Must come before SDL_Init, which picks the video driver.
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

void stop() { SDL_Quit(); }

void pump(SdlInput& input, SdlDevice* device, bool take_input, std::vector<InputEvent>& input_out,
          const std::function<void(Event)>& on_event) {
  SDL_Event e;
  float scale = device ? device->window_to_logical() : 1.0f;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: on_event(Event::Quit); continue;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: on_event(Event::DeviceReset); continue;
      default: break;
    }
    // Without take_input, focus changes go unreported too.
    if (!take_input) continue;
    // Runs before the focus callbacks, so button releases caused by a focus loss are already in
    // input_out when on_event hears of it.
    input.translate(e, scale, input_out);
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) on_event(Event::FocusGained);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) on_event(Event::FocusLost);
    }
  }
}

// The null pointer leaves the event queued for pump.
void wait_event(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void sleep_ms(int ms) { SDL_Delay(static_cast<Uint32>(ms)); }

void error_box(const std::string& title, const std::string& text, SdlDevice* device) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), device ? device->window() : nullptr);
}

}  // namespace sdl_system
