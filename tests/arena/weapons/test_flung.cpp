// Bodies flung toward the viewer: the pool, the flight, the fall and the growing picture.
#include <gtest/gtest.h>

#include "weapons/flung.h"
#include "weapons_world.h"

namespace {

struct FlungWorld : fxworld::World {
  FlungWorld() : World(400, 300) {
    TeamSprite& s = g.team(2).anims[13];
    s.image = std::make_unique<FakeImage>(30 * 8, 20, nullptr, 30, 20);
    s.pattern_w = 30;
    s.pattern_h = 20;
    s.pattern_count = 8;
    g.team(2).anim_pattern_count[13] = 8;
    g.team(2).weight = 1.0;
    g.camera_x = 100;
    g.camera_y = 50;
  }
  TFlungBody& spawn(double depth_speed, double vx = 0, double vy = 0, int team = 2) {
    const int i = spawn_flung_body(g, 1, team, 0, Vec2{200, 150}, Vec2{vx, vy}, depth_speed);
    EXPECT_GE(i, 0);
    return g.flung_bodies[i];
  }
};

}  // namespace

TEST(Flung, LeavesAtDepthTenGrownTenfold) {
  FlungWorld w;
  TFlungBody& b = w.spawn(0.25);
  for (int t = 1; t <= 39; ++t) update_flung_bodies(w.g);
  ASSERT_EQ(b.alive, 1);
  EXPECT_DOUBLE_EQ(b.depth, 9.75);
  // Drawn centred where it spreads from the screen's corner: dx = 100 + 100 * 8.75 / 10.
  w.dev.calls.clear();
  draw_flung_bodies(w.g, w.dev);
  const auto quads = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(quads.size(), 1u);
  const float wdt = std::fabs(quads[0].p[1].x - quads[0].p[0].x), hgt = std::fabs(quads[0].p[3].y - quads[0].p[0].y);
  EXPECT_FLOAT_EQ(wdt, 322);  // 322.5 rounded to even
  EXPECT_FLOAT_EQ(hgt, std::round(20 * 10.75f));
  EXPECT_FLOAT_EQ((quads[0].p[0].x + quads[0].p[1].x) / 2, 187);
  update_flung_bodies(w.g);
  EXPECT_EQ(b.alive, 0);  // depth 10
}

TEST(Flung, FallsFasterAsItNearsAndNotAtAllWithoutWeight) {
  struct Case {
    double weight, gravity;
    double vy1, vy2;  // after one and two ticks, by hand
  };
  // Depth 0.5, then 1: vy += w * 0.2 * g * (depth + 1) / 20.
  for (const Case c : {Case{1.0, 1.0, 0.015, 0.035}, Case{2.0, 0.5, 0.015, 0.035}, Case{0.0, 1.0, 0, 0},
                       Case{1.0, 0.0, 0, 0}}) {
    FlungWorld w;
    w.g.team(2).weight = c.weight;
    w.g.world.gravity = c.gravity;
    TFlungBody& b = w.spawn(0.5);
    update_flung_bodies(w.g);
    EXPECT_NEAR(b.vy, c.vy1, 1e-12) << c.weight << " " << c.gravity;
    EXPECT_DOUBLE_EQ(b.y, 150);
    update_flung_bodies(w.g);
    EXPECT_NEAR(b.vy, c.vy2, 1e-12);
    EXPECT_NEAR(b.y, 150 + c.vy1, 1e-12);
  }
}

TEST(Flung, ThePoolAndItsEdges) {
  FlungWorld w;
  // max_characters_copy records are searched from 0; the last record stays free.
  w.g.max_characters_copy = 3;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(spawn_flung_body(w.g, 0, 2, 0, Vec2{50, 50}, Vec2{}, 0.1), i);
  EXPECT_EQ(spawn_flung_body(w.g, 0, 2, 0, Vec2{50, 50}, Vec2{}, 0.1), -1);
  w.g.flung_bodies[1].alive = 0;
  EXPECT_EQ(spawn_flung_body(w.g, 0, 2, 0, Vec2{50, 50}, Vec2{}, 0.1), 1);
  // Leaving the terrain's sides or bottom by 100 ends the flight.
  for (const Vec2 v : {Vec2{-400, 0}, Vec2{400, 0}, Vec2{0, 300}}) {
    FlungWorld f;
    TFlungBody& b = f.spawn(0.01, v.x, v.y);
    update_flung_bodies(f.g);
    EXPECT_EQ(b.alive, 0) << v.x << " " << v.y;
  }
  // A depth speed of 0 would keep it for ever: it still comes nearer.
  FlungWorld still;
  still.g.team(2).weight = 0;
  TFlungBody& s = still.spawn(0);
  int ticks = 0;
  while (s.alive && ticks < 100000) {
    update_flung_bodies(still.g);
    ++ticks;
  }
  EXPECT_EQ(s.alive, 0);
  EXPECT_LT(ticks, 100000);
}

TEST(Flung, ATeamWithoutTheTumblingPictureIsNotDrawnAndDoesNotLoop) {
  FlungWorld w;
  TFlungBody& b = w.spawn(0.1, 0, 0, 4);  // team 4 has no pictures
  for (int t = 0; t < 20; ++t) update_flung_bodies(w.g);
  EXPECT_EQ(b.alive, 1);
  EXPECT_DOUBLE_EQ(b.frame, 0);
  w.dev.calls.clear();
  draw_flung_bodies(w.g, w.dev);
  EXPECT_TRUE(w.dev.calls.empty());
  // With its pictures the frame wraps over the eight patterns.
  TFlungBody& c = w.spawn(0.1);
  c.frame_speed = 0.75;
  for (int t = 0; t < 12; ++t) update_flung_bodies(w.g);
  EXPECT_DOUBLE_EQ(c.frame, 1);  // 9 wrapped
}
