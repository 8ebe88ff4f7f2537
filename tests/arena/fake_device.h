// A drawing device that draws nothing and records every call, for tests of drawing code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"

// Keeps a copy of the given pixels, so argb must hold w * h values. With a null argb the
// constructor leaves pixels_ as the base class set it up.
class FakeImage : public Image {
 public:
  FakeImage(int w, int h, const uint32_t* argb, int pw, int ph) : Image(w, h, pw, ph) {
    if (argb) pixels_.assign(argb, argb + static_cast<size_t>(w) * h);
  }
  // Goes up by one for each upload, whatever rectangle was asked for.
  int uploads = 0;

 protected:
  void upload(int, int, int, int) override { ++uploads; }
};

// The calls list grows until a test clears it. Creating an image and reading the frame add no
// entry there; images_created counts the creations instead.
class FakeDevice : public Device {
 public:
  enum class Op { Clear, Begin, End, Present, Clip, ResetClip, Pixel, Line, Quad, Disc, Texture, TextureSrc };
  // One recorded call. Fields an operation has no use for keep their defaults: a null image, zero
  // points and colours, -1 for pattern and effect. The image pointer does not own its image, so it
  // is fit for comparing only while that image lives.
  struct Call {
    Op op;
    const Image* image = nullptr;
    PointF p[4]{};
    uint32_t c[4]{};
    int pattern = -1;
    int effect = -1;
  };

  explicit FakeDevice(int w = 640, int h = 480) {
    info_.width = w;
    info_.height = h;
  }
  // Lets a test change what the device reports about itself, for example whether it is windowed,
  // before the tested code reads it.
  DeviceInfo& mutable_info() { return info_; }

  std::vector<Call> calls;
  int images_created = 0;
  bool fail_create = false;

  // The recorded calls of one kind.
  std::vector<Call> of(Op op) const {
    // Returns copies in the order of the calls, so the result stays valid after calls is cleared.
    std::vector<Call> r;
    for (const Call& c : calls)
      if (c.op == op) r.push_back(c);
    return r;
  }

  std::unique_ptr<Image> create_image(int w, int h, const uint32_t* argb, int pw, int ph) override {
    // A refusal returns before the counter is raised, so images_created holds successful creations
    // only.
    if (fail_create) {
      error_ = "fake device: create_image refused";
      return nullptr;
    }
    ++images_created;
    return std::make_unique<FakeImage>(w, h, argb, pw, ph);
  }
  void clear(uint32_t color) override { push(Op::Clear, nullptr, nullptr, &color, -1, -1, 1); }
  void begin_scene() override { push(Op::Begin); }
  void end_scene() override { push(Op::End); }
  void present() override { push(Op::Present); }
  void set_clip(int x, int y, int w, int h) override {
    // The first point is the corner and the second is the size, not the opposite corner.
    PointF p[2] = {{float(x), float(y)}, {float(w), float(h)}};
    push(Op::Clip, nullptr, p, nullptr, -1, -1, 2);
  }
  void reset_clip() override { push(Op::ResetClip); }
  void pixel(int x, int y, uint32_t color, int effect) override {
    PointF p{float(x), float(y)};
    push(Op::Pixel, nullptr, &p, &color, -1, effect, 1);
  }
  void line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t c2, int effect) override {
    PointF p[2] = {{x1, y1}, {x2, y2}};
    uint32_t c[2] = {c1, c2};
    push(Op::Line, nullptr, p, c, -1, effect, 2);
  }
  void quad(const PointF p[4], const uint32_t c[4], int effect) override { push(Op::Quad, nullptr, p, c, -1, effect, 4); }
  void disc(float x, float y, float radius, uint32_t color, int effect) override {
    PointF p[2] = {{x, y}, {radius, radius}};
    push(Op::Disc, nullptr, p, &color, -1, effect, 1);
  }
  void texture_map(Image& img, const PointF p[4], const uint32_t c[4], int pattern, int effect) override {
    push(Op::Texture, &img, p, c, pattern, effect, 4);
  }
  // The four source rectangle numbers are not recorded, so a test can see that this call was made
  // but not which part of the image it used.
  void texture_map_src(Image& img, const PointF p[4], const uint32_t c[4], int, int, int, int, int effect) override {
    push(Op::TextureSrc, &img, p, c, -1, effect, 4);
  }
  bool read_frame(std::vector<uint32_t>& out) override {
    // The frame is opaque black in the size given by info_, whatever was drawn before.
    out.assign(static_cast<size_t>(info_.width) * info_.height, 0xFF000000u);
    return true;
  }

 private:
  // n is how many entries to copy from p and c, at most four; each non-null array must hold that
  // many. A null array leaves its zeros in place: clear passes n = 1 without points, so only c[0]
  // is filled.
  void push(Op op, const Image* img = nullptr, const PointF* p = nullptr, const uint32_t* c = nullptr,
            int pattern = -1, int effect = -1, int n = 0) {
    Call call;
    call.op = op;
    call.image = img;
    for (int i = 0; i < n && i < 4; ++i) {
      if (p) call.p[i] = p[i];
      if (c) call.c[i] = c[i];
    }
    call.pattern = pattern;
    call.effect = effect;
    calls.push_back(call);
  }
};
