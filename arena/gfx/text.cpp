#include "gfx/text.h"

#include "app/game.h"
#include "common/delphi.h"
#include "gfx/graphics.h"

namespace {

// Draws text glyph by glyph in boxes of cw x ch advancing cw, lines line_h apart.
void draw_glyphs(Game& g, const TSprite& font, std::string_view text, int x, int y, int cw, int ch,
                 int line_h, uint32_t colour) {
  if (!font.image || !g.device) return;
  const bool plain = colour == kTextWhite;
  const int effect = plain ? kEffectBlend : kEffectBlendDiffuse;
  const uint32_t c[4] = {colour, colour, colour, colour};
  int cx = x, cy = y;
  for (unsigned char ch8 : text) {
    if (ch8 == '\r') {
      cx = x;
      cy += line_h;
      continue;
    }
    if (ch8 == '\n') continue;
    if (ch8 != ' ') {
      PointF p[4];
      Device::box(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cw),
                  static_cast<float>(ch), p);
      g.device->texture_map(*font.image, p, c, g.glyph_map[ch8], effect);
    }
    cx += cw;
  }
}

int rounded(double v) { return static_cast<int>(delphi::round(v)); }

}  // namespace

void draw_text(Game& g, std::string_view text, int x, int y) {
  draw_glyphs(g, g.gfx.font, text, x, y, 9, 13, 13, kTextWhite);
}

void draw_text_small(Game& g, std::string_view text, int x, int y, bool right_align, uint32_t colour) {
  if (right_align) x -= 6 * static_cast<int>(text.size());
  draw_glyphs(g, g.gfx.font, text, x, y, 6, 13, 13, colour);
}

void draw_text_sized(Game& g, std::string_view text, uint32_t colour, int char_w, bool right_align,
                     int char_h, Vec2 at) {
  int ix = rounded(at.x);
  if (right_align) ix -= char_w * static_cast<int>(text.size());
  draw_glyphs(g, g.gfx.font, text, ix, rounded(at.y), char_w, char_h, 13, colour);
}

std::string wrap_text(std::string_view text, int char_w, int max_w) {
  std::string s(text);
  const int n = static_cast<int>(s.size());
  if (static_cast<int64_t>(n) * char_w <= max_w) return s;
  int sum = 0;
  int line_start = 0;
  for (int i = 0; i < n; ++i) {
    if (s[i] == '\r') {
      sum = 0;
      line_start = i + 1;
      continue;
    }
    sum += char_w;
    if (sum >= max_w - char_w) {
      // Break at the last space of this line at or before i; never at the very first
      // character, and never inside an earlier line.
      int j = i;
      while (j >= line_start && s[j] != ' ') --j;
      if (j >= line_start && j > 0) {
        s[j] = '\r';
        i = j;
        sum = 0;
        line_start = j + 1;
      }
    }
  }
  return s;
}

void draw_text_wrapped(Game& g, std::string_view text, uint32_t colour, int char_w, bool right_align,
                       int max_w, int char_h, Vec2 at) {
  draw_text_sized(g, wrap_text(text, char_w, max_w), colour, char_w, right_align, char_h, at);
}

void draw_text_bubble(Game& g, std::string_view text, uint32_t colour, int char_w, bool right_align,
                      int char_h, Vec2 at) {
  int ix = rounded(at.x);
  if (right_align) ix -= char_w * static_cast<int>(text.size());
  draw_glyphs(g, g.gfx.font_bubble, text, ix, rounded(at.y), char_w, char_h, 10, colour);
}
