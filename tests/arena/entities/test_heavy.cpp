// Heavy objects: falling and settling into the terrain by kind, the grab, impacts and the
// shake, crushing characters, animals and gore, and the pool's limits.
#include <gtest/gtest.h>

#include <cmath>

#include "test_mine_world.h"

using entworld::World;


// Gore chunks alive now (body parts and remains the crushing made).
static int live_gore(const Game& g) {
  int n = 0;
  for (const TGoreChunk& r : g.gore.rec) n += r.alive ? 1 : 0;
  return n;
}

TEST(Heavy, DroppedObjectsSettleIntoTheTerrainWithTheirHardness) {
  struct Case {
    int kind;
    uint8_t hardness;
  };
  const Case cases[] = {{0, 10}, {1, 9}, {2, 10}, {3, 1}};
  for (const Case& c : cases) {
    World w;
    w.solid(0, 150, 299, 199);
    for (auto& s : w.g.gfx.heavy) entworld::solid_picture(s, 45, 60, false);  // opaque to the edge
    spawn_heavy(w.g, c.kind, Vec2{150, 60}, 0, 0);
    bool shook = false;
    int t = 0;
    for (; t < 600 && w.g.heavy_objects[0].alive; ++t) {
      update_heavy(w.g);
      shook |= w.g.shake_time > 0;
    }
    ASSERT_EQ(w.g.heavy_objects[0].alive, 0) << c.kind;
    EXPECT_EQ(w.g.heavy_objects[0].stain, 0);  // painted in the same tick
    EXPECT_EQ(w.g.heavy_stain_pending, 0);
    EXPECT_TRUE(shook);
    const THeavyObject& o = w.g.heavy_objects[0];
    const int x0 = static_cast<int>(o.x) - 22, y0 = static_cast<int>(o.y) - 22;
    // The whole pattern is painted into the picture; its inner pixels carry the hardness,
    // its border pixels stay out of the mask (air above the object stays air).
    auto picture = [&](int x, int y) { return w.g.terrain.picture[static_cast<size_t>(y) * 300 + x]; };
    EXPECT_EQ(w.g.terrain.column(x0 + 22)[y0 + 10], c.hardness);
    EXPECT_EQ(w.g.terrain.column(x0 + 1)[y0 + 1], c.hardness);
    EXPECT_EQ(w.g.terrain.column(x0 + 22)[y0], 0);
    EXPECT_EQ(w.g.terrain.column(x0)[y0 + 10], 0);
    EXPECT_EQ(picture(x0 + 22, y0 + 10), 0xFF606060u);
    EXPECT_EQ(picture(x0 + 22, y0), 0xFF606060u);
    EXPECT_EQ(picture(x0 + 22, y0 - 1), 0xFF808080u);
    // It came to rest with the ground within ten pixels below its centre.
    EXPECT_GE(o.y, 139);
    EXPECT_LT(o.y, 150);
  }
}

TEST(Heavy, SettlesOnlyWhileItsMotionPointsIntoTheGround) {
  // Lying still, an object looks straight up: with air beside the probe point above it, it
  // rolls instead of settling.
  World w;
  w.solid(0, 101, 299, 199);
  spawn_heavy(w.g, 1, Vec2{150, 100}, 0, 0);
  update_heavy(w.g);
  const THeavyObject& o = w.g.heavy_objects[0];
  EXPECT_EQ(o.alive, 1);
  EXPECT_NEAR(std::fabs(o.vx), 0.5, 0.05);
}

TEST(Heavy, GrabbedObjectFollowsThePointer) {
  World w;
  w.solid(0, 101, 299, 199);
  spawn_heavy(w.g, 0, Vec2{150, 100}, 0, 0);
  w.g.camera_x = 100;
  w.g.mouse_x = 70, w.g.mouse_y = 120;  // 20 px off on both axes: within reach
  w.g.mouse_prev_x = 70, w.g.mouse_prev_y = 120;
  w.g.grab_active = 1;
  update_heavy_paused(w.g);
  THeavyObject& o = w.g.heavy_objects[0];
  ASSERT_EQ(o.grabbed, 1);
  for (int t = 0; t < 50; ++t) {
    w.g.mouse_prev_x = w.g.mouse_x;
    w.g.mouse_prev_y = w.g.mouse_y;
    w.g.mouse_x += 12;
    w.g.mouse_y += 6;  // far below the terrain at the end
    update_heavy(w.g);
    ASSERT_EQ(o.alive, 1);
    EXPECT_EQ(o.resting, 0);
    EXPECT_EQ(o.x, w.g.mouse_x + 100);
    EXPECT_EQ(o.vx, 2);
    EXPECT_EQ(o.vy, 1);
  }
  // Out of reach (22 px off): not taken.
  World v;
  spawn_heavy(v.g, 0, Vec2{150, 100}, 0, 0);
  v.g.mouse_x = 128, v.g.mouse_y = 100;
  v.g.grab_active = 1;
  update_heavy_paused(v.g);
  EXPECT_EQ(v.g.heavy_objects[0].grabbed, 0);
}

TEST(Heavy, ImpactSpeedShakeAndDirt) {
  struct Case {
    double vy;
    bool shake;
    bool dirt;
  };
  const Case cases[] = {{0.05, false, false}, {0.8, true, false}, {3.0, true, true}};
  for (const Case& c : cases) {
    World w;
    w.solid(0, 110, 299, 199);
    w.g.world.gravity = 0;
    spawn_heavy(w.g, 1, Vec2{150, 100 - c.vy}, 0, c.vy);  // the probe 10 px below hits row 110
    update_heavy(w.g);
    EXPECT_EQ(w.g.shake_time > 0, c.shake) << c.vy;
    int dirt = 0;
    for (const TParticle& p : w.g.particles.rec) dirt += p.alive && p.kind == kParticleDirt;
    EXPECT_EQ(dirt > 0, c.dirt) << c.vy;
  }
  // A shake piling above 60 falls back to 56..60.
  World w;
  w.solid(0, 110, 299, 199);
  w.g.shake_time = 59;
  spawn_heavy(w.g, 0, Vec2{150, 95}, 0, 5);
  update_heavy(w.g);
  EXPECT_GE(w.g.shake_time, 56);
  EXPECT_LE(w.g.shake_time, 60);
}

TEST(Heavy, CrushingCharactersByHowHardTheyAreHit) {
  // strength before, object speed, body parts spawned, extra points beyond the strength taken
  struct Case {
    int strength;
    double vy;
    int parts;
    int64_t bonus;
  };
  // g = 20v; damage Trunc(0.8 g) = 16 v.
  const Case cases[] = {
      {100, 2, 0, 0},         // 32 taken, alive
      {30, 2, 6, 1},          // to -2: gentle parts, |(-2) div 2|
      {16, 8.5, 6, 60},       // to -120: six fast parts
      {15, 8.5, 0, 80 + 60},  // to -121: no parts, 80 more
  };
  for (const Case& c : cases) {
    World w;
    w.g.world.gravity = 0;
    // A seed whose first draw skips the friction, so the object hits at its own speed.
    for (uint32_t seed = 1;; ++seed) {
      delphi::Random r(seed);
      if (r.next(2) != 0) {
        w.g.rng.set_seed(seed);
        break;
      }
    }
    TCharacter& ch = w.character(0, 150, 100);
    ch.strength = c.strength;
    spawn_heavy(w.g, 0, Vec2{150, 80 - c.vy}, 0, c.vy);
    const int gore = live_gore(w.g);
    update_heavy(w.g);
    const int64_t taken = static_cast<int64_t>(c.strength) - ch.strength;
    const int64_t below = ch.strength < 0 ? -int64_t{ch.strength} : 0;
    EXPECT_EQ(taken, static_cast<int64_t>(16 * c.vy)) << c.strength;
    EXPECT_EQ(live_gore(w.g) - gore, c.parts) << c.strength;
    EXPECT_EQ(w.g.stats.points, taken + below + c.bonus) << c.strength;
    EXPECT_EQ(ch.no_gore, ch.strength < 1 ? 1 : 0);

    // Crushed again in the next tick (it lies dead until its own update): nothing more.
    const int64_t points = w.g.stats.points;
    const int strength = ch.strength;
    if (strength < 1) {
      w.g.heavy_objects[0].y = 80;
      w.g.heavy_objects[0].vy = c.vy;
      update_heavy(w.g);
      EXPECT_EQ(w.g.stats.points, points);
      EXPECT_EQ(ch.strength, strength);
      EXPECT_EQ(live_gore(w.g) - gore, c.parts);
    }
  }
}

TEST(Heavy, WhatElseItRunsInto) {
  World w;
  w.g.world.gravity = 0;
  spawn_mine(w.g, false, 0, 0, 0, 0, 0, Vec2{150, 95}, 0, 0);
  spawn_item(w.g, false, 1, -1, 0, Vec2{155, 90}, 0, 0);
  spawn_animal(w.g, 4, Vec2{145, 92}, 0, 0);
  TGoreChunk& thrown = w.g.gore[0];
  thrown.alive = 1;
  thrown.team = -2;  // a throwable object never bursts
  thrown.x = 150, thrown.y = 88;
  spawn_heavy(w.g, 0, Vec2{150, 80}, 0, 8);
  for (int t = 0; t < 30; ++t) {
    update_heavy(w.g);
    ASSERT_EQ(thrown.alive, 1);
    thrown.x = 150, thrown.y = w.g.heavy_objects[0].y + 5;
  }
  EXPECT_EQ(w.g.mines[0].triggered, 1);
  EXPECT_GE(w.g.mines[0].countdown, 1);
  EXPECT_LE(w.g.mines[0].countdown, 5);
  EXPECT_EQ(w.g.items[0].destroyed, 1);
  EXPECT_EQ(w.g.animals[0].remains_made, 1);  // 10 v = 80 > 30 health
  EXPECT_EQ(live_gore(w.g), 2);  // the thrown object and the animal's remains
}

TEST(Heavy, PoolLimitsAndUnknownKinds) {
  World w;  // records 0..4, the search covers 0..3
  for (int i = 0; i < 6; ++i) spawn_heavy(w.g, i % 4, Vec2{20.0 + 40 * i, 10}, 0, 0);
  EXPECT_EQ(w.g.heavy_objects.count_alive(), 4);
  EXPECT_EQ(w.g.heavy_objects[4].alive, 0);
  // A settled record waiting to be painted is not free.
  w.g.heavy_objects[0].alive = 0;
  w.g.heavy_objects[0].stain = 1;
  spawn_heavy(w.g, 0, Vec2{10, 10}, 0, 0);
  EXPECT_EQ(w.g.heavy_objects.count_alive(), 3);
  World v;
  spawn_heavy(v.g, 4, Vec2{10, 10}, 0, 0);
  spawn_heavy(v.g, -1, Vec2{10, 10}, 0, 0);
  spawn_heavy(v.g, 0, Vec2{NAN, 10}, 0, 0);
  EXPECT_EQ(v.g.heavy_objects.count_alive(), 0);
}

TEST(Heavy, FramesStayWithinTheTurn) {
  World w;
  w.g.world.gravity = 0;
  spawn_heavy(w.g, 1, Vec2{150, 50}, 3.9, 0);  // spins a full pattern a tick
  w.g.heavy_objects[0].frame = 59.5f;
  for (int t = 0; t < 30; ++t) {
    update_heavy(w.g);
    const float f = w.g.heavy_objects[0].frame;
    ASSERT_GE(f, 0);
    ASSERT_LT(f, 60);
    w.g.heavy_objects[0].x = 150;
  }
}

TEST(Heavy, ClearingTheTerrainDropsPendingPaint) {
  World w;
  spawn_heavy(w.g, 0, Vec2{150, 100}, 0, 0);
  w.g.heavy_objects[0].alive = 0;
  w.g.heavy_objects[0].stain = 1;
  w.g.heavy_stain_pending = 1;
  clear_heavy(w.g);
  EXPECT_EQ(w.g.heavy_stain_pending, 0);
  EXPECT_EQ(w.g.heavy_objects[0].stain, 0);
  for (auto& s : w.g.gfx.heavy) entworld::solid_picture(s, 45, 60);
  update_heavy(w.g);
  for (uint32_t p : w.g.terrain.picture) ASSERT_EQ(p, 0xFF808080u);
}
