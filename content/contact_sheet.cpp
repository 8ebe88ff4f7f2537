#include <algorithm>

#include "content.h"

// Pictures laid out in rows, each scaled down to fit a cell, on a dark checkerboard
// so transparent parts show.
bool write_contact_sheet(const Content& c, const std::string& png_path) {
  const int cell = 128, pad = 4, cols = 10;
  const auto& pics = c.pictures();
  int rows = std::max(1, static_cast<int>((pics.size() + cols - 1) / cols));
  Picture sheet;
  sheet.width = cols * (cell + pad) + pad;
  sheet.height = rows * (cell + pad) + pad;
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, 0xFF202020u);
  for (size_t i = 0; i < pics.size(); ++i) {
    const Picture& p = pics[i].pic;
    if (p.width <= 0 || p.height <= 0) continue;
    int ox = pad + static_cast<int>(i % cols) * (cell + pad);
    int oy = pad + static_cast<int>(i / cols) * (cell + pad);
    double s = std::min(1.0, std::min(static_cast<double>(cell) / p.width, static_cast<double>(cell) / p.height));
    int w = std::max(1, static_cast<int>(p.width * s)), h = std::max(1, static_cast<int>(p.height * s));
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        uint32_t bg = ((x / 8 + y / 8) & 1) ? 0xFF505050u : 0xFF3A3A3Au;
        uint32_t out = bg;
        if (x < w && y < h) {
          uint32_t src = p.at(std::min(p.width - 1, static_cast<int>(x / s)), std::min(p.height - 1, static_cast<int>(y / s)));
          uint32_t a = src >> 24;
          auto mix = [&](int sh) {
            uint32_t sc = (src >> sh) & 0xFF, bc = (bg >> sh) & 0xFF;
            return ((sc * a + bc * (255 - a)) / 255) << sh;
          };
          out = 0xFF000000u | mix(16) | mix(8) | mix(0);
        }
        sheet.at(ox + x, oy + y) = out;
      }
  }
  return save_png(png_path, sheet);
}
