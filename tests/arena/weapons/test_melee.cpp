// The chainsaw, the hammer and the ray of vengeance.
#include <gtest/gtest.h>

#include "arena/match/match_fixture.h"
#include "match/tool_use.h"
#include "weapons/melee.h"
#include "weapons_world.h"

using weaponsworld::character;

TEST(Ray, DepthPerTickThroughAirAndGround) {
  struct Case {
    const char* name;
    int ground_top;  // first solid row, -1 none
    uint8_t hardness;
    int depth, energy;
    bool active;
  };
  // Width 70: energy 17. Air costs one per row out of 20; a solid row one more than its
  // hardness and a unit of energy; indestructible ground ends the ray at once.
  for (const Case c : {Case{"air", -1, 0, 20, 17, true}, Case{"hardness 5", 0, 5, 4, 13, true},
                       Case{"hardness 1", 0, 1, 10, 7, true}, Case{"under air", 10, 5, 11, 15, true},
                       Case{"indestructible", 5, 10, 5, 0, false}}) {
    fxworld::World w(200, 150);
    if (c.ground_top >= 0)
      for (int x = 0; x < 200; ++x)
        for (int y = c.ground_top; y < 150; ++y) w.g.terrain.column(x)[y] = c.hardness;
    start_ray(w.g, 100, 70);
    ray_tick(w.g);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(w.g.weapons.ray_depth, c.depth);
    EXPECT_EQ(w.g.weapons.ray_energy, c.energy);
    EXPECT_EQ(w.g.weapons.ray_active, c.active ? 1 : 0);
  }
}

TEST(Ray, BoresAColumnAndEnds) {
  fxworld::World w(200, 300);
  w.solid(0, 100, 199, 299);
  start_ray(w.g, 100, 70);
  int ticks = 0;
  while (w.g.weapons.ray_active && ticks < 1000) {
    ray_tick(w.g);
    ++ticks;
  }
  EXPECT_EQ(w.g.weapons.ray_active, 0);
  EXPECT_EQ(w.g.tools.tool_cooldown, 10);
  // The head's blasts carved the column into the ground under the ray.
  EXPECT_GT(w.g.weapons.ray_depth, 100);
  EXPECT_FALSE(terrain_solid_at(w.g.terrain, 100, 101));
  EXPECT_TRUE(terrain_solid_at(w.g.terrain, 10, 101));
  // It stops at the terrain's bottom too.
  fxworld::World open(200, 100);
  start_ray(open.g, 50, 30);
  for (int i = 0; i < 10; ++i) ray_tick(open.g);
  EXPECT_EQ(open.g.weapons.ray_active, 0);
  EXPECT_EQ(open.g.weapons.ray_depth, 99);
}

TEST(Ray, WidthIsKeptToItsRange) {
  struct Case {
    int width, kept, energy;
  };
  for (const Case c : {Case{200, 100, 25}, Case{120, 100, 25}, Case{0, 30, 7}, Case{-5, 30, 7}, Case{64, 64, 16}}) {
    fxworld::World w(200, 150);
    start_ray(w.g, 100, c.width);
    EXPECT_EQ(w.g.weapons.ray_width, c.kept) << c.width;
    EXPECT_EQ(w.g.weapons.ray_energy, c.energy) << c.width;
    ray_tick(w.g);  // a width of 120 would have divided by zero here
  }
}

TEST(Hammer, AStrikeHitsWhereTheHeadIs) {
  struct Case {
    int phase;
    double dx, dy;  // the character from the cursor
    bool hit;
  };
  // Aim 0: at rest the head is 120 to the right of the cursor; at phase 10 it has swung
  // 90 degrees, 120 below; at phase 5 63 degrees (54.5, 106.9).
  for (const Case c : {Case{0, 120, 0, true}, Case{10, 120, 0, false}, Case{10, 0, 120, true},
                       Case{5, 55, 107, true}, Case{5, 0, 120, false}, Case{5, 120, 0, false}}) {
    fxworld::World w(1000, 800);
    w.g.throw_angle = 0;
    w.g.mouse_x = 300;
    w.g.mouse_y = 200;
    w.g.weapons.hammer_phase = c.phase;
    TCharacter& ch = character(w.g, 0, 300 + c.dx, 200 + c.dy);
    hammer_strike(w.g, -10);
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.dx << " " << c.dy);
    EXPECT_EQ(ch.strength, c.hit ? 80 : 100);
    EXPECT_EQ(w.g.stats.points, c.hit ? 20 : 0);
    // Speed -10 at aim 0 strikes downward: (t, v) = (0, 10).
    EXPECT_DOUBLE_EQ(ch.vy, c.hit ? 10 : 0);
    // Trunc(Random(10) - 5) + 1 blood particles: 0 to 5.
    EXPECT_LE(w.live_particles(), 5);
  }
}

TEST(Hammer, ASwingStrikesOnItsBackAndReturnTicks) {
  // A swing from the tool: the head passes a character 120 below-right of the cursor at
  // phases 13..10 (and 9..5, where it does not strike), and one to the right at phase 1.
  auto g = matchtest::make_game(1000, 800);
  unlock_all_tools(*g);
  g->current_tool = 50;
  g->throw_angle = 0;
  g->mouse_prev_x = g->mouse_x;
  g->mouse_prev_y = g->mouse_y;
  const double cx = g->mouse_x + g->camera_x, cy = g->mouse_y + g->camera_y;
  TCharacter& back = character(*g, 0, cx + 10, cy + 120, 1000);
  TCharacter& ret = character(*g, 1, cx + 116, cy + 29, 1000);
  std::vector<int> back_hits, return_hits;
  for (int tick = 0; tick < 22; ++tick) {
    // Both are held where they stand, so that a blow does not carry them out of reach.
    for (TCharacter* c : {&back, &ret}) {
      c->vx = c->vy = 0;
      c->state = 0;
    }
    back.x = cx + 10, back.y = cy + 120;
    ret.x = cx + 116, ret.y = cy + 29;
    g->input.buttons[0] = tick == 0;
    const int phase = g->weapons.hammer_phase;
    const int32_t b = back.strength, r = ret.strength;
    game_tick(*g);
    if (back.strength < b) back_hits.push_back(phase);
    if (ret.strength < r) return_hits.push_back(phase);
  }
  // The phase seen before the tick: the press sets 20 in the first tick.
  EXPECT_EQ(back_hits, (std::vector<int>{13, 12, 11, 10}));
  EXPECT_EQ(return_hits, (std::vector<int>{1}));
  EXPECT_EQ(g->weapons.hammer_phase, 0);
}

TEST(Chainsaw, HeldStillItStillCuts) {
  fxworld::World w(1000, 800);
  w.g.throw_angle = 90;  // the blade points right: 33 to 66 pixels out
  w.g.tools.previous_angle = 90;
  w.g.mouse_x = w.g.mouse_prev_x = 300;
  w.g.mouse_y = w.g.mouse_prev_y = 200;
  TCharacter& ch = character(w.g, 0, 366, 200);
  TCharacter& far = character(w.g, 1, 300, 260);
  for (int t = 1; t <= 5; ++t) {
    w.g.mouse_prev_x = w.g.mouse_x;
    w.g.mouse_prev_y = w.g.mouse_y;
    chainsaw_tick(w.g);
    EXPECT_EQ(ch.strength, 100 - t);
    EXPECT_EQ(w.g.weapons.chainsaw_cutting, 1);
  }
  EXPECT_EQ(far.strength, 100);
  EXPECT_EQ(ch.state, kPanic);
  // No swing and no mouse movement: no push (the cursor's shake moves it a pixel at most).
  EXPECT_LE(std::fabs(ch.vx), 0.05 * 5);
  EXPECT_LE(std::fabs(ch.vy), 0.05 * 5);
  EXPECT_EQ(w.g.stats.points, 5);
  // Turning the aim swings the blade and throws the victim.
  w.g.tools.previous_angle = 80;
  const double vx = ch.vx, vy = ch.vy;
  chainsaw_tick(w.g);
  EXPECT_GT(std::hypot(ch.vx - vx, ch.vy - vy), 1.5);
}
