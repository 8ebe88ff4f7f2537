// The entity blast: what it does to each pool, its scoring and its limits. The blast is
// at (100, 100) with strength 20 (reach 60); the thing hit sits at (124, 93), 25 away
// along (0.96, -0.28), so Q = Trunc(60 - 25) = 35.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "effects_world.h"
#include "entities/blast.h"

using fxworld::World;

namespace {

constexpr Vec2 kCentre{100, 100};
constexpr double kX = 124, kY = 93;

TCharacter& character(World& w, int slot, double x, double y, int strength) {
  TCharacter& c = w.g.characters[slot];
  c = TCharacter{};
  c.alive = 1;
  c.team = 2;
  c.x = x;
  c.y = y;
  c.strength = strength;
  return c;
}

int count_pool(const Pool<TExplosion>& p, int type) {
  int n = 0;
  for (const TExplosion& e : p.rec) n += e.alive && e.type == type;
  return n;
}

}  // namespace

TEST(Blast, CharacterPushStrengthAndPoints) {
  struct Case {
    const char* what;
    double vx, vy;  // before
    int strength;
    int push;
    double want_vx, want_vy;
    int want_strength;
    int64_t want_points;  // the player's blast that counts points
    bool no_gore;
  };
  const Case cases[] = {
      // vx += 0.96 * 35 / 10, vy += -0.28 * 35 / 15; strength -35, 35 points.
      {"hit", 0, 0, 100, 1, 3.36, -0.28 * 35 / 15, 65, 35, false},
      {"clamped", 19, -19.9, 100, 1, 20, -20, 65, 35, false},
      {"pulled", 0, 0, 100, -1, -3.36, 0.28 * 35 / 15, 65, 35, false},
      // 30 - 35 = -5: taken 35, 5 below zero once more, |-5 div 2| = 2 for the kill.
      {"killed", 0, 0, 30, 1, 3.36, -0.28 * 35 / 15, -5, 42, true},
  };
  for (const Case& c : cases) {
    World w;
    TCharacter& ch = character(w, 0, kX, kY, c.strength);
    ch.vx = c.vx;
    ch.vy = c.vy;
    blast_entities(w.g, c.push, 1, 0, 1, 0, -2, 20, kCentre);
    EXPECT_NEAR(ch.vx, c.want_vx, 1e-9) << c.what;
    EXPECT_NEAR(ch.vy, c.want_vy, 1e-9) << c.what;
    EXPECT_EQ(ch.strength, c.want_strength) << c.what;
    EXPECT_EQ(w.g.stats.points, c.want_points) << c.what;
    EXPECT_EQ(ch.no_gore != 0, c.no_gore) << c.what;
    // Random(10) + Trunc(0.8 * 35) + 1 = 29..38 blood drops of its team.
    int blood = 0;
    for (const TParticle& p : w.g.particles.rec) blood += p.alive && p.kind == kParticleBlood && p.team == 2;
    EXPECT_GE(blood, std::min(29, w.g.particles.max())) << c.what;
  }
}

TEST(Blast, OnlyThePlayersCountingBlastScores) {
  for (auto [owner, points, want] : {std::tuple{-2, 1, 35}, std::tuple{-2, 0, 0}, std::tuple{-1, 1, 0}, std::tuple{3, 1, 0}}) {
    World w(200, 150, 100);
    character(w, 0, kX, kY, 100);
    blast_entities(w.g, 1, 1, 0, points, 0, owner, 20, kCentre);
    EXPECT_EQ(w.g.stats.points, want) << owner << " " << points;
  }
}

TEST(Blast, HowACharacterLeaves) {
  struct Case {
    int strength;  // before; the blast of strength 60 from 25 away takes Q = 155
    int smoke_at_least, gore_parts;
    int64_t points;
  };
  const Case cases[] = {
      {10, 5, 0, 155 + 145 + 72 + 40},  // -145: gone in smoke, 40 more
      {150, 0, 6, 155 + 5 + 2},         // -5: six parts spread slowly
  };
  for (const Case& c : cases) {
    World w(200, 150, 200);
    TCharacter& ch = character(w, 0, kX, kY, c.strength);
    const int gore_before = w.g.gore.count_alive();
    blast_entities(w.g, 1, 1, 0, 1, 0, -2, 60, kCentre);
    EXPECT_EQ(ch.no_gore, 1);  // the parts, if any, are made here
    EXPECT_GE(count_pool(w.g.explosions, kExplosionSmoke), c.smoke_at_least) << c.strength;
    EXPECT_LE(count_pool(w.g.explosions, kExplosionSmoke), c.smoke_at_least ? 9 : 0) << c.strength;
    // The spawn never searches the pool's last record: a pool of max 5 takes five parts.
    EXPECT_EQ(w.g.gore.count_alive() - gore_before, std::min(c.gore_parts, w.g.gore.max())) << c.strength;
    EXPECT_EQ(w.g.stats.points, c.points) << c.strength;
    EXPECT_EQ(count_pool(w.g.explosions, kExplosionBlood), 1);  // the spray at detail above 1
  }
}

TEST(Blast, FirstCharacterOnlyWithASingleTarget) {
  for (int single : {0, 1}) {
    World w;
    character(w, 0, 300, 300, 100);  // outside the box: does not count
    character(w, 1, kX, kY, 100);
    character(w, 2, 76, 107, 100);  // the mirror image of the first
    blast_entities(w.g, 1, 1, 0, 0, single, -1, 20, kCentre);
    EXPECT_EQ(w.g.characters[0].strength, 100);
    EXPECT_EQ(w.g.characters[1].strength, 65);
    EXPECT_EQ(w.g.characters[2].strength, single ? 100 : 65);
    EXPECT_NEAR(w.g.characters[2].vx, single ? 0 : -3.36, 1e-9);
  }
}

TEST(Blast, AThingOnTheCentreIsMovedOffItFirst) {
  World w;
  TCharacter& ch = character(w, 0, 100, 100, 100);
  blast_entities(w.g, 1, 1, 0, 0, 0, -1, 20, kCentre);
  EXPECT_TRUE(ch.x != 100 || ch.y != 100);
  EXPECT_LE(std::fabs(ch.x - 100), 0.1 * 8 + 0.05);
  EXPECT_EQ(ch.strength, 100 - 59);  // Q = Trunc(60 - a fraction)
  EXPECT_TRUE(std::isfinite(ch.vx) && std::isfinite(ch.vy));
}

TEST(Blast, OtherPools) {
  World w;
  Game& g = w.g;
  // Projectiles: pushed by Q / 7 and Q / 10 over the wind resistance (0 counts as 1).
  TProjectile& p0 = g.projectiles[0];
  p0.alive = 1, p0.x = kX, p0.y = kY, p0.wind_resistance = 0, p0.flight = 1, p0.fuse = 100;
  TProjectile& p1 = g.projectiles[1];
  p1.alive = 1, p1.x = kX, p1.y = kY, p1.wind_resistance = 2, p1.flight = 5, p1.fuse = 100;
  TProjectile& gas = g.projectiles[2];
  gas.alive = 1, gas.x = 150, gas.y = 100, gas.wind_resistance = 14, gas.kind = 20, gas.fuse = 50;
  // Mines: Q / 50; set off (Q 35 >= 1.5H) with the countdown held at 3 when it was lower.
  TMine& m0 = g.mines[0];
  m0.alive = 1, m0.x = kX, m0.y = kY, m0.countdown = 100;
  TMine& m1 = g.mines[1];
  m1.alive = 1, m1.x = kX, m1.y = kY, m1.countdown = 2;
  // Items: Q / 20; one right at the centre of a big enough blast always bursts.
  TItem& it = g.items[0];
  it.alive = 1, it.x = kX, it.y = kY;
  TItem& near = g.items[1];
  near.alive = 1, near.x = 104, near.y = 103;  // 5 away: Q = 55, and 5 < H / 3
  // Particles: Q / 42 and Q / 60.
  TParticle& dot = g.particles[0];
  dot.alive = 1, dot.x = kX, dot.y = kY;
  blast_entities(g, 1, 1, 0, 0, 0, -1, 20, kCentre);

  EXPECT_NEAR(p0.vx, 0.96 * 35 / 7, 1e-9);
  EXPECT_NEAR(p0.vy, -0.28 * 35 / 10, 1e-9);
  EXPECT_EQ(p0.fuse, 4);  // a running fuse of a bouncing flight is cut short
  EXPECT_NEAR(p1.vx, 0.96 * 35 / 7 / 2, 1e-9);
  EXPECT_EQ(p1.fuse, 100);  // flames keep theirs
  EXPECT_EQ(gas.fuse, 4);   // the explosive gas catches even with Q 10
  EXPECT_NEAR(m0.vx, 0.96 * 35 / 50, 1e-9);
  EXPECT_EQ(m0.triggered, 1);
  EXPECT_EQ(m0.countdown, 100);
  EXPECT_EQ(m1.countdown, 3);
  EXPECT_NEAR(it.vx, 0.96 * 35 / 20, 1e-9);
  EXPECT_NEAR(it.vy, -0.28 * 35 / 20, 1e-9);
  EXPECT_EQ(near.destroyed, 1);
  EXPECT_NEAR(dot.vx, 0.96 * 35 / 42, 1e-9);
  EXPECT_NEAR(dot.vy, -0.28 * 35 / 60, 1e-9);

  // A strength of 90 or more holds any countdown at 3.
  World big;
  TMine& m = big.g.mines[0];
  m.alive = 1, m.x = 100, m.y = 160, m.countdown = 100;
  blast_entities(big.g, 1, 1, 0, 0, 0, -1, 90, kCentre);
  EXPECT_EQ(m.countdown, 3);
}

TEST(Blast, GoreAndAnimals) {
  World w;
  Game& g = w.g;
  // Without damage: gore and animals are pushed by Q / 28 and Q / 40.
  TGoreChunk& k = g.gore[0];
  k.alive = 1, k.x = kX, k.y = kY, k.holder = 1;
  TCharacter& holder = character(w, 1, 400, 400, 100);
  holder.held_object = 0;
  TAnimal& a = g.animals[0];
  a.alive = 1, a.x = kX, a.y = kY, a.health = 30;
  blast_entities(g, 1, 0, 0, 0, 0, -1, 20, kCentre);
  EXPECT_NEAR(k.vx, 0.96 * 35 / 28, 1e-9);
  EXPECT_NEAR(k.vy, -0.28 * 35 / 40, 1e-9);
  EXPECT_EQ(k.holder, 1);  // only a damaging blast makes the holder let go
  EXPECT_NEAR(a.vx, 0.96 * 35 / 28, 1e-9);
  EXPECT_EQ(a.health, 30);

  // With damage an animal is hurt instead: 30 - 35 leaves its remains.
  World v;
  TAnimal& b = v.g.animals[0];
  b.alive = 1, b.x = kX, b.y = kY, b.health = 30, b.kind = 3;
  const int gore = v.g.gore.count_alive();
  blast_entities(v.g, 1, 1, 0, 1, 0, -2, 20, kCentre);
  EXPECT_EQ(b.vx, 0);
  EXPECT_EQ(b.health, -5);
  EXPECT_EQ(b.remains_made, 1);
  EXPECT_EQ(v.g.gore.count_alive() - gore, 1);
  EXPECT_EQ(v.g.stats.points, 35 + 5);
  int blood = 0;
  for (const TParticle& p : v.g.particles.rec) blood += p.alive && p.team == -1;
  EXPECT_GE(blood, std::min(36, v.g.particles.max()));  // Random(10) + 35 + 1
  // Its remains are made once: a second blast leaves it alone.
  blast_entities(v.g, 1, 1, 0, 1, 0, -2, 20, kCentre);
  EXPECT_EQ(b.health, -5);
}

TEST(Blast, TheMousePointer) {
  struct Case {
    int mouse_x, mouse_y;  // screen; the camera is at (50, 40)
    int owner;
    bool fights;
    int kick_x, kick_y;
  };
  const Case cases[] = {
      {74, 53, 0, true, 17, -5},   // Round(0.96 * 35 / 2), Round(-0.28 * 35 / 2)
      {74, 53, -2, true, 0, 0},    // the player's own blasts do not kick
      {74, 53, 0, false, 0, 0},    // characters do not fight the pointer
      {50, 60, 0, true, 0, 0},     // exactly on the centre: no direction, left alone
  };
  for (const Case& c : cases) {
    World w;
    w.g.camera_x = 50;
    w.g.camera_y = 40;
    w.g.mouse_x = c.mouse_x;
    w.g.mouse_y = c.mouse_y;
    w.g.world.teams_fight_cursor = c.fights;
    blast_entities(w.g, 1, 1, 0, 0, 0, c.owner, 20, kCentre);
    EXPECT_EQ(w.g.mouse_kick_x, c.kick_x) << c.mouse_x << "," << c.mouse_y;
    EXPECT_EQ(w.g.mouse_kick_y, c.kick_y) << c.mouse_x << "," << c.mouse_y;
  }
  // A strong blast's kick is held at 20.
  World w;
  w.g.mouse_x = 24;
  w.g.mouse_y = 0;
  w.g.world.teams_fight_cursor = 1;
  blast_entities(w.g, 1, 1, 0, 0, 0, 0, 100, Vec2{0, 0});
  EXPECT_EQ(w.g.mouse_kick_x, 20);
}

TEST(Blast, BadStrengthsDoNothing) {
  for (double s : {0.0, -5.0, std::nan(""), static_cast<double>(INFINITY)}) {
    World w;
    TCharacter& ch = character(w, 0, kX, kY, 100);
    blast_entities(w.g, 1, 1, 1, 1, 0, -2, s, kCentre);
    EXPECT_EQ(ch.strength, 100) << s;
    EXPECT_EQ(ch.vx, 0) << s;
  }
}
