// The drawing device the game draws through: a 2D device with images cut into
// patterns, primitives with per-vertex colours and a small set of blend effects.
// The simulation never includes this; drawing code reads the state and calls it.
//
// Colours passed to the device are drawing colours: alpha in bits 24-31, blue 16-23,
// green 8-15, red 0-7 (red in the low byte). The device swaps red and blue itself.
// Pixels of images are A8R8G8B8 (alpha 24-31, red 16-23, green 8-15, blue 0-7).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Blend effects. Textured effects multiply the texture colour by the corner colours.
enum Effect : int {
  kEffectOpaque = 0,       // replace
  kEffectAdd = 2,          // one, one
  kEffectBlend = 4,        // src alpha, inverse src alpha
  kEffectBlendDiffuse = 5, // as 4, texture alpha multiplied by the corner colours' alpha
  kEffectAddAlpha = 6,     // src alpha, one
  kEffectAddDiffuse = 7,   // as 6 with the corners' alpha applied
};

struct PointF {
  float x = 0, y = 0;
};

// A texture cut into equal patterns, left to right, top to bottom.
class Image {
 public:
  virtual ~Image() = default;
  int width() const { return width_; }
  int height() const { return height_; }
  int pattern_width() const { return pattern_w_; }
  int pattern_height() const { return pattern_h_; }
  int pattern_count() const { return pattern_count_; }
  // Top-left corner of a pattern in the image; patterns outside the count wrap to 0.
  void pattern_origin(int pattern, int* x, int* y) const;

  // CPU copy of the pixels (A8R8G8B8, row-major, width*height). Lock returns it for
  // reading and writing; unlock uploads the whole picture, unlock_rect only a part.
  uint32_t* lock() { return pixels_.data(); }
  void unlock() { upload(0, 0, width_, height_); }
  void unlock_rect(int x, int y, int w, int h);
  const std::vector<uint32_t>& pixels() const { return pixels_; }

 protected:
  Image(int w, int h, int pw, int ph);
  virtual void upload(int x, int y, int w, int h) = 0;
  std::vector<uint32_t> pixels_;
  int width_, height_, pattern_w_, pattern_h_, pattern_count_;
};

struct DeviceInfo {
  int width = 640, height = 480;
  int bit_depth = 32;
  int back_buffers = 2;
  bool windowed = true;
  bool hardware = true;
  bool antialias = true;
  bool dithering = true;
  bool vsync = true;
  int refresh_rate = 0;
};

class Device {
 public:
  virtual ~Device() = default;

  const DeviceInfo& info() const { return info_; }
  int width() const { return info_.width; }
  int height() const { return info_.height; }

  // An image of w x h pixels (A8R8G8B8) cut into patterns of pw x ph.
  // pw or ph of 0 means the whole width or height.
  virtual std::unique_ptr<Image> create_image(int w, int h, const uint32_t* argb, int pw, int ph) = 0;

  virtual void clear(uint32_t color) = 0;
  virtual void begin_scene() = 0;
  virtual void end_scene() = 0;
  virtual void present() = 0;
  // Clip rectangle for what is drawn after it; reset_clip restores the whole screen.
  virtual void set_clip(int x, int y, int w, int h) = 0;
  virtual void reset_clip() = 0;

  virtual void pixel(int x, int y, uint32_t color, int effect) = 0;
  virtual void line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, int effect) = 0;
  // Corners in order top-left, top-right, bottom-right, bottom-left.
  virtual void quad(const PointF p[4], const uint32_t c[4], int effect) = 0;
  void rect(float x, float y, float w, float h, uint32_t color, int effect);
  void frame_rect(float x, float y, float w, float h, uint32_t fill, uint32_t border, int effect);
  virtual void disc(float x, float y, float radius, uint32_t color, int effect) = 0;

  // Textured quad: corners as for quad, a pattern of the image (or a source rectangle
  // in pixels of the image), the corner colours multiplied with the texture.
  virtual void texture_map(Image& img, const PointF p[4], const uint32_t c[4], int pattern, int effect) = 0;
  virtual void texture_map_src(Image& img, const PointF p[4], const uint32_t c[4], int sx, int sy,
                               int sw, int sh, int effect) = 0;

  // Helpers that build the corners for texture_map.
  static void box(float x, float y, float w, float h, PointF out[4]);
  static void box_mirrored(float x, float y, float w, float h, PointF out[4]);
  // A w x h box whose pivot (px, py, relative to the box) sits at (x, y), turned by
  // angle in 256ths of a full turn, scaled by scale.
  static void box_rotated(float x, float y, float w, float h, float px, float py, int angle256,
                          float scale, PointF out[4]);

  // A pattern at its own size, white (plain texture) or tinted with one colour.
  void draw_pattern(Image& img, float x, float y, int pattern, int effect);
  void draw_pattern_color(Image& img, float x, float y, int pattern, uint32_t color, int effect);

  // Reads back the last presented frame as A8R8G8B8 pixels (width*height).
  virtual bool read_frame(std::vector<uint32_t>& out) = 0;

  // Human-readable description of the last failure.
  const std::string& error() const { return error_; }

 protected:
  DeviceInfo info_;
  std::string error_;
};

// Swaps red and blue of a drawing colour: the result is an A8R8G8B8 value.
inline uint32_t swap_rb(uint32_t c) {
  return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}
