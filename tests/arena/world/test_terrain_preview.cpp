// Pictures of generated terrains for a person to look at. Runs when ARENA_TERRAIN_PREVIEW
// names an output directory and ARENA_CONTENT_DIR a directory made by makecontent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game.h"
#include "common/image_io.h"
#include "common/paths.h"
#include "world/terrain.h"

// Generates a terrain for each case, lays it over a painted sky and writes it as a PNG named after
// the seed. The one assertion is that saving succeeds.
TEST(TerrainPreview, GeneratedTerrainsOverASky) {
  const char* out = std::getenv("ARENA_TERRAIN_PREVIEW");
  const char* content = std::getenv("ARENA_CONTENT_DIR");
  if (!out || !content) GTEST_SKIP() << "set ARENA_TERRAIN_PREVIEW and ARENA_CONTENT_DIR";
  struct Case { uint32_t seed; int w, h; const char* texture; int top, bottom; uint32_t top_c, bottom_c; uint8_t floor; };
  const Case cases[] = {
      {7, 960, 640, "skala", 1, 2, 0x3C9632, 0, 1},
      {12, 800, 600, "ziemia", 1, 2, 0x2E8C3A, 0x000000, 0},
      {31, 1000, 700, "piasek", 3, 2, 0, 0, 1},
      {44, 700, 520, "snieg", 1, 2, 0xFFFFFF, 0x404060, 1},
  };
  for (const Case& c : cases) {
    // A fresh game per case keeps settings and random state from carrying over into the next
    // picture.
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
    look.objects.clear();
    for (const std::string& n : paths::list(content, "Objects", "*.tga")) look.objects.push_back(n);
    g.terrain_edit.options.floor = c.floor;
    generate_terrain(g, c.w, c.h);
    Picture pic;
    pic.width = c.w;
    pic.height = c.h;
    pic.pixels.resize(static_cast<size_t>(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint32_t p = g.terrain.picture[static_cast<size_t>(y) * c.w + x];
        // A zero top byte (alpha) marks a pixel without ground, where the sky shows.
        if (p >> 24) {
          pic.at(x, y) = p;
        } else {
          // Integer ramps down the picture: with a height of 640, red, green and blue go from 110,
          // 170, 150 at y 0 to 199, 229, 249 at y 639. They stay below 256, so the shifts can't
          // spill into a neighbouring channel.
          uint32_t b = 150 + 100 * y / c.h, gg = 170 + 60 * y / c.h, r = 110 + 90 * y / c.h;
          pic.at(x, y) = 0xFF000000u | r << 16 | gg << 8 | b;
        }
      }
    std::string name = std::string(out) + "/terrain_" + std::to_string(c.seed) + ".png";
    ASSERT_TRUE(save_png(name, pic));
  }
}
