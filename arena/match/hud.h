// The heads-up display's computations, kept apart from the drawing so they can be
// checked directly: statistics lines, floating texts, the message, the tooltip, the
// information box, and the world view's rectangle.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;
struct FloatingText;
// What the information box shows of a character.
struct CharacterInfo {
  int team = 0;  // 0..9
  int strength = 0, initial_strength = 0;
  int held_kind = 0;  // 0 none, 1 grenades, 2 bombs, 3 rifle, 4 dynamite
  int held_count = 0, max_ammo = 0;
  int oxygen = 0, max_oxygen = 0;
  int32_t team_colour = 0;  // drawing colour, alpha replaced when drawn
};

// What the box shows of a live character of the pool.
CharacterInfo character_info(const Game& g, int index);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The screen area the world is drawn in: above the menu, narrowed and centred when the
// terrain is smaller than it.
Rect world_view(const Game& g);
// The sniper scope's clip square around the cursor, limited to the view.
Rect scope_clip(const Game& g, const Rect& view);

struct StatLine {
  std::string text;  // Windows-1250
  int y = 0;
};
// "P:", "T:", "PC:" and "C:" lines, drawn right-aligned at x = screen_w - 1.
std::array<StatLine, 4> statistics_lines(const Game& g);
// White; from 341 ticks on fading as 16 * (100 - ticks div 4).
uint32_t statistics_colour(int32_t display_ticks);
// "P:" + points with leading zeros to `width` digits, grouped by dots.
std::string grouped_zeros(int64_t value, int width);

struct TextPlacement {
  double x = 0, y = 0;  // screen position of the first character's top-left corner
  int char_w = 0, char_h = 0;
  uint32_t colour = 0;
};
TextPlacement floating_text_placement(const Game& g, const FloatingText& t);
// Alpha 16 * ticks in the last `fade` ticks, else opaque white.
uint32_t fading_white(int32_t ticks, int32_t fade);

// Top-left corner of the tooltip text and its size in pixels.
Rect tooltip_rect(const Game& g);

// The information box (100 x 44) beside the cursor, the corner the line starts from,
// and its five text lines.
struct InfoBox {
  Rect box;
  int corner_x = 0, corner_y = 0;
  std::array<std::string, 5> lines;  // Windows-1250
};
InfoBox info_box(const Game& g, const CharacterInfo& c);

// The cursor by cursor_shape, the grab mark, the aim and the tool badge (nothing for
// cursor kind 1).
void draw_cursor(Game& g);
