// Shared set-up of the character tests: an all-air terrain and ten teams with plain
// parameters, so each test adds only the ground and characters it is about.
#pragma once
#include <cstddef>
#include <cstdint>

#include <algorithm>

#include "app/game.h"
#include "world/terrain.h"

namespace charworld {

// A terrain of w x h that is air everywhere (the mask's extra rows included).
inline void air_terrain(Game& g, int w, int h) {
  terrain_allocate(g, w, h);
  std::fill(g.terrain.mask.begin(), g.terrain.mask.end(), MASK_EMPTY);
}

// Solid ground (hardness 5) over an inclusive rectangle, clipped to the mask.
inline void solid(Game& g, int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (x >= 0 && x < g.terrain.width && y >= 0 && y < g.terrain.stride) g.terrain.column(x)[y] = 5;
}

// Teams 0..9: eight-frame animations of four ticks, the given strength, 100 oxygen, plain
// speed and weight, and no one wanted on the field.
inline void plain_teams(Game& g, int32_t strength = 100) {
  for (int t = 0; t <= 9; ++t) {
    Tdruzyna& team = g.team(t);
    team.anim_delays.fill(4);
    team.anim_pattern_count.fill(8);
    team.initial_strength = strength;
    team.max_oxygen = 100;
    team.speed = 1.0;
    team.weight = 1.0;
    team.wanted_count = 0;
  }
}

}  // namespace charworld
