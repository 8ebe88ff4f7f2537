// The tools that act at the cursor themselves: the chainsaw, the hammer and the ray of
// vengeance.
#pragma once
#include <cstdint>

struct Game;

// One tick of the chainsaw at the cursor (the tool use calls it every tick the chainsaw is
// held and the match is not paused); sets weapons.chainsaw_cutting when it touched someone.
void chainsaw_tick(Game& g);
// One blow of the hammer's head at its current position with the given speed (negative:
// the back of the swing).
void hammer_strike(Game& g, double speed);
// Starts the ray of vengeance drilling down from the top at world column x, with the
// tool's width setting (30..100).
void start_ray(Game& g, int32_t x, int32_t width);
