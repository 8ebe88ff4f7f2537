// Lightning: a branching bolt traced through the world in one go.
#pragma once
#include "common/mathutil.h"

struct Game;

// A whole strike from `from` in the direction `angle` (degrees, 0 up, clockwise); with
// `score` the damage counts for the player's points. The caller sets
// weapons.lightning_timer, which keeps the bolts visible.
void strike_lightning(Game& g, int power, int score, double angle, Vec2 from);
