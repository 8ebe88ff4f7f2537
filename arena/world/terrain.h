// The terrain: picture and material mask, the painting settings of the terrain tools,
// creation, painting, shading and drawing.
//
// The mask is one flat column-major array: width columns of height + 31 bytes; 0 air,
// 1..9 destructible with that hardness, 10 indestructible. The 31 rows under the picture
// are all 10 without a liquid (a floor) and all 0 with one (things sink out).
// The picture is a CPU buffer (row-major A8R8G8B8, alpha 0 = sky shows through); painting
// marks a dirty rectangle that reaches the device's texture before the next draw.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/image_io.h"
#include "world/light.h"

struct Game;
class Image;

constexpr uint8_t MASK_EMPTY = 0;
constexpr uint8_t MASK_INDESTRUCTIBLE = 10;
constexpr int MASK_EXTRA_ROWS = 31;
constexpr int kTerrainTile = 128;        // pattern size when the picture is cut into tiles
constexpr int kTerrainMaxTexture = 2048; // largest texture side

struct TTerrain {
  int32_t width = 0, height = 0;
  double parallax_x = 0, parallax_y = 0;
  int32_t stride = 0;             // bytes per mask column: height + MASK_EXTRA_ROWS
  std::vector<uint8_t> mask;      // width * stride, column-major
  std::vector<uint32_t> picture;  // width * height, row-major
  // Texture and patterns: tiles_x = 0 when the picture is one pattern.
  int32_t texture_w = 0, texture_h = 0;
  int32_t tiles_x = 0, tiles_y = 0;
  int32_t screen_tiles_x = 0, screen_tiles_y = 0;
  // Sprite entry of the picture: the whole terrain as its pattern size, half that size,
  // and the number of patterns the image is cut into.
  int32_t pattern_w = 0, pattern_h = 0, half_w = 0, half_h = 0, pattern_count = 0;
  // Part of the picture changed since the last upload of everything (inclusive; empty when
  // x2 < x1): it bounds every change still pending.
  int32_t dirty_x1 = 0, dirty_y1 = 0, dirty_x2 = -1, dirty_y2 = -1;
  // The same changes per cell of kTerrainTile x kTerrainTile picture pixels (row-major,
  // dirty_cells_x cells a row; each inclusive, empty when x2 < x1): a frame uploads only
  // the changed parts of the cells it shows, the others wait until they come into view.
  struct DirtyCell {
    int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  };
  std::vector<DirtyCell> dirty_cells;
  int32_t dirty_cells_x = 0;
  // The device's copy of the picture and the screen-sized picture of the mask view.
  std::shared_ptr<Image> image;
  std::shared_ptr<Image> mask_view;
  bool image_failed = false;  // the device could not make the picture's texture (logged)

  uint8_t* column(int x) { return mask.data() + static_cast<size_t>(x) * static_cast<size_t>(stride); }
  const uint8_t* column(int x) const { return mask.data() + static_cast<size_t>(x) * static_cast<size_t>(stride); }
  uint32_t* row(int y) { return picture.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
};

// --- Queries -------------------------------------------------------------------------

inline bool terrain_in_bounds(const TTerrain& t, int x, int y) {
  return (static_cast<unsigned>(x) < static_cast<unsigned>(t.width)) &
         (static_cast<unsigned>(y) < static_cast<unsigned>(t.height));
}
// The mask byte; 0 outside the columns and outside rows 0..height+30.
inline uint8_t terrain_mask_at(const TTerrain& t, int x, int y) {
  if ((static_cast<unsigned>(x) >= static_cast<unsigned>(t.width)) |
      (static_cast<unsigned>(y) >= static_cast<unsigned>(t.stride)))
    return 0;
  return t.mask[static_cast<size_t>(x) * static_cast<size_t>(t.stride) + static_cast<size_t>(y)];
}
inline bool terrain_solid_at(const TTerrain& t, int x, int y) { return terrain_mask_at(t, x, y) != 0; }

// --- Painting settings and the terrain tools' state -----------------------------------

// What a scenario contributes to generation: texture, objects and edge shading.
// Edge colours hold blue in bits 0-7, green 8-15, red 16-23 (paired byte by byte with
// the picture's pixels).
struct TerrainLook {
  std::string texture = "skala";     // in "Textures\", without ".tga"
  std::vector<std::string> objects;  // in "Objects\", with ".tga"
  int32_t top_mode = 1, top_colour = 0x3C8C32;
  int32_t bottom_mode = 2, bottom_colour = 0;
};

// The main menu's new-terrain options.
struct NewTerrainOptions {
  int32_t width = 640, height = 480;
  uint8_t floor = 1, objects = 1, items = 1, mines = 1;
  std::string scenario;
};

// The painting settings of the terrain tools (colour, material, brush size and shape,
// grain, mirror, paint behind, the object stamp's count, angle and spacing, the paint
// target, the mask view and the shading tool's edges) have their one home in the Game
// (Game::edit_settings, an EditSettings of the settings file), which the brushes, the
// generator and the settings file all use. This is the rest of the tools' state.
struct TerrainEditing {
  // The texture and the object chosen in the terrain tools (the generator loads others
  // while it works and these again at its end).
  std::string panel_texture = "skala.tga", panel_object = "drzewo.tga";
  TerrainLook look;
  NewTerrainOptions options;
  int32_t liquid_level_max = 0;       // the world panel's liquid-level slider maximum
};

// --- Creation and clearing -----------------------------------------------------------

// Frees the old picture and mask and makes a w x h terrain (sizes clamped to 1..2048):
// transparent picture, air mask with the bottom rows, texture size and patterns.
void terrain_allocate(Game& g, int w, int h);
// Texture side for a terrain side: the smallest power of two >= n, at most 2048.
int terrain_texture_side(int n);
void popraw_dol_maski_terenu(Game& g);
void czyscteren(Game& g);
void nowyteren(Game& g);
// A file that cannot be read leaves an empty terrain; *why (when given) says what is wrong.
bool nowyteren_wczytaj(Game& g, const std::string& name, std::string* why = nullptr);
bool nowyteren_wczytaj_misja(Game& g, const std::string& mission);
void generate_terrain(Game& g, int w, int h);

// Textures and objects for painting (CPU copies): "Textures\" + name and "Objects\" + name,
// the object with the lights of its ".ini", through the picture loader (the pixels are
// g.gfx.texture_pixels and g.gfx.object_pixels). A missing or broken texture leaves a
// built-in rock texture; a missing object leaves no object. Both return whether the file
// was read; the same object again only rereads its lights.
bool load_paint_texture(Game& g, const std::string& name);
bool load_paint_object(Game& g, const std::string& name);
// Lights of an object's properties file (sections "light0", "light1", ...).

// --- Painting ------------------------------------------------------------------------

// The rows of a disc: calls emit(y, x1, x2) once per painted row, rows outside
// 0..height-1 skipped. Used by every disc primitive and by blasts.
void disc_rows(int cx, int cy, int r, int height, void (*emit)(void*, int, int, int), void* ctx);
template <class F>
void for_each_disc_row(int cx, int cy, int r, int height, F&& f) {
  disc_rows(cx, cy, r, height, [](void* c, int y, int x1, int x2) { (*static_cast<F*>(c))(y, x1, x2); }, &f);
}

void paint_span_textured(Game& g, int x1, int x2, int y, int material);
void paint_disc_textured(Game& g, int x, int y, int radius, int material);
void paint_span_coloured(Game& g, int x1, int x2, int y, int material, uint32_t colour);
void paint_disc_coloured(Game& g, int x, int y, int radius, int material, uint32_t colour);
void fill_mask_disc(Game& g, int x, int y, int radius, int material);
void stamp_object(Game& g, int x0, int y0, int material);
void shade_terrain_rect(Game& g, int x1, int y1, int x2, int y2, bool use_texture, int bottom_mode,
                        int top_mode, uint32_t bottom_colour, uint32_t top_colour);

// Extends the dirty rectangle (clipped to the picture).
void terrain_mark_dirty(TTerrain& t, int x1, int y1, int x2, int y2);

// --- Drawing -------------------------------------------------------------------------

// Creates the device image of the picture when there is none, then uploads the dirty
// rectangle. Safe without a device (only forgets the rectangle).
void terrain_flush_picture(Game& g);
// As terrain_flush_picture, but uploads only the changes inside the cells cx1..cx2 x
// cy1..cy2 (cells of kTerrainTile pixels, inclusive, clamped to the picture); changes
// elsewhere stay pending.
void terrain_flush_cells(Game& g, int cx1, int cy1, int cx2, int cy2);
// Draws the terrain picture for the current camera, shake and tint.
void draw_terrain(Game& g);
// The mask view that replaces the picture while a terrain brush is in use with
// "pokaż maskę/teren" on: every solid mask pixel above the menu in its value's colour.
void draw_mask_view(Game& g);
// Colour of a mask value in the mask view (drawing colour).
uint32_t mask_view_colour(uint8_t value);
