// Lightning: a branching bolt traced through the world in one go.
#pragma once
#include "common/mathutil.h"

struct Game;
class Device;

// A whole strike from `from` in the direction `angle` (degrees, 0 up, clockwise); with
// `score` the damage counts for the player's points. The caller sets
// weapons.lightning_timer, which keeps the bolts visible.
void strike_lightning(Game& g, int power, int score, double angle, Vec2 from);
// A pale blue flash at `at`, larger for a stronger strike (power of the strike traced).
void lightning_flash(Game& g, int size, int power, Vec2 at);
// Draws the bolts of the last strike while weapons.lightning_timer > 0, fading with it.
void draw_lightning(Game& g, Device& d);
