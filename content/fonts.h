// Bitmap fonts rendered from the DejaVu fonts with FreeType, and text labels for the
// contact sheet.
#pragma once
#include <cstdint>
#include <string>

#include "common/image_io.h"

// Character (Windows-1250 byte) shown by each glyph index of the bitmap fonts; 0 where
// a glyph index has no character.
unsigned char glyph_char(int glyph);
constexpr int kGlyphCount = 112;
constexpr int kFontColumns = 16;

// A font picture of kGlyphCount cells of cell_w x cell_h, kFontColumns across: white
// glyphs with a dark shadow, rendered at px_size pixels with the baseline at row
// baseline of each cell. Empty when the font file cannot be read.
Picture render_font(const std::string& ttf_path, int cell_w, int cell_h, int px_size, int baseline);

// Draws UTF-8 text in DejaVu Sans at px_size with its top-left at (x, y); returns the
// width drawn.
int draw_label(Picture& dst, int x, int y, const std::string& utf8, uint32_t argb, int px_size = 11,
               bool bold = false);
int label_width(const std::string& utf8, int px_size = 11, bool bold = false);

std::string dejavu_path(const char* file);
