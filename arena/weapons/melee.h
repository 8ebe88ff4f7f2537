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
// tool's width setting (clamped to 30..100).
void start_ray(Game& g, int32_t x, int32_t width);
// One tick of the ray while weapons.ray_active (the match, not paused): drills, carves,
// and flashes; spent, it ends and the tool cools down for 10 ticks.
void ray_tick(Game& g);
// The ray's light at its head, queued with the frame's lights while it drills.
void draw_ray_light(Game& g);
