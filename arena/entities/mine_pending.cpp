// PENDING: the mine pool is built with the world entities. Until then the mine tools (10,
// 18, 19, 57) act, cool down and sound, but no mine appears.
#include "entities/mine.h"

void spawn_mine(Game&, bool, int, int, int32_t, int32_t, int, Vec2, double, double) {}
