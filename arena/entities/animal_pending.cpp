// PENDING: the animal pool is built with the world entities. Until then the animals tool
// (35) acts and cools down, but no animal appears.
#include "entities/animal.h"

void spawn_animal(Game&, int, Vec2, double, double) {}
