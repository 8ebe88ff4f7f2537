#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "arena/characters/character_world.h"
#include "entities/gore.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kRedDrawing = static_cast<int32_t>(0xFF0000FFu);  // red in the low byte

// Ground from y 200 down; team 0 has 8 x 8 body-part pictures of two patterns (opaque
// white) with the head 10 px above the torso.
struct Pit {
  Game g;
  Pit() {
    g.general.max_characters = 4;
    g.general.max_gore = 8;
    create_pools(g);
    charworld::air_terrain(g, 400, 300);
    charworld::solid(g, 0, 200, 399, 299);
    charworld::plain_teams(g);
    g.rng.set_seed(7);
    g.world.gravity = 1.0;
    g.world.wind = 0;
    Tdruzyna& t = g.team(0);
    for (TeamSprite& s : t.gore_sprites) {
      s.pattern_w = s.pattern_h = 8;
      s.half_w = s.half_h = 4;
      s.pattern_count = 2;
      s.pixels.width = 8;
      s.pixels.height = 16;
      s.pixels.pixels.assign(8 * 16, kWhite);
    }
    t.gore_parts[1] = TeamGorePart{15, 15, 0, 0, 0, 0, 0};
    t.gore_parts[0] = TeamGorePart{15, 5, 0, 0, 10, 0, 0};  // straight above, 10 px
  }
  void run(int ticks) {
    for (int k = 0; k < ticks; ++k) update_gore(g);
  }
};

}  // namespace

// Spawn takes team bytes and refuses what names no picture table.
TEST(Gore, SpawnRequests) {
  struct Case {
    int kind, team, frame;
    bool made;
    int team_kept;
  };
  const Case cases[] = {
      {3, 254, 5, true, -2}, {3, -2, -1, true, -2}, {2, 255, 1, true, -1}, {1, 0, 1, true, 0},
      {8, 254, 0, false, 0}, {1, 12, 0, false, 0},  {9, 0, 0, false, 0},
  };
  for (const Case& k : cases) {
    Pit p;
    const int i = spawn_gore(p.g, k.kind, k.team, false, 50, 50, 0, 0, k.frame, -1, -1, 255);
    EXPECT_EQ(i >= 0, k.made) << k.kind << " " << k.team;
    if (i < 0) continue;
    const TGoreChunk& c = p.g.gore[i];
    EXPECT_EQ(c.team, k.team_kept);
    EXPECT_EQ(c.bleeding == 0, k.team_kept == -2) << "objects do not bleed";
    // The neutral team has no pictures here: its remains keep frame 0.
    if (k.team == 255) EXPECT_EQ(c.frame, 0);
  }
  // A full pool refuses; the last record is never searched.
  Pit p;
  for (int n = 0; n < p.g.gore.max(); ++n) ASSERT_EQ(spawn_gore(p.g, 0, 254, false, 9, 9, 0, 0, 0, -1, -1, 255), n);
  EXPECT_EQ(spawn_gore(p.g, 0, 254, false, 9, 9, 0, 0, 0, -1, -1, 255), -1);
}

// A chunk lying still vanishes at its tenth tick at rest; with traces on it is painted
// into the terrain in its tint (the drawing colour's red turns into the picture's red).
TEST(Gore, FreedAfterTenTicksAtRest) {
  for (bool traces : {true, false}) {
    Pit p;
    p.g.traces_on = traces;
    const uint32_t before = p.g.terrain.row(196)[100];
    const int i = spawn_gore(p.g, 1, 0, false, 100, 199, 0, 0, 0, -1, kRedDrawing, 255);
    ASSERT_GE(i, 0);
    p.run(9);
    EXPECT_EQ(p.g.gore[i].alive, 1) << traces;
    EXPECT_EQ(p.g.gore[i].rest_ticks, 9) << traces;
    p.run(1);
    EXPECT_EQ(p.g.gore[i].alive, 0) << traces;
    EXPECT_EQ(p.g.gore[i].stain, 0) << traces;  // painted in the same tick
    EXPECT_EQ(p.g.gore_stain_pending, 0);
    EXPECT_EQ(p.g.terrain.row(196)[100], traces ? 0xFFFF0000u : before) << traces;
    // The slot is free again.
    EXPECT_EQ(spawn_gore(p.g, 1, 0, false, 100, 100, 0, 0, 0, -1, -1, 255), i);
  }
}

// A stain waiting to be painted does not survive a terrain clear.
TEST(Gore, ClearDropsStains) {
  Pit p;
  const int i = spawn_gore(p.g, 1, 0, false, 100, 199, 0, 0, 0, -1, -1, 255);
  p.g.gore[i].alive = 0;
  p.g.gore[i].stain = 1;
  p.g.gore_stain_pending = 1;
  clear_gore(p.g);
  EXPECT_EQ(p.g.gore[i].stain, 0);
  EXPECT_EQ(p.g.gore_stain_pending, 0);
}

// A linked limb hangs from its torso and follows it; it is let go when the torso dies.
TEST(Gore, LinkedPartsFollowParent) {
  Pit p;
  const int torso = spawn_gore(p.g, 1, 0, false, 100, 60, 2, -1, 0, -1, -1, 255);
  const int head = spawn_gore(p.g, 0, 0, false, 100, 50, 0, 0, 0, torso, -1, 255);
  ASSERT_GE(head, 0);
  for (int t = 0; t < 30; ++t) {
    p.run(1);
    const TGoreChunk& a = p.g.gore[torso];
    const TGoreChunk& b = p.g.gore[head];
    ASSERT_EQ(b.parent, torso) << t;
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    ASSERT_LE(d, 10 + std::hypot(b.vx, b.vy) + 0.2) << t;
  }
  EXPECT_GT(p.g.gore[head].x, 140);  // it came along
  p.g.gore[torso].alive = 0;
  p.run(1);
  EXPECT_EQ(p.g.gore[head].parent, -1);
}

// A ball bounces back almost elastically, a dagger hardly at all.
TEST(Gore, ObjectsBounceByKind) {
  struct Case {
    int kind;
    double lo, hi;  // vy after the bounce
  };
  for (const Case k : {Case{0, -1.92, -1.84}, Case{5, -0.25, -0.22}, Case{4, -0.38, -0.33}}) {
    Pit p;
    const int i = spawn_gore(p.g, k.kind, 254, false, 100, 197, 0, 2, 0, -1, -1, 255);
    p.run(1);
    EXPECT_GE(p.g.gore[i].vy, k.lo) << k.kind;
    EXPECT_LE(p.g.gore[i].vy, k.hi) << k.kind;
  }
}

// Burning chars a body part; its blue stays saturated while the level is high.
TEST(Gore, BurningChars) {
  Pit p;
  p.g.detail_level = 1;
  const int i = spawn_gore(p.g, 1, 0, true, 100, 100, 0, 0, 0, -1, -1, 255);
  p.g.gore[i].char_level = 140;
  p.g.gore[i].burning = 1;
  p.g.world.gravity = 0;
  int turned = 0;
  for (int t = 0; t < 10; ++t) {
    p.g.gore[i].burning = 1;
    p.run(1);
    const uint32_t tint = static_cast<uint32_t>(p.g.gore[i].tint);
    if (tint == kWhite) continue;
    ++turned;
    const uint32_t c = p.g.gore[i].char_level;
    EXPECT_EQ(tint, 0xFF000000u | (255u << 16) | (c << 8) | c);
  }
  EXPECT_GT(turned, 0);
}
