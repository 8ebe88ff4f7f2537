/*
 * Lays generated pictures out on one sheet and saves it as a PNG. The pictures are first filtered
 * by name and long strips rewrapped, then each gets a zoom factor and a cell size, the cells are
 * broken into rows, and only then is the sheet allocated and painted, since its height depends on
 * the rows. When both font pictures are present, a text sample built by area averaging can be put
 * in front.
 */
#include <algorithm>
#include <cmath>

#include "common/cp1250.h"
#include "content.h"
#include "fonts.h"

namespace {

// Text laid out as the game lays it out: each glyph cell (cw x ch of the font picture)
// squeezed into a box of bw x bh by area averaging, white over the background.
void sample_text(Picture& dst, const Picture& font, int cw, int ch, int x, int y, int bw, int bh,
                 const std::string& utf8) {
  // Inverts glyph_char: character code to cell number. A code without a glyph stays 0 and is drawn
  // with cell 0.
  int glyph_of[256] = {};
  for (int gi = 0; gi < kGlyphCount; ++gi)
    if (glyph_char(gi)) glyph_of[glyph_char(gi)] = gi;
  int cx = x;
  for (unsigned char c : cp1250::from_utf8(utf8)) {
    // A space draws nothing but still advances by bw like any other character.
    if (c != ' ') {
      int gi = glyph_of[c];
      int gx = (gi % kFontColumns) * cw, gy = (gi / kFontColumns) * ch;
      for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) {
          // Source area of this destination pixel.
          double sx0 = double(i) * cw / bw, sx1 = double(i + 1) * cw / bw;
          double sy0 = double(j) * ch / bh, sy1 = double(j + 1) * ch / bh;
          double acc[4] = {0, 0, 0, 0}, area = 0;
          // The source area may cut through pixels. When 10 columns are squeezed into 9, the first
          // destination pixel spans 0 to 1.11: all of column 0 and 0.11 of column 1.
          for (int sy = int(sy0); sy < int(std::ceil(sy1)); ++sy)
            for (int sx = int(sx0); sx < int(std::ceil(sx1)); ++sx) {
              double wx = std::min<double>(sx + 1, sx1) - std::max<double>(sx, sx0);
              double wy = std::min<double>(sy + 1, sy1) - std::max<double>(sy, sy0);
              double w = wx * wy;
              uint32_t p = font.at(std::min(font.width - 1, gx + sx), std::min(font.height - 1, gy + sy));
              double a = (p >> 24) / 255.0;
              acc[3] += a * w;
              // Colour is weighted by alpha as well as area, so the colour stored in transparent
              // font pixels does not bleed into the glyph's edges.
              for (int k = 0; k < 3; ++k) acc[k] += ((p >> (16 - 8 * k)) & 0xFF) * a * w;
              area += w;
            }
          double a = acc[3] / area;
          int px = cx + i, py = y + j;
          // Skipping a <= 0 also protects the division by acc[3] below.
          if (a <= 0 || px < 0 || py < 0 || px >= dst.width || py >= dst.height) continue;
          uint32_t& d = dst.at(px, py);
          uint32_t out = 0xFF000000u;
          for (int k = 0; k < 3; ++k) {
            double src = acc[k] / acc[3], bg = (d >> (16 - 8 * k)) & 0xFF;
            out |= uint32_t(std::lround(src * a + bg * (1 - a))) << (16 - 8 * k);
          }
          d = out;
        }
    }
    cx += bw;
  }
}

// A review picture of the fonts at the glyph boxes the game uses.
Picture text_sample(const Picture& big, const Picture& bubble) {
  Picture p;
  p.width = 640;
  p.height = 150;
  p.pixels.assign(size_t(p.width) * p.height, 0xFF283040u);
  for (int y = 75; y < 150; ++y)
    for (int x = 0; x < 640; ++x) p.at(x, y) = 0xFF6A8A4Au;  // a lighter, greener background
  for (int half = 0; half < 2; ++half) {
    // Each half is 75 rows high, matching the background split above, so the same four lines
    // appear on both colours.
    int y = half * 75 + 4;
    sample_text(p, big, 10, 13, 4, y, 9, 13, "Zażółć gęślą jaźń! 0123456789 ĄĆĘŁŃÓŚŹŻ (9 x 13)");
    sample_text(p, big, 10, 13, 4, y + 16, 6, 13, "Siła początkowa: 120  Amunicja: 30  broń jeszcze niedostępna  (6 x 13)");
    sample_text(p, big, 10, 13, 4, y + 32, 8, 11, "Czy wiesz, że... Postacie uciekają przed ogniem. (8 x 11)");
    sample_text(p, bubble, 8, 10, 4, y + 50, 8, 10, "Żyć po to by zabijać! Łap go! (dymki 8 x 10)");
  }
  Picture big2;
  big2.width = p.width * 2;
  big2.height = p.height * 2;
  big2.pixels.resize(size_t(big2.width) * big2.height);
  for (int y = 0; y < big2.height; ++y)
    for (int x = 0; x < big2.width; ++x) big2.at(x, y) = p.at(x / 2, y / 2);
  return big2;
}

}  // namespace

// Every generated picture in a flowing layout, each under its name and size, on a
// checkerboard so that transparent parts show. Small pictures are enlarged by a whole
// factor (pixels stay sharp), large ones are shrunk to fit the sheet's width.
bool write_contact_sheet(const Content& c, const std::string& png_path, const std::string& only) {
  const int sheet_w = 1800, pad = 6, label_h = 15;
  // s points into shown, so shown must not change once the first Item is made. k is the zoom; w
  // and h are the cell size, with the label included.
  struct Item {
    const Content::Sheet* s;
    double k;
    int w, h;
  };
  std::vector<Item> items;
  // Tall strips of square frames are shown wrapped into rows of ten frames.
  std::vector<Content::Sheet> shown;
  for (const auto& s : c.pictures()) {
    if (!only.empty()) {
      // A comma-separated list of name parts.
      bool hit = false;
      size_t pos = 0;
      // Running up to and including the size handles the last part, and end + 1 then ends the
      // loop: for "a,b" pos takes the values 0, 2 and 4.
      while (pos <= only.size()) {
        size_t end = only.find(',', pos);
        if (end == std::string::npos) end = only.size();
        std::string part = only.substr(pos, end - pos);
        // An empty part is skipped because find would match it in every name.
        if (!part.empty() && s.name.find(part) != std::string::npos) hit = true;
        pos = end + 1;
      }
      if (!hit) continue;
    }
    const Picture& p = s.pic;
    // Needs at least eight square frames stacked exactly. A 32 x 1920 strip has 60 frames and
    // becomes 10 columns by 6 rows, 320 x 192.
    if (p.width >= 4 && p.height >= 8 * p.width && p.height % p.width == 0) {
      int n = p.height / p.width, cols = 10, rows = (n + cols - 1) / cols;
      Picture g;
      g.width = p.width * cols;
      g.height = p.width * rows;
      g.pixels.assign(size_t(g.width) * g.height, 0u);
      for (int i = 0; i < n; ++i)
        for (int y = 0; y < p.width; ++y)
          for (int x = 0; x < p.width; ++x)
            g.at((i % cols) * p.width + x, (i / cols) * p.width + y) = p.at(x, i * p.width + y);
      shown.push_back({s.name + " (strip)", g});
    } else {
      shown.push_back(s);
    }
  }
  // The fonts as the game draws them.
  const Picture *big = nullptr, *bubble = nullptr;
  for (const auto& s : c.pictures()) {
    if (s.name == "Graphics\\czcionka2.tga") big = &s.pic;
    if (s.name == "Graphics\\czcionkadymki.tga") bubble = &s.pic;
  }
  // Inserting at the front moves the elements of shown, so this has to come before the items take
  // their pointers.
  if (big && bubble && (only.empty() || only.find("czcionka") != std::string::npos))
    shown.insert(shown.begin(), {"text sample (enlarged 2x)", text_sample(*big, *bubble)});
  for (const auto& s : shown) {
    const Picture& p = s.pic;
    if (p.width <= 0 || p.height <= 0) continue;
    int m = std::max(p.width, p.height);
    // The zoom follows the longer side, and the two limits below can then reduce it. A 500 x 500
    // picture starts at 2, would be 1000 high, and ends at 1.8.
    double k = m <= 16 ? 6 : m <= 40 ? 4 : m <= 100 ? 3 : m <= 500 ? 2 : 1;
    if (p.width * k > sheet_w - 2 * pad) k = double(sheet_w - 2 * pad) / p.width;
    if (p.height * k > 900) k = std::min(k, 900.0 / p.height);
    int lw = label_width(s.name, 11, true) + label_width("  00x00", 10);
    // A small picture takes at least the estimated width of its label, which leaves room for the
    // name before the next cell.
    items.push_back({&s, k, std::max(int(std::ceil(p.width * k)), lw), int(std::ceil(p.height * k)) + label_h});
  }
  // Rows.
  std::vector<std::pair<size_t, size_t>> rows;
  std::vector<int> row_h;
  int x = pad, y = pad, h = 0;
  size_t start = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // The test i > start leaves at least one item in each row, so a cell wider than the sheet gets
    // its own row instead of producing an empty one.
    if (x + items[i].w + pad > sheet_w && i > start) {
      rows.push_back({start, i});
      row_h.push_back(h);
      y += h + pad;
      x = pad, h = 0, start = i;
    }
    x += items[i].w + pad;
    h = std::max(h, items[i].h);
  }
  // The loop closes a row only when the next item does not fit, so the last row is added here.
  if (start < items.size()) {
    rows.push_back({start, items.size()});
    row_h.push_back(h);
    y += h + pad;
  }
  Picture sheet;
  sheet.width = sheet_w;
  // With no items y is still pad; the minimum gives a blank sheet 12 pixels high.
  sheet.height = std::max(y, 2 * pad);
  sheet.pixels.assign(size_t(sheet.width) * sheet.height, 0xFF1C1C20u);
  int ry = pad;
  for (size_t r = 0; r < rows.size(); ++r) {
    int rx = pad;
    for (size_t i = rows[r].first; i < rows[r].second; ++i) {
      const Item& it = items[i];
      const Picture& p = it.s->pic;
      // Drops the part up to the first backslash. Without one, find returns npos, and npos + 1
      // wraps to 0, which keeps the whole name.
      int lw = draw_label(sheet, rx, ry, it.s->name.substr(it.s->name.find('\\') + 1), 0xFFE8E8E8u, 11, true);
      draw_label(sheet, rx + lw, ry + 1, "  " + std::to_string(p.width) + "x" + std::to_string(p.height),
                 0xFF9090A0u, 10);
      int pw = int(std::ceil(p.width * it.k)), ph = int(std::ceil(p.height * it.k));
      int oy = ry + label_h;
      for (int yy = 0; yy < ph && oy + yy < sheet.height; ++yy)
        for (int xx = 0; xx < pw && rx + xx < sheet.width; ++xx) {
          // The squares are 8 sheet pixels wide whatever the zoom, so they do not grow with the
          // picture.
          uint32_t bg = ((xx / 8 + yy / 8) & 1) ? 0xFF4A4A52u : 0xFF36363Cu;
          // Takes the nearest source pixel. The size was rounded up, so the min holds the last
          // column and row inside the picture.
          uint32_t src = p.at(std::min(p.width - 1, int(xx / it.k)), std::min(p.height - 1, int(yy / it.k)));
          uint32_t a = src >> 24;
          // Blends one channel in place at its shift: 255 at alpha 128 over 54 gives 154.
          auto mix = [&](int sh) {
            uint32_t sc = (src >> sh) & 0xFF, bc = (bg >> sh) & 0xFF;
            return ((sc * a + bc * (255 - a)) / 255) << sh;
          };
          sheet.at(rx + xx, oy + yy) = 0xFF000000u | mix(16) | mix(8) | mix(0);
        }
      rx += it.w + pad;
    }
    ry += row_h[r] + pad;
  }
  return save_png(png_path, sheet);
}
