// A drawing device for benchmarks: draws nothing and counts the drawing calls, so a
// benchmark measures the drawing code's own work above the device.
#pragma once
#include <memory>
#include <vector>

#include "platform/device.h"

class CountingImage : public Image {
 public:
  CountingImage(int w, int h, int pw, int ph) : Image(w, h, pw, ph) {}

 protected:
  void upload(int, int, int, int) override {}
};

class CountingDevice : public Device {
 public:
  long calls = 0;  // primitives and textured quads
  long ops = 0;    // every call, scene and clip changes included
  std::unique_ptr<Image> create_image(int w, int h, const uint32_t*, int pw, int ph) override {
    return std::make_unique<CountingImage>(w, h, pw, ph);
  }
  void clear(uint32_t) override { ++ops; }
  void begin_scene() override { ++ops; }
  void end_scene() override { ++ops; }
  void present() override { ++ops; }
  void set_clip(int, int, int, int) override { ++ops; }
  void reset_clip() override { ++ops; }
  void pixel(int, int, uint32_t, int) override { draw(); }
  void line(float, float, float, float, uint32_t, uint32_t, int) override { draw(); }
  void quad(const PointF*, const uint32_t*, int) override { draw(); }
  void disc(float, float, float, uint32_t, int) override { draw(); }
  void texture_map(Image&, const PointF*, const uint32_t*, int, int) override { draw(); }
  void texture_map_src(Image&, const PointF*, const uint32_t*, int, int, int, int, int) override { draw(); }
  bool read_frame(std::vector<uint32_t>&) override { return false; }

 private:
  void draw() {
    ++calls;
    ++ops;
  }
};
