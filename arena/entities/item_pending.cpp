// PENDING: the item pool is built with the world entities. Until then the items tool (4)
// acts, cools down and sounds, but no item appears.
#include "entities/item.h"

void spawn_item(Game&, bool, int, int32_t, int32_t, Vec2, double, double) {}
