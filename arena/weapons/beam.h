// Beam weapons: the laser, the electricity, the railgun and the alien ray, recomputed as a
// polyline every tick they fire.
#pragma once
#include "common/mathutil.h"

struct Game;

// Rebuilds the beam of the current tool from `from` with the unit step `step` (the aim's
// (sin a, -cos a)) and applies its hits; at most weapons.beam_length steps. power 1..40;
// reflect: the laser bounces off the terrain; ignite: what it hits may catch fire.
void trace_beam(Game& g, int power, int reflect, int ignite, Vec2 step, Vec2 from);
