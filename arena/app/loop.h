// The main loop's callbacks: the process callback (75 times per second), the render
// callback (once per frame), the one-second clock and the activation events.
#pragma once
#include <cstdint>

#include "platform/input.h"

struct Game;

constexpr int kTicksPerSecond = 75;

// The clamp range of mouse_y for this tick: a drag that began in the world stays out of
// the bottom menu, a drag that began in the menu stays in it.
void choose_mouse_range(Game& g);
// Adds the movement of the last input update and clamps the cursor.
void apply_mouse_motion(Game& g);

// One tick: the input update (the tick's events), mouse range and motion, the screen
// mode's tick, the previous cursor position, the music.
void process_callback(Game& g);
// One frame of the current screen mode (each draws, ends its scene and presents).
void render_callback(Game& g);
// Counts one processed tick toward the one-second clock (the clock runs on processed
// ticks, so it stops with processing and replays exactly).
void clock_after_tick(Game& g);
// The clock's second: play time and the mission's time limit.
void zegarek_timer(Game& g);

void app_activate(Game& g);
void app_deactivate(Game& g);

// The input update at the start of each tick (g.tick): queues the events timed for it,
// applies them in order (key-downs and typed characters reach the form's handlers), then
// the key state becomes the previous one and the new state, mouse movement and buttons
// are taken.
void input_poll(Game& g);
// Applies one event to the device state (and the form's handlers).
void apply_input_event(Game& g, const InputEvent& ev);
