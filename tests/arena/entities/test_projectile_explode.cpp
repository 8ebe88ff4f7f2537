// What projectiles do when they go off: the atomic bomb's timeline, the mud bomb's
// disc, the kinds that vanish, and what is scattered.
#include <gtest/gtest.h>

#include "projectile_world.h"

using projworld::launch;
using projworld::Launch;
using projworld::make_world;

namespace {

constexpr int kAtomicStepsForTest = 340;

// Explosion entries made by one update (none die within it).
int explosions_made_by_update(Game& g) {
  g.explosions.kill_all();
  update_projectiles(g);
  return g.explosions.count_alive();
}

}  // namespace

TEST(AtomicBomb, TimelineFromTheFirstStepToDeathAt340) {
  auto g = make_world(400, 400);
  charworld::solid(*g, 0, 301, 399, 430);
  g->world.wind = 0.5;  // it must not drift while it goes off
  const int i = launch(*g, Launch{.kind = 29, .flight = 20, .x = 200.5, .y = 296, .vy = 2, .gravity = 90,
                                  .wind_resistance = 80, .power = 80});
  TProjectile& p = g->projectiles[i];
  // Falls until its point lies in the ground: that tick is step 0.
  int ticks = 0;
  while (p.param_a == 0 && ticks < 20) {
    update_projectiles(*g);
    ++ticks;
  }
  ASSERT_EQ(p.param_a, 1);
  const double x = p.x, y = p.y;
  EXPECT_EQ(terrain_mask_at(g->terrain, 200, 303), 5);  // step 0 harms but does not carve

  // Entries asked for at each later step t (this update runs step t = param_a).
  std::vector<int> per_step(kAtomicStepsForTest, 0);
  per_step[0] = -1;
  bool carved_by_2 = false;
  for (int t = 1; t < kAtomicStepsForTest; ++t) {
    ASSERT_TRUE(p.alive) << "step " << t;
    ASSERT_EQ(p.param_a, t);
    per_step[static_cast<size_t>(t)] = explosions_made_by_update(*g);
    if (t == 2) carved_by_2 = terrain_mask_at(g->terrain, 200, 303) < 5;
    // Only its own blasts nudge it off their centre, by a tenth of a pixel or so.
    EXPECT_NEAR(p.x, x, 1.0);
    EXPECT_NEAR(p.y, y, 1.0);
  }
  EXPECT_FALSE(p.alive);  // the count passed 339
  EXPECT_TRUE(carved_by_2);

  EXPECT_EQ(per_step[1], 0);
  EXPECT_LE(per_step[2], 1);           // 1 in 4 a dark puff
  EXPECT_GE(per_step[8], 1);           // the flash of every eighth step
  EXPECT_LE(per_step[8], 2);
  EXPECT_GE(per_step[14], 41 + 1);     // the white column of 41 plus the rising smoke
  EXPECT_LE(per_step[14], 41 + 1 + 1);
  EXPECT_GE(per_step[30], 2 + 2);      // two fireballs and the two smoke trails
  EXPECT_LE(per_step[30], 2 + 2 + 1);
  EXPECT_GE(per_step[100], 2);
  EXPECT_LE(per_step[100], 3);
  for (int t = 280; t < kAtomicStepsForTest; ++t) EXPECT_EQ(per_step[static_cast<size_t>(t)], 2) << "step " << t;
}

TEST(AtomicBomb, OneStepPerSubStepEvenOnTheGround) {
  auto g = make_world(400, 400);
  charworld::solid(*g, 0, 301, 399, 430);
  const int i = launch(*g, Launch{.kind = 29, .flight = 20, .x = 200.5, .y = 302, .power = 60});
  update_projectiles(*g);
  EXPECT_EQ(g->projectiles[i].param_a, 1);
  for (int t = 0; t < 10; ++t) update_projectiles(*g);
  EXPECT_EQ(g->projectiles[i].param_a, 11);
}

TEST(ProjectileExplosion, KindsThatVanishLeaveNoTrace) {
  for (int kind : {4, 16, 22, 30, 128, 254}) {
    SCOPED_TRACE(kind);
    auto g = make_world(200, 200);
    charworld::solid(*g, 0, 101, 199, 199);
    const int i = launch(*g, Launch{.kind = kind, .flight = 1, .x = 100, .y = 102, .power = 50});
    EXPECT_EQ(explosions_made_by_update(*g), 0);
    EXPECT_FALSE(g->projectiles[i].alive);
    EXPECT_EQ(terrain_mask_at(g->terrain, 100, 102), 5);
    EXPECT_EQ(g->projectiles.count_alive(), 0);
  }
}

TEST(ProjectileExplosion, TheMudBombPaintsItsOwnDisc) {
  auto g = make_world(200, 200);
  charworld::solid(*g, 0, 101, 199, 199);
  // The terrain brush set to paint only the picture, in squares, behind, without noise.
  EditSettings& brush = g->edit_settings;
  brush.paint_target = 1;
  brush.brush_shape = 1;
  brush.paint_behind = 1;
  brush.brush_grain = 0;
  const EditSettings before = brush;
  const int i = launch(*g, Launch{.kind = 27, .flight = 1, .x = 100.5, .y = 100.5, .power = 8, .param_a = 99});
  explode_projectile(*g, i);
  // A disc of radius 8 of hardness 10 (clamped) in mask and picture, brown with noise.
  EXPECT_EQ(terrain_mask_at(g->terrain, 100, 94), 10);
  EXPECT_EQ(terrain_mask_at(g->terrain, 106, 94), 0);  // outside the disc: a square would cover it
  const uint32_t c = g->terrain.picture[94 * 200 + 100];
  EXPECT_EQ(c >> 24, 0xFFu);
  const int r = (c >> 16) & 0xFF, gr = (c >> 8) & 0xFF, b = c & 0xFF;
  EXPECT_GT(r, gr);
  EXPECT_GT(gr, b);
  EXPECT_EQ(brush.paint_target, before.paint_target);
  EXPECT_EQ(brush.brush_shape, before.brush_shape);
  EXPECT_EQ(brush.brush_grain, before.brush_grain);
  // In the air it only blasts what is near and throws dirt.
  auto air = make_world(200, 200);
  const int j = launch(*air, Launch{.kind = 27, .flight = 1, .x = 100.5, .y = 50.5, .power = 8, .param_a = 3});
  explode_projectile(*air, j);
  EXPECT_EQ(terrain_mask_at(air->terrain, 100, 50), 0);
}

TEST(ProjectileExplosion, ScatteredProjectilesByKind) {
  struct Case {
    int kind, power, scattered_kind, lo, hi;
  };
  const Case cases[] = {
      {2, 26, 3, 4, 4},       // fragments: max(3, 26 / 13) + 1
      {2, 65, 3, 6, 6},       // max(3, 5) + 1
      {6, 40, 255, 26, 26},   // nails: n = max(15, 40 / 1.6 = 25), k = 0..n
      {8, 26, 5, 29, 29},     // flames: max(3, 2) + 26
      {11, 20, 4, 16, 16},    // napalm: max(3, 10) + 6
      {18, 4, 16, 9, 9},      // clouds: max(3, 2) + 6
      {19, 30, -1, 42, 42},   // molotov: 21 blobs and 21 flames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    auto g = make_world(400, 400, 300);
    const int i = launch(*g, Launch{.kind = c.kind, .flight = 1, .x = 200, .y = 100, .power = c.power});
    explode_projectile(*g, i);
    g->projectiles[i].alive = 0;
    const int n = c.scattered_kind >= 0 ? projworld::live_of_kind(*g, c.scattered_kind) : g->projectiles.count_alive();
    EXPECT_GE(n, c.lo);
    EXPECT_LE(n, c.hi);
  }
}
