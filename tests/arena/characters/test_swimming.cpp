// Characters in a liquid: swimmers float up instead of sinking, panicking characters in
// lava stay in the world and burn, and one on the bottom climbs over a step.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game.h"
#include "arena/characters/character_world.h"
#include "characters/character.h"

namespace {

struct Water {
  Game g;
  explicit Water(uint8_t liquid) {
    g.general.max_characters = 5;
    create_pools(g);
    charworld::air_terrain(g, 400, 300);
    charworld::plain_teams(g);
    g.rng.set_seed(99);
    g.mouse_x = g.mouse_y = -1000;
    g.world.liquid_kind = liquid;
    g.world.liquid_y = 100;  // 200 pixels deep; the rows under the terrain are open
  }
  TCharacter& c() { return g.characters[0]; }
};

}  // namespace

TEST(Swimming, SwimmerReleasedMidWaterRisesToTheSurface) {
  Water p(1);
  ASSERT_EQ(spawn_character(p.g, 0, 0, 200, 220, 0, 0), 0);
  p.c().state = kSwim;
  p.g.followed_character = 0;  // nobody's behaviour changes the state
  double lowest = p.c().y;
  for (int t = 0; t < 600 && p.c().alive; ++t) {
    update_characters(p.g);
    if (p.c().state != kSwim) p.c().state = kSwim;
    lowest = std::max(lowest, p.c().y);
  }
  ASSERT_TRUE(p.c().alive);
  EXPECT_LT(lowest, 226.0);       // never sank more than a few pixels
  EXPECT_LT(p.c().y, 120.0);      // floated up to the surface at 100
  EXPECT_GT(p.c().y, 85.0);
  EXPECT_EQ(p.c().strength, 100);
}

TEST(Swimming, PanicInLavaBurnsInsteadOfSinkingOutOfTheWorld) {
  Water p(2);
  ASSERT_EQ(spawn_character(p.g, 0, 0, 200, 200, 0, 0), 0);
  p.c().state = kPanic;
  p.g.followed_character = 0;
  bool burned = false;
  for (int t = 0; t < 300 && p.c().alive; ++t) {
    update_characters(p.g);
    p.c().state = kPanic;
    burned = burned || p.c().burning;
    ASSERT_LT(p.c().y, 300.0) << "tick " << t;  // still inside the terrain's height
  }
  EXPECT_TRUE(burned);
  EXPECT_LT(p.c().strength, 100);  // the lava hurts
}

TEST(Swimming, OnTheBottomAStepIsClimbed) {
  Water p(1);
  // The bottom at row 260, and a step of 6 pixels from x 230 on.
  charworld::solid(p.g, 0, 260, 399, 330);
  charworld::solid(p.g, 230, 254, 399, 260);
  ASSERT_EQ(spawn_character(p.g, 0, 0, 210, 260 - 14, 0, 0), 0);
  p.c().state = kSwim;
  p.c().direction = 1;
  p.g.followed_character = 0;
  bool over = false;
  for (int t = 0; t < 400 && !over; ++t) {
    update_characters(p.g);
    p.c().state = kSwim;
    p.c().direction = 1;
    over = p.c().x > 250;
    // Never inside the step: its feet stay above the step's top once over it.
    if (p.c().x > 236) ASSERT_LE(p.c().y + 13, 254.0 + 1) << "tick " << t;
  }
  EXPECT_TRUE(over);
}
