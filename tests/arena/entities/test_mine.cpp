// Mines: spawning, setting off and counting down, the liquids, duds, the menu buttons,
// ropes, the world's edges, and characters keeping clear.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/blast.h"
#include "test_mine_world.h"

using entworld::World;

namespace {

int spawn(World& w, int kind, double x, double y, int damaged = 0) {
  spawn_mine(w.g, false, damaged, kind, 0, 0, 0, Vec2{x, y}, 0, 0);
  for (int i = 0; i < w.g.mines.size(); ++i)
    if (w.g.mines[i].alive && w.g.mines[i].x == x && w.g.mines[i].y == y) return i;
  return -1;
}

}  // namespace

TEST(Mines, SpawnByKind) {
  struct Case {
    int kind;
    int lo, hi;  // countdown range
    bool upright_frames;
  };
  const Case cases[] = {{0, 150, 159, false}, {1, 10, 19, false}, {2, 4, 23, true}};
  for (const Case& c : cases) {
    World w;
    for (int n = 0; n < 40; ++n) {
      clear_mines(w.g);
      spawn_mine(w.g, true, 0, c.kind, 10, 20, 1, Vec2{40, 60}, 90, 6);
      const TMine& m = w.g.mines[0];
      ASSERT_EQ(m.alive, 1);
      EXPECT_GE(m.countdown, c.lo) << c.kind;
      EXPECT_LE(m.countdown, c.hi) << c.kind;
      if (c.upright_frames) {
        EXPECT_TRUE(m.frame == 0 || m.frame == 30) << m.frame;
      }
      EXPECT_GE(m.frame, 0);
      EXPECT_LT(m.frame, 60);
      EXPECT_LE(m.phase, 14);
      EXPECT_NEAR(m.vx, 2, 1e-9);  // direction 90 at speed 6: a third of it to the right
      EXPECT_NEAR(m.vy, 0, 1e-9);
      EXPECT_EQ(m.rope_length, 50);  // from (10, 20) to (40, 60)
      EXPECT_EQ(m.triggered, 0);
    }
  }
  // An unknown kind adds nothing; the last record is never searched.
  World w;
  spawn_mine(w.g, false, 0, 3, 0, 0, 0, Vec2{10, 10}, 0, 0);
  EXPECT_EQ(w.g.mines.count_alive(), 0);
  for (int i = 0; i < 10; ++i) spawn_mine(w.g, false, 0, 0, 0, 0, 0, Vec2{10.0 + i, 10}, 0, 0);
  EXPECT_EQ(w.g.mines.count_alive(), w.g.mines.max());
  EXPECT_EQ(w.g.mines[w.g.mines.max()].alive, 0);
}

TEST(Mines, ALandMineLyingStillNeverGoesOffByItself) {
  World w;
  w.solid(0, 101, 299, 199);
  const int i = spawn(w, 0, 150, 100);
  ASSERT_GE(i, 0);
  for (int t = 0; t < 400; ++t) update_mines(w.g);
  EXPECT_EQ(w.g.mines[i].alive, 1);
  EXPECT_EQ(w.g.mines[i].triggered, 0);
  EXPECT_EQ(w.g.mines[i].resting, 1);
  EXPECT_EQ(w.g.mine_count, 1);
}

TEST(Mines, TouchedLandMineGoesOffAfterItsCountdownBlinkingElevenTicksInThirty) {
  World w;
  w.solid(0, 101, 299, 199);
  const int i = spawn(w, 0, 150, 100);
  const int countdown = w.g.mines[i].countdown;
  w.character(0, 150, 95);
  update_mines(w.g);  // touched: set off after this tick's countdown step
  ASSERT_EQ(w.g.mines[i].triggered, 1);
  w.g.characters[0].alive = 0;
  int lit = 0, ticks = 0;
  while (w.g.mines[i].alive && ticks < 200) {
    update_mines(w.g);
    ++ticks;
    if (w.g.mines[i].alive && ticks <= 120) lit += w.g.mines[i].phase > 18;
  }
  EXPECT_EQ(ticks, countdown);  // 150..159 ticks after the touch
  EXPECT_EQ(lit, 4 * 11);
  EXPECT_GT(w.g.explosions.count_alive(), 10);  // smoke and the fireball
}

TEST(Mines, SettingOffByKindAndChance) {
  // kind, the character's speed, how many of 60 fresh mines are set off by one touch.
  struct Case {
    int kind;
    double cvx;
    int lo, hi;
  };
  const Case cases[] = {
      {0, 0, 60, 60},    // a land mine always
      {1, 0, 0, 0},      // a water mine touched gently never
      {1, 0.5, 8, 35},   // moving: one in three
      {2, 2, 0, 0},      // a barrel never by touch
  };
  for (const Case& c : cases) {
    World w;
    int set_off = 0;
    for (int n = 0; n < 60; ++n) {
      clear_mines(w.g);
      const int i = spawn(w, c.kind, 150, 100);
      w.character(0, 150, 96).vx = c.cvx;
      w.g.characters[0].state = kPanic;
      update_mines(w.g);
      set_off += w.g.mines[i].triggered;
    }
    EXPECT_GE(set_off, c.lo) << c.kind << " " << c.cvx;
    EXPECT_LE(set_off, c.hi) << c.kind << " " << c.cvx;
  }
}

TEST(Mines, LavaSetsOffWorkingMinesOnly) {
  World w;
  w.liquid(2, 50);
  const int working = spawn(w, 0, 100, 120);
  const int dud = spawn(w, 0, 280, 120, 1);  // beyond the working mine's blast
  ASSERT_GE(dud, 0);
  int gone = 0;
  for (int t = 0; t < 400 && !gone; ++t) {
    update_mines(w.g);
    if (!w.g.mines[working].alive) gone = t + 1;
    // held at its depth so it stays in the lava
    w.g.mines[working].y = 120;
    w.g.mines[dud].y = 120;
  }
  EXPECT_GT(gone, 0);
  EXPECT_EQ(w.g.mines[dud].alive, 1);
  EXPECT_EQ(w.g.mines[dud].triggered, 0);
}

TEST(Mines, DudFizzlesOnceAndStaysUntilCollected) {
  World w;
  w.solid(0, 101, 299, 199);
  const int i = spawn(w, 0, 150, 100, 1);
  blast_entities(w.g, 1, 1, 0, 0, 0, -1, 20, Vec2{150, 100});
  ASSERT_EQ(w.g.mines[i].triggered, 1);
  int t = 0;
  while (w.g.mines[i].countdown != kFizzledCountdown && t < 300) {
    update_mines(w.g);
    ++t;
  }
  EXPECT_GE(t, 150);  // it counts down first
  EXPECT_LE(t, 160);
  EXPECT_EQ(w.g.mines[i].alive, 1);
  EXPECT_EQ(w.g.mines[i].triggered, 0);
  const int puffs = w.g.explosions.count_alive();
  EXPECT_GE(puffs, 3);
  EXPECT_LE(puffs, 8);

  // A second blast and a detonation leave it inert.
  for (TExplosion& e : w.g.explosions) e.alive = 0;
  blast_entities(w.g, 1, 1, 0, 0, 0, -1, 20, Vec2{150, 100});
  detonate_working_mines(w.g);
  for (int t = 0; t < 10; ++t) update_mines(w.g);
  EXPECT_EQ(w.g.explosions.count_alive(), 0);
  EXPECT_EQ(w.g.mines[i].alive, 1);

  remove_damaged_mines(w.g);
  EXPECT_EQ(w.g.mines[i].alive, 0);
}

TEST(Mines, DetonateGivesWorkingMinesZeroToThreeTicks) {
  World w(900, 200);
  w.solid(0, 101, 899, 199);
  for (int k = 0; k < 4; ++k) spawn(w, k % 3, 40.0 + 50 * k, k % 3 == 2 ? 92 : 100);
  const int dud = spawn(w, 0, 800, 100, 1);  // beyond the blasts
  detonate_working_mines(w.g);
  for (const TMine& m : w.g.mines)
    if (m.alive && !m.damaged) {
      EXPECT_EQ(m.triggered, 1);
      EXPECT_GE(m.countdown, 0);
      EXPECT_LE(m.countdown, 3);
    }
  EXPECT_EQ(w.g.mines[dud].triggered, 0);
  for (int t = 0; t < 5; ++t) update_mines(w.g);
  EXPECT_EQ(w.g.mines.count_alive(), 1);  // only the dud is left
}

TEST(Mines, EdgesOfTheWorld) {
  struct Case {
    double x;
    bool rope;
    bool alive;
  };
  const Case cases[] = {{300, false, true}, {300.5, false, false}, {-0.5, false, false},
                        {450, true, true},  {-150, true, true},    {520, true, false}};
  for (const Case& c : cases) {
    World w;
    spawn_mine(w.g, false, 0, 1, c.rope ? 150 : 0, 199, c.rope ? 1 : 0, Vec2{c.x, 20}, 0, 0);
    update_mines(w.g);
    EXPECT_EQ(w.g.mines[0].alive, c.alive ? 1 : 0) << c.x;
  }
}

TEST(Mines, RopeHoldsTheMineAndTheAnchorSinks) {
  World w;
  w.solid(0, 181, 299, 199);
  // Anchored in the air at (150, 100): the anchor falls two pixels a tick to the ground. A
  // dud, so that its bouncing never sets it off.
  spawn_mine(w.g, false, 1, 1, 150, 100, 1, Vec2{150, 60}, 3, 0);
  TMine& m = w.g.mines[0];
  for (int t = 0; t < 300; ++t) {
    update_mines(w.g);
    const double d = std::hypot(m.x - m.anchor_x, m.y - m.anchor_y);
    ASSERT_LE(d, m.rope_length + 20) << t;
  }
  EXPECT_GE(m.anchor_y, 181);  // sunk two pixels a tick onto the ground
  EXPECT_LE(m.anchor_y, 182);
  EXPECT_EQ(m.anchor_x, 150);
  EXPECT_EQ(m.alive, 1);
}

TEST(Mines, CharactersKeepClearButTheFollowedOneDoesNot) {
  for (const bool followed : {false, true}) {
    World w;
    w.solid(0, 121, 299, 199);
    spawn(w, 0, 170, 120);  // ahead of a walker at its feet, 20 px to the right
    TCharacter& c = w.character(0, 150, 105);
    c.state = kWalk;
    c.direction = 1;
    w.g.followed_character = followed ? 0 : -1;
    update_mines(w.g);
    EXPECT_EQ(c.direction, followed ? 1 : -1) << followed;
  }
}

TEST(Mines, LoadedRecordsAreMended) {
  World w;
  struct Case {
    uint8_t kind;
    double x;
    float frame;
    int32_t countdown;
    uint8_t damaged;
    bool kept;
    float want_frame;
    int lo, hi;  // countdown after mending
  };
  const Case cases[] = {
      {0, 10, 3.0f, 0, 0, true, 3.0f, 150, 159},  // a working mine without a countdown gets one
      {2, 10, 3.0f, -5, 0, true, 3.0f, 4, 23},
      {1, 10, 3.0f, 7, 0, true, 3.0f, 7, 7},
      {0, 10, 3.0f, -10, 1, true, 3.0f, -10, -10},  // a fizzled dud stays fizzled
      {1, 10, INFINITY, 5, 0, true, 0.0f, 5, 5},
      {3, 10, 3.0f, 5, 0, false, 0, 0, 0},  // unknown kind
      {0, NAN, 3.0f, 5, 0, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    TMine m;
    m.alive = 1;
    m.kind = c.kind;
    m.x = c.x;
    m.y = 10;
    m.frame = c.frame;
    m.countdown = c.countdown;
    m.damaged = c.damaged;
    EXPECT_EQ(mend_loaded_mine(w.g, m), c.kept) << int(c.kind);
    EXPECT_EQ(m.alive, c.kept ? 1 : 0);
    if (!c.kept) continue;
    EXPECT_EQ(m.frame, c.want_frame);
    EXPECT_GE(m.countdown, c.lo);
    EXPECT_LE(m.countdown, c.hi);
    EXPECT_EQ(m.fizzled, c.countdown == -10 ? 1 : 0);
  }
  // A mine stored with a frame of exactly 60 turns within the picture at its first update.
  spawn_mine(w.g, false, 0, 0, 0, 0, 0, Vec2{100, 10}, 0, 0);
  w.g.mines[0].frame = 60.0f;
  update_mines(w.g);
  EXPECT_GE(w.g.mines[0].frame, 0);
  EXPECT_LT(w.g.mines[0].frame, 60);
}

TEST(Mines, DrawnByKindWithTheRopeAndLight) {
  World w;
  spawn_mine(w.g, false, 0, 1, 100, 150, 1, Vec2{100, 100}, 0, 0);
  spawn_mine(w.g, false, 0, 0, 0, 0, 0, Vec2{50, 50}, 0, 0);
  w.g.mines[1].phase = 20;
  w.dev.calls.clear();
  draw_mines(w.g);
  const auto lines = w.dev.of(FakeDevice::Op::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].p[0].x, 100);
  EXPECT_EQ(lines[0].p[0].y, 150);
  EXPECT_EQ(lines[0].p[1].y, 100);
  std::vector<const Image*> images;
  for (const auto& c : w.dev.calls)
    if (c.image) images.push_back(c.image);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0], w.g.gfx.mines[3].image.get());  // the hook
  EXPECT_EQ(images[1], w.g.gfx.mines[2].image.get());  // the water mine
  EXPECT_EQ(images[2], w.g.gfx.mines[1].image.get());  // the land mine, light on
}
