// The SDL device: blend effects, colour order, patterns, clipping and primitives, read
// back as pixels. Normally on the software renderer (headless); with ARENA_TEST_WINDOWED
// set (the end-to-end tests do that under Xvfb) the same cases run on the accelerated
// renderer of a real window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl_device.h"

namespace {

std::unique_ptr<SdlDevice> make_device() {
  DeviceOptions o;
  o.headless = std::getenv("ARENA_TEST_WINDOWED") == nullptr;
  o.width = 16;
  o.height = 16;
  std::string err;
  auto d = SdlDevice::create(o, &err);
  EXPECT_TRUE(d) << err;
  return d;
}

uint32_t frame_at(SdlDevice& d, int x, int y) {
  std::vector<uint32_t> f;
  EXPECT_TRUE(d.read_frame(f));
  return f[static_cast<size_t>(y) * d.width() + x];
}

struct Rgb {
  double r, g, b;
};
Rgb rgb_of_pixel(uint32_t argb) { return {double((argb >> 16) & 255), double((argb >> 8) & 255), double(argb & 255)}; }
// Drawing colours keep red in the low byte.
Rgb rgb_of_drawing(uint32_t c) { return {double(c & 255), double((c >> 8) & 255), double((c >> 16) & 255)}; }

void expect_near_rgb(uint32_t got, Rgb want, const std::string& what) {
  Rgb g = rgb_of_pixel(got);
  auto clampc = [](double v) { return std::clamp(v, 0.0, 255.0); };
  EXPECT_NEAR(g.r, clampc(want.r), 3.0) << what;
  EXPECT_NEAR(g.g, clampc(want.g), 3.0) << what;
  EXPECT_NEAR(g.b, clampc(want.b), 3.0) << what;
}

constexpr uint32_t kBackground = 0xFF204060u;  // drawing colour: red 0x60, green 0x40, blue 0x20
constexpr uint32_t kTexel = 0x80C86428u;       // pixel value: alpha 128, red 200, green 100, blue 40
constexpr uint32_t kCorner = 0x80FF80FFu;      // drawing colour: alpha 128, red 255, green 128, blue 255

// dst and src are colour triples; a is the source alpha the effect uses.
Rgb expected(int effect, Rgb d, Rgb s, double a) {
  switch (effect) {
    case 0: return s;
    case 2: return {d.r + s.r, d.g + s.g, d.b + s.b};
    case 4:
    case 5: return {s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a)};
    default: return {d.r + s.r * a, d.g + s.g * a, d.b + s.b * a};
  }
}

}  // namespace

TEST(SdlDevice, ClearAndPixelSwapRedAndBlue) {
  auto d = make_device();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->software(), std::getenv("ARENA_TEST_WINDOWED") == nullptr) << "renderer kind";
  d->clear(0xFF0000FFu);  // red in the low byte of a drawing colour
  EXPECT_EQ(frame_at(*d, 3, 3), 0xFFFF0000u);
  d->pixel(5, 6, 0xFFFF0000u, kEffectOpaque);  // blue
  EXPECT_EQ(frame_at(*d, 5, 6), 0xFF0000FFu);
  EXPECT_EQ(frame_at(*d, 6, 6), 0xFFFF0000u);
}

TEST(SdlDevice, PlainEffects) {
  const uint32_t colour = 0x80C0A020u;  // alpha 128, red 0x20, green 0xA0, blue 0xC0
  const int effects[] = {0, 2, 4, 5, 6, 7};
  for (int effect : effects) {
    auto d = make_device();
    d->clear(kBackground);
    d->rect(2, 2, 4, 4, colour, effect);
    double a = (colour >> 24) / 255.0;
    Rgb want = expected(effect, rgb_of_drawing(kBackground), rgb_of_drawing(colour), a);
    expect_near_rgb(frame_at(*d, 3, 3), want, "plain effect " + std::to_string(effect));
    expect_near_rgb(frame_at(*d, 8, 8), rgb_of_drawing(kBackground), "outside, effect " + std::to_string(effect));
  }
}

TEST(SdlDevice, TexturedEffects) {
  // Textured effects multiply the texel by the corner colour; 4 and 6 take the texture's
  // alpha alone, 5 and 7 multiply it by the corners' alpha, 2 ignores alpha.
  const int effects[] = {0, 2, 4, 5, 6, 7};
  Rgb texel = rgb_of_pixel(kTexel);
  Rgb corner = rgb_of_drawing(kCorner);
  Rgb src{texel.r * corner.r / 255, texel.g * corner.g / 255, texel.b * corner.b / 255};
  double tex_a = (kTexel >> 24) / 255.0, corner_a = (kCorner >> 24) / 255.0;
  for (int effect : effects) {
    auto d = make_device();
    std::vector<uint32_t> px(16, kTexel);
    auto img = d->create_image(4, 4, px.data(), 0, 0);
    d->clear(kBackground);
    d->draw_pattern_color(*img, 2, 2, 0, kCorner, effect);
    double a = (effect == 5 || effect == 7) ? tex_a * corner_a : tex_a;
    Rgb want = expected(effect, rgb_of_drawing(kBackground), src, a);
    expect_near_rgb(frame_at(*d, 3, 3), want, "textured effect " + std::to_string(effect));
  }
}

TEST(SdlDevice, ImagesAreCutLeftToRightTopToBottom) {
  auto d = make_device();
  // 6 x 4 picture in 2 x 2 patterns: 3 across, 2 down; each pattern one colour.
  const uint32_t colours[6] = {0xFF100000u, 0xFF200000u, 0xFF300000u, 0xFF400000u, 0xFF500000u, 0xFF600000u};
  std::vector<uint32_t> px(24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) px[static_cast<size_t>(y) * 6 + x] = colours[(y / 2) * 3 + x / 2];
  auto img = d->create_image(6, 4, px.data(), 2, 2);
  EXPECT_EQ(img->pattern_count(), 6);
  EXPECT_EQ(img->pattern_width(), 2);
  // A picture that does not divide evenly keeps only whole patterns.
  auto odd = d->create_image(7, 5, nullptr, 2, 2);
  EXPECT_EQ(odd->pattern_count(), 6);
  for (int p = 0; p < 6; ++p) {
    d->clear(0xFF000000u);
    d->draw_pattern(*img, 4, 4, p, kEffectOpaque);
    EXPECT_EQ(frame_at(*d, 4, 4), colours[p]) << "pattern " << p;
    EXPECT_EQ(frame_at(*d, 5, 5), colours[p]) << "pattern " << p;
    EXPECT_EQ(frame_at(*d, 6, 4), 0xFF000000u) << "pattern " << p << " is 2 wide";
  }
}

TEST(SdlDevice, UnlockRectUploadsChangedPixels) {
  auto d = make_device();
  std::vector<uint32_t> px(16, 0xFF0000FFu);
  auto img = d->create_image(4, 4, px.data(), 0, 0);
  img->lock()[1 * 4 + 1] = 0xFF00FF00u;
  img->unlock_rect(1, 1, 1, 1);
  d->clear(0xFF000000u);
  d->draw_pattern(*img, 0, 0, 0, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 1, 1), 0xFF00FF00u);
  EXPECT_EQ(frame_at(*d, 2, 1), 0xFF0000FFu);
}

TEST(SdlDevice, ClipRectangleLimitsDrawing) {
  auto d = make_device();
  d->clear(0xFF000000u);
  d->set_clip(4, 4, 4, 4);
  d->rect(0, 0, 16, 16, 0xFFFFFFFFu, kEffectOpaque);
  d->clear(0xFF000000u);  // clearing covers the whole screen regardless of the clip
  d->rect(0, 0, 16, 16, 0xFFFFFFFFu, kEffectOpaque);
  d->reset_clip();
  EXPECT_EQ(frame_at(*d, 4, 4), 0xFFFFFFFFu);
  EXPECT_EQ(frame_at(*d, 7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(frame_at(*d, 3, 4), 0xFF000000u);
  EXPECT_EQ(frame_at(*d, 8, 7), 0xFF000000u);
}

TEST(SdlDevice, LinesCoverEveryColumnWithBothEnds) {
  auto d = make_device();
  d->clear(0xFF000000u);
  d->line(1, 2, 12, 5, 0xFFFFFFFFu, 0xFFFFFFFFu, kEffectOpaque);
  std::vector<uint32_t> f;
  ASSERT_TRUE(d->read_frame(f));
  for (int x = 1; x <= 12; ++x) {
    int lit = 0;
    for (int y = 0; y < 16; ++y) lit += f[static_cast<size_t>(y) * 16 + x] == 0xFFFFFFFFu;
    EXPECT_EQ(lit, 1) << "column " << x;
  }
  EXPECT_EQ(f[2 * 16 + 1], 0xFFFFFFFFu);
  EXPECT_EQ(f[5 * 16 + 12], 0xFFFFFFFFu);
  EXPECT_EQ(f[2 * 16 + 0], 0xFF000000u);
  // A colour per end: red at the start, blue at the end.
  d->clear(0xFF000000u);
  d->line(0, 8, 15, 8, 0xFF0000FFu, 0xFFFF0000u, kEffectOpaque);
  Rgb start = rgb_of_pixel(frame_at(*d, 0, 8)), end = rgb_of_pixel(frame_at(*d, 15, 8));
  EXPECT_GT(start.r, 200);
  EXPECT_LT(start.b, 50);
  EXPECT_GT(end.b, 200);
  EXPECT_LT(end.r, 50);
}

// Ends far beyond any screen (a beam aimed at a point thrown out of the world): the line
// still crosses the screen where it should, and no end is turned into an integer it does
// not fit (the sanitizer build would report that).
TEST(SdlDevice, LinesWithFarEndsCrossTheScreen) {
  auto d = make_device();
  struct Case {
    float x1, y1, x2, y2;
    int lit_x, lit_y;  // a pixel the line must light
  } cases[] = {
      {0, 8, 1e30f, 8, 15, 8},           // flat, to the right
      {-1e30f, 3, 15, 3, 0, 3},          // flat, from the left
      {4, -3e9f, 4, 3e9f, 4, 10},        // upright through the screen
      {0, 0, 1e12f, 1e12f, 9, 9},        // the diagonal
  };
  for (const Case& c : cases) {
    d->clear(0xFF000000u);
    d->line(c.x1, c.y1, c.x2, c.y2, 0xFFFFFFFFu, 0xFFFFFFFFu, kEffectOpaque);
    EXPECT_EQ(frame_at(*d, c.lit_x, c.lit_y), 0xFFFFFFFFu) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(SdlDevice, DiscAndFrame) {
  auto d = make_device();
  d->clear(0xFF000000u);
  d->disc(8, 8, 4, 0xFFFFFFFFu, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 8, 8), 0xFFFFFFFFu);
  EXPECT_EQ(frame_at(*d, 10, 8), 0xFFFFFFFFu);
  EXPECT_EQ(frame_at(*d, 14, 8), 0xFF000000u);
  EXPECT_EQ(frame_at(*d, 11, 11), 0xFF000000u);  // outside the circle, inside its box
  d->clear(0xFF000000u);
  d->frame_rect(2, 2, 6, 6, 0xFF00FF00u, 0xFFFFFFFFu, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(frame_at(*d, 7, 5), 0xFFFFFFFFu);
  EXPECT_EQ(frame_at(*d, 4, 4), 0xFF00FF00u);
  EXPECT_EQ(frame_at(*d, 8, 4), 0xFF000000u);
}

TEST(SdlDevice, MirroredAndRotatedBoxes) {
  auto d = make_device();
  std::vector<uint32_t> px = {0xFFFF0000u, 0xFF0000FFu};  // red | blue
  auto img = d->create_image(2, 1, px.data(), 0, 0);
  PointF p[4];
  uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  d->clear(0xFF000000u);
  Device::box_mirrored(4, 4, 2, 1, p);
  d->texture_map(*img, p, white, 0, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 4, 4), 0xFF0000FFu);
  EXPECT_EQ(frame_at(*d, 5, 4), 0xFFFF0000u);
  // A quarter turn (64/256) about the left end: the picture then runs downward.
  d->clear(0xFF000000u);
  Device::box_rotated(8, 8, 2, 1, 0, 0, 64, 1.0f, p);
  EXPECT_NEAR(p[1].x, 8, 1e-4);
  EXPECT_NEAR(p[1].y, 10, 1e-4);
  d->texture_map(*img, p, white, 0, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 7, 8), 0xFFFF0000u);
  EXPECT_EQ(frame_at(*d, 7, 9), 0xFF0000FFu);
}

TEST(SdlDevice, TurnedAndClippedSprites) {
  auto d = make_device();
  std::vector<uint32_t> px(64, 0xFF00FF00u);  // 8 x 8 green
  auto img = d->create_image(8, 8, px.data(), 0, 0);
  PointF p[4];
  const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  // An eighth of a turn about the centre: a diamond around (8, 8).
  d->clear(0xFF000000u);
  Device::box_rotated(8, 8, 8, 8, 4, 4, 32, 1.0f, p);
  d->texture_map(*img, p, white, 0, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 8, 8), 0xFF00FF00u);
  EXPECT_EQ(frame_at(*d, 8, 3), 0xFF00FF00u);   // the top tip reaches y 2.3
  EXPECT_EQ(frame_at(*d, 4, 4), 0xFF000000u);   // the box's old corner is now outside
  EXPECT_EQ(frame_at(*d, 12, 12), 0xFF000000u);
  // The same diamond clipped to the left half; a sprite hanging over the screen's edge.
  d->clear(0xFF000000u);
  d->set_clip(0, 0, 8, 16);
  d->texture_map(*img, p, white, 0, kEffectOpaque);
  d->draw_pattern(*img, 12, -4, 0, kEffectOpaque);
  d->reset_clip();
  d->draw_pattern(*img, 12, 12, 0, kEffectOpaque);
  EXPECT_EQ(frame_at(*d, 7, 8), 0xFF00FF00u);
  EXPECT_EQ(frame_at(*d, 8, 8), 0xFF000000u);
  EXPECT_EQ(frame_at(*d, 13, 1), 0xFF000000u);  // clipped away
  EXPECT_EQ(frame_at(*d, 15, 15), 0xFF00FF00u);
  EXPECT_EQ(frame_at(*d, 11, 15), 0xFF000000u);
}
