// PENDING: lightning strikes are built with the special weapons. Until then the tool and
// the storm set the visible time (weapons.lightning_timer) but no bolt is traced.
#include "weapons/lightning.h"

void strike_lightning(Game&, int, int, double, Vec2) {}
