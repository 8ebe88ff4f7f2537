// Sprites: a TGA picture cut into equal patterns, and the three ways of drawing one
// pattern at its own size with off-screen culling.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/device.h"

struct Game;

// Pixel format a picture is reduced to before it becomes a texture.
enum class TextureFormat : uint8_t {
  A8R8G8B8,  // 8 bits per channel
  A4R4G4B4,  // 4 bits per channel
  A1R5G5B5,  // 1-bit alpha, 5-bit colour
};

struct TSprite {
  std::unique_ptr<Image> image;
  int32_t pattern_w = 0;
  int32_t pattern_h = 0;
  int32_t half_w = 0;
  int32_t half_h = 0;
  int32_t pattern_count = 0;
  // Texture the picture occupies (powers of two) and its pixel format.
  int32_t texture_w = 0, texture_h = 0;
  TextureFormat format = TextureFormat::A8R8G8B8;

  bool loaded() const { return image != nullptr; }
  void free() {
    image.reset();
    pattern_w = pattern_h = half_w = half_h = pattern_count = 0;
    texture_w = texture_h = 0;
  }
};

// Smallest power of two (1..1024) at least as large as side; sides above 1024 get 2048.
int texture_size(int side);

// Texture format by texture depth mode (0 mixed, 1 only 16-bit, 2 only 32-bit) and the
// depth request of the picture (32, 16 or 17).
TextureFormat texture_format(int depth_mode, int request);

// Reduces every pixel to the format's precision, with an ordered dither on the colour
// channels so gradients stay smooth; A8R8G8B8 leaves the pixels as they are.
void reduce_to_format(uint32_t* argb, int w, int h, TextureFormat f);

// Pattern size of a picture of w x h: -1 is the picture's width (height), and a
// height of -2 is the picture's width (square patterns stacked vertically).
void resolve_pattern_size(int w, int h, int& pw, int& ph);

// Loads a picture of the game directory ("Graphics\\kursor.tga") into the sprite,
// replacing what it held. On failure the sprite is empty, the error text (naming the
// file) is kept in the game's graphics state, the fatal-error hook runs and false
// is returned.
bool load_sprite(Game& g, TSprite& s, const std::string& file, int pattern_w, int pattern_h, int depth);

// Pattern of a sprite with its top-left corner at screen (x, y): alpha-blended, in
// white at an alpha, or modulated by a drawing colour. Patterns lying wholly off the
// screen (x + pattern_w < 0, x > screen_w, y + pattern_h < 0, y > screen_h) are skipped.
void drawsprajt(Game& g, const TSprite& s, int x, int y, int pattern);
void drawsprajtalpha(Game& g, const TSprite& s, int x, int y, int pattern, uint8_t alpha);
void drawsprajtkolor(Game& g, const TSprite& s, int x, int y, int pattern, uint32_t colour);
// True when a pattern of the sprite at (x, y) would be skipped.
bool sprite_off_screen(const Game& g, const TSprite& s, int x, int y);

// An opaque line of one drawing colour.
void linia(Game& g, int x1, int y1, int x2, int y2, uint32_t colour);
