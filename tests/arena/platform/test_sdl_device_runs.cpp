// The SDL device's queue: draws that touch no pixel of the draws queued after an earlier
// one of their texture and blend mode share that one's call, without changing what lies
// over what. Headless on the software renderer; with ARENA_TEST_WINDOWED (the end-to-end
// tests under Xvfb) on the accelerated renderer of a real window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "platform/sdl_device.h"

namespace {

std::unique_ptr<SdlDevice> make_device(bool merge_apart, int w = 64, int h = 48) {
  DeviceOptions o;
  o.headless = std::getenv("ARENA_TEST_WINDOWED") == nullptr;
  o.width = w;
  o.height = h;
  o.merge_apart = merge_apart;
  std::string err;
  auto d = SdlDevice::create(o, &err);
  EXPECT_TRUE(d) << err;
  return d;
}

std::vector<uint32_t> frame_of(SdlDevice& d) {
  std::vector<uint32_t> f;
  EXPECT_TRUE(d.read_frame(f));
  return f;
}

uint32_t pixel_at(SdlDevice& d, int x, int y) { return frame_of(d)[static_cast<size_t>(y) * d.width() + x]; }

// A picture of 2 x 2 patterns of 8 x 8 whose texels vary in colour and alpha.
std::unique_ptr<Image> make_sprites(SdlDevice& d, uint32_t seed) {
  std::vector<uint32_t> px(16 * 16);
  for (size_t i = 0; i < px.size(); ++i) {
    const uint32_t v = static_cast<uint32_t>(i) * 2654435761u + seed * 40503u;
    px[i] = ((v >> 3) & 0xFFFFFFu) | (((v >> 24) | 0x40u) << 24);
  }
  return d.create_image(16, 16, px.data(), 8, 8);
}

// A crowded frame: plain quads, lines, discs and sprites of three pictures, upright, mirrored
// and turned, with every effect, much of it overlapping, a clip rectangle for part of it
// and a picture changed halfway (draws queued before see its old pixels).
void draw_scene(SdlDevice& d, std::vector<std::unique_ptr<Image>>& images) {
  std::mt19937 rng(1234);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  auto coord = [&](int n) { return static_cast<float>(pick(n * 4)) / 4.0f - 8.0f; };
  auto shade = [&] { return static_cast<uint32_t>(rng()) | 0x30000000u; };
  static constexpr int kEffects[] = {kEffectOpaque, kEffectAdd, kEffectBlend, kEffectBlendDiffuse, kEffectAddAlpha,
                                     kEffectAddDiffuse};
  d.clear(0xFF302010u);
  d.begin_scene();
  for (int i = 0; i < 400; ++i) {
    if (i == 150) d.set_clip(6, 4, 40, 30);
    if (i == 260) d.reset_clip();
    if (i == 200) {
      uint32_t* px = images[1]->lock();
      for (int k = 0; k < 16 * 4; ++k) px[k] = 0xC000FF40u;
      images[1]->unlock_rect(0, 0, 16, 4);
    }
    const int effect = kEffects[pick(6)];
    const uint32_t colour = shade();
    const float x = coord(80), y = coord(64);
    switch (pick(5)) {
      case 0: {
        PointF p[4];
        Device::box(x, y, static_cast<float>(2 + pick(12)), static_cast<float>(2 + pick(12)), p);
        const uint32_t c[4] = {colour, shade(), colour, colour};
        d.quad(p, c, effect);
        break;
      }
      case 1: d.line(x, y, coord(80), coord(64), colour, shade(), effect); break;
      case 2: d.disc(x, y, static_cast<float>(1 + pick(6)), colour, effect); break;
      default: {
        Image& img = *images[static_cast<size_t>(pick(3))];
        PointF p[4];
        const int turn = pick(3);
        if (turn == 0) Device::box(std::floor(x), std::floor(y), 8, 8, p);
        else if (turn == 1) Device::box_mirrored(std::floor(x), std::floor(y), 8, 8, p);
        else Device::box_rotated(x, y, 8, 8, 4, 4, pick(256), 0.5f + static_cast<float>(pick(3)) / 2, p);
        const uint32_t c[4] = {colour, colour, colour, colour};
        d.texture_map(img, p, c, pick(4), effect);
        break;
      }
    }
  }
  d.end_scene();
  d.present();
}

}  // namespace

TEST(SdlDeviceRuns, MergingApartDrawsKeepsEveryPixel) {
  auto merged = make_device(true);
  auto in_order = make_device(false);
  ASSERT_TRUE(merged && in_order);
  std::vector<std::unique_ptr<Image>> a, b;
  for (uint32_t s = 1; s <= 3; ++s) {
    a.push_back(make_sprites(*merged, s));
    b.push_back(make_sprites(*in_order, s));
  }
  merged->present();  // the pictures' first uploads belong to this frame
  in_order->present();
  draw_scene(*merged, a);
  draw_scene(*in_order, b);
  const std::vector<uint32_t> fa = frame_of(*merged), fb = frame_of(*in_order);
  ASSERT_EQ(fa.size(), fb.size());
  int differing = 0;
  for (size_t i = 0; i < fa.size(); ++i) differing += fa[i] != fb[i];
  EXPECT_EQ(differing, 0) << "pixels that differ between the merged and the in-order queue";
  // The scene is busy enough that merging saved calls (else the comparison proves nothing).
  EXPECT_LT(merged->last_frame_stats().draw_calls, in_order->last_frame_stats().draw_calls);
  EXPECT_EQ(merged->last_frame_stats().uploads, 1);
}

// Plain quads and sprites whose last corner differs by a shade: both renderers queue them
// as triangles (the software renderer fills or copies one-coloured upright boxes at once).
void shaded_rect(SdlDevice& d, float x, float y, float w, float h, uint32_t colour) {
  PointF p[4];
  Device::box(x, y, w, h, p);
  const uint32_t c[4] = {colour, colour, colour, colour ^ 1u};
  d.quad(p, c, kEffectOpaque);
}

bool near_pixel(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
  return true;
}

TEST(SdlDeviceRuns, OverlapKeepsOrderAndApartDrawsShareACall) {
  struct Case {
    const char* what;
    float third_x;  // where the third draw (plain, as the first) goes
    int calls;      // geometry calls of the frame
  };
  // First a plain red quad, then a white sprite at x 20..28, then a plain green quad.
  const Case cases[] = {
      {"green beside the sprite joins the red quad's call", 40, 2},
      {"green over the sprite is drawn after it", 22, 3},
  };
  for (const Case& c : cases) {
    auto d = make_device(true);
    ASSERT_TRUE(d);
    std::vector<uint32_t> white(64, 0xFFFFFFFFu);
    auto img = d->create_image(8, 8, white.data(), 0, 0);
    d->clear(0xFF000000u);
    shaded_rect(*d, 2, 2, 6, 6, 0xFF0000FFu);
    PointF p[4];
    Device::box(20, 10, 8, 8, p);
    const uint32_t w[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFEFEFEu};
    d->texture_map(*img, p, w, 0, kEffectOpaque);
    shaded_rect(*d, c.third_x, 12, 4, 4, 0xFF00FF00u);
    d->present();
    EXPECT_EQ(d->last_frame_stats().draw_calls, c.calls) << c.what;
    EXPECT_PRED2(near_pixel, pixel_at(*d, static_cast<int>(c.third_x) + 2, 13), 0xFF00FF00u) << c.what;
    EXPECT_PRED2(near_pixel, pixel_at(*d, 4, 4), 0xFFFF0000u) << c.what;
    EXPECT_PRED2(near_pixel, pixel_at(*d, 27, 10), 0xFFFFFFFFu) << c.what;
  }
}

TEST(SdlDeviceRuns, DrawsThatCannotShowAreDropped) {
  auto d = make_device(true);
  ASSERT_TRUE(d);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  d->clear(0xFF000000u);
  d->rect(-20, 5, 10, 10, 0xFFFFFFFFu, kEffectOpaque);   // left of the screen
  d->rect(10, 48, 10, 10, 0xFFFFFFFFu, kEffectOpaque);   // below it
  d->disc(100, 10, 5, 0xFFFFFFFFu, kEffectOpaque);        // right of it
  d->rect(nan, 5, 10, 10, 0xFFFFFFFFu, kEffectOpaque);    // no position at all
  d->set_clip(0, 0, 16, 16);
  d->rect(30, 30, 4, 4, 0xFFFFFFFFu, kEffectOpaque);     // outside the clip rectangle
  d->reset_clip();
  d->present();
  EXPECT_EQ(d->last_frame_stats().draw_calls, 0);
  EXPECT_EQ(d->last_frame_stats().triangles, 0);
  const std::vector<uint32_t> f = frame_of(*d);
  for (uint32_t px : f) ASSERT_EQ(px, 0xFF000000u);
  // A draw reaching into the screen by part of a pixel still goes.
  d->rect(-9.5f, 5, 10, 10, 0xFFFFFFFFu, kEffectOpaque);
  d->present();
  EXPECT_EQ(d->last_frame_stats().triangles, 2);
}
