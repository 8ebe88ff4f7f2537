/*
 * Holds the device-independent part of drawing: pattern arithmetic for images, and shapes reduced
 * to four corners. The rectangle and pattern helpers end in the virtual quad and texture_map, so a
 * concrete device supplies only those and the upload of pixels.
 */
#include "platform/device.h"

#include <algorithm>
#include <cmath>

// Only whole patterns count: a 100 x 50 image with 32 x 32 patterns has 3 across and 1 down, and
// the remaining pixels belong to none.
Image::Image(int w, int h, int pw, int ph)
    : pixels_(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0))),
      width_(w), height_(h) {
  pattern_w_ = pw > 0 ? std::min(pw, w) : w;
  pattern_h_ = ph > 0 ? std::min(ph, h) : h;
  int across = pattern_w_ > 0 ? w / pattern_w_ : 0;
  int down = pattern_h_ > 0 ? h / pattern_h_ : 0;
  pattern_count_ = across * down;
}

// With 4 patterns of 32 x 32 across, pattern 5 is column 1, row 1, at (32, 32).
void Image::pattern_origin(int pattern, int* x, int* y) const {
  int across = pattern_w_ > 0 ? width_ / pattern_w_ : 0;
  if (across <= 0 || pattern < 0 || pattern >= pattern_count_) pattern = 0;
  *x = across > 0 ? (pattern % across) * pattern_w_ : 0;
  *y = across > 0 ? (pattern / across) * pattern_h_ : 0;
}

// Clipped to the image first; a rectangle wholly outside uploads nothing.
void Image::unlock_rect(int x, int y, int w, int h) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  if (x1 > x0 && y1 > y0) upload(x0, y0, x1 - x0, y1 - y0);
}

void Device::rect(float x, float y, float w, float h, uint32_t color, int effect) {
  PointF p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  uint32_t c[4] = {color, color, color, color};
  quad(p, c, effect);
}

void Device::frame_rect(float x, float y, float w, float h, uint32_t fill, uint32_t border, int effect) {
  rect(x, y, w, h, fill, effect);
  rect(x, y, w, 1, border, effect);
  rect(x, y + h - 1, w, 1, border, effect);
  // The sides skip the top and bottom rows, so no corner is blended twice with a translucent
  // border.
  rect(x, y + 1, 1, h - 2, border, effect);
  rect(x + w - 1, y + 1, 1, h - 2, border, effect);
}

void Device::box(float x, float y, float w, float h, PointF out[4]) {
  out[0] = {x, y};
  out[1] = {x + w, y};
  out[2] = {x + w, y + h};
  out[3] = {x, y + h};
}

// Left and right corners trade places, which flips the texture while covering the same area.
void Device::box_mirrored(float x, float y, float w, float h, PointF out[4]) {
  out[0] = {x + w, y};
  out[1] = {x, y};
  out[2] = {x, y + h};
  out[3] = {x + w, y + h};
}

// Corners are taken relative to the pivot, scaled, turned, then moved to (x, y). With y downward,
// positive angles turn clockwise: at 64, a quarter turn, an offset of (10, 0) becomes (0, 10).
void Device::box_rotated(float x, float y, float w, float h, float px, float py, int angle256,
                         float scale, PointF out[4]) {
  double a = angle256 * (2.0 * 3.14159265358979323846 / 256.0);
  double s = std::sin(a), c = std::cos(a);
  const float cx[4] = {-px, w - px, w - px, -px};
  const float cy[4] = {-py, -py, h - py, h - py};
  for (int i = 0; i < 4; ++i) {
    double dx = cx[i] * scale, dy = cy[i] * scale;
    out[i].x = static_cast<float>(x + dx * c - dy * s);
    out[i].y = static_cast<float>(y + dx * s + dy * c);
  }
}

void Device::draw_pattern(Image& img, float x, float y, int pattern, int effect) {
  draw_pattern_color(img, x, y, pattern, 0xFFFFFFFFu, effect);
}

void Device::draw_pattern_color(Image& img, float x, float y, int pattern, uint32_t color, int effect) {
  PointF p[4];
  box(x, y, static_cast<float>(img.pattern_width()), static_cast<float>(img.pattern_height()), p);
  uint32_t c[4] = {color, color, color, color};
  texture_map(img, p, c, pattern, effect);
}
