// PENDING: the beam weapons are built with the special weapons. Until then the tool use
// grows and ends weapons.beam_length, but nothing is traced or hit.
#include "weapons/beam.h"

void trace_beam(Game&, int, int, int, Vec2, Vec2) {}
