/*
 * Swaps upload-free pictures into a game and turns the device's recorded texture calls back into
 * strings. The font's identity glyph map makes a drawn pattern number equal its character code,
 * which the reader relies on. Calls are matched by picture address, so the font must stay
 * installed while texts are read.
 */
#include "match_fixture.h"

#include <cmath>

namespace matchtest {

Image* put_image(Game& g, const std::string& file, int w, int h, int pw, int ph) {
  TSprite* s = find_sprite(g.gfx, file);
  if (!s) return nullptr;
  // The sprite owns the picture; the returned pointer dies with its next replacement.
  s->image = std::make_unique<FakeImage>(w, h, pw, ph);
  return s->image.get();
}

const Image* install_reading_font(Game& g) {
  g.gfx.font.image = std::make_unique<FakeImage>(16 * 16, 16 * 16, 16, 16);
  for (int c = 0; c < 256; ++c) g.glyph_map[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
  return g.gfx.font.image.get();
}

std::vector<TextRecord> texts_drawn(const FakeDevice& dev, const Image* font) {
  std::vector<TextRecord> out;
  for (const DrawCall& c : dev.calls) {
    if (c.op != "texture" || c.image != font) continue;
    const double x = c.p[0].x, y = c.p[0].y, w = c.p[1].x - c.p[0].x;
    bool joins = false;
    if (!out.empty()) {
      const TextRecord& t = out.back();
      const double gap = x - t.end_x;
      // With w 8 and the last glyph ending at 100, x 116 gives gap 16 and two blanks; x 104 or 132
      // starts a new text. Testing w first keeps fmod from a zero divisor.
      joins = t.y == y && t.colour == c.colour && w > 0 && gap >= 0 && gap <= 3 * w &&
              std::fmod(gap, w) == 0;
      if (joins)
        for (double k = 0; k < gap / w; ++k) out.back().text += ' ';
    }
    if (!joins) out.push_back(TextRecord{"", x, y, x, c.colour});
    out.back().text += static_cast<char>(c.pattern);
    out.back().end_x = x + w;
  }
  return out;
}

}  // namespace matchtest
