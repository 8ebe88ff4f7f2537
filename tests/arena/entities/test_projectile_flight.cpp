// The flight of projectiles: slots, bounces, fuses, leaving the world, liquids and hits.
#include <gtest/gtest.h>

#include <cmath>

#include "app/state_io.h"
#include "projectile_world.h"

using projworld::launch;
using projworld::Launch;
using projworld::make_world;

namespace {

uint8_t mask_at(const Game& g, int x, int y) { return terrain_mask_at(g.terrain, x, y); }

constexpr uint32_t kRock = 0xFF808080u;

// Ground of hardness 5 painted grey from row y0 down.
void ground(Game& g, int y0) {
  charworld::solid(g, 0, y0, g.terrain.width - 1, g.terrain.height + 30);
  for (int y = y0; y < g.terrain.height; ++y)
    for (int x = 0; x < g.terrain.width; ++x) g.terrain.picture[static_cast<size_t>(y) * g.terrain.width + x] = kRock;
}

// The blast left its mark at (x, y): carved or scorched.
bool marked(const Game& g, int x, int y) {
  return mask_at(g, x, y) < 5 || g.terrain.picture[static_cast<size_t>(y) * g.terrain.width + x] != kRock;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Slots

TEST(ProjectileSlots, SearchFromTheCursorNeverTakesTheLastRecord) {
  auto g = make_world(200, 200, 5);
  ASSERT_EQ(g->projectiles.size(), 6);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(launch(*g, Launch{}), k);
  EXPECT_FALSE(g->projectiles[5].alive);
  EXPECT_EQ(launch(*g, Launch{}), -1);  // full: the last record stays unused
  EXPECT_FALSE(g->projectiles[5].alive);
  EXPECT_EQ(launch(*g, Launch{}), -1);  // still full: refused without a search
  end_projectile(*g, g->projectiles[2]);
  EXPECT_EQ(launch(*g, Launch{}), 2);
  EXPECT_EQ(g->projectiles.cursor, 0);
}

TEST(ProjectileSlots, AFullPoolChangesNothing) {
  auto g = make_world(200, 200, 8);
  for (int k = 0; k < 8; ++k) launch(*g, Launch{.kind = 1, .x = 10.0 + k, .vx = 1});
  const uint64_t before = hash_state(*g);
  Launch extra{.kind = 29, .x = 120, .y = 20};
  EXPECT_EQ(launch(*g, extra), -1);
  EXPECT_EQ(hash_state(*g), before);
}

TEST(ProjectileSpawn, PolarVelocityStartFrameAndWindResistance) {
  auto g = make_world();
  // Direction 90 (right) at speed 6: vx = 6 / 3, vy = 0.
  const int i = spawn_projectile(*g, true, -2, 30, 10, 20, 90, 6, 1, 0, 80, 1, 1, 100, 0, 0, 0, 0);
  const TProjectile& p = g->projectiles[i];
  EXPECT_NEAR(p.vx, 2.0, 1e-9);
  EXPECT_NEAR(p.vy, 0.0, 1e-9);
  EXPECT_EQ(p.wind_resistance, 1);  // 0 would divide the wind push by zero
  EXPECT_GE(p.frame, 0);
  EXPECT_LT(p.frame, 60);
  // Flames start on one of their 26 patterns and pick one of two looks.
  for (int k = 0; k < 30; ++k) {
    const int f = launch(*g, Launch{.kind = 5, .flight = 5, .param_b = 7});
    EXPECT_LT(g->projectiles[f].frame, 26);
    EXPECT_TRUE(g->projectiles[f].param_b == 0 || g->projectiles[f].param_b == 1);
    g->projectiles[f].alive = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Bounces

namespace {

struct BounceCase {
  int flight;
  bool wall;      // hitting a wall (x) or the floor (y)
  double lo, hi;  // the velocity on that axis after the bounce
};

// One tick of a bouncing projectile of `flight` moving at 2 px a tick into a wall at
// x >= 51 or a floor at y >= 51. Returns the velocity on the axis it hit.
double bounce_once(int flight, bool wall) {
  auto g = make_world(200, 200);
  if (wall) charworld::solid(*g, 51, 0, 199, 199);
  else charworld::solid(*g, 0, 51, 199, 199);
  Launch l{.kind = 1, .flight = flight, .x = 48.5, .y = 48.5, .bounces = 1, .param_a = -1};
  if (wall) l.vx = 2;
  else l.vy = 2;
  if (flight == 16) l.kind = 16;
  const int i = launch(*g, l);
  update_projectiles(*g);
  const TProjectile& p = g->projectiles[i];
  EXPECT_TRUE(p.alive);
  EXPECT_LT(wall ? p.x : p.y, 51);  // moved back out of the ground
  return wall ? p.vx : p.vy;
}

}  // namespace

TEST(ProjectileBounce, EachFlightHasItsOwnRule) {
  // The air slows a speed of 2 to 1.99 at random before it hits: each range covers both.
  const BounceCase cases[] = {
      {1, true, -1.0, -0.995},         {1, false, -1.0, -0.999},           // default: halved
      // Burning flights sway by up to 0.1 sideways before they hit.
      {4, true, -2.1 / 3, -1.89 / 3},  {4, false, -0.2 - 1 / 3.0, -0.1998},  // napalm
      {14, true, -2.1 / 6, -1.89 / 9}, {14, false, -2 / 6.0, -1.998 / 9},  // flamer, flame
      {5, true, -2.1 / 6, -1.89 / 9},  {9, true, -2 / 3.0, -1.99 / 3},      // dynamite
      {9, false, -0.5, -0.4995},       {18, true, -2 / 3.0, -1.99 / 3},     // fallen body bomb
      {15, true, -2.0, -1.99},         {15, false, -2.0, -1.998},           // saw: no loss
      {10, true, -2.2, -1.99 * 0.9},   {10, false, -2.2, -1.998 * 0.9},     // ball
      {19, true, -2 / 1.1, -1.99 / 1.1}, {19, false, -0.5, -0.4995},        // roller
      // A cloud drifts by up to an eighth of its speed and is slowed by 1.075 first.
      {16, true, -2.25 / 1.075 / 3, -1.74 / 1.075 / 3},
  };
  for (const BounceCase& c : cases) {
    SCOPED_TRACE("flight " + std::to_string(c.flight) + (c.wall ? " wall" : " floor"));
    const double v = bounce_once(c.flight, c.wall);
    EXPECT_GE(v, c.lo - 1e-9);
    EXPECT_LE(v, c.hi + 1e-9);
  }
}

TEST(ProjectileBounce, ARollerClimbsAOnePixelStep) {
  auto g = make_world(200, 200);
  charworld::solid(*g, 0, 60, 199, 199);  // the floor it rolls on
  charworld::solid(*g, 52, 59, 199, 59);  // a step one pixel high
  const int i = launch(*g, Launch{.kind = 24, .flight = 19, .x = 49.5, .y = 59.5, .vx = 1.5, .bounces = 1});
  update_projectiles(*g);
  const TProjectile& p = g->projectiles[i];
  EXPECT_NEAR(p.y, 58.5, 1e-9);  // one pixel up
  EXPECT_GT(p.vx, 1.4);          // still rolling on
}

TEST(ProjectileBounce, AGrenadeRestingOnAnEdgeRollsOff) {
  auto g = make_world(200, 200);
  charworld::solid(*g, 0, 61, 100, 199);  // a ledge ending at x = 100
  const int i = launch(*g, Launch{.kind = 1, .flight = 1, .x = 100.5, .y = 60.5, .gravity = 80, .bounces = 1});
  double most = 0;
  for (int t = 0; t < 20; ++t) {
    update_projectiles(*g);
    most = std::max(most, g->projectiles[i].x);
  }
  EXPECT_GT(most, 101.5);  // pushed over the edge toward the free side
}

// ---------------------------------------------------------------------------------------
// Fuses and lifetime

TEST(ProjectileFuse, AGrenadeGoesOffWhenItsFuseRunsOut) {
  auto g = make_world(200, 200);
  charworld::solid(*g, 0, 101, 199, 199);
  const int i = launch(*g, Launch{.kind = 1, .flight = 1, .x = 100.5, .y = 100.5, .gravity = 80, .bounces = 1,
                                  .fuse = 5, .power = 30});
  for (int t = 1; t <= 4; ++t) {
    update_projectiles(*g);
    ASSERT_TRUE(g->projectiles[i].alive) << "tick " << t;
  }
  EXPECT_EQ(mask_at(*g, 100, 104), 5);
  update_projectiles(*g);
  EXPECT_FALSE(g->projectiles[i].alive);
  EXPECT_LT(mask_at(*g, 100, 104), 5);  // the crater lowers the ground's hardness
}

TEST(ProjectileFuse, ARocketGoesOffInTheGroundAGrenadeDoesNot) {
  auto g = make_world(200, 200);
  charworld::solid(*g, 0, 101, 199, 199);
  const int rocket = launch(*g, Launch{.kind = 0, .flight = 0, .x = 50.5, .y = 98.5, .vy = 3, .power = 30});
  const int grenade = launch(*g, Launch{.kind = 1, .flight = 1, .x = 150.5, .y = 98.5, .vy = 3, .gravity = 80,
                                        .bounces = 1, .power = 30});
  update_projectiles(*g);
  EXPECT_FALSE(g->projectiles[rocket].alive);
  EXPECT_LT(mask_at(*g, 50, 104), 5);
  for (int t = 0; t < 200; ++t) update_projectiles(*g);
  EXPECT_TRUE(g->projectiles[grenade].alive);
  EXPECT_EQ(mask_at(*g, 150, 102), 5);
}

TEST(ProjectileFuse, AnUnlitGasCloudFadesALitOneGoesOff) {
  // Left alone, the count passing 6 ends it without a blast.
  {
    auto g = make_world(200, 200);
    ground(*g, 101);
    const int i = launch(*g, Launch{.kind = 20, .flight = 16, .x = 100, .y = 100, .bounces = 1, .fuse = 10});
    for (int t = 1; t <= 3; ++t) update_projectiles(*g);
    EXPECT_TRUE(g->projectiles[i].alive);
    EXPECT_EQ(g->projectiles[i].fuse, 7);
    update_projectiles(*g);
    EXPECT_FALSE(g->projectiles[i].alive);
    EXPECT_FALSE(marked(*g, 100, 102));
  }
  // A blast cuts the fuse to 4: it counts down to 0 and goes off on the fifth tick.
  {
    auto g = make_world(200, 200);
    ground(*g, 101);
    const int i = launch(*g, Launch{.kind = 20, .flight = 16, .x = 100, .y = 100, .bounces = 1, .fuse = 4});
    for (int t = 1; t <= 4; ++t) update_projectiles(*g);
    EXPECT_TRUE(g->projectiles[i].alive);
    EXPECT_FALSE(marked(*g, 100, 102));
    update_projectiles(*g);
    EXPECT_FALSE(g->projectiles[i].alive);
    EXPECT_TRUE(marked(*g, 100, 102));
  }
}

TEST(ProjectileLifetime, LeavingTheWorld) {
  struct Case {
    const char* what;
    int kind, flight;
    double x, y, vx, vy;
    bool survives;
  };
  const Case cases[] = {
      {"bullet rising above -100", 255, 2, 100, -99, 0, -1, false},
      {"rocket rising above -100", 0, 0, 100, -99, 0, -1, true},
      {"rocket above -2000", 0, 0, 100, -1999, 0, -2, false},
      {"cloud above -100", 16, 16, 100, -99.7, 0, -0.5, false},
      {"left of the world moving left", 0, 0, 0.5, 50, -1, 0, false},
      {"left of the world moving back in", 0, 0, -3, 50, 1, 0, true},
      {"right of the world moving right", 0, 0, 199.5, 50, 1, 0, false},
      {"below the mask", 1, 1, 100, 230.5, 0, 0.6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = make_world(200, 200);
    const int i = launch(*g, Launch{.kind = c.kind, .flight = c.flight, .x = c.x, .y = c.y, .vx = c.vx, .vy = c.vy});
    update_projectiles(*g);
    EXPECT_EQ(g->projectiles[i].alive != 0, c.survives);
  }
}

TEST(ProjectileLiquid, FlamesDieInAnyLiquidBulletsSometimes) {
  for (int kind = 1; kind <= 5; ++kind) {
    auto g = make_world(200, 200);
    g->world.liquid_kind = static_cast<uint8_t>(kind);
    g->world.liquid_y = 100;
    init_liquid_columns(*g, 200 / 5 + 1);
    const int flame = launch(*g, Launch{.kind = 5, .flight = 5, .x = 50, .y = 120, .fuse = 50});
    update_projectiles(*g);
    EXPECT_FALSE(g->projectiles[flame].alive) << "liquid " << kind;
  }
  // A bullet under water lasts a few sub-steps: 1 in 4 each, five a tick.
  auto g = make_world(400, 400, 300);
  g->world.liquid_kind = 1;
  g->world.liquid_y = 100;
  init_liquid_columns(*g, 400 / 5 + 1);
  for (int k = 0; k < 200; ++k) launch(*g, Launch{.kind = 255, .flight = 2, .x = 100.0 + k % 100, .y = 200});
  update_projectiles(*g);
  const int left = projworld::live_of_kind(*g, 255);
  // (3/4)^5 of 200 is about 47.
  EXPECT_GT(left, 20);
  EXPECT_LT(left, 80);
}

// ---------------------------------------------------------------------------------------
// Characters

TEST(ProjectileHits, NoHitTicksLetAThrowLeaveItsThrower) {
  for (int no_hit : {0, 3}) {
    auto g = make_world(200, 200);
    const int c = spawn_character(*g, -1, 0, 100, 100, 0, 0);
    ASSERT_GE(c, 0);
    g->characters[c].strength = 1000;
    const int i = launch(*g, Launch{.kind = 0, .flight = 0, .x = 99, .y = 100, .vx = 1, .power = 10,
                                    .no_hit_ticks = no_hit, .owner = 4});
    update_projectiles(*g);
    if (no_hit) {
      EXPECT_TRUE(g->projectiles[i].alive);
      EXPECT_EQ(g->projectiles[i].no_hit_ticks, 2);
    } else {
      EXPECT_FALSE(g->projectiles[i].alive);
      EXPECT_EQ(g->characters[c].target, 4);  // it answers whoever fired
    }
  }
}

TEST(ProjectileHits, ABombStuckToABodyFallsOffWhenItsCarrierDies) {
  auto g = make_world(200, 200);
  const int c = spawn_character(*g, -1, 0, 100, 100, 0, 0);
  ASSERT_GE(c, 0);
  TCharacter& ch = g->characters[c];
  // Its team has a body point for this animation's frame 0; frame 5 has none.
  g->team(0).body_points[0] = {TeamBodyPoint{4, -6, 10}};
  ch.animation = 0;
  ch.frame = 0;
  ch.direction = -1;
  const int b = launch(*g, Launch{.kind = 23, .flight = 18, .x = 0, .y = 0, .gravity = 80, .bounces = 1,
                                  .fuse = 500, .param_a = c});
  update_projectiles(*g);
  TProjectile& p = g->projectiles[b];
  EXPECT_DOUBLE_EQ(p.x, 96);  // mirrored: facing left
  EXPECT_DOUBLE_EQ(p.y, 94);
  EXPECT_EQ(p.frame, 50);
  ch.frame = 5;  // a frame the table does not have: the point is not read
  update_projectiles(*g);
  EXPECT_DOUBLE_EQ(p.x, 100);
  ch.strength = -5;
  update_characters(*g);
  ASSERT_FALSE(ch.alive);
  EXPECT_EQ(p.param_a, -1);
  const double y = p.y;
  for (int t = 0; t < 5; ++t) update_projectiles(*g);
  EXPECT_GT(p.y, y);  // falling on its own
}

// ---------------------------------------------------------------------------------------
// The pass

TEST(ProjectilePass, WhatGoesOffScattersProjectilesThatMoveFromTheNextTick) {
  auto g = make_world(400, 400, 100);
  // A big grenade throws its grenades from one step back along its course.
  const int i = launch(*g, Launch{.kind = 7, .flight = 1, .x = 200, .y = 100, .vx = 1, .gravity = 0, .power = 30,
                                  .param_a = 4, .param_b = 100});
  g->projectiles[i].fuse = 1;  // goes off at once
  update_projectiles(*g);
  ASSERT_FALSE(g->projectiles[i].alive);
  const TProjectile& first = g->projectiles[i];
  const int n = projworld::live_of_kind(*g, 1);
  EXPECT_GE(n, 5);
  EXPECT_LE(n, 7);
  for (const TProjectile& p : g->projectiles.rec) {
    if (!p.alive) continue;
    EXPECT_DOUBLE_EQ(p.x, first.x - first.vx);
    EXPECT_DOUBLE_EQ(p.y, first.y - first.vy);
  }
  update_projectiles(*g);
  for (const TProjectile& p : g->projectiles.rec)
    if (p.alive) EXPECT_NE(p.x, first.x - first.vx);
}

TEST(ProjectilePass, ASettingsFileCannotHangATickWithClusters) {
  auto g = make_world(400, 400, 999);
  const int i = launch(*g, Launch{.kind = 7, .flight = 1, .x = 200, .y = 100, .power = 30, .param_a = 2000000000});
  explode_projectile(*g, i);
  EXPECT_LE(projworld::live_of_kind(*g, 1), 15 + 3);
}
