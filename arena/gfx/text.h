// Text in the bitmap fonts: one glyph per pattern, chosen by the glyph map, texts in
// Windows-1250. A carriage return starts a new line at the starting x, a line feed is
// skipped and a space only advances. Opaque white (0xFFFFFFFF) draws the font
// alpha-blended as it is; any other colour modulates it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "common/mathutil.h"

struct Game;

constexpr uint32_t kTextWhite = 0xFFFFFFFFu;

// 9 x 13 glyphs, white.
void draw_text(Game& g, std::string_view text, int x, int y);
// 6 x 13 glyphs; right_align moves x left by 6 per character.
void draw_text_small(Game& g, std::string_view text, int x, int y, bool right_align, uint32_t colour);
// char_w x char_h glyphs advancing char_w, lines 13 apart; x and y rounded.
void draw_text_sized(Game& g, std::string_view text, uint32_t colour, int char_w, bool right_align,
                     int char_h, Vec2 at);
// As draw_text_sized after breaking the text at spaces to fit max_w.
void draw_text_wrapped(Game& g, std::string_view text, uint32_t colour, int char_w, bool right_align,
                       int max_w, int char_h, Vec2 at);
// Speech bubbles: the bubble font, lines 10 apart.
void draw_text_bubble(Game& g, std::string_view text, uint32_t colour, int char_w, bool right_align,
                      int char_h, Vec2 at);

// The word wrap of draw_text_wrapped: spaces become carriage returns so that no line
// reaches max_w - char_w; returns the broken text.
std::string wrap_text(std::string_view text, int char_w, int max_w);
