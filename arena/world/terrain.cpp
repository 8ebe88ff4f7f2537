/*
 * Builds, edits and draws the ground, which is held twice: a column-major mask of materials and a
 * row-major colour picture. Brushes and stamps write one or both, and picture changes are recorded
 * by terrain_mark_dirty so that the flush functions copy only changed cells to the device's image
 * before drawing. The creation paths empty the old world, allocate a blank terrain, apply a
 * scenario, then generate or load the ground. The generator fills the mask first, derives the
 * picture from it by shading, and only then places objects, mines and items on the finished
 * surface.
 */
#include "world/terrain.h"

#include <algorithm>
#include <cstring>
#include <ini.h>
#include <map>

#include "app/game.h"
#include "app/log.h"
#include "gfx/graphics.h"
#include "match/match.h"
#include "common/binstream.h"
#include "common/delphi.h"
#include "common/paths.h"
#include "platform/device.h"
#include "gfx/graphics.h"
#include "missions/mission.h"
#include "world/liquid.h"
#include "world/scenario.h"
#include "world/weather.h"
#include "entities/animal.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"
#include "match/tool_use.h"

// ---------------------------------------------------------------------------------------
// Allocation

int terrain_texture_side(int n) {
  // Gives the smallest power of two that holds n, for instance 1024 for 600, unless the limit
  // stops the doubling earlier.
  int s = 1;
  while (s < n && s < kTerrainMaxTexture) s *= 2;
  return s;
}

void terrain_allocate(Game& g, int w, int h) {
  TTerrain& t = g.terrain;
  w = std::clamp(w, 1, kTerrainMaxTexture);
  h = std::clamp(h, 1, kTerrainMaxTexture);
  // Without an image the next flush makes one in the new size from the whole picture. Clearing
  // image_failed allows that attempt even if the last terrain's image could not be made.
  t.image.reset();
  t.image_failed = false;
  t.width = w;
  t.height = h;
  // Only the mask has the extra rows, so a column is longer than the picture is high. Indexing the
  // mask by height instead of stride would land in the wrong column.
  t.stride = h + MASK_EXTRA_ROWS;
  t.mask.assign(static_cast<size_t>(w) * static_cast<size_t>(t.stride), 0);
  t.picture.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  t.texture_w = terrain_texture_side(w);
  t.texture_h = terrain_texture_side(h);
  int sw = g.screen_w, sh = g.screen_h;
  // Tiling starts when either side exceeds the screen by more than 100 pixels. tiles_x of 0 is the
  // sign, read by draw_terrain and the image builder, that the terrain is one single sprite.
  if (w > sw + 100 || h > sh + 100) {
    // Tiles are counted over the texture's sides, not the picture's, because pattern numbers run
    // row by row across the whole texture.
    t.tiles_x = t.texture_w / kTerrainTile;
    t.tiles_y = t.texture_h / kTerrainTile;
    t.pattern_count = t.tiles_x * t.tiles_y;
  } else {
    t.tiles_x = 0;
    t.tiles_y = 0;
    t.pattern_count = 1;
  }
  t.screen_tiles_x = (sw + kTerrainTile) / kTerrainTile;
  t.screen_tiles_y = (sh + kTerrainTile) / kTerrainTile;
  // The sprite entry describes the whole picture, as other code draws it as one sprite.
  t.pattern_w = w;
  t.pattern_h = h;
  t.half_w = w / 2;
  t.half_h = h / 2;
  terrain_mark_dirty(t, 0, 0, w - 1, h - 1);
  // Must follow the mask's allocation, which has just zeroed these rows.
  popraw_dol_maski_terenu(g);
}

// Without liquid the rows under the picture are an indestructible floor; with liquid they are
// open. The choice is read from the world at the time of the call, so it has to be repeated after
// anything that changes liquid_kind.
void popraw_dol_maski_terenu(Game& g) {
  TTerrain& t = g.terrain;
  uint8_t v = g.world.liquid_kind == 0 ? MASK_INDESTRUCTIBLE : MASK_EMPTY;
  for (int x = 0; x < t.width; ++x) std::memset(t.column(x) + t.height, v, MASK_EXTRA_ROWS);
}

namespace {

// Cells across and down the picture.
int dirty_cells_across(const TTerrain& t) { return (std::max(t.width, 0) + kTerrainTile - 1) / kTerrainTile; }
// Rounds up, so a strip narrower than a tile at the edge still has a cell of its own.
int dirty_cells_down(const TTerrain& t) { return (std::max(t.height, 0) + kTerrainTile - 1) / kTerrainTile; }

// Extends the cells' rectangles by a rectangle already clipped to the picture. A grid of
// another size (the picture was resized) is made anew with the whole picture pending.
void mark_dirty_cells(TTerrain& t, int x1, int y1, int x2, int y2) {
  const int across = dirty_cells_across(t), down = dirty_cells_down(t);
  if (t.dirty_cells_x != across || t.dirty_cells.size() != static_cast<size_t>(across) * static_cast<size_t>(down)) {
    t.dirty_cells_x = across;
    t.dirty_cells.assign(static_cast<size_t>(across) * static_cast<size_t>(down), TTerrain::DirtyCell{});
    x1 = y1 = 0;
    x2 = t.width - 1;
    y2 = t.height - 1;
  }
  for (int cy = y1 / kTerrainTile; cy <= y2 / kTerrainTile; ++cy) {
    const int top = cy * kTerrainTile, bottom = top + kTerrainTile - 1;
    for (int cx = x1 / kTerrainTile; cx <= x2 / kTerrainTile; ++cx) {
      const int left = cx * kTerrainTile, right = left + kTerrainTile - 1;
      TTerrain::DirtyCell& c = t.dirty_cells[static_cast<size_t>(cy) * across + cx];
      const int a = std::max(x1, left), b = std::max(y1, top), e = std::min(x2, right), f = std::min(y2, bottom);
      // x2 below x1 marks a cell with nothing pending. It takes the new rectangle as it is, since
      // a minimum with its idle corners would stretch the area.
      if (c.x2 < c.x1) {
        c = TTerrain::DirtyCell{a, b, e, f};
      } else {
        c.x1 = std::min(c.x1, a);
        c.y1 = std::min(c.y1, b);
        c.x2 = std::max(c.x2, e);
        c.y2 = std::max(c.y2, f);
      }
    }
  }
}

}  // namespace

// Corners are inclusive and may lie outside the picture; what remains after clipping goes into the
// cells and into one overall rectangle. The cells decide what is uploaded, while the flush
// functions use the overall rectangle only as a quick test for pending work.
void terrain_mark_dirty(TTerrain& t, int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, t.width - 1);
  y2 = std::min(y2, t.height - 1);
  if (x2 < x1 || y2 < y1) return;
  mark_dirty_cells(t, x1, y1, x2, y2);
  if (t.dirty_x2 < t.dirty_x1) {
    t.dirty_x1 = x1;
    t.dirty_y1 = y1;
    t.dirty_x2 = x2;
    t.dirty_y2 = y2;
    return;
  }
  t.dirty_x1 = std::min(t.dirty_x1, x1);
  t.dirty_y1 = std::min(t.dirty_y1, y1);
  t.dirty_x2 = std::max(t.dirty_x2, x2);
  t.dirty_y2 = std::max(t.dirty_y2, y2);
}

// ---------------------------------------------------------------------------------------
// Clearing

void czyscteren(Game& g) {
  // Empties whatever stood on, flew over or was waiting to be painted into the old ground. The
  // mask and picture are replaced afterwards by terrain_allocate, so creation_start calls this
  // first.
  log_line(g, "Czyszczenie danych terenu");
  g.characters.kill_all();
  g.flung_bodies.kill_all();
  g.projectiles.kill_all();
  clear_mines(g);
  clear_particles(g);  // pending stains too: nothing is stamped into the next terrain
  clear_gore(g);  // with the chunks waiting to be painted
  clear_heavy(g);  // settled objects waiting to be painted too
  g.explosions.kill_all();
  // Bubbles, drops and clouds keep their search cursors.
  for (TBubble& b : g.bubbles) b.alive = 0;
  // Every bubble was just freed, so a flag left from a full pool would now be false.
  g.bubbles.none_free = false;
  for (TDrop& d : g.drops) d.alive = 0;
  for (TCloud& c : g.clouds) c.alive = 0;
  clear_items(g);
  clear_animals(g);
  g.light_count = 0;
  g.selected_light = 0;
  g.mission_flags = MissionFlags{};
  g.mission.regions.clear();
  g.entrance_count = 0;
  g.also_from_sky = 1;
  clear_tool_state(g);
  clear_floating_texts(g);
  g.match.snapshot_stale = false;  // a snapshot that could not be saved belonged to the old terrain
}

// ---------------------------------------------------------------------------------------
// Discs

void disc_rows(int cx, int cy, int r, int height, void (*emit)(void*, int, int, int), void* ctx) {
  // Reports each row at most once, in no sorted order. Rows are clipped to 0..height-1 but the x
  // ends are not, so the receiver must clip them.
  if (r <= 0) return;
  r = std::min(r, 1 << 16);  // far beyond any terrain; keeps the row flags small
  if (r == 1) {
    if (cy >= 0 && cy < height) emit(ctx, cy, cx, cx);
    return;
  }
  // Midpoint circle. A row belongs to the first span that reaches it; a span of half-width
  // 0 reaches its row without painting it, so the rows cy +- r stay unpainted.
  thread_local std::vector<uint8_t> seen;
  seen.assign(static_cast<size_t>(2 * r + 1), 0);
  auto span = [&](int dy, int k) {
    uint8_t& s = seen[static_cast<size_t>(dy + r)];
    if (s) return;
    s = 1;
    int y = cy + dy;
    if (k >= 1 && y >= 0 && y < height) emit(ctx, y, cx - k, cx + k);
  };
  // For r = 3 the spans give half-widths 2, 3, 3, 3, 2 for rows -2..2. Rows -3 and 3 are claimed
  // by the first span with half-width 0, so the later, wider span there is ignored.
  int e = 3 - 2 * r, a = 0, b = r;
  while (b >= a) {
    span(b, a);
    span(-b, a);
    span(a, b);
    span(-a, b);
    if (e < 0) {
      e += 4 * a + 6;
    } else {
      b -= 1;
      e += 4 * (a - b) + 10;
    }
    a += 1;
  }
}

namespace {

// Half-width of every row of a disc, indexed dy + r; -1 for unpainted rows.
const std::vector<int>& disc_profile(int r) {
  // Only the last radius is remembered, for each thread. The returned reference changes with the
  // next call for another radius, so it must not be held across one.
  thread_local std::vector<int> prof;
  thread_local int prof_r = -1;
  if (prof_r == r) return prof;
  prof.assign(static_cast<size_t>(2 * r + 1), -1);
  // A centre at x 0 makes x2 the half-width itself, and a centre at row r makes the row number the
  // index dy + r.
  for_each_disc_row(0, r, r, 2 * r + 1, [&](int y, int x1, int x2) { prof[static_cast<size_t>(y)] = x2; });
  prof_r = r;
  return prof;
}

// The texture repeats from the terrain's origin, so separate strokes join without seams: with a
// width of 64, x = 130 reads column 2. x and y must not be negative, which the clipping in the
// callers ensures.
uint32_t texel(const Picture& tex, int x, int y) {
  return tex.pixels[static_cast<size_t>(y % tex.height) * static_cast<size_t>(tex.width) +
                    static_cast<size_t>(x % tex.width)] | 0xFF000000u;
}

// A built-in texture for when the chosen one cannot be read.
void fallback_texture(Picture& p) {
  p.width = p.height = 64;
  p.pixels.resize(64 * 64);
  // The fixed seed gives the same texture every time and leaves the game's generator alone. v
  // stays within 100..123, so the subtractions below cannot go under zero.
  uint32_t s = 12345;
  for (uint32_t& px : p.pixels) {
    s = s * 1103515245u + 12345u;
    int v = 100 + static_cast<int>((s >> 16) % 24);
    px = 0xFF000000u | static_cast<uint32_t>(v) << 16 | static_cast<uint32_t>(v - 12) << 8 |
         static_cast<uint32_t>(v - 30);
  }
}

// Checks the sizes against the pixel count and replaces a bad texture in place, because texel
// divides by the sizes and indexes without checks.
const Picture& paint_texture(Game& g) {
  Picture& tex = g.gfx.texture_pixels;
  if (tex.width <= 0 || tex.height <= 0 || tex.pixels.size() != static_cast<size_t>(tex.width) * tex.height)
    fallback_texture(tex);
  return tex;
}

bool clip_span(const TTerrain& t, int& x1, int& x2, int y) {
  if (y < 0 || y >= t.height) return false;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, t.width - 1);
  return x2 >= x1;
}

// One span with a pixel source; the picture and mask rules of the brushes.
template <class Src>
void paint_span(Game& g, int x1, int x2, int y, int material, Src&& src) {
  TTerrain& t = g.terrain;
  if (!clip_span(t, x1, x2, y)) return;
  const EditSettings& ps = g.edit_settings;
  // Target 0 paints the mask only, 1 the picture only and 2 both.
  bool pic = ps.paint_target == 1 || ps.paint_target == 2;
  bool msk = ps.paint_target == 0 || ps.paint_target == 2;
  uint8_t m = static_cast<uint8_t>(std::clamp(material, 0, 10));
  if (msk) {
    // Neighbouring pixels of a row lie one stride apart in the mask, so the pointer jumps a whole
    // column at each step.
    uint8_t* p = t.mask.data() + static_cast<size_t>(x1) * static_cast<size_t>(t.stride) + static_cast<size_t>(y);
    for (int x = x1; x <= x2; ++x, p += t.stride) *p = m;
  }
  if (pic) {
    uint32_t* row = t.row(y);
    // Painting behind fills only fully transparent pixels, and src is not called for the others.
    // The mask has already been written over the whole span, whatever the picture held.
    if (ps.paint_behind) {
      for (int x = x1; x <= x2; ++x)
        if ((row[x] >> 24) == 0) row[x] = src(x);
    } else {
      for (int x = x1; x <= x2; ++x) row[x] = src(x);
    }
    terrain_mark_dirty(t, x1, y, x2, y);
  }
}

uint32_t noisy(Game& g, uint32_t colour, int n) {
  // One offset serves all three channels, so the grain changes brightness rather than hue: n = 10
  // gives -5..4. The number comes from the game's own generator, so grainy painting moves the
  // shared random sequence.
  int d = g.random(n) - n / 2;
  auto ch = [&](int sh) { return static_cast<uint32_t>(std::clamp(static_cast<int>((colour >> sh) & 0xFF) + d, 0, 255)) << sh; };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

template <class Row>
void paint_disc(Game& g, int cx, int cy, int r, Row&& row) {
  TTerrain& t = g.terrain;
  // Any shape but 0 is a square of side 2r: cx = 100 and r = 5 cover 95..104. Rows off the terrain
  // are dropped later by clip_span.
  if (g.edit_settings.brush_shape != 0) {
    for (int y = cy - r; y <= cy + r - 1; ++y) row(cx - r, cx + r - 1, y);
    return;
  }
  for_each_disc_row(cx, cy, r, t.height, [&](int y, int x1, int x2) { row(x1, x2, y); });
}

}  // namespace

void paint_span_textured(Game& g, int x1, int x2, int y, int material) {
  const Picture& tex = paint_texture(g);
  paint_span(g, x1, x2, y, material, [&](int x) { return texel(tex, x, y); });
}

void paint_disc_textured(Game& g, int x, int y, int radius, int material) {
  paint_disc(g, x, y, radius, [&](int a, int b, int row) { paint_span_textured(g, a, b, row, material); });
}

void paint_span_coloured(Game& g, int x1, int x2, int y, int material, uint32_t colour) {
  int n = g.edit_settings.brush_grain;
  // Colour 0 erases to full transparency. Grain would turn it into an opaque near-black, so it
  // takes the plain branch.
  if (n > 0 && colour != 0)
    paint_span(g, x1, x2, y, material, [&](int) { return noisy(g, colour, n); });
  else
    paint_span(g, x1, x2, y, material, [&](int) { return colour; });
}

void paint_disc_coloured(Game& g, int x, int y, int radius, int material, uint32_t colour) {
  paint_disc(g, x, y, radius, [&](int a, int b, int row) { paint_span_coloured(g, a, b, row, material, colour); });
}

// Writes the mask alone, whatever paint_target says, and marks nothing dirty. A caller that wants
// the change seen must update the picture as well, as generate_terrain does by shading afterwards.
void fill_mask_disc(Game& g, int cx, int cy, int r, int material) {
  TTerrain& t = g.terrain;
  if (r <= 0) return;
  r = std::min(r, 1 << 16);
  uint8_t m = static_cast<uint8_t>(std::clamp(material, 0, 10));
  // The disc's rows, turned into one run per column so the column-major mask is written
  // with contiguous stores. The profile is symmetric and narrows away from the centre, so
  // each column's pixels are one run [cy - top, cy + top].
  const std::vector<int>& prof = disc_profile(r);
  int widest = prof[static_cast<size_t>(r)];
  thread_local std::vector<int> top;
  top.assign(static_cast<size_t>(widest) + 1, 0);
  int reach = -1;
  // Going from the top row to the centre, each column offset takes the first row wide enough to
  // reach it. For r = 3, offsets 0..2 get a half-height of 2 and offset 3 gets 1.
  for (int dy = -r; dy <= 0; ++dy) {
    int k = prof[static_cast<size_t>(dy + r)];
    for (int d = reach + 1; d <= k; ++d) top[static_cast<size_t>(d)] = -dy;
    reach = std::max(reach, k);
  }
  int xa = std::max(cx - widest, 0), xb = std::min(cx + widest, t.width - 1);
  for (int x = xa; x <= xb; ++x) {
    int half = top[static_cast<size_t>(std::abs(x - cx))];
    // Clipped to the picture's height, not the stride, so the mask rows underneath keep their
    // material.
    int y1 = std::max(cy - half, 0), y2 = std::min(cy + half, t.height - 1);
    if (y2 >= y1) std::memset(t.column(x) + y1, m, static_cast<size_t>(y2 - y1 + 1));
  }
}

void stamp_object(Game& g, int x0, int y0, int material) {
  TTerrain& t = g.terrain;
  const Picture& obj = g.gfx.object_pixels;
  if (obj.width <= 0 || obj.height <= 0 || obj.pixels.size() != static_cast<size_t>(obj.width) * obj.height) return;
  const EditSettings& ps = g.edit_settings;
  bool pic = ps.paint_target == 1 || ps.paint_target == 2;
  bool msk = ps.paint_target == 0 || ps.paint_target == 2;
  uint8_t m = static_cast<uint8_t>(std::clamp(material, 0, 10));
  // Cuts the loops to the part over the terrain: x0 = -5 starts at object column 5. An object
  // wholly outside gives an empty range.
  int j1 = std::max(0, -y0), j2 = std::min(obj.height - 1, t.height - 1 - y0);
  int i1 = std::max(0, -x0), i2 = std::min(obj.width - 1, t.width - 1 - x0);
  for (int j = j1; j <= j2; ++j) {
    uint32_t* row = t.row(y0 + j);
    for (int i = i1; i <= i2; ++i) {
      int si = ps.object_mirrored ? obj.width - 1 - i : i;
      uint32_t s = obj.at(si, j);
      if ((s >> 24) == 0) continue;
      int x = x0 + i;
      // Unlike paint_span, painting behind here spares the mask as well as the picture wherever
      // the picture is already filled.
      if (ps.paint_behind && (row[x] >> 24) != 0) continue;
      // A partly transparent pixel of the object becomes fully opaque ground.
      if (pic) row[x] = s | 0xFF000000u;
      if (msk) t.column(x)[y0 + j] = m;
    }
  }
  if (pic && i2 >= i1 && j2 >= j1) terrain_mark_dirty(t, x0 + i1, y0 + j1, x0 + i2, y0 + j2);
  for (const TLight& l : g.gfx.object_lights) {
    // Works on a copy, since the object's own lights must stay relative to its corner for the next
    // stamp. Mirroring uses the same column rule as the pixels. Lights are added whatever the
    // paint target, and even where the stamp was clipped.
    TLight n = l;
    n.x = x0 + (ps.object_mirrored ? obj.width - l.x - 1 : l.x);
    n.y = y0 + l.y;
    add_light(g, n);
  }
}

// ---------------------------------------------------------------------------------------
// Shading

namespace {

// d is the length of the solid run from this pixel to the edge, 1 at the edge itself, and n is the
// depth of the effect. Mode 1 blends towards c: d = 11, n = 22 mixes 200 and 100 into 150. Modes 2
// and 3 darken or lighten by 4 a step, so d = 2, n = 20 changes a channel by 72. Other modes leave
// the colour as it is.
uint32_t apply_edge(uint32_t px, int mode, int d, int n, uint32_t c) {
  uint32_t out = 0xFF000000u;
  for (int sh = 0; sh <= 16; sh += 8) {
    int ch = static_cast<int>((px >> sh) & 0xFF), cc = static_cast<int>((c >> sh) & 0xFF);
    int v = ch;
    switch (mode) {
      case 1:
        v = static_cast<int>(std::min<int64_t>(
            255, delphi::round(static_cast<double>(d) / n * ch + static_cast<double>(n - d) / n * cc)));
        break;
      case 2: v = std::max(0, ch - 4 * (n - d)); break;
      case 3: v = std::min(255, ch + 4 * (n - d)); break;
      default: break;
    }
    out |= static_cast<uint32_t>(v) << sh;
  }
  return out;
}

}  // namespace

// Colours the rectangle from the mask's present state. With the texture it repaints the ground and
// clears the air; without it the existing pixels are shaded again, so repeated calls build up the
// effect.
void shade_terrain_rect(Game& g, int x1, int y1, int x2, int y2, bool use_texture, int bottom_mode,
                        int top_mode, uint32_t bottom_colour, uint32_t top_colour) {
  TTerrain& t = g.terrain;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, t.width - 1);
  y2 = std::min(y2, t.height - 1);
  if (x2 < x1 || y2 < y1) return;
  const Picture* tex = use_texture ? &paint_texture(g) : nullptr;
  // Solid runs from each pixel of the rectangle down and up, capped above the largest
  // limit (22), computed once per column instead of scanning per pixel.
  constexpr int kCap = 23;
  int rw = x2 - x1 + 1, rh = y2 - y1 + 1;
  thread_local std::vector<uint8_t> down, up;
  // Both tables are stored column by column within the rectangle, indexed (x - x1) * rh + (y -
  // y1), to match the order in which the mask is scanned.
  down.resize(static_cast<size_t>(rw) * rh);
  up.resize(static_cast<size_t>(rw) * rh);
  for (int x = x1; x <= x2; ++x) {
    const uint8_t* col = t.column(x);
    uint8_t* dn = down.data() + static_cast<size_t>(x - x1) * rh;
    uint8_t* upc = up.data() + static_cast<size_t>(x - x1) * rh;
    int run = 0;
    // The scan begins up to 23 rows below the rectangle, so runs that cross its border are
    // measured in full and a small repair matches the shading around it. The upward scan does the
    // same above.
    for (int y = std::min(t.height - 1, y2 + kCap); y >= y1; --y) {
      run = col[y] ? std::min(run + 1, kCap) : 0;
      if (y <= y2) dn[y - y1] = static_cast<uint8_t>(run);
    }
    run = 0;
    for (int y = std::max(0, y1 - kCap); y <= y2; ++y) {
      run = col[y] ? std::min(run + 1, kCap) : 0;
      if (y >= y1) upc[y - y1] = static_cast<uint8_t>(run);
    }
  }
  for (int y = y1; y <= y2; ++y) {
    uint32_t* row = t.row(y);
    for (int x = x1; x <= x2; ++x) {
      size_t k = static_cast<size_t>(x - x1) * rh + static_cast<size_t>(y - y1);
      if (t.column(x)[y] == 0) {
        if (use_texture) row[x] = 0;
        continue;
      }
      uint32_t px = tex ? texel(*tex, x, y) : row[x];
      // The depth varies from 18 to 22 at each pixel, which roughens the shaded band. Each solid
      // pixel draws twice from the game's generator, so the rectangle's size affects the random
      // numbers that follow.
      int n = 22 - g.random(5);
      int dd = down[k];
      // A run that ends at the picture's last row has no real underside and is left unshaded: with
      // height 400, y = 395 has a run of 5, and 395 + 5 passes 399.
      if (dd < n && y + dd <= t.height - 1) px = apply_edge(px, bottom_mode, dd, n, bottom_colour);
      n = 22 - g.random(5);
      int du = up[k];
      if (du < n) px = apply_edge(px, top_mode, du, n, top_colour);
      row[x] = px | 0xFF000000u;
    }
  }
  terrain_mark_dirty(t, x1, y1, x2, y2);
}

// ---------------------------------------------------------------------------------------
// Textures and objects for painting

bool load_paint_texture(Game& g, const std::string& name) {
  // A texture already held is reused by name without reading it again.
  if (g.gfx.texture_name == name && !g.gfx.texture_pixels.pixels.empty()) return true;
  if (wczytajteksture(g, name)) {
    // Painting takes the texture's colours; its alpha never makes terrain see-through.
    for (uint32_t& px : g.gfx.texture_pixels.pixels) px |= 0xFF000000u;
    return true;
  }
  // False only reports that the chosen texture is not in use. The built-in one is in place, so
  // painting can go on.
  log_line(g, "  Nie mozna wczytac tekstury " + name + ", uzyta domyslna");
  fallback_texture(g.gfx.texture_pixels);
  return false;
}

bool load_paint_object(Game& g, const std::string& name) {
  if (g.gfx.object_name == name && !g.gfx.object_pixels.pixels.empty()) {
    read_object_lights(g);  // new random angles for the lights that ask for them
    return true;
  }
  if (wczytajobiekt(g, name)) return true;
  log_line(g, "  Nie mozna wczytac obiektu " + name);
  return false;
}

// ---------------------------------------------------------------------------------------
// Generation

namespace {

// Surface search from (x, y): up to the first air pixel above solid ground, or down to
// the first solid pixel below air.
int surface(const TTerrain& t, int x, int y) {
  // y must lie within the picture. The search can also stop at row 0 or the last row without
  // having found a surface, so callers reject both values.
  const uint8_t* col = t.column(x);
  if (col[y]) {
    while (y > 0 && col[y]) --y;
  } else {
    while (y < t.height - 1 && !col[y]) ++y;
  }
  return y;
}

void place_objects(Game& g, int w, int h) {
  TerrainEditing& te = g.terrain_edit;
  TTerrain& t = g.terrain;
  log_line(g, "  Obiekty");
  EditSettings& es = g.edit_settings;  // the generator's own values; restored at its end
  // Picture only: the objects are decoration and do not become solid ground.
  es.paint_target = 1;
  // This is the number of tries, not of objects, since a try without a usable surface or picture
  // is dropped.
  int count = g.random(60) + 5;
  for (int n = 0; n < count; ++n) {
    int x = g.random(w - 1), y = g.random(h - 3) + 1;
    if (x < 0 || x >= w || y < 0 || y >= h) continue;
    y = surface(t, x, y);
    if (!(y > 0 && y < h - 1)) continue;
    const uint8_t* col = t.column(x);
    // A search that came down through air ends on solid ground, and the object then sinks up to 10
    // rows into it. A search that climbed out of the ground ends on air, so nothing sinks.
    for (int steps = 0; y < h - 1 && col[y] && steps < 10; ++steps) ++y;
    const std::string& name = te.look.objects[static_cast<size_t>(g.random(static_cast<int>(te.look.objects.size())))];
    load_paint_object(g, name);  // every pick, so lights with a random angle get a new one
    const Picture& obj = g.gfx.object_pixels;
    if (obj.width <= 0 || obj.height <= 0) continue;
    // The lowest row with an opaque pixel stands on the ground, centred on its extent.
    int row = -1, left = 0, right = 0;
    // Scans upwards and stops after the first row with an opaque pixel, having noted that row's
    // leftmost and rightmost ones.
    for (int j = obj.height - 1; j >= 0 && row < 0; --j) {
      for (int i = 0; i < obj.width; ++i)
        if (obj.at(i, j) >> 24) {
          if (row < 0) left = i;
          row = j;
          right = i;
        }
    }
    if (row < 0) continue;
    int mid = left + (right - left) / 2;
    es.object_mirrored = static_cast<uint8_t>(g.random(2));
    // Mirroring moves the foot to the other side: in an object 50 wide, a middle at 10 becomes an
    // anchor at 40.
    int anchor = es.object_mirrored ? obj.width - mid : mid;
    // The ground already painted stays in front, so the sunken foot is hidden by it.
    es.paint_behind = 1;
    stamp_object(g, x - anchor, y - row, 0);
  }
}

void place_mines(Game& g, int w, int h) {
  TTerrain& t = g.terrain;
  log_line(g, "  Dodawanie min");
  int count = g.random(15) + 1;
  for (int n = 0; n < count; ++n) {
    int x = g.random(w - 1), y = g.random(h - 3) + 1;
    if (x < 0 || x >= w || y < 0 || y >= h) continue;
    y = surface(t, x, y);
    if (!(y > 0 && y < h - 1)) continue;
    // Below the liquid's surface the mine is of kind 1; elsewhere it is 0 or 2 with equal chance.
    int kind = (g.world.liquid_kind != 0 && y > g.world.liquid_y) ? 1 : g.random(2) * 2;
    if (kind == 2) y -= 5;
    bool damaged = g.random(5) == 0;
    spawn_mine(g, false, damaged, kind, 0, 0, 0, Vec2{static_cast<double>(x), static_cast<double>(y)}, 0, 0);
  }
  if (g.world.liquid_kind != 1) return;
  count = g.random(10) + 1;
  for (int n = 0; n < count; ++n) {
    int x = g.random(w - 1);
    // Picks a depth between the liquid's surface and the bottom of the terrain. Spots inside solid
    // ground are skipped below.
    int y = g.world.liquid_y + g.random(g.world.liquid_level);
    if (x < 0 || x >= w || !(y >= 0 && y < h - 1) || t.column(x)[y]) continue;
    int b = y;
    while (b < h - 1 && !t.column(x)[b]) ++b;
    // Without ground underneath there is no point (x, b) to give the mine, so none is made.
    if (b >= h - 1) continue;
    bool damaged = g.random(10) == 0;
    spawn_mine(g, false, damaged, 1, x, b, 1, Vec2{static_cast<double>(x), static_cast<double>(y)}, 0, 0);
  }
}

void place_items(Game& g, int w, int h) {
  TTerrain& t = g.terrain;
  log_line(g, "  Dodawanie przedmiotow");
  int count = g.random(15) + 1;
  for (int n = 0; n < count; ++n) {
    int x = g.random(w - 1), y = g.random(h - 3) + 1;
    if (x < 0 || x >= w || y < 0 || y >= h) continue;
    y = surface(t, x, y);
    if (y > 0 && y < h - 1) spawn_item(g, false, g.random(7), -1, 0, Vec2{static_cast<double>(x), static_cast<double>(y)}, 0, 0);
  }
}

}  // namespace

// Moves a point about for 6000 steps and fills a disc of the mask at each one. With a floor it
// first sweeps along the bottom from left to right, then wanders freely like the version without
// one. The world's liquid and the terrain look must be set beforehand.
void generate_terrain(Game& g, int w, int h) {
  TerrainEditing& te = g.terrain_edit;
  // The generator stamps with settings of its own; the tools' settings come back at its end.
  const EditSettings tools = g.edit_settings;
  log_line(g, "Rysowanie terenu");
  terrain_allocate(g, w, h);
  // The sizes are read back because terrain_allocate may have clamped them.
  w = g.terrain.width;
  h = g.terrain.height;
  log_line(g, "  Inicjalizacja tekstury: rx=" + std::to_string(w) + ", ry=" + std::to_string(h));
  log_line(g, "  Tworzenie maski");
  // terrain_allocate left rows 0..h-1 as air and applied the bottom rows.

  const NewTerrainOptions& opt = te.options;
  // Used as a factor of 0 or 1 to keep the free walk higher up when there is a floor.
  const int F = opt.floor ? 1 : 0;
  int x, y, r, dx, dy;
  bool floor_mode;
  if (opt.floor) {
    x = 0;
    r = g.random(90) + 60;
    y = h - g.random(r / 2);
    // The sweep keeps this speed until the right edge, because the random changes of dx are for
    // the free walk only. A terrain 2000 wide is crossed in about 200 steps.
    dx = 10;
    dy = g.random(11) - 5;
    floor_mode = true;
  } else {
    x = g.random(w - 1);
    r = g.random(130) + 20;
    // The offset of 2r + 40 leaves open sky above the highest discs. The bounce further down holds
    // the walk to the same line.
    y = g.random(h - (2 * r + 40) - 1) + 2 * r + 40;
    dx = dy = 0;
    floor_mode = false;
  }
  log_line(g, "  Rysowanie");
  int m = g.random(6) + 4;
  for (int step = 0; step < 6000; ++step) {
    if (g.random(20) == 0) {
      r += g.random(21) - 10;
      r = std::max(r, floor_mode ? 60 : 20);
      r = std::min(r, 150);
    }
    if (!floor_mode && g.random(10) == 0) dx = g.random(20) - 11;
    if (g.random(10) == 0) dy = g.random(20) - 11;
    // About once in 400 steps the walk jumps to a new place with a new radius.
    if (!floor_mode && g.random(400) == 0) {
      x = g.random(w - 1);
      r = g.random(140) + 10;
      y = g.random(h - (3 * F + 2) * r - 40 - 1) + 2 * r + 40;
      // Half of the jumps choose material 0, so the following discs carve caves out of earlier
      // ground; the others choose 4..9.
      m = g.random(2) * (g.random(6) + 4);
    }
    x += dx;
    y += dy;
    // The bounces turn the direction but do not move the point back, so it may stand slightly
    // outside for a while. fill_mask_disc clips those discs.
    if (x < 0) dx = std::abs(dx);
    if (!floor_mode && y < 2 * r + 40) dy = std::abs(dy);
    if (floor_mode && y < h - r / 2) dy = std::abs(dy);
    if (!floor_mode && x > w - 1) dx = -std::abs(dx);
    if (floor_mode && x > w - 1) {
      // The floor is complete once the sweep passes the right edge. The walk goes on from a random
      // place, at first with the floor's material.
      floor_mode = false;
      x = g.random(w - 1);
      r = g.random(140) + 10;
      y = g.random(h - (5 * r + 40) - 1) + 2 * r + 40;
    }
    if (!floor_mode && y > h - 1 - 2 * F * r) dy = -std::abs(dy);
    if (floor_mode && y > h) dy = -std::abs(dy);
    fill_mask_disc(g, x, y, r, m);
  }

  log_line(g, "  Cieniowanie");
  load_paint_texture(g, te.look.texture + ".tga");
  shade_terrain_rect(g, 0, 0, w - 1, h - 1, true, te.look.bottom_mode, te.look.top_mode,
                     static_cast<uint32_t>(te.look.bottom_colour), static_cast<uint32_t>(te.look.top_colour));

  // Must come after the shading, which clears every air pixel and would wipe out the parts of
  // objects standing above the ground.
  if (opt.objects && !te.look.objects.empty()) place_objects(g, w, h);
  if (opt.mines) place_mines(g, w, h);
  if (opt.items) place_items(g, w, h);

  log_line(g, "  Przywracanie wybranej tekstury i obiektu");
  // The generator used the same texture and object buffers as the painting tools, so the ones
  // chosen in the panel are loaded again.
  load_paint_texture(g, te.panel_texture);
  load_paint_object(g, te.panel_object);
  g.edit_settings = tools;
  log_line(g, "  Koniec rysowania");
}

// ---------------------------------------------------------------------------------------
// Creation paths

namespace {

// The first steps of every creation. The terrain takes the menu's size at once (an empty
// one: picture, mask and texture together), so the world set-up sees the new size and a
// creation that reads no file still leaves a whole terrain.
void creation_start(Game& g, int& w, int& h) {
  log_line(g, "Tworzenie nowego terenu");
  pokaz_wczytywanie(g, "Tworzenie terenu...");
  std::string tmp = paths::resolve(g.game_dir, "Terrains\\temp.tmp");
  if (!tmp.empty()) std::remove(tmp.c_str());
  czyscteren(g);
  const NewTerrainOptions& opt = g.terrain_edit.options;
  w = std::clamp(opt.width, 1, kTerrainMaxTexture);
  h = std::clamp(opt.height, 1, kTerrainMaxTexture);
  log_line(g, "Wymiary tworzonego terenu: X=" + std::to_string(w) + ", Y=" + std::to_string(h));
  terrain_allocate(g, w, h);
  log_line(g, "Ustawianie danych terenu");
  ustaw_dane_terenu(g);
  // The liquid level is kept inside the new terrain.
  TWorld& world = g.world;
  // The level may have been set for a taller terrain. The surface row counts from the top: a level
  // of 300 in a height of 400 puts it at row 100.
  world.liquid_level = std::clamp(world.liquid_level, 0, g.terrain.height);
  world.liquid_rest_y = g.terrain.height - world.liquid_level;
  world.liquid_y = world.liquid_rest_y;
}

// Reads the scenario into the world and the sky, and hands its texture, objects and edge
// shading to the generator.
void apply_scenario(Game& g, const std::string& name, bool choose_liquid) {
  // With no scenario chosen, the previous look stays, including its objects.
  if (name.empty()) return;
  read_scenario(g, name, choose_liquid);
  TerrainLook& look = g.terrain_edit.look;
  // A scenario without a texture keeps the current one, whereas the object list below is always
  // replaced, even by an empty one.
  if (!g.scenario.texture.empty()) look.texture = g.scenario.texture;
  look.objects.clear();
  for (const TScenarioObject& o : g.scenario.objects) look.objects.push_back(o.file);
  look.top_mode = g.scenario.top_mode;
  look.top_colour = g.scenario.top_colour;
  look.bottom_mode = g.scenario.bottom_mode;
  look.bottom_colour = g.scenario.bottom_colour;
}

void creation_end(Game& g) {
  log_line(g, "Dodawanie spodu maski terenu");
  // The rows were last set by terrain_allocate, and the scenario or the terrain read since then
  // may have another liquid kind.
  popraw_dol_maski_terenu(g);
}

}  // namespace

void nowyteren(Game& g) {
  int w, h;
  creation_start(g, w, h);
  ustaw_parametry_nieba(g);
  apply_scenario(g, g.terrain_edit.options.scenario, true);
  // Derives each hour's governing key from the enabled ones, so it has to run after the scenario
  // has set them.
  poprawustawienianieba_powczytaniu(g);
  generate_terrain(g, w, h);
  creation_end(g);
  g.mission_active = 0;
  // One column for every 5 pixels of the final width, plus one: 1000 pixels give 201.
  init_liquid_columns(g, g.terrain.width / 5 + 1);
  g.followed_character = -1;
  g.scroll_vx = g.scroll_vy = 0;
  g.match_exists = 1;
  schowaj_wczytywanie(g);
  log_line(g, "Zakonczenie tworzenia terenu");
}

// Declared in terrain_io.cpp's header; kept here to avoid a cycle of includes.
bool load_terrain_full(Game& g, const std::string& name, bool with_characters, std::string* why);

bool nowyteren_wczytaj(Game& g, const std::string& name, std::string* why) {
  int w, h;
  creation_start(g, w, h);
  apply_scenario(g, g.terrain_edit.options.scenario, true);
  poprawustawienianieba_powczytaniu(g);
  bool ok = load_terrain_full(g, name, true, why);
  // A failed load does not stop the creation. The blank terrain from creation_start stays, the
  // remaining steps run on it, and the caller learns of the failure from the result.
  if (!ok) log_line(g, "Nie mozna wczytac terenu " + name + ", teren pozostaje pusty");
  ustaw_parametry_nieba(g);
  // Taken from g.terrain rather than h, as a loaded terrain can differ in size from the menu's
  // choice.
  g.terrain_edit.liquid_level_max = g.terrain.height - 2;
  creation_end(g);
  g.mission_active = 0;
  init_liquid_columns(g, g.terrain.width / 5 + 1);
  g.followed_character = -1;
  g.match_exists = 1;
  schowaj_wczytywanie(g);
  log_line(g, "Zakonczenie tworzenia terenu");
  return ok;
}

bool nowyteren_wczytaj_misja(Game& g, const std::string& mission) {
  int w, h;
  creation_start(g, w, h);
  apply_scenario(g, g.terrain_edit.options.scenario, true);
  g.followed_character = -1;
  read_mission(g, mission);
  const std::string name = g.mission.terrain;
  // The mission must be read first, since it names the terrain. An empty name counts as a failed
  // load and leaves the blank terrain in place.
  bool ok = !name.empty() && load_terrain_full(g, name, false, nullptr);
  ustaw_parametry_nieba(g);
  poprawustawienianieba_powczytaniu(g);
  g.terrain_edit.liquid_level_max = g.terrain.height - 2;
  popraw_dol_maski_terenu(g);
  init_liquid_columns(g, g.terrain.width / 5 + 1);
  g.match_exists = 1;
  schowaj_wczytywanie(g);
  log_line(g, "Zakonczenie tworzenia terenu");
  return ok;
}

// ---------------------------------------------------------------------------------------
// Drawing

uint32_t mask_view_colour(uint8_t v) {
  static constexpr uint32_t kColours[11] = {0,          0xFFC0C0C0, 0xFFB0B0B0, 0xFFA0A0A0,
                                            0xFF909090, 0xFF808080, 0xFF707070, 0xFF606060,
                                            0xFF505050, 0xFF404040, 0xFF308030};
  // Values above 10 share the last colour, so an unexpected material shows up instead of reading
  // past the table.
  return v <= 10 ? kColours[v] : kColours[10];
}

namespace {

void forget_dirty(TTerrain& t) {
  t.dirty_x2 = -1;
  t.dirty_x1 = 0;
  for (TTerrain::DirtyCell& c : t.dirty_cells) c = TTerrain::DirtyCell{};
}

// Makes the device's picture when there is none, from the whole picture, so nothing is
// pending afterwards. True when an existing picture may need pending changes uploaded.
bool terrain_image_kept(Game& g) {
  TTerrain& t = g.terrain;
  if (t.width <= 0 || t.height <= 0) return false;
  if (t.image) return true;
  if (g.device && !t.image_failed) {
    // The texture can be larger than the picture, so rows are copied one by one into a zeroed
    // buffer and the surplus stays transparent.
    std::vector<uint32_t> buf(static_cast<size_t>(t.texture_w) * static_cast<size_t>(t.texture_h), 0);
    for (int y = 0; y < t.height; ++y)
      std::memcpy(buf.data() + static_cast<size_t>(y) * t.texture_w, t.row(y), static_cast<size_t>(t.width) * 4);
    int pw = t.tiles_x ? kTerrainTile : t.width, ph = t.tiles_x ? kTerrainTile : t.height;
    t.image = std::shared_ptr<Image>(g.device->create_image(t.texture_w, t.texture_h, buf.data(), pw, ph).release());
    if (!t.image) {
      // Reported once; the terrain then goes undrawn rather than failing every frame.
      t.image_failed = true;
      log_line(g, "BLAD: nie mozna utworzyc tekstury terenu: " + g.device->error());
    }
  }
  forget_dirty(t);  // a new picture holds everything; without one there is nothing to update
  return false;
}

// Copies one pending cell into the device's picture and uploads that rectangle.
void upload_dirty_cell(TTerrain& t, TTerrain::DirtyCell& c) {
  if (c.x2 < c.x1) return;
  Image& img = *t.image;
  const int x1 = c.x1, y1 = c.y1;
  const int x2 = std::min({c.x2, t.width - 1, img.width() - 1}), y2 = std::min({c.y2, t.height - 1, img.height() - 1});
  // The cell is emptied only after its corners have been copied out, and before the size test, so
  // a rectangle that cannot be uploaded is not tried again.
  c = TTerrain::DirtyCell{};
  if (x2 < x1 || y2 < y1 || x1 < 0 || y1 < 0) return;
  uint32_t* dst = img.lock();
  const size_t iw = static_cast<size_t>(img.width()), n = static_cast<size_t>(x2 - x1 + 1) * 4;
  for (int y = y1; y <= y2; ++y) std::memcpy(dst + static_cast<size_t>(y) * iw + x1, t.row(y) + x1, n);
  img.unlock_rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

}  // namespace

void terrain_flush_picture(Game& g) {
  TTerrain& t = g.terrain;
  if (!terrain_image_kept(g)) return;
  if (t.dirty_x2 < t.dirty_x1) return;
  terrain_flush_cells(g, 0, 0, dirty_cells_across(t) - 1, dirty_cells_down(t) - 1);
  forget_dirty(t);
}

// Takes an inclusive range of cells and uploads just those. The overall rectangle is left as it
// is, so changes off the screen stay pending until their cells come into view.
void terrain_flush_cells(Game& g, int cx1, int cy1, int cx2, int cy2) {
  TTerrain& t = g.terrain;
  if (!terrain_image_kept(g)) return;
  if (t.dirty_x2 < t.dirty_x1) return;  // nothing pending anywhere
  const int across = dirty_cells_across(t), down = dirty_cells_down(t);
  if (t.dirty_cells_x != across || t.dirty_cells.size() != static_cast<size_t>(across) * static_cast<size_t>(down)) {
    // No cells for a picture of this size (resized without being marked): all of it is pending.
    mark_dirty_cells(t, 0, 0, t.width - 1, t.height - 1);
  }
  cx1 = std::max(cx1, 0);
  cy1 = std::max(cy1, 0);
  cx2 = std::min(cx2, across - 1);
  cy2 = std::min(cy2, down - 1);
  for (int cy = cy1; cy <= cy2; ++cy)
    for (int cx = cx1; cx <= cx2; ++cx) upload_dirty_cell(t, t.dirty_cells[static_cast<size_t>(cy) * across + cx]);
}

void draw_mask_view(Game& g) {
  if (!g.device) return;
  Device& dev = *g.device;
  TTerrain& t = g.terrain;
  int sw = g.screen_w, sh = g.screen_h - g.menu_height;
  if (sh <= 0 || sw <= 0) return;
  // The view is kept between frames and remade only when the screen size changes. Its height
  // includes the menu strip, whose rows stay transparent.
  if (!t.mask_view || t.mask_view->width() != sw || t.mask_view->height() != g.screen_h) {
    std::vector<uint32_t> blank(static_cast<size_t>(sw) * g.screen_h, 0);
    t.mask_view = std::shared_ptr<Image>(dev.create_image(sw, g.screen_h, blank.data(), 0, 0).release());
    if (!t.mask_view) return;
  }
  uint32_t* px = t.mask_view->lock();
  // Air and places outside the terrain are skipped below, so without this they would still show
  // the previous frame.
  std::fill(px, px + static_cast<size_t>(sw) * g.screen_h, 0u);
  for (int sy = 0; sy < sh; ++sy) {
    int wy = sy + g.camera_y;
    if (wy < 0 || wy >= t.height) continue;
    for (int sx = 0; sx < sw; ++sx) {
      int wx = sx + g.camera_x;
      if (wx < 0 || wx >= t.width) continue;
      uint8_t v = t.column(wx)[wy];
      // The image holds A8R8G8B8, the view's colours are drawing colours.
      if (v) px[static_cast<size_t>(sy) * sw + sx] = swap_rb(mask_view_colour(v));
    }
  }
  t.mask_view->unlock();
  dev.draw_pattern(*t.mask_view, 0, 0, 0, kEffectBlend);
}

void draw_terrain(Game& g) {
  if (!g.device) return;
  Device& dev = *g.device;
  TTerrain& t = g.terrain;
  if (t.width <= 0 || t.height <= 0) return;
  uint32_t tint = g.sky.terrain_tint;
  uint32_t c[4] = {tint, tint, tint, tint};
  PointF p[4];
  if (t.tiles_x == 0) {
    // A single sprite shows the whole picture at once, so everything pending is uploaded, not just
    // the visible cells.
    terrain_flush_picture(g);
    if (!t.image) return;
    Device::box(static_cast<float>(g.shake_x - g.camera_x), static_cast<float>(g.shake_y - g.camera_y),
                static_cast<float>(t.width), static_cast<float>(t.height), p);
    dev.texture_map(*t.image, p, c, 0, kEffectBlendDiffuse);
    return;
  }
  int cx = g.camera_x / kTerrainTile, cy = g.camera_y / kTerrainTile;
  // The remainder shifts the grid back: with tiles of 256, a camera_x of 600 starts at column 2
  // and draws it at x = -88.
  int ox = g.camera_x % kTerrainTile, oy = g.camera_y % kTerrainTile;
  // The tiles shown get their changes first, all before any is drawn (updating a texture
  // already queued for drawing would make the device draw everything queued first).
  terrain_flush_cells(g, cx, cy, cx + t.screen_tiles_x, cy + t.screen_tiles_y);
  if (!t.image) return;
  // The bound is inclusive because the shifted grid uncovers a strip at the right and bottom that
  // needs one more tile.
  for (int ty = 0; ty <= t.screen_tiles_y; ++ty) {
    int row = cy + ty;
    if (row < 0 || row >= t.tiles_y) continue;
    for (int tx = 0; tx <= t.screen_tiles_x; ++tx) {
      int col = cx + tx;
      if (col < 0 || col >= t.tiles_x) continue;
      Device::box(static_cast<float>(g.shake_x + kTerrainTile * tx - ox),
                  static_cast<float>(g.shake_y + kTerrainTile * ty - oy), kTerrainTile, kTerrainTile, p);
      dev.texture_map(*t.image, p, c, row * t.tiles_x + col, kEffectBlend);
    }
  }
}
