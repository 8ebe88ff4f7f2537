// Drawing the projectile pool: what is drawn where, and the edge marker.
#include <gtest/gtest.h>

#include "../fake_device.h"
#include "projectile_world.h"

using projworld::launch;
using projworld::Launch;
using projworld::make_world;

namespace {

// Builds an opaque white strip with the patterns stacked top to bottom, so the image is ph *
// patterns high. The half sizes are whole numbers: a pattern 45 high gets half_h 22.
void picture(FakeDevice& d, TSprite& s, int pw, int ph, int patterns) {
  std::vector<uint32_t> px(static_cast<size_t>(pw) * ph * patterns, 0xFFFFFFFFu);
  s.image = d.create_image(pw, ph * patterns, px.data(), pw, ph);
  s.pattern_w = pw;
  s.pattern_h = ph;
  s.half_w = pw / 2;
  s.half_h = ph / 2;
  s.pattern_count = patterns;
}

// g->device points at the dev member, so a Scene must stay where it was built while its game can
// still draw.
struct Scene {
  std::unique_ptr<Game> g = make_world(2000, 1000);
  FakeDevice dev;
  Scene() {
    g->device = &dev;
    g->camera_x = 500;
    g->camera_y = 200;
    g->menu_height = 80;
    Graphics& gr = g->gfx;
    picture(dev, gr.rocket, 12, 12, 60);
    picture(dev, gr.grenade, 12, 12, 60);
    picture(dev, gr.atomic_bomb, 28, 45, 10);
    picture(dev, gr.flame, 50, 50, 26);
    picture(dev, gr.poison_cloud, 60, 60, 32);
    picture(dev, gr.bullet, 1, 30, 1);
    picture(dev, gr.pointer, 7, 7, 1);
  }
  // Each sprite got an image of its own, so the image pointer alone tells which sprite a call
  // drew.
  std::vector<FakeDevice::Call> drawn_with(const TSprite& s) const {
    std::vector<FakeDevice::Call> r;
    for (const FakeDevice::Call& c : dev.calls)
      if (c.image == s.image.get()) r.push_back(c);
    return r;
  }
  // The record is emptied first, so a test can change a projectile and draw again without counting
  // the earlier calls.
  void draw() {
    dev.calls.clear();
    draw_projectiles(*g);
  }
};

}  // namespace

TEST(ProjectileDraw, ARocketPointsAlongItsCourse) {
  Scene s;
  // Flying down and to the right at 45 degrees: course 135, frame 22.
  launch(*s.g, Launch{.kind = 0, .flight = 0, .x = 700, .y = 300, .vx = 2, .vy = 2});
  s.draw();
  const auto calls = s.drawn_with(s.g->gfx.rocket);
  ASSERT_EQ(calls.size(), 1u);
  // 60 frames cover the circle at 6 degrees each: 135 / 6 = 22.5, cut to 22.
  EXPECT_EQ(calls[0].pattern, 22);
  // World position less the camera less half the 12-pixel pattern: the corner lies at (194, 94).
  EXPECT_FLOAT_EQ(calls[0].p[0].x, 700 - 500 - 6);
  EXPECT_FLOAT_EQ(calls[0].p[0].y, 300 - 200 - 6);
}

TEST(ProjectileDraw, OffScreenMarkerAtTheNearestEdgeButNotForFlamesCloudsAndBullets) {
  struct Case {
    int kind, flight;
    double x, y;
    bool marked;
    float mx, my;  // the marker's top-left corner
  };
  // The view is 640 x 400 at (500, 200).
  const Case cases[] = {
      {0, 0, 400, 300, true, 0, 100 - 3},         // left of the view
      {1, 1, 1300, 250, true, 640 - 7, 50 - 3},   // right
      {1, 1, 700, 900, true, 200 - 3, 400 - 7},   // below, under the menu line
      {5, 5, 400, 300, false, 0, 0},
      {16, 16, 400, 300, false, 0, 0},
      {20, 16, 400, 300, false, 0, 0},
      {255, 2, 400, 300, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Scene s;
    launch(*s.g, Launch{.kind = c.kind, .flight = c.flight, .x = c.x, .y = c.y, .fuse = 100});
    s.draw();
    const auto marks = s.drawn_with(s.g->gfx.pointer);
    ASSERT_EQ(marks.size(), c.marked ? 1u : 0u);
    if (c.marked) {
      // Along the edge the marker is centred on the projectile: for the first case y is 300 - 200
      // - 3 = 97, while x stops at 0.
      EXPECT_FLOAT_EQ(marks[0].p[0].x, c.mx);
      EXPECT_FLOAT_EQ(marks[0].p[0].y, c.my);
    }
    EXPECT_EQ(s.dev.calls.size(), marks.size());  // nothing else is drawn for it
  }
}

TEST(ProjectileDraw, KindsBelowMinusOneAreNotDrawn) {
  Scene s;
  const int i = launch(*s.g, Launch{.kind = 1, .flight = 1, .x = 700, .y = 300});
  s.draw();
  // Shows that this spot is in view, so the empty draws below come from the kind alone.
  EXPECT_EQ(s.drawn_with(s.g->gfx.grenade).size(), 1u);
  // The kind is a byte read as signed: 128, 200 and 254 stand for -128, -56 and -2, while 255 is
  // -1, the bullet.
  for (int kind : {128, 200, 254}) {
    s.g->projectiles[i].kind = static_cast<uint8_t>(kind);
    s.draw();
    EXPECT_TRUE(s.dev.calls.empty()) << kind;
  }
}

TEST(ProjectileDraw, TheAtomicBombIsDrawnOnlyBeforeItGoesOff) {
  Scene s;
  const int i = launch(*s.g, Launch{.kind = 29, .flight = 20, .x = 700, .y = 300, .power = 130});
  s.draw();
  const auto before = s.drawn_with(s.g->gfx.atomic_bomb);
  ASSERT_EQ(before.size(), 1u);
  // At its own size (power 130 scales by 1), centred.
  EXPECT_NEAR(before[0].p[0].x, 200 - 14, 1e-3);
  // The drawn box uses the true half of 45, not the rounded half_h, so its bottom edge is at
  // 122.5.
  EXPECT_NEAR(before[0].p[2].y, 100 + 22.5, 1e-3);
  // A param_a above 0 is the step count of a blast under way; the record is still alive, yet
  // nothing is drawn.
  s.g->projectiles[i].param_a = 5;
  s.draw();
  EXPECT_TRUE(s.dev.calls.empty());
}

TEST(ProjectileDraw, CloudAlphaFadesWithItsFuseAndStaysInRange) {
  struct Case {
    int fuse, param_a;
    uint32_t lo, hi;  // alpha
  };
  // The short fuse wins over param_a: 4 x 40 gives 160 although param_a is 100. With fuse 70 the
  // product is 280, too large to limit anything, so param_a decides.
  const Case cases[] = {
      {40, 100, 160, 160},   // 4 x fuse while it runs out
      {500, 100, 100, 100},  // param_a while below 245
      {500, 300, 246, 255},  // 255 - Random(10), never above 255
      {70, 255, 246, 255},
      {500, -40, 0, 0},  // a start opacity below 0 from a tool setting is taken as 0
  };
  for (const Case& c : cases) {
    Scene s;
    launch(*s.g, Launch{.kind = 16, .flight = 16, .x = 700, .y = 300, .fuse = c.fuse, .param_a = c.param_a});
    s.draw();
    const auto calls = s.drawn_with(s.g->gfx.poison_cloud);
    ASSERT_EQ(calls.size(), 1u);
    // Alpha is the top byte of the first corner's colour.
    const uint32_t a = calls[0].c[0] >> 24;
    EXPECT_GE(a, c.lo) << c.fuse << " " << c.param_a;
    EXPECT_LE(a, c.hi) << c.fuse << " " << c.param_a;
  }
}
