// Lightning: the limits of a strike, a bolt into a wall, the current through a liquid and
// the fading picture.
#include <gtest/gtest.h>

#include "app/state_io.h"
#include "weapons/lightning.h"
#include "weapons_world.h"

using weaponsworld::character;

TEST(Lightning, AStrikeStaysWithinSixteenBoltsOfAHundredPoints) {
  // Open air, so that bolts run long and bend often; many seeds and angles.
  for (int seed = 1; seed <= 40; ++seed) {
    fxworld::World w(400, 300);
    w.g.rng.set_seed(static_cast<uint32_t>(seed));
    strike_lightning(w.g, 60, 1, 100 + 4 * seed, Vec2{200, 0});
    const SpecialWeaponsState& s = w.g.weapons;
    ASSERT_LE(s.bolt_count, 15) << seed;
    for (int b = 0; b <= s.bolt_count; ++b) {
      const TBolt& bolt = s.bolts[static_cast<size_t>(b)];
      ASSERT_GE(bolt.point_count, 1) << seed << " " << b;  // at least its end
      ASSERT_LE(bolt.point_count, kBoltPoints - 1) << seed << " " << b;
      if (b > 0) {
        // A fork starts on one of the main bolt's inner points.
        bool on_main = false;
        for (int k = 1; k < s.bolts[0].point_count; ++k)
          on_main |= s.bolts[0].points[static_cast<size_t>(k)].x == bolt.points[0].x &&
                     s.bolts[0].points[static_cast<size_t>(k)].y == bolt.points[0].y;
        EXPECT_TRUE(on_main) << seed << " " << b;
      }
    }
  }
}

TEST(Lightning, ABoltIntoAWallEndsThereWithSparks) {
  fxworld::World w(300, 150);
  w.solid(60, 0, 299, 149);
  strike_lightning(w.g, 30, 1, 90, Vec2{20, 75});
  const TBolt& main = w.g.weapons.bolts[0];
  const TBeamPoint& end = main.points[main.point_count];
  // Forty pixels to the wall: too short to bend away from it.
  EXPECT_EQ(end.x, 60);
  EXPECT_TRUE(terrain_solid_at(w.g.terrain, end.x, end.y));
  int sparks = 0;
  for (const TParticle& p : w.g.particles) sparks += p.alive && p.kind == kParticleSpark;
  EXPECT_GT(sparks, 0);
}

TEST(Lightning, ABoltInWaterHurtsEveryoneInItThreeTimesItsPower) {
  struct Case {
    int kind;
    bool conducts;
  };
  for (const Case c : {Case{1, true}, Case{5, true}, Case{2, false}}) {
    fxworld::World w(300, 200);
    w.liquid(c.kind, 60);
    TCharacter& left = character(w.g, 0, 5, 150, 500);
    TCharacter& right = character(w.g, 1, 295, 60, 500);
    TCharacter& dry = character(w.g, 2, 295, 30, 500);
    // Power 14 or less: the forks keep the power, and each bolt that reaches the liquid
    // hurts by 30.
    strike_lightning(w.g, 10, 1, 180, Vec2{150, 0});
    int in_liquid = 0;
    for (int b = 0; b <= w.g.weapons.bolt_count; ++b) in_liquid += w.g.weapons.bolts[static_cast<size_t>(b)].in_liquid;
    SCOPED_TRACE(c.kind);
    if (c.conducts) {
      EXPECT_GE(in_liquid, 1);
      EXPECT_EQ(left.strength, 500 - 30 * in_liquid);
      EXPECT_EQ(right.strength, 500 - 30 * in_liquid);
      EXPECT_EQ(left.state, kPanic);
      EXPECT_EQ(w.g.stats.points, 2 * 10 * in_liquid);
    } else {
      EXPECT_EQ(in_liquid, 0);
      EXPECT_EQ(left.strength, 500);
    }
    EXPECT_EQ(dry.strength, 500);
  }
}

TEST(Lightning, ThePictureFadesWithTheTimer) {
  fxworld::World w(300, 200);
  strike_lightning(w.g, 30, 1, 180, Vec2{150, 0});
  for (int T : {30, 10, 1, 0}) {
    w.g.weapons.lightning_timer = T;
    w.dev.calls.clear();
    draw_lightning(w.g, w.dev);
    const auto lines = w.dev.of(FakeDevice::Op::Line);
    SCOPED_TRACE(T);
    if (T == 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
      const uint32_t alpha = l.c[0] >> 24, red = l.c[0] & 0xFF;
      EXPECT_GE(alpha, 0x0Cu + 6u * T);
      EXPECT_LT(alpha, std::min(256u, 0x0Cu + 6u * T + 30u));
      EXPECT_LT(red, 6u * T + 50u);
      EXPECT_EQ((l.c[0] >> 16) & 0xFF, 0xFFu);
      EXPECT_EQ(l.effect, kEffectAddAlpha);
    }
  }
}

TEST(Lightning, TheBoltsAreInTheStateHash) {
  fxworld::World a(300, 200), b(300, 200);
  strike_lightning(a.g, 30, 1, 180, Vec2{150, 0});
  strike_lightning(b.g, 30, 1, 180, Vec2{150, 0});
  ASSERT_EQ(hash_state(a.g), hash_state(b.g));
  b.g.weapons.bolts[15].points[99].vx += 1;  // even a bolt not in use
  EXPECT_NE(hash_state(a.g), hash_state(b.g));
}
