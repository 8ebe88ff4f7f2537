// PENDING: the chainsaw's cut, the hammer's blow and the ray of vengeance are built with the
// special weapons. Until then the tool use runs the chainsaw's engine, the hammer's swing
// and the ray tool's cooldown, but nothing is cut, struck or drilled.
#include "weapons/melee.h"

void chainsaw_tick(Game&) {}
void hammer_strike(Game&, double) {}
void start_ray(Game&, int32_t, int32_t) {}
