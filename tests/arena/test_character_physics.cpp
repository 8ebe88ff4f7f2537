#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "arena/characters/character_world.h"
#include "characters/character.h"

namespace {

// A game with one terrain of the given size (all air) and teams with plain parameters.
struct Arena {
  Game g;
  Arena(int w, int h) {
    g.general.max_characters = 20;
    create_pools(g);
    charworld::air_terrain(g, w, h);
    g.rng.set_seed(12345);
    charworld::plain_teams(g);
    g.mouse_x = -1000;  // keep the pointer away from everything
    g.mouse_y = -1000;
  }
  void solid(int x0, int y0, int x1, int y1) { charworld::solid(g, x0, y0, x1, y1); }  // inclusive
  TCharacter& c(int i) { return g.characters[i]; }
  void run(int ticks) {
    for (int k = 0; k < ticks; ++k) update_characters(g);
  }
};

}  // namespace

TEST(CharacterSpawn, FreeSlotSearchAndFullPool) {
  Arena a(400, 300);
  const int max = a.g.characters.max();
  for (int i = 0; i < max; ++i) ASSERT_EQ(spawn_character(a.g, -1, 0, 100, 100, 0, 0), i);
  // The first max records are taken: the last one is only reached by an explicit slot.
  EXPECT_EQ(spawn_character(a.g, -1, 0, 100, 100, 0, 0), -1);
  EXPECT_FALSE(a.c(max).alive);
  EXPECT_EQ(spawn_character(a.g, max, 3, 50, 60, 1, 2), max);
  EXPECT_EQ(spawn_character(a.g, max, 3, 50, 60, 1, 2), -1);  // slot in use
  const TCharacter& c = a.c(max);
  EXPECT_EQ(c.team, 3);
  EXPECT_EQ(c.state, kTumble);
  EXPECT_EQ(c.strength, 100);
  EXPECT_EQ(c.oxygen, 100);
  EXPECT_TRUE(c.direction == 1 || c.direction == -1);
  const uint32_t tint = static_cast<uint32_t>(c.tint);
  EXPECT_EQ(tint >> 24, 255u);
  EXPECT_EQ(tint & 0xFF, (tint >> 8) & 0xFF);
  EXPECT_GE(tint & 0xFF, 206u);
}

TEST(CharacterPhysics, SettlesOnFlatGroundWithoutDrifting) {
  Arena a(400, 300);
  a.solid(0, 200, 399, 299);
  ASSERT_EQ(spawn_character(a.g, -1, 0, 200, 150, 0.05, 0), 0);
  a.c(0).state = kStand;
  a.g.followed_character = 0;  // no change of mood sets it walking: the physics alone
  a.run(300);
  const double x = a.c(0).x, y = a.c(0).y;
  EXPECT_TRUE(a.c(0).alive);
  EXPECT_NEAR(y + 14, 200, 2.0);  // feet on the ground
  a.run(300);
  EXPECT_NEAR(a.c(0).x, x, 0.01);
  EXPECT_DOUBLE_EQ(a.c(0).y, y);
  EXPECT_NEAR(a.c(0).vy, 0, 1e-9);
  EXPECT_EQ(a.c(0).strength, 100);
}

TEST(CharacterPhysics, LandingAtSixCostsOneStrength) {
  Arena a(400, 300);
  a.solid(0, 200, 399, 299);
  // Feet row (y + 14) lands on the ground this tick; no earlier contact.
  ASSERT_EQ(spawn_character(a.g, -1, 0, 200, 200 - 14 - 6 + 4, 0, 6), 0);
  a.c(0).state = kFall;
  const int64_t points = a.g.stats.points;
  ASSERT_EQ(a.g.particles.count_alive(), 0);
  update_characters(a.g);
  EXPECT_EQ(a.c(0).strength, 99);
  EXPECT_EQ(a.g.stats.points - points, 1);
  int blood = 0;
  for (const TParticle& p : a.g.particles.rec) blood += p.alive && p.kind == kParticleBlood && p.team == 0;
  EXPECT_GE(blood, 3);  // Random(5) + Trunc(s) + 1 with s just under or at 3
  EXPECT_LE(blood, 8);
}

TEST(CharacterPhysics, WalkerClimbsAStepAndTurnsAtWallsAndDrops) {
  struct Case {
    const char* what;
    int step_h;        // height of a block in front, pixels above the walker's feet (y + 14)
    bool cliff;        // the ground ends instead
    bool climbs;       // ends up on top
    bool turns;        // faces left afterwards
  } cases[] = {
      {"6-pixel step", 6, false, true, false},
      {"wall", 25, false, false, true},
      {"16-pixel drop", 0, true, false, true},
  };
  for (const Case& k : cases) {
    Arena a(400, 300);
    if (k.cliff) {
      a.solid(0, 200, 239, 299);
      a.solid(240, 216, 399, 299);  // 16 pixels lower beyond x 240
    } else {
      a.solid(0, 200, 399, 299);
      // A walker's feet rest one pixel below the ground's top row (y + 14 = 201).
      a.solid(240, 201 - k.step_h, 399, 199);
    }
    ASSERT_EQ(spawn_character(a.g, -1, 0, 200, 200 - 15, 0, 0), 0);
    TCharacter& c = a.c(0);
    c.state = kWalk;
    c.direction = 1;
    a.g.followed_character = 0;  // no random jumps
    bool saw_climb = false;
    for (int t = 0; t < 600 && c.direction == 1 && c.x < 300; ++t) {
      update_characters(a.g);
      if (c.animation == kAnimClimb) saw_climb = true;
      if (c.state != kWalk) c.state = kWalk;
    }
    if (k.climbs) {
      EXPECT_TRUE(saw_climb) << k.what;
      EXPECT_GE(c.x, 300) << k.what;
      EXPECT_EQ(c.direction, 1) << k.what;
      EXPECT_NEAR(c.y + 14, 202 - k.step_h, 1.0) << k.what;  // one below the new top
    }
    if (k.turns) {
      EXPECT_EQ(c.direction, -1) << k.what;
      EXPECT_LT(c.x, 240) << k.what;
    }
    EXPECT_EQ(c.strength, 100) << k.what;
  }
}

TEST(CharacterPhysics, DeathIsImmediateAndFeedsTheStatistics) {
  Arena a(400, 300);
  a.solid(0, 200, 399, 299);
  ASSERT_EQ(spawn_character(a.g, -1, 2, 100, 185, 0, 0), 0);
  ASSERT_EQ(spawn_character(a.g, -1, 1, 150, 185, 0, 0), 1);
  a.c(1).target = 0;
  a.c(1).state = kStand;
  a.c(0).strength = 0;
  a.g.followed_character = 0;
  const int gore = a.g.gore.count_alive();
  update_characters(a.g);
  EXPECT_EQ(a.c(0).alive, 0);
  EXPECT_EQ(a.g.stats.corpses, 1);
  EXPECT_EQ(a.g.stats.combo_count, 1);
  EXPECT_EQ(a.g.stats.combo_timer, 10);
  EXPECT_EQ(a.g.stats.combo_x, 100);
  EXPECT_EQ(a.g.gore.count_alive() - gore, 6);  // torso then five parts
  EXPECT_EQ(a.g.followed_character, -1);
  EXPECT_EQ(a.c(1).target, -1);
  EXPECT_EQ(a.c(1).state, kRejoice);
  // A dead record is skipped afterwards.
  update_characters(a.g);
  EXPECT_EQ(a.g.stats.corpses, 1);
  EXPECT_EQ(a.g.alive_characters, 1);
}

TEST(CharacterPhysics, DrowningUnderWater) {
  Arena a(400, 300);
  a.solid(0, 290, 399, 299);
  a.g.world.liquid_kind = 1;
  a.g.world.liquid_y = 100;
  ASSERT_EQ(spawn_character(a.g, -1, 0, 200, 270, 0, 0), 0);
  a.c(0).state = kStand;
  a.c(0).oxygen = 0;
  a.g.followed_character = 0;  // would otherwise start swimming up
  int lowest = 100;
  for (int t = 0; t < 400 && a.c(0).alive; ++t) {
    update_characters(a.g);
    a.c(0).state = kStand;
    lowest = std::min(lowest, a.c(0).strength);
  }
  EXPECT_LT(lowest, 100);
}

TEST(CharacterPhysics, WaterLiftsAStandingCharacter) {
  Arena a(400, 300);
  a.g.world.liquid_kind = 1;
  a.g.world.liquid_y = 100;
  ASSERT_EQ(spawn_character(a.g, -1, 0, 200, 200, 0, 0), 0);
  a.c(0).state = kStand;
  a.g.followed_character = 0;
  a.run(400);
  EXPECT_LT(a.c(0).y, 190);
}

TEST(CharacterPhysics, GrabFollowsThePointer) {
  Arena a(400, 300);
  ASSERT_EQ(spawn_character(a.g, -1, 0, 100, 100, 0, 0), 0);
  a.g.grab_active = 1;
  a.g.mouse_prev_x = 90;
  a.g.mouse_prev_y = 100;
  a.g.mouse_x = 100;
  a.g.mouse_y = 104;
  update_characters_paused(a.g);
  EXPECT_EQ(a.c(0).grabbed, 1);
  EXPECT_EQ(a.c(0).x, 100);
  EXPECT_EQ(a.c(0).y, 104);
  EXPECT_EQ(a.c(0).vx, 5);
  EXPECT_EQ(a.c(0).vy, 2);
  EXPECT_EQ(a.g.hud_character, 0);
}

TEST(CharacterPhysics, CarriedObjectIsLetGoOutsideHoldingAndAtDeath) {
  Arena a(400, 300);
  a.solid(0, 200, 399, 299);
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(spawn_character(a.g, k, 0, 100 + 100 * k, 186, 0, 0), k);
    a.g.gore[k].alive = 1;
    a.g.gore[k].holder = k;
    a.c(k).held_object = k;
  }
  a.c(0).state = kStand;  // not holding: lets go
  a.c(1).state = kHold;
  a.c(1).strength = -1;  // dies this tick: lets go as well
  update_characters(a.g);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(a.c(k).held_object, -1) << k;
    EXPECT_EQ(a.g.gore[k].holder, -1) << k;
  }
}
