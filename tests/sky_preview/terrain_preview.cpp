// terrain_preview GAME_DIR OUT_DIR: generates a few random terrains with the textures,
// edge shading and objects of GAME_DIR (made by makecontent) and writes each over a plain
// sky gradient as OUT_DIR/terrain_SEED.png, for a person to look at.
#include <cstdio>
#include <string>

#include "app/game.h"
#include "common/image_io.h"
#include "common/paths.h"
#include "world/terrain.h"

// Takes each fixed case through a Game of its own, so no state carries over: pools and seed first,
// then the look and floor option, and only then generation. The picture is copied pixel by pixel,
// with sky filling the gaps, and saved. A failed save doesn't stop the later cases, but makes the
// exit status 1; wrong arguments give 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: terrain_preview GAME_DIR OUT_DIR\n");
    return 2;
  }
  const std::string content = argv[1], out = argv[2];
  struct Case {
    uint32_t seed;
    int w, h;
    const char* texture;
    int top, bottom;
    uint32_t top_c, bottom_c;
    uint8_t floor;
  };
  const Case cases[] = {
      {7, 960, 640, "skala", 1, 2, 0x3C9632, 0, 1},
      {12, 800, 600, "ziemia", 1, 2, 0x2E8C3A, 0x000000, 0},
      {31, 1000, 700, "piasek", 3, 2, 0, 0, 1},
      {44, 700, 520, "snieg", 1, 2, 0xFFFFFF, 0x404060, 1},
  };
  int failed = 0;
  for (const Case& c : cases) {
    Game g;
    g.game_dir = content;
    create_pools(g);
    g.rng.set_seed(c.seed);
    TerrainLook& look = g.terrain_edit.look;
    look.texture = c.texture;
    look.top_mode = c.top;
    look.bottom_mode = c.bottom;
    look.top_colour = static_cast<int32_t>(c.top_c);
    look.bottom_colour = static_cast<int32_t>(c.bottom_c);
    look.objects = paths::list(content, "Objects", "*.tga");
    g.terrain_edit.options.floor = c.floor;
    generate_terrain(g, c.w, c.h);
    Picture pic;
    pic.width = c.w;
    pic.height = c.h;
    pic.pixels.resize(static_cast<size_t>(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const uint32_t p = g.terrain.picture[static_cast<size_t>(y) * c.w + x];
        // A pixel with any nonzero alpha is copied unblended, alpha included; only alpha 0 shows
        // sky.
        if (p >> 24) {
          pic.at(x, y) = p;
        } else {
          // Multiplying before dividing matters, as y / c.h alone is 0 on every row. With c.h 640,
          // row 320 gives r 155, gg 200, b 200; all stay below 256, so the packed channels can't
          // overlap.
          const uint32_t b = 150 + 100 * y / c.h, gg = 170 + 60 * y / c.h, r = 110 + 90 * y / c.h;
          pic.at(x, y) = 0xFF000000u | r << 16 | gg << 8 | b;
        }
      }
    const std::string name = out + "/terrain_" + std::to_string(c.seed) + ".png";
    if (!save_png(name, pic)) {
      std::fprintf(stderr, "terrain_preview: cannot write %s\n", name.c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}
