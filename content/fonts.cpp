/*
 * Turns FreeType outlines into pixels for two uses, fixed-cell font pictures and free text labels.
 * Both go through Face::glyph(), which hands coverage values to a callback, and blend the result
 * with over(). render_font() opens its own Face for one picture, while the label functions share
 * faces cached by size and weight. Positions are relative to the pen on the baseline, with y
 * growing downward.
 */
#include "fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "common/cp1250.h"
#include "content.h"

namespace {

// Owns its own library and face; the face is released first because it belongs to the library. The
// destructor also cleans up after an open() that stopped halfway.
struct Face {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
  bool open(const std::string& path, int px) {
    if (FT_Init_FreeType(&lib)) return false;
    if (FT_New_Face(lib, path.c_str(), 0, &face)) return false;
    return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) == 0;
  }
  // Renders one code point; calls put(x, y, coverage) relative to the pen at the baseline.
  template <class F>
  int glyph(char32_t cp, F put) {
    // Index 0 means the font lacks the character; the result is then 0 and put is not called.
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    if (!gi || FT_Load_Glyph(face, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return 0;
    FT_GlyphSlot s = face->glyph;
    const FT_Bitmap& b = s->bitmap;
    for (unsigned r = 0; r < b.rows; ++r)
      for (unsigned c = 0; c < b.width; ++c) {
        float v = b.buffer[r * b.pitch + c] / 255.f;
        // bitmap_top counts upward from the baseline, hence the minus: a top of 9 puts the first
        // row at y = -9.
        if (v > 0) put(s->bitmap_left + static_cast<int>(c), -s->bitmap_top + static_cast<int>(r), v);
      }
    // Advances are in 1/64 pixel, so 448 becomes 7.
    return static_cast<int>(s->advance.x >> 6);
  }
  int advance(char32_t cp) {
    FT_UInt gi = FT_Get_Char_Index(face, cp);
    // Loads without rendering but with the same hinting target as glyph(), so measured and drawn
    // widths agree.
    if (!gi || FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL)) return 0;
    return static_cast<int>(face->glyph->advance.x >> 6);
  }
};

// Source-over blending of ARGB pixels with straight alpha, where k scales the colour's own alpha.
// Dividing by oa keeps colours from darkening on transparent ground: opaque white at k = 0.5 over
// 0 gives 0x80FFFFFF, not a half-grey.
void over(uint32_t& px, uint32_t colour, float k) {
  float a = ((colour >> 24) / 255.f) * k;
  if (a <= 0) return;
  float da = (px >> 24) / 255.f;
  float oa = a + da * (1 - a);
  auto ch = [&](int sh) {
    float s = ((colour >> sh) & 0xFF) / 255.f, d = ((px >> sh) & 0xFF) / 255.f;
    float v = oa > 0 ? (s * a + d * da * (1 - a)) / oa : 0;
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)) << sh;
  };
  px = static_cast<uint32_t>(std::lround(oa * 255)) << 24 | ch(16) | ch(8) | ch(0);
}

}  // namespace

std::string dejavu_path(const char* file) { return std::string("/usr/share/fonts/truetype/dejavu/") + file; }

// Each branch subtracts the first index of its run, so 15 gives '0' and 32 gives 'A'. Indices 94
// to 111 pick from the 18 table entries; kGlyphCount must grow together with that table.
unsigned char glyph_char(int glyph) {
  if (glyph < 0 || glyph >= kGlyphCount) return 0;
  if (glyph <= 14) return static_cast<unsigned char>(33 + glyph);        // ! .. /
  if (glyph <= 24) return static_cast<unsigned char>('0' + glyph - 15);  // digits
  if (glyph <= 31) return static_cast<unsigned char>(58 + glyph - 25);   // : .. @
  if (glyph <= 57) return static_cast<unsigned char>('A' + glyph - 32);
  if (glyph <= 63) return static_cast<unsigned char>(91 + glyph - 58);   // [ \ ] ^ _ ` (spare cells)
  if (glyph <= 89) return static_cast<unsigned char>('a' + glyph - 64);
  if (glyph <= 93) return static_cast<unsigned char>(123 + glyph - 90);  // { | } ~ (spare cells)
  static const unsigned char polish[18] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                                           0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};
  return polish[glyph - 94];
}

Picture render_font(const std::string& ttf_path, int cell_w, int cell_h, int px_size, int baseline) {
  Picture pic;
  Face f;
  if (!f.open(ttf_path, px_size)) return pic;
  // Rounds up so a partly filled last row still gets space; 112 glyphs in 16 columns make 7 rows.
  const int rows = (kGlyphCount + kFontColumns - 1) / kFontColumns;
  pic.width = cell_w * kFontColumns;
  pic.height = cell_h * rows;
  pic.pixels.assign(static_cast<size_t>(pic.width) * pic.height, 0u);
  std::vector<float> cov(static_cast<size_t>(cell_w) * cell_h);
  for (int gidx = 0; gidx < kGlyphCount; ++gidx) {
    unsigned char ch = glyph_char(gidx);
    if (!ch) continue;
    char32_t cp = cp1250::to_unicode(ch);
    std::fill(cov.begin(), cov.end(), 0.f);
    // Centre the glyph's ink in the cell; accents that reach above the cell are pushed
    // down so capitals with accents stay whole.
    int minx = 1 << 20, maxx = -(1 << 20), miny = 1 << 20;
    // The first pass only measures the ink; the second one below draws it at the offset found
    // here.
    f.glyph(cp, [&](int x, int y, float) {
      minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y);
    });
    // No ink, as for a character the font lacks: the cell stays transparent.
    if (maxx < minx) continue;
    // With a 10 wide cell and ink from x = 1 to 7, ox is (10 - 1 - 7) / 2 - 1 = 0, so the ink
    // fills columns 1 to 7 and its shadow reaches column 8.
    int ox = (cell_w - 1 - (maxx - minx + 1)) / 2 - minx;  // one column kept for the shadow
    int oy = baseline;
    // With baseline 10 and ink starting at -12, oy becomes 12 and the ink starts at row 0. What
    // then passes the bottom edge is clipped below.
    if (oy + miny < 0) oy = -miny;
    f.glyph(cp, [&](int x, int y, float v) {
      int cx = x + ox, cy = y + oy;
      if (cx >= 0 && cy >= 0 && cx < cell_w && cy < cell_h) cov[static_cast<size_t>(cy) * cell_w + cx] = v;
    });
    const int bx = (gidx % kFontColumns) * cell_w, by = (gidx / kFontColumns) * cell_h;
    for (int y = 0; y < cell_h; ++y)
      for (int x = 0; x < cell_w; ++x) {
        float g = cov[static_cast<size_t>(y) * cell_w + x];
        // The shadow is the coverage of the pixel up and to the left. It is read within the cell,
        // so it cannot spill into a neighbouring glyph.
        float sh = (x > 0 && y > 0) ? cov[static_cast<size_t>(y - 1) * cell_w + x - 1] : 0.f;
        uint32_t px = 0;
        // The shadow has to be blended first, so that the white glyph covers it.
        over(px, 0xFF101010u, sh * 0.75f);  // shadow to the lower right
        over(px, 0xFFFFFFFFu, g);
        pic.at(bx + x, by + y) = px;
      }
  }
  return pic;
}

namespace {
// The map keeps ownership, so callers must not delete the result.
Face* label_face(int px, bool bold) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Face>> faces;
  auto& f = faces[{px, bold}];
  if (!f) {
    f = std::make_unique<Face>();
    // The entry stays in the map with a null face, so a font that failed to open is not tried
    // again.
    if (!f->open(dejavu_path(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), px)) f->face = nullptr;
  }
  return f->face ? f.get() : nullptr;
}

std::u32string decode_utf8(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length, and the mask below strips them. For C4
    // 85, n is 2, C4 & 1F is 4, and (4 << 6) | 5 gives U+0105.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}
}  // namespace

// Sums whole-pixel advances without kerning, just as draw_label() moves its pen, so both give the
// same width for the same text.
int label_width(const std::string& utf8, int px_size, bool bold) {
  Face* f = label_face(px_size, bold);
  if (!f) return 0;
  int w = 0;
  for (char32_t cp : decode_utf8(utf8)) w += f->advance(cp);
  return w;
}

int draw_label(Picture& dst, int x, int y, const std::string& utf8, uint32_t argb, int px_size, bool bold) {
  Face* f = label_face(px_size, bold);
  if (!f) return 0;
  int pen = x;
  // The ascender, also in 1/64 pixel, moves the baseline down so that y marks the top of the line.
  const int base = y + static_cast<int>(f->face->size->metrics.ascender >> 6);
  for (char32_t cp : decode_utf8(utf8)) {
    // The callback runs before the advance is added, so it still sees the pen position of the
    // current glyph.
    pen += f->glyph(cp, [&](int gx, int gy, float v) {
      int px = pen + gx, py = base + gy;
      // Pixels outside the picture are dropped but the pen moves on, so the returned width
      // includes clipped text.
      if (px >= 0 && py >= 0 && px < dst.width && py < dst.height) over(dst.at(px, py), argb, v);
    });
  }
  return pen - x;
}
