// Beam weapons: the laser, the electricity, the railgun and the alien ray, recomputed as a
// polyline every tick they fire.
#pragma once
#include "common/mathutil.h"

struct Game;
class Device;

// Rebuilds the beam of the current tool from `from` with the unit step `step` (the aim's
// (sin a, -cos a)) and applies its hits; at most weapons.beam_length steps. power 1..40;
// reflect: the laser bounces off the terrain; ignite: what it hits may catch fire.
void trace_beam(Game& g, int power, int reflect, int ignite, Vec2 step, Vec2 from);
// A light flash at `at` in the colour of the current beam tool (nothing for other tools).
void beam_flash(Game& g, int size, Vec2 at);
// Draws the beam of the current tool while weapons.beam_length > 0, with its light.
void draw_beams(Game& g, Device& d);
// The laser's and the electricity's looping sounds follow the cursor while their beam
// exists (every frame; `beam` tells whether one is drawn).
void update_beam_sounds(Game& g, bool beam);
