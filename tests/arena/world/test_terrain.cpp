#include <gtest/gtest.h>

#include "common/scenario_file.h"

#include <filesystem>
#include <map>
#include <set>

#include "app/game.h"
#include "common/image_io.h"
#include "world/terrain.h"
#include "world/terrain_io.h"
#include "arena/world/terrain_fake_device.h"

namespace {

std::unique_ptr<Game> make_game(int w, int h, uint32_t seed = 1) {
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  create_pools(*g);
  g->rng.set_seed(seed);
  terrain_allocate(*g, w, h);
  return g;
}

// Painted pixels of a coloured disc on an empty terrain: (x, y) of every opaque pixel.
std::set<std::pair<int, int>> painted(Game& g) {
  std::set<std::pair<int, int>> s;
  for (int y = 0; y < g.terrain.height; ++y)
    for (int x = 0; x < g.terrain.width; ++x)
      if (g.terrain.row(y)[x]) s.insert({x, y});
  return s;
}

std::map<int, std::pair<int, int>> rows_of(const std::set<std::pair<int, int>>& px) {
  std::map<int, std::pair<int, int>> rows;
  for (auto [x, y] : px) {
    auto it = rows.find(y);
    if (it == rows.end()) rows[y] = {x, x};
    else it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
  }
  return rows;
}

}  // namespace

TEST(TerrainDisc, RadiusOneIsOnePixelAndRadiusTwoThreeRows) {
  auto g = make_game(20, 20);
  g->edit_settings.brush_grain = 0;
  paint_disc_coloured(*g, 10, 10, 1, 5, 0xFF112233u);
  EXPECT_EQ(painted(*g), (std::set<std::pair<int, int>>{{10, 10}}));
  EXPECT_EQ(terrain_mask_at(g->terrain, 10, 10), 5);
  EXPECT_EQ(terrain_mask_at(g->terrain, 11, 10), 0);

  auto h = make_game(20, 20);
  h->edit_settings.brush_grain = 0;
  paint_disc_coloured(*h, 10, 10, 2, 5, 0xFF112233u);
  auto rows = rows_of(painted(*h));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.begin()->first, 9);
  EXPECT_EQ(rows.rbegin()->first, 11);
  for (auto& [y, span] : rows) EXPECT_EQ(span, std::make_pair(8, 12)) << "row " << y;
}

TEST(TerrainDisc, EachRowIsOneSpanSymmetricAndNarrowingOutward) {
  for (int r : {3, 5, 17, 60, 150}) {
    std::vector<int> hw(static_cast<size_t>(2 * r + 1), -1);
    int rows = 0;
    for_each_disc_row(0, r, r, 2 * r + 1, [&](int y, int x1, int x2) {
      EXPECT_EQ(hw[static_cast<size_t>(y)], -1) << "row painted twice";
      EXPECT_EQ(x1, -x2);
      hw[static_cast<size_t>(y)] = x2;
      ++rows;
    });
    EXPECT_EQ(rows, 2 * r - 1) << r;  // the rows cy +- r have half-width 0
    EXPECT_EQ(hw[static_cast<size_t>(r)], r);
    for (int d = 1; d < r; ++d) {
      EXPECT_EQ(hw[static_cast<size_t>(r - d)], hw[static_cast<size_t>(r + d)]);
      EXPECT_LE(hw[static_cast<size_t>(r + d)], hw[static_cast<size_t>(r + d - 1)]);
    }
  }
}

TEST(TerrainDisc, ClipsAtEveryEdgeAndMaskFillMatchesRowPainting) {
  struct Case { int x, y, r; };
  const Case cases[] = {{0, 0, 7},   {39, 0, 7},  {0, 29, 7},  {39, 29, 7}, {20, -3, 6},
                        {20, 33, 6}, {-4, 15, 6}, {44, 15, 6}, {20, 15, 40}, {-10, -10, 3}, {20, 15, 1}};
  for (const Case& c : cases) {
    auto g = make_game(40, 30);
    g->edit_settings.brush_grain = 0;
    paint_disc_coloured(*g, c.x, c.y, c.r, 7, 0xFF445566u);
    // Expected: the unclipped disc's rows cut to the picture.
    std::set<std::pair<int, int>> want;
    for_each_disc_row(c.x, c.y, c.r, 1 << 20, [&](int y, int x1, int x2) {
      for (int x = x1; x <= x2; ++x)
        if (x >= 0 && x < 40 && y >= 0 && y < 30) want.insert({x, y});
    });
    EXPECT_EQ(painted(*g), want) << c.x << "," << c.y << " r" << c.r;
    // Mask rows under the picture are untouched (still the floor).
    for (int x = 0; x < 40; ++x) EXPECT_EQ(terrain_mask_at(g->terrain, x, 30), 10);

    auto m = make_game(40, 30);
    fill_mask_disc(*m, c.x, c.y, c.r, 7);
    for (int x = 0; x < 40; ++x)
      for (int y = 0; y < 30 + MASK_EXTRA_ROWS; ++y)
        ASSERT_EQ(terrain_mask_at(m->terrain, x, y), terrain_mask_at(g->terrain, x, y))
            << x << "," << y << " disc " << c.x << "," << c.y << " r" << c.r;
  }
}

TEST(TerrainDisc, MaskFillMatchesRowPaintingForEveryRadius) {
  for (int r = 1; r <= 160; ++r) {
    auto a = make_game(330, 330);
    a->edit_settings.paint_target = 0;
    paint_disc_coloured(*a, 165, 160, r, 3, 0);
    auto b = make_game(330, 330);
    fill_mask_disc(*b, 165, 160, r, 3);
    ASSERT_EQ(a->terrain.mask, b->terrain.mask) << "radius " << r;
  }
}

TEST(TerrainPaint, SquareBrushTargetsBehindAndErase) {
  auto g = make_game(30, 30);
  EditSettings& ps = g->edit_settings;
  ps.brush_grain = 0;
  ps.brush_shape = 1;
  paint_disc_coloured(*g, 10, 10, 3, 4, 0xFF0000FFu);
  auto rows = rows_of(painted(*g));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows.begin()->first, 7);
  EXPECT_EQ(rows.begin()->second, std::make_pair(7, 12));

  // Paint behind: existing pixels keep their colour, the mask is still written.
  ps.brush_shape = 0;
  ps.paint_behind = 1;
  paint_disc_coloured(*g, 10, 10, 6, 9, 0xFF00FF00u);
  EXPECT_EQ(g->terrain.row(10)[10], 0xFF0000FFu);
  EXPECT_EQ(terrain_mask_at(g->terrain, 10, 10), 9);
  EXPECT_EQ(g->terrain.row(10)[15], 0xFF00FF00u);  // was transparent

  // Picture only leaves the mask; mask only leaves the picture.
  ps.paint_behind = 0;
  ps.paint_target = 1;
  paint_disc_coloured(*g, 20, 20, 2, 8, 0xFF123456u);
  EXPECT_EQ(g->terrain.row(20)[20], 0xFF123456u);
  EXPECT_EQ(terrain_mask_at(g->terrain, 20, 20), 0);
  ps.paint_target = 0;
  paint_disc_coloured(*g, 20, 20, 2, 8, 0xFF654321u);
  EXPECT_EQ(g->terrain.row(20)[20], 0xFF123456u);
  EXPECT_EQ(terrain_mask_at(g->terrain, 20, 20), 8);

  // The erase of the brushes: colour 0 and material 0 leave sky and air.
  ps.paint_target = 2;
  paint_disc_coloured(*g, 10, 10, 8, 0, 0);
  for (int y = 3; y <= 17; ++y)
    for (int x = 3; x <= 17; ++x)
      if ((x - 10) * (x - 10) + (y - 10) * (y - 10) <= 25) {
        EXPECT_EQ(g->terrain.row(y)[x], 0u);
        EXPECT_EQ(terrain_mask_at(g->terrain, x, y), 0);
      }
}

TEST(TerrainPaint, ColourNoiseStaysNearTheColourAndTexturesTile) {
  auto g = make_game(40, 10);
  g->edit_settings.brush_grain = 10;
  paint_span_coloured(*g, 0, 39, 0, 5, 0xFF808080u);
  bool varied = false;
  for (int x = 0; x < 40; ++x) {
    uint32_t p = g->terrain.row(0)[x];
    int r = (p >> 16) & 0xFF, gg = (p >> 8) & 0xFF, b = p & 0xFF;
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_TRUE(r == gg && gg == b);
    EXPECT_GE(r, 128 - 5);
    EXPECT_LE(r, 128 + 4);
    varied |= r != 128;
  }
  EXPECT_TRUE(varied);

  Picture tex;
  tex.width = 3;
  tex.height = 2;
  tex.pixels = {0x00000001, 0x00000002, 0x00000003, 0x00000004, 0x00000005, 0x00000006};
  g->gfx.texture_pixels = tex;
  paint_span_textured(*g, -5, 100, 7, 2);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(g->terrain.row(7)[x], 0xFF000000u | (4 + x % 3)) << x;
  EXPECT_EQ(terrain_mask_at(g->terrain, 39, 7), 2);
  paint_span_textured(*g, 5, 4, 8, 2);  // x2 < x1: nothing
  paint_span_textured(*g, 0, 39, 10, 2);  // row outside: nothing
  EXPECT_EQ(g->terrain.row(8)[4], 0u);
}

TEST(TerrainModel, TextureSizesAndPatterns) {
  struct Case { int w, h; int tw, th, tiles_x, tiles_y, pattern_w, pattern_h, patterns; };
  const Case cases[] = {
      {2000, 2000, 2048, 2048, 16, 16, 128, 128, 256},
      {640, 480, 1024, 512, 0, 0, 640, 480, 1},
      {741, 480, 1024, 512, 8, 4, 128, 128, 32},
      {740, 580, 1024, 1024, 0, 0, 740, 580, 1},
      {400, 581, 512, 1024, 4, 8, 128, 128, 32},
  };
  for (const Case& c : cases) {
    auto g = make_game(8, 8);
    RecordingDevice dev;
    g->device = &dev;
    terrain_allocate(*g, c.w, c.h);
    const TTerrain& t = g->terrain;
    EXPECT_EQ(t.texture_w, c.tw) << c.w;
    EXPECT_EQ(t.texture_h, c.th) << c.h;
    EXPECT_EQ(t.tiles_x, c.tiles_x) << c.w;
    EXPECT_EQ(t.tiles_y, c.tiles_y) << c.h;
    EXPECT_EQ(t.pattern_w, c.w);  // the sprite entry covers the whole terrain
    EXPECT_EQ(t.half_h, c.h / 2);
    EXPECT_EQ(t.pattern_count, c.patterns);
    EXPECT_EQ(t.screen_tiles_x, 6);
    EXPECT_EQ(t.screen_tiles_y, 4);
    terrain_flush_picture(*g);
    ASSERT_TRUE(t.image);
    EXPECT_EQ(t.image->width(), c.tw);
    EXPECT_EQ(t.image->height(), c.th);
    EXPECT_EQ(t.image->pattern_width(), c.pattern_w);
    EXPECT_EQ(t.image->pattern_height(), c.pattern_h);
    EXPECT_EQ(t.image->pattern_count(), c.patterns);
    EXPECT_EQ(t.mask.size(), static_cast<size_t>(c.w) * (c.h + 31));
  }
}

TEST(TerrainModel, MaskQueriesAndBottomRows) {
  auto g = make_game(50, 40);
  EXPECT_EQ(terrain_mask_at(g->terrain, 0, 40 + 30), 10);
  EXPECT_EQ(terrain_mask_at(g->terrain, 49, 40), 10);
  EXPECT_EQ(terrain_mask_at(g->terrain, 0, 39), 0);
  EXPECT_EQ(terrain_mask_at(g->terrain, 0, 40 + 31), 0);
  EXPECT_EQ(terrain_mask_at(g->terrain, -1, 45), 0);
  EXPECT_EQ(terrain_mask_at(g->terrain, 50, 45), 0);
  EXPECT_EQ(terrain_mask_at(g->terrain, 5, -1), 0);
  EXPECT_TRUE(terrain_solid_at(g->terrain, 3, 45));
  EXPECT_TRUE(terrain_in_bounds(g->terrain, 49, 39));
  EXPECT_FALSE(terrain_in_bounds(g->terrain, 49, 40));
  g->world.liquid_kind = 2;
  popraw_dol_maski_terenu(*g);
  EXPECT_EQ(terrain_mask_at(g->terrain, 0, 40 + 30), 0);
  EXPECT_EQ(terrain_mask_at(g->terrain, 0, 40), 0);
}

TEST(TerrainShade, HandBuiltColumn) {
  // One column of 40 rows: air 0..4, solid 5..39 (touching the bottom edge), and a second
  // column solid from the top edge down to row 9, then air.
  auto g = make_game(2, 40, 77);
  TTerrain& t = g->terrain;
  for (int y = 5; y < 40; ++y) t.column(0)[y] = 5;
  for (int y = 0; y < 10; ++y) t.column(1)[y] = 5;
  Picture tex;
  tex.width = tex.height = 1;
  tex.pixels = {0x00646464u};
  g->gfx.texture_pixels = tex;
  const uint32_t top_c = 0x00FF0000u, bottom_c = 0x000000FFu;

  t.row(0)[0] = 0xFFABCDEFu;  // an air pixel with old picture content
  shade_terrain_rect(*g, 1, 39, 0, 0, true, 3, 1, bottom_c, top_c);  // corners given swapped

  EXPECT_EQ(t.row(0)[0], 0u);  // air becomes transparent
  // Worked out by hand from the rules with the generator of seed 77 (two draws per solid
  // pixel, rows in order, each row left to right: the limits n of the bottom and the top).
  // Column 0: blended from the top colour (red) at row 5 toward the texel's grey 100, which
  // it keeps from its limit on; never bottom-shaded, as it runs down to the terrain's edge.
  const uint32_t column0[] = {0xFFF80505u, 0xFFF00A0Au, 0xFFE71010u, 0xFFE11313u, 0xFFD41C1Cu,
                              0xFFCB2121u, 0xFFC62525u, 0xFFBE2A2Au, 0xFFBD2B2Bu};
  for (int y = 5; y < 14; ++y) EXPECT_EQ(t.row(y)[0], column0[y - 5]) << "column 0 row " << y;
  EXPECT_EQ(t.row(30)[0], 0xFF646464u);
  // Column 1: top-shaded as if air were above the top edge, and lightened toward the air
  // under row 9 before the top colour is blended in.
  const uint32_t column1[] = {0xFFF90808u, 0xFFF41010u, 0xFFEE1515u, 0xFFEC1E1Eu, 0xFFE42B2Bu,
                              0xFFE23434u, 0xFFDC3B3Bu, 0xFFDC3A3Au, 0xFFDA5A5Au, 0xFFD16060u};
  for (int y = 0; y < 10; ++y) EXPECT_EQ(t.row(y)[1], column1[y]) << "column 1 row " << y;
  EXPECT_EQ(t.row(20)[1], 0u);
}

TEST(TerrainShade, DeepPixelsKeepTheirColourAndDarkenClampsAtZero) {
  auto g = make_game(60, 60, 3);
  TTerrain& t = g->terrain;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 60; ++y) t.column(x)[y] = 4;
  for (int y = 0; y < 60; ++y) t.row(y)[30] = 0xFF050505u;
  for (int x = 0; x < 60; ++x) t.column(x)[0] = 0;  // air along the top row
  t.row(40)[10] = 0xFF102030u;
  shade_terrain_rect(*g, 0, 0, 59, 59, false, 0, 2, 0, 0);
  EXPECT_EQ(t.row(40)[10], 0xFF102030u);  // 39 pixels below the air: unchanged
  EXPECT_EQ(t.row(1)[30], 0xFF000000u);   // right under the air: darkened to black
}

TEST(TerrainGenerate, AirIsTransparentAndSolidOpaque) {
  for (uint32_t seed : {1u, 2u, 99u}) {
    for (uint8_t floor : {0, 1}) {
      auto g = make_game(8, 8, seed);
      g->terrain_edit.options.floor = floor;
      g->terrain_edit.options.objects = 0;
      generate_terrain(*g, 640, 480);
      const TTerrain& t = g->terrain;
      ASSERT_EQ(t.width, 640);
      size_t solid = 0;
      for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
          uint32_t a = g->terrain.picture[static_cast<size_t>(y) * 640 + x] >> 24;
          bool s = t.column(x)[y] != 0;
          ASSERT_EQ(a, s ? 255u : 0u) << x << "," << y << " seed " << seed;
          solid += s;
        }
      EXPECT_GT(solid, 640u * 480 / 20) << "seed " << seed;
      EXPECT_LT(solid, 640u * 480) << "seed " << seed;
      for (int x = 0; x < t.width; ++x) ASSERT_EQ(terrain_mask_at(t, x, 480 + 30), 10);
      if (floor) {
        // The floor option lays ground along the bottom.
        size_t bottom = 0;
        for (int x = 0; x < t.width; ++x) bottom += t.column(x)[470] != 0;
        EXPECT_GT(bottom, 600u);
      }
    }
  }
}

TEST(TerrainGenerate, ObjectsAreStampedWithTheirLightsAndSettingsRestored) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("terrain_obj_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Objects");
  Picture obj;
  obj.width = 9;
  obj.height = 12;
  obj.pixels.assign(9 * 12, 0);
  for (int y = 2; y < 12; ++y)
    for (int x = 3; x < 6; ++x) obj.at(x, y) = 0xFF30C040u;
  ASSERT_TRUE(save_tga((dir / "Objects" / "Pal.tga").string(), obj));
  FILE* f = std::fopen((dir / "Objects" / "pal.ini").c_str(), "w");
  std::fputs("[light0]\nx=4\ny=1\ntype=2\nsize=40\ncolor=0xFFCC88\nintensity=200\nback=1\n", f);
  std::fclose(f);

  auto g = make_game(8, 8, 5);
  g->game_dir = dir.string();
  g->terrain_edit.options.mines = 0;
  g->terrain_edit.options.items = 0;
  g->terrain_edit.look.objects = {"pal.tga"};
  // The tools' settings as the player left them; the generator stamps with its own.
  g->edit_settings.object_mirrored = 1;
  g->edit_settings.brush_hardness = 7;
  g->edit_settings.paint_target = 0;
  g->edit_settings.brush_colour = 0xFF102030u;
  generate_terrain(*g, 500, 400);
  size_t green = 0;
  for (uint32_t p : g->terrain.picture) green += p == 0xFF30C040u;
  EXPECT_GT(green, 30u);
  ASSERT_GE(g->light_count, 1);
  const TLight& l = g->lights[1];
  EXPECT_EQ(l.kind, 2);
  EXPECT_EQ(l.size, 40);
  EXPECT_EQ(static_cast<uint32_t>(l.colour), 0xC8FFCC88u);
  EXPECT_EQ(l.back, 1);
  EXPECT_EQ(l.destroyable, 1);
  // Each lamp sits on its post: the picture pixel right under a light is the post, unless
  // the post stands behind terrain there.
  int on_post = 0;
  for (int i = 1; i <= g->light_count; ++i) {
    const TLight& k = g->lights[static_cast<size_t>(i)];
    if (k.y + 1 < 400) on_post += g->terrain.picture[static_cast<size_t>(k.y + 1) * 500 + k.x] == 0xFF30C040u;
  }
  EXPECT_GT(on_post, 0);
  // The objects reached the picture although the player's target was the mask alone, and
  // the tools' settings are back as they were.
  EXPECT_EQ(g->edit_settings.object_mirrored, 1);
  EXPECT_EQ(g->edit_settings.brush_hardness, 7);
  EXPECT_EQ(g->edit_settings.paint_target, 0);
  EXPECT_EQ(g->edit_settings.paint_behind, 0);
  EXPECT_EQ(g->edit_settings.brush_colour, 0xFF102030u);
  fs::remove_all(dir);
}

TEST(TerrainStamp, MirrorBehindAndLightPosition) {
  auto g = make_game(20, 10);
  Picture obj;
  obj.width = 4;
  obj.height = 2;
  obj.pixels = {0xFF000001u, 0x00000000u, 0x80000003u, 0xFF000004u,
                0xFF000005u, 0xFF000006u, 0xFF000007u, 0xFF000008u};
  g->gfx.object_pixels = obj;
  TLight l;
  l.x = 0;
  l.y = 1;
  g->gfx.object_lights = {l};
  g->edit_settings.object_mirrored = 1;
  g->terrain.row(3)[5] = 0xFF999999u;
  g->edit_settings.paint_behind = 1;
  stamp_object(*g, 2, 3, 6);
  EXPECT_EQ(g->terrain.row(3)[2], 0xFF000004u);
  EXPECT_EQ(g->terrain.row(3)[3], 0xFF000003u);  // source alpha 0x80 becomes opaque
  EXPECT_EQ(g->terrain.row(3)[4], 0u);           // transparent source pixel skipped
  EXPECT_EQ(g->terrain.row(3)[5], 0xFF999999u);  // behind existing picture
  EXPECT_EQ(terrain_mask_at(g->terrain, 5, 3), 0);
  EXPECT_EQ(terrain_mask_at(g->terrain, 2, 4), 6);
  ASSERT_EQ(g->light_count, 1);
  EXPECT_EQ(g->lights[1].x, 2 + 3);
  EXPECT_EQ(g->lights[1].y, 4);
  stamp_object(*g, -3, 9, 6);  // clipped at the left and bottom edges
  EXPECT_EQ(g->terrain.row(9)[0], 0xFF000001u);
}

TEST(TerrainCreate, BottomRowsOnEveryCreationPath) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("terrain_create_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Terrains");
  fs::create_directories(dir / "Scenarios");
  // The liquid of a new terrain comes from its scenario: one allows none, one only water.
  ScenarioFile dry = new_scenario_defaults(), wet = new_scenario_defaults();
  dry.liquids = {1, 0, 0, 0, 0, 0};
  wet.liquids = {0, 1, 0, 0, 0, 0};
  ASSERT_TRUE(save_scenario_file((dir / "Scenarios" / "sucho.K6Sce").string(), dry));
  ASSERT_TRUE(save_scenario_file((dir / "Scenarios" / "woda.K6Sce").string(), wet));
  for (uint8_t liquid : {0, 1}) {
    uint8_t want = liquid ? 0 : 10;
    auto g = make_game(8, 8, 4);
    g->game_dir = dir.string();
    g->terrain_edit.options.scenario = liquid ? "woda" : "sucho";
    g->terrain_edit.options.width = 420;
    g->terrain_edit.options.height = 410;
    nowyteren(*g);
    EXPECT_EQ(g->terrain.width, 420);
    EXPECT_EQ(g->match_exists, 1);
    for (int x = 0; x < 420; x += 7) ASSERT_EQ(terrain_mask_at(g->terrain, x, 410 + 30), want);

    // Save it, change the bottom rows, load it back through the file path.
    ASSERT_TRUE(save_terrain_full(*g, "plik"));
    for (int x = 0; x < 420; ++x) g->terrain.column(x)[415] = 3;
    ASSERT_TRUE(nowyteren_wczytaj(*g, "plik"));
    for (int x = 0; x < 420; x += 7) ASSERT_EQ(terrain_mask_at(g->terrain, x, 415), want);

    // A mission without a usable terrain file leaves a whole empty terrain of the menu's size.
    g->terrain_edit.options.width = 500;
    EXPECT_FALSE(nowyteren_wczytaj_misja(*g, "misja"));
    EXPECT_EQ(g->mission_active, 1);
    EXPECT_EQ(g->terrain.width, 500);
    EXPECT_EQ(g->terrain.mask.size(), 500u * (410 + 31));
    EXPECT_EQ(g->terrain.texture_w, 512);
    g->terrain_edit.options.width = 430;
    EXPECT_FALSE(nowyteren_wczytaj(*g, "nie ma takiego"));
    EXPECT_EQ(g->terrain.width, 430);
    EXPECT_EQ(g->terrain.picture.size(), 430u * 410);
    for (int x = 0; x < g->terrain.width; x += 7) ASSERT_EQ(terrain_mask_at(g->terrain, x, g->terrain.height + 30), want);
  }
  fs::remove_all(dir);
}

TEST(TerrainDraw, OnePatternTilesShakeTintAndUploads) {
  auto g = make_game(8, 8);
  RecordingDevice dev;
  g->device = &dev;
  g->sky.terrain_tint = 0xFF8090A0u;
  g->shake_x = 3;
  g->shake_y = -2;
  g->camera_x = 0;
  terrain_allocate(*g, 640, 480);
  draw_terrain(*g);
  ASSERT_EQ(dev.drawn.size(), 1u);
  EXPECT_EQ(dev.drawn[0].effect, 5);
  EXPECT_EQ(dev.drawn[0].colour, 0xFF8090A0u);
  EXPECT_FLOAT_EQ(dev.drawn[0].p[0].x, 3);
  EXPECT_FLOAT_EQ(dev.drawn[0].p[2].x, 643);
  EXPECT_FLOAT_EQ(dev.drawn[0].p[2].y, 478);

  // A disc reaches the texture as its own rectangle, with the pixels copied.
  auto* img = static_cast<RecordingImage*>(g->terrain.image.get());
  g->edit_settings.brush_grain = 0;
  paint_disc_coloured(*g, 100, 200, 10, 5, 0xFF0A0B0Cu);
  terrain_flush_picture(*g);
  ASSERT_EQ(img->uploads.size(), 1u);
  EXPECT_EQ(img->uploads[0].x, 90);
  EXPECT_EQ(img->uploads[0].y, 191);
  EXPECT_EQ(img->uploads[0].w, 21);
  EXPECT_EQ(img->uploads[0].h, 19);
  EXPECT_EQ(img->pixels()[200 * 1024 + 100], 0xFF0A0B0Cu);
  terrain_flush_picture(*g);
  EXPECT_EQ(img->uploads.size(), 1u);  // nothing new

  dev.drawn.clear();
  terrain_allocate(*g, 2000, 2000);
  g->camera_x = 300;
  g->camera_y = 1290;
  g->shake_x = g->shake_y = 0;
  draw_terrain(*g);
  ASSERT_EQ(dev.drawn.size(), 7u * 5u);
  EXPECT_EQ(dev.drawn[0].effect, 4);
  EXPECT_EQ(dev.drawn[0].pattern, 10 * 16 + 2);
  EXPECT_FLOAT_EQ(dev.drawn[0].p[0].x, -44);
  EXPECT_FLOAT_EQ(dev.drawn[0].p[0].y, -10);
  EXPECT_EQ(dev.drawn[1].pattern, 10 * 16 + 3);

}

TEST(TerrainLights, ObjectIniFile) {
  auto g = make_game(8, 8);
  auto l = parse_object_lights(*g, "[Light0]\nx=3\ny=-2\ntype=258\nsize=12\nangle=-1\ncolor=0x1FFFFFF\nintensity=128\n"
                                   "destroyable=0\neffect=2\nback=1\n[light1]\nx=7\n[light3]\nx=1\n");
  ASSERT_EQ(l.size(), 2u);  // light2 is missing, so light3 is not read
  EXPECT_EQ(l[0].x, 3);
  EXPECT_EQ(l[0].y, -2);
  EXPECT_EQ(l[0].kind, 2);
  EXPECT_GE(l[0].angle, 0);
  EXPECT_LT(l[0].angle, 256);
  EXPECT_EQ(static_cast<uint32_t>(l[0].colour), 0x80FFFFFFu);
  EXPECT_EQ(l[0].destroyable, 0);
  EXPECT_EQ(l[0].effect, 2);
  EXPECT_EQ(l[0].back, 1);
  EXPECT_EQ(l[1].x, 7);
  EXPECT_EQ(l[1].destroyable, 1);
  EXPECT_EQ(l[1].back, 0);
}
