// The entity blast: the part of an explosion that pushes, burns and hurts everything
// within reach, pool by pool.
#pragma once
#include "common/mathutil.h"

struct Game;

// A blast of strength H at `at` reaches every entity in the box +-3H around it; each one
// at distance d is affected by Q = Trunc(3H - d) when Q > 0: pushed away (push), set on
// fire (flames), hurt and bled (damage). Characters first, then projectiles, mines, items,
// gore, animals, mission flags, particles and the mouse pointer. owner is who caused it (a
// character index, -1 the world, -2 the player, whose points grow only when points is set);
// single_target stops the character step at the first character inside the box.
void blast_entities(Game& g, int push, int damage, int flames, int points, int single_target, int owner,
                    double strength, Vec2 at);
