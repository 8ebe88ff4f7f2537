// A device that draws nothing and records what it was asked: images keep their CPU
// pixels, uploads copy the rectangle into a second buffer (the "texture") and are listed,
// textured quads are listed.
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "platform/device.h"

// Tests compare two buffers here: drawing code changes the CPU pixels, and the texture follows
// only where upload() is called, so a region changed but never uploaded shows up as a difference.
// RecordingDevice creates these images and logs the quads drawn with them.
class RecordingImage : public Image {
 public:
  RecordingImage(int w, int h, int pw, int ph)
      : Image(w, h, pw, ph), texture(static_cast<size_t>(w) * static_cast<size_t>(h)) {}
  struct Upload { int x, y, w, h; };
  std::vector<Upload> uploads;
  std::vector<uint32_t> texture;
  // Writing through this bypasses upload(), so neither the list nor the texture changes.
  std::vector<uint32_t>& raw() { return pixels_; }

 protected:
  void upload(int x, int y, int w, int h) override {
    uploads.push_back({x, y, w, h});
    for (int r = y; r < y + h; ++r) {
      // Rows are copied singly because the rectangle may be narrower than the image: at width 100,
      // x 10, y 2 starts at 210. Nothing is clipped, so the rectangle must lie inside the image.
      size_t at = static_cast<size_t>(r) * static_cast<size_t>(width_) + static_cast<size_t>(x);
      std::memcpy(texture.data() + at, pixels_.data() + at, static_cast<size_t>(w) * 4);
    }
  }
};

class RecordingDevice : public Device {
 public:
  struct Drawn { Image* img; int pattern; PointF p[4]; uint32_t colour; int effect; };
  std::vector<Drawn> drawn;
  // Not owned: each pointer is valid only while the caller keeps the image returned by
  // create_image().
  std::vector<RecordingImage*> images;

  std::unique_ptr<Image> create_image(int w, int h, const uint32_t* argb, int pw, int ph) override {
    auto img = std::make_unique<RecordingImage>(w, h, pw, ph);
    // Initial pixels are not counted as an upload; the texture stays zero.
    if (argb) std::copy(argb, argb + static_cast<size_t>(w) * h, img->raw().begin());
    images.push_back(img.get());
    return img;
  }
  void clear(uint32_t) override {}
  void begin_scene() override {}
  void end_scene() override {}
  void present() override {}
  void set_clip(int, int, int, int) override {}
  void reset_clip() override {}
  void pixel(int, int, uint32_t, int) override {}
  void line(float, float, float, float, uint32_t, uint32_t, int) override {}
  void quad(const PointF*, const uint32_t*, int) override {}
  void disc(float, float, float, uint32_t, int) override {}
  void texture_map(Image& img, const PointF p[4], const uint32_t c[4], int pattern, int effect) override {
    // The corners are copied, but of the four colours only the first is kept.
    Drawn d{&img, pattern, {p[0], p[1], p[2], p[3]}, c[0], effect};
    drawn.push_back(d);
  }
  void texture_map_src(Image&, const PointF*, const uint32_t*, int, int, int, int, int) override {}
  bool read_frame(std::vector<uint32_t>&) override { return false; }
};
