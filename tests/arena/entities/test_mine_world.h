// Shared set-up of the world-entity tests (mines, items, animals, heavy objects): the
// effects' test world with room for a few of each, characters placed by hand, and
// stand-in pictures whose patterns have real pixels (the heavy objects paint them).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "effects_world.h"
#include "entities/animal.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"

namespace entworld {

// A picture of `patterns` square patterns of side n: opaque grey everywhere, with a
// transparent one-pixel frame at the outside of each pattern when `framed`.
inline void solid_picture(TSprite& s, int n, int patterns, bool framed = true) {
  std::vector<uint32_t> px(static_cast<size_t>(n) * n * patterns, 0xFF606060u);
  for (int p = 0; p < patterns && framed; ++p)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if (x == 0 || y == 0 || x == n - 1 || y == n - 1) px[static_cast<size_t>(y) * n * patterns + p * n + x] = 0;
  s.image = std::make_unique<FakeImage>(n * patterns, n, px.data(), n, n);
  s.pattern_w = s.pattern_h = n;
  s.half_w = s.half_h = n / 2;
  s.pattern_count = patterns;
}

struct World : fxworld::World {
  explicit World(int w = 300, int h = 200) : fxworld::World(w, h, 60) {
    g.general.max_heavy = 4;
    g.general.max_mines = 6;
    g.general.max_items = 6;
    g.general.max_animals = 6;
    g.general.max_gore = 6;
    create_pools(g);
    pictures();
    Graphics& x = g.gfx;
    for (auto& s : x.heavy) fxworld::picture(s, 45, 45, 60);
    for (size_t k = 0; k < 5; ++k) fxworld::picture(x.mines[k], 12, 12, 60);
    for (auto& s : x.items) fxworld::picture(s, 13, 12, 6);
    static constexpr int kSide[6] = {12, 12, 10, 15, 14, 11};
    for (size_t k = 0; k < 6; ++k) {
      fxworld::picture(x.animal_move[k], kSide[k], kSide[k], 8);
      fxworld::picture(x.animal_remains[k], kSide[k], kSide[k], 1);
    }
    fxworld::picture(x.animal_perch[0], 12, 12, 4);
    fxworld::picture(x.animal_perch[2], 10, 10, 8);
    fxworld::picture(x.animal_perch[4], 14, 14, 4);
    for (int t = 0; t <= 9; ++t) {
      g.team(t).max_strength = 100;
      g.team(t).max_oxygen = 100;
      g.team(t).max_ammo = {8, 6, 30, 4};
    }
  }

  // A live character standing still at (x, y) (not the one the player follows).
  TCharacter& character(int i, double x, double y, int team = 0) {
    TCharacter& c = g.characters[i];
    c = TCharacter{};
    c.alive = 1;
    c.team = static_cast<uint8_t>(team);
    c.x = x;
    c.y = y;
    c.state = kStand;
    c.strength = 50;
    c.oxygen = 100;
    return c;
  }
};

}  // namespace entworld
