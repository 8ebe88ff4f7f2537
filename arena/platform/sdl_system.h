// SDL's process-wide side for the game's main routine: starting and stopping SDL,
// the event pump (window and system events, input handed to SdlInput), waiting, and the
// modal error box. Keeps SDL out of the game's own code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"

class SdlDevice;
class SdlInput;

namespace sdl_system {

// Starts SDL's video and events; headless runs use the window-less driver.
bool start(bool headless, std::string* error);
void stop();

enum class Event { Quit, FocusGained, FocusLost, DeviceReset };

// Handles every pending event: input is translated into `input_out` when take_input is
// set (mouse motion scaled to the device's logical pixels), the rest reported to on_event.
void pump(SdlInput& input, SdlDevice* device, bool take_input, std::vector<InputEvent>& input_out,
          const std::function<void(Event)>& on_event);
// Sleeps until an event arrives or ms milliseconds passed.
void wait_event(int ms);
void sleep_ms(int ms);

// A modal error box owned by the device's window (if any). text is UTF-8.
void error_box(const std::string& title, const std::string& text, SdlDevice* device);

}  // namespace sdl_system
