// The two bitmap fonts of the game.
#include "content.h"
#include "fonts.h"

namespace {
void generate_fonts(Content& c) {
  // Main font: cells of 10 x 13, drawn squeezed to 9 or 6 wide by the text routines.
  c.write_tga("Graphics\\czcionka2.tga", render_font(dejavu_path("DejaVuSans-Bold.ttf"), 10, 13, 11, 10));
  // Speech bubbles: cells of 8 x 10.
  c.write_tga("Graphics\\czcionkadymki.tga", render_font(dejavu_path("DejaVuSansCondensed-Bold.ttf"), 8, 10, 9, 8));
}
}  // namespace

REGISTER_GENERATOR(fonts, 10, generate_fonts);
