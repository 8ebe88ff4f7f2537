// Animals: spawning, the media, perching, hitting the terrain, hunting and touching,
// death and remains, loaded records and drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "test_mine_world.h"

using entworld::World;

namespace {

int add(World& w, int kind, double x, double y, double vx = 0, double vy = 0) {
  spawn_animal(w.g, kind, Vec2{x, y}, vx, vy);
  for (int i = 0; i < w.g.animals.size(); ++i)
    if (w.g.animals[i].alive && w.g.animals[i].x == x && w.g.animals[i].y == y) return i;
  return -1;
}

int live_blood(const World& w) {
  int n = 0;
  for (const TParticle& p : w.g.particles.rec) n += p.alive && p.kind == kParticleBlood;
  return n;
}

}  // namespace

TEST(Animals, SpawnTakesTheKindsHabitatAndHealth) {
  struct Case {
    int kind, habitat, health;
  };
  const Case cases[] = {{0, 0, 30}, {1, 1, 30}, {2, 0, 10}, {3, 1, 30}, {4, 0, 30}, {5, 1, 20}};
  for (const Case& c : cases) {
    World w;
    const int i = add(w, c.kind, 50, 50, 0.25, -0.25);
    ASSERT_GE(i, 0);
    const TAnimal& a = w.g.animals[i];
    EXPECT_EQ(a.habitat, c.habitat);
    EXPECT_EQ(a.health, c.health);
    EXPECT_EQ(a.target, -1);
    EXPECT_EQ(a.direction, 1);
    EXPECT_GE(a.frame, 0);
    EXPECT_LT(a.frame, 8);
  }
  World w;
  EXPECT_EQ(add(w, 6, 50, 50), -1);
}

TEST(Animals, TheWrongMedium) {
  // A fish in the air falls and slowly suffocates; a bat under water struggles up near the
  // surface and drowns deeper down.
  {
    World w;
    const int i = add(w, 1, 150, 20);
    for (int t = 0; t < 5; ++t) update_animals(w.g);
    EXPECT_GT(w.g.animals[i].vy, 0.3);
    int lost = 0;
    for (int n = 0; n < 200; ++n) {
      TAnimal& a = w.g.animals[i];
      a.x = 150, a.y = 20, a.vx = 0, a.vy = 0, a.health = 30;
      update_animals(w.g);
      lost += 30 - w.g.animals[i].health;
    }
    EXPECT_GT(lost, 1);
    EXPECT_LT(lost, 20);
  }
  {
    World w;
    w.liquid(1, 100);
    const int i = add(w, 0, 150, 105);  // 5 px under the surface
    update_animals(w.g);
    EXPECT_LT(w.g.animals[i].vy, 0);  // struggles up
    int lost = 0;
    for (int n = 0; n < 300; ++n) {
      TAnimal& a = w.g.animals[i];
      a.x = 150, a.y = 150, a.vx = 0, a.vy = 0, a.health = 30;
      update_animals(w.g);
      lost += 30 - w.g.animals[i].health;
    }
    EXPECT_GT(lost, 2);
  }
}

TEST(Animals, Perching) {
  struct Case {
    int kind;
    int solid_row;  // the one solid row of terrain
    bool perched;
  };
  // At y = 100: a bat (picture 12 high when flying, 12 when hanging) hangs from the row
  // half its height above; pigeons and butterflies stand on the row two below.
  const Case cases[] = {{0, 94, true}, {0, 93, false}, {0, 102, false}, {4, 102, true},
                        {2, 102, true}, {4, 101, false}, {1, 102, false}};
  for (const Case& c : cases) {
    World w;
    w.solid(140, c.solid_row, 160, c.solid_row);
    const int i = add(w, c.kind, 150, 100);
    w.g.world.gravity = 0;
    update_animals(w.g);
    EXPECT_EQ(w.g.animals[i].perched, c.perched ? 1 : 0) << c.kind << " row " << c.solid_row;
  }
}

TEST(Animals, FlungAgainstTheTerrain) {
  struct Case {
    double speed;
    bool hurt;
  };
  const Case cases[] = {{4.4, false}, {5.0, true}, {9.0, true}};
  for (const Case& c : cases) {
    World w;
    w.solid(0, 0, 299, 199);
    for (int x = 100; x < 200; ++x)
      for (int y = 20; y < 180; ++y) w.g.terrain.column(x)[y] = 0;
    const int i = add(w, 4, 150, 100, 0, c.speed);
    w.g.animals[i].y = 179 - c.speed - 0.5;  // the move leaves it just above the floor
    update_animals(w.g);
    const TAnimal& a = w.g.animals[i];
    const int lost = 30 - a.health;
    if (c.hurt) {
      EXPECT_GE(lost, 1);
      EXPECT_LE(lost, std::lround(c.speed));
      EXPECT_EQ(w.g.stats.points, lost);
      EXPECT_GE(live_blood(w), 5);
    } else {
      EXPECT_EQ(lost, 0);
      EXPECT_EQ(w.g.stats.points, 0);
    }
    EXPECT_LT(a.vy, 0);  // bounced
  }
}

TEST(Animals, HuntingSkipsAndDropsTheInvisible) {
  World w;
  w.g.world.gravity = 0;
  TCharacter& c = w.character(0, 150, 100);
  c.invisible_timer = 50;
  const int i = add(w, 0, 170, 90);
  for (int t = 0; t < 2000; ++t) {
    w.g.animals[i].x = 170, w.g.animals[i].y = 90, w.g.animals[i].health = 30;
    update_animals(w.g);
    ASSERT_EQ(w.g.animals[i].target, -1);
  }
  c.invisible_timer = 0;
  bool chosen = false;
  for (int t = 0; t < 5000 && !chosen; ++t) {
    w.g.animals[i].x = 170, w.g.animals[i].y = 90, w.g.animals[i].health = 30;
    update_animals(w.g);
    chosen = w.g.animals[i].target == 0;
  }
  ASSERT_TRUE(chosen);
  c.invisible_timer = 10;
  update_animals(w.g);
  EXPECT_EQ(w.g.animals[i].target, -1);
}

TEST(Animals, TouchFrightensWalkersAndPushesSwimmersDown) {
  for (const bool swimming : {false, true}) {
    World w;
    w.g.world.gravity = 0;
    TCharacter& c = w.character(0, 150, 100);
    c.state = swimming ? kSwim : kWalk;
    c.strength = 10000;
    const int i = add(w, 1, 150, 100);  // a fish: hunts, has no picture change when perched
    bool panicked = false, pushed = false;
    for (int t = 0; t < 3000; ++t) {
      TAnimal& a = w.g.animals[i];
      a.x = 150, a.y = 100, a.vx = 0, a.vy = 0, a.health = 30, a.target = 0, a.chase_ticks = 0;
      c.state = swimming ? kSwim : kWalk;
      c.vy = 0;
      update_animals(w.g);
      panicked |= c.state == kPanic;
      pushed |= c.vy >= 0.6 - 1e-9;
    }
    EXPECT_EQ(panicked, !swimming);
    EXPECT_EQ(pushed, swimming);
    EXPECT_LT(c.strength, 10000);  // bitten now and then
  }
}

TEST(Animals, DeathLeavesBloodAndRemainsUnlessAlreadyMade) {
  for (const bool made : {false, true}) {
    World w;
    w.g.world.gravity = 0;
    const int i = add(w, 4, 150, 100);
    w.g.animals[i].health = -4;  // a wounded animal this low would always bleed
    w.g.animals[i].remains_made = made ? 1 : 0;
    auto remains = [&] {
      int n = 0;
      for (const TGoreChunk& r : w.g.gore.rec) n += r.alive && r.team == -1 && r.kind == 4;
      return n;
    };
    update_animals(w.g);
    EXPECT_EQ(w.g.animals[i].alive, 0);
    EXPECT_EQ(remains(), made ? 0 : 1);  // the neutral team's remains of kind 4
    if (made)
      EXPECT_EQ(live_blood(w), 0);  // and no bleeding after death either
    else
      EXPECT_GE(live_blood(w), 11);
  }
}

TEST(Animals, BurningInLava) {
  World w;
  w.liquid(2, 100);
  const int i = add(w, 3, 150, 130);
  bool burning = false;
  int flames = 0;
  for (int t = 0; t < 300 && w.g.animals[i].alive; ++t) {
    w.g.animals[i].y = 130;
    update_animals(w.g);
    burning |= w.g.animals[i].burning != 0;
    for (const TProjectile& p : w.g.projectiles.rec) flames += p.alive && p.kind == 5;
  }
  EXPECT_TRUE(burning);
  EXPECT_GT(flames, 0);
}

TEST(Animals, LoadedRecordsAreMended) {
  struct Case {
    uint8_t kind;
    int8_t direction;
    float frame;
    double x;
    bool kept;
    int8_t want_direction;
  };
  const Case cases[] = {{0, 0, 2, 10, true, 1},    {3, -5, 9, 10, true, -1}, {5, 1, NAN, 10, true, 1},
                        {6, 1, 0, 10, false, 0},   {1, 1, 1, NAN, false, 0}};
  for (const Case& c : cases) {
    TAnimal a;
    a.alive = 1;
    a.kind = c.kind;
    a.habitat = 7;
    a.direction = c.direction;
    a.frame = c.frame;
    a.x = c.x;
    EXPECT_EQ(mend_loaded_animal(a), c.kept);
    EXPECT_EQ(a.alive, c.kept ? 1 : 0);
    if (!c.kept) continue;
    EXPECT_EQ(a.direction, c.want_direction);
    EXPECT_EQ(a.habitat, animal_kinds[c.kind].habitat);
    EXPECT_TRUE(std::isfinite(a.frame));
  }
  // A frame beyond the picture is reset at the first update.
  World w;
  spawn_animal(w.g, 3, Vec2{100, 100}, 0, 0);
  w.g.animals[0].frame = 9.5f;
  update_animals(w.g);
  EXPECT_GE(w.g.animals[0].frame, 0);
  EXPECT_LT(w.g.animals[0].frame, 8);
}

TEST(Animals, DrawnTurnedAlongTheirFlight) {
  World w;
  add(w, 1, 100, 100, 1, 0);   // a fish swimming right: unturned
  const int pigeon = add(w, 4, 200, 100, -1, 0);  // a pigeon flying left
  w.g.animals[pigeon].direction = -1;
  w.dev.calls.clear();
  draw_animals(w.g);
  const auto q = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NEAR(q[0].p[0].x, 94, 1e-3);  // 12 wide, centred on 100
  EXPECT_NEAR(q[0].p[0].y, 94, 1e-3);
  EXPECT_EQ(q[0].effect, 4);
  // Turned half a turn and flipped: upright, facing left (the picture's left edge drawn on
  // the right).
  EXPECT_NEAR(q[1].p[0].x, 207, 1e-3);
  EXPECT_NEAR(q[1].p[0].y, 93, 1e-3);
  EXPECT_NEAR(q[1].p[1].x, 193, 1e-3);
  EXPECT_NEAR(q[1].p[3].y, 107, 1e-3);
}
