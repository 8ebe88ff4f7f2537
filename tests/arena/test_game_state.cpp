/*
 * Checks the starting state of a Game: the pools that create_pools sizes from the general limits,
 * the default world values, and the glyph numbers from build_glyph_map. The limits must be set
 * before create_pools runs.
 */
#include <gtest/gtest.h>

#include "app/game.h"

TEST(GameState, PoolsHaveMaxPlusOneRecords) {
  Game g;
  g.general.max_particles = 0;
  g.general.max_characters = 7;
  create_pools(g);
  EXPECT_EQ(g.particles.size(), 1);  // maximum 0 still has one record
  EXPECT_EQ(g.characters.size(), 8);
  EXPECT_EQ(g.max_characters_copy, 7);
  EXPECT_EQ(g.flung_bodies.size(), 8);
  EXPECT_EQ(g.projectiles.size(), 201);
  EXPECT_EQ(g.sky.stars.size(), 101u);
  EXPECT_EQ(g.lights.size(), 101u);
  EXPECT_EQ(g.clouds.size(), 71u);
}

TEST(GameState, WorldDefaults) {
  Game g;
  EXPECT_EQ(g.world.aggression, 4);
  EXPECT_EQ(g.world.fight_without_reason, 1);
  EXPECT_EQ(g.world.package_rate, 3);
  EXPECT_DOUBLE_EQ(g.world.gravity, 1.0);
  EXPECT_EQ(g.current_tool, 23);
  EXPECT_EQ(g.weapon_slots[9], 10);
  EXPECT_EQ(g.stats.player_name, "Morbakor");
}

TEST(GameState, GlyphMap) {
  std::array<uint8_t, 256> m;
  build_glyph_map(m);
  EXPECT_EQ(m['!'], 0);
  EXPECT_EQ(m['/'], 14);
  EXPECT_EQ(m['0'], 15);
  EXPECT_EQ(m[':'], 25);
  EXPECT_EQ(m['@'], 31);
  EXPECT_EQ(m['A'], 32);
  // Glyph numbers keep their ASCII distance from '!': 122 - 33 = 89. The gap between 'Z' and 'a'
  // therefore stays reserved, although '[' itself maps to 0, like '!' and the space.
  EXPECT_EQ(m['z'], 89);
  EXPECT_EQ(m[0xA5], 94);   // A-ogonek
  EXPECT_EQ(m[0xBF], 111);  // z-dot
  EXPECT_EQ(m[' '], 0);
  EXPECT_EQ(m['['], 0);
}
