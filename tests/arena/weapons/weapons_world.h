// Shared set-up of the special weapons' tests: the effects' small world with a tool chosen,
// and characters placed by hand.
#pragma once
#include "arena/entities/effects_world.h"

namespace weaponsworld {

inline TCharacter& character(Game& g, int slot, double x, double y, int strength = 100) {
  TCharacter& c = g.characters[slot];
  c = TCharacter{};
  c.alive = 1;
  c.x = x;
  c.y = y;
  c.strength = strength;
  c.state = 0;
  return c;
}

}  // namespace weaponsworld
