// PENDING: the heavy objects are built with the world entities. Until then the heavy-object
// tool (39) acts, cools down and sounds, but no object appears.
#include "entities/heavy.h"

void spawn_heavy(Game&, int, Vec2, double, double) {}
