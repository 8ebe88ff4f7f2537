#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/game.h"
#include "arena/characters/character_world.h"
#include "characters/character.h"
#include "characters/combat.h"
#include "entities/gore.h"
#include "entities/projectile.h"

namespace {

// Flat ground at y 200; characters stand on it at y 185. Every team's animations have four
// frames of one tick, the action on frame 2, the blow point 10 px ahead at mid height.
struct Fight {
  Game g;
  Fight() {
    g.general.max_characters = 10;
    g.general.max_gore = 20;
    create_pools(g);
    charworld::air_terrain(g, 600, 300);
    charworld::solid(g, 0, 200, 599, 299);
    charworld::plain_teams(g);
    for (int t = 0; t <= 9; ++t) {
      Tdruzyna& team = g.team(t);
      team.anim_delays.fill(1);
      team.anim_pattern_count.fill(4);
      team.anim_points.fill(TeamAnimPoints{10, 0, 2, 1.0f, -1.0f});
      team.punch = 1.0;
      team.friends.fill(0);
      team.friends[static_cast<size_t>(t)] = 1;
    }
    g.rng.set_seed(99);
    g.mouse_x = g.mouse_y = -1000;
    g.world.aggression = 4;
  }
  TCharacter& add(int team, double x, int8_t dir = 1) {
    const int i = spawn_character(g, -1, static_cast<uint8_t>(team), x, 185, 0, 0);
    TCharacter& c = g.characters[i];
    c.state = kStand;
    c.direction = dir;
    return c;
  }
  int count_projectiles(int kind) {
    int n = 0;
    for (const TProjectile& p : g.projectiles.rec) n += p.alive && p.kind == kind;
    return n;
  }
};

// Runs the action state of character i until it has left `state` (at most `ticks` ticks);
// returns the ticks it took, or -1 when it never ended.
int run_until_done(Game& g, int i, uint8_t state, int ticks = 50) {
  for (int t = 1; t <= ticks; ++t) {
    switch (state) {
      case kThrow: throwing_state(g, i); break;
      case kPoint: pointing_state(g, i); break;
      default: blow_state(g, i); break;
    }
    if (g.characters[i].state != state) return t;
  }
  return -1;
}

}  // namespace

// A blow takes Trunc((7r + 3) * punch): 3..9 at punch 1, 6..19 at punch 2, and pushes the
// victim the way the striker faces.
TEST(Combat, BlowDamageRange) {
  struct Case {
    double punch;
    int lo, hi;
  };
  for (const Case k : {Case{1.0, 3, 9}, Case{2.0, 6, 19}, Case{0.5, 1, 4}}) {
    int seen_lo = INT_MAX, seen_hi = INT_MIN;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      Fight f;
      f.g.rng.set_seed(seed);
      for (int t = 0; t <= 9; ++t) f.g.team(t).punch = k.punch;
      TCharacter& a = f.add(0, 100, -1);
      TCharacter& v = f.add(1, 90);
      a.state = kPunch;
      a.victim_kind = kVictimCharacter;
      a.victim = 1;
      ASSERT_EQ(run_until_done(f.g, 0, kPunch), 4);
      const int taken = 100 - v.strength;
      seen_lo = std::min(seen_lo, taken);
      seen_hi = std::max(seen_hi, taken);
      ASSERT_LT(v.vx, 0) << "pushed to the striker's left";
      ASSERT_EQ(a.victim, -1);
      ASSERT_EQ(a.state, kStand);
    }
    EXPECT_EQ(seen_lo, k.lo) << k.punch;
    EXPECT_EQ(seen_hi, k.hi) << k.punch;
  }
}

// Without aggression a blow never hits a character, but it hits a chunk in reach; a victim
// that died meanwhile is dropped and nothing is hit.
TEST(Combat, BlowVictims) {
  struct Case {
    const char* what;
    int aggression;
    uint8_t victim_kind;
    bool victim_dead;
    bool character_hit, chunk_hit;
  };
  const Case cases[] = {
      {"aggressive", 4, kVictimCharacter, false, true, false},
      {"aggressive, player's blow", 4, kVictimNone, false, true, false},
      {"peaceful, player's blow", 0, kVictimNone, false, false, true},
      {"victim died", 4, kVictimCharacter, true, false, false},
  };
  for (const Case& k : cases) {
    Fight f;
    f.g.world.aggression = k.aggression;
    TCharacter& a = f.add(0, 100);
    TCharacter& v = f.add(1, 110);
    const int chunk = spawn_gore(f.g, 2, 254, false, 110, 185, 0, 0, 0, -1, -1, 255);
    ASSERT_GE(chunk, 0);
    a.state = kKick;
    a.victim_kind = k.victim_kind;
    a.victim = k.victim_kind == kVictimCharacter ? 1 : -1;
    if (k.victim_dead) v.alive = 0;
    ASSERT_EQ(run_until_done(f.g, 0, kKick), 4) << k.what;
    EXPECT_EQ(v.strength < 100, k.character_hit) << k.what;
    EXPECT_EQ(f.g.gore[chunk].vx != 0, k.chunk_hit) << k.what;
  }
}

// Throwing, blow and pointing states end at their animation's end; a strip without
// patterns or an action frame beyond it ends them at once.
TEST(Combat, ActionStatesEnd) {
  struct Case {
    const char* what;
    uint8_t state;
    int frames, action;
    int ticks;
  };
  const Case cases[] = {
      {"throw", kThrow, 4, 2, 4},       {"kick", kKick, 4, 2, 4},        {"punch", kPunch, 6, 1, 6},
      {"head-butt", kHeadButt, 3, 0, 3}, {"point", kPoint, 5, 3, 5},     {"no patterns", kKick, 0, 0, 1},
      {"action beyond", kThrow, 4, 4, 1}, {"pointing, no strip", kPoint, 0, 0, 1},
  };
  for (const Case& k : cases) {
    Fight f;
    TCharacter& a = f.add(0, 100);
    a.held_kind = 1;
    a.held_count = 5;
    a.aim_x = a.aim_y = -1;
    Tdruzyna& t = f.g.team(0);
    for (int anim : {3, 8, 11, 15, 16}) {
      t.anim_pattern_count[static_cast<size_t>(anim)] = k.frames;
      t.anim_points[static_cast<size_t>(anim)].action_frame = static_cast<uint8_t>(k.action);
    }
    a.saved_state = kWalk;
    a.state = k.state;
    EXPECT_EQ(run_until_done(f.g, 0, k.state), k.ticks) << k.what;
    EXPECT_EQ(a.state, kWalk) << k.what;
    EXPECT_EQ(a.saved_state, 255) << k.what;
    EXPECT_EQ(a.held_count, k.state == kThrow && k.action < k.frames ? 4 : 5) << k.what;
  }
}

// A computer-controlled character that throws dynamite turns and runs at once; the
// followed character keeps its place.
TEST(Combat, DynamiteThrowerRuns) {
  for (bool followed : {false, true}) {
    Fight f;
    TCharacter& a = f.add(0, 300, 1);
    if (followed) f.g.followed_character = 0;
    a.held_kind = 4;
    a.held_count = 3;
    a.aim_x = a.aim_y = -1;
    a.state = kThrow;
    ASSERT_GT(run_until_done(f.g, 0, kThrow), 0);
    EXPECT_EQ(f.count_projectiles(9), 1) << followed;
    EXPECT_EQ(a.held_count, 2) << followed;
    EXPECT_EQ(a.state, followed ? kStand : kRun) << followed;
    EXPECT_EQ(a.direction, followed ? 1 : -1) << followed;
  }
}

// The last rifle bullet leaves an empty rifle behind; the last grenade leaves nothing.
TEST(Combat, LastThrowable) {
  struct Case {
    int kind;
    int projectile_kind;
    bool rifle_dropped;
  };
  for (const Case k : {Case{3, kBulletKind, true}, Case{1, 1, false}, Case{2, 2, false}}) {
    Fight f;
    TCharacter& a = f.add(0, 300);
    a.held_kind = static_cast<uint8_t>(k.kind);
    a.held_count = 1;
    a.aim_x = 400;
    a.aim_y = 185;
    a.aim_angle = 90;
    throw_held(f.g, 0, 1, -0.5);
    EXPECT_EQ(f.count_projectiles(k.projectile_kind), 1) << k.kind;
    EXPECT_EQ(a.held_kind, 0) << k.kind;
    EXPECT_EQ(a.held_count, 0) << k.kind;
    int rifles = 0;
    for (const TGoreChunk& o : f.g.gore.rec) rifles += o.alive && o.kind == kRifleJunk && o.team == -2;
    EXPECT_EQ(rifles, k.rifle_dropped ? 1 : 0) << k.kind;
    // Nothing left: a further throw does nothing.
    throw_held(f.g, 0, 1, -0.5);
    EXPECT_EQ(f.count_projectiles(k.projectile_kind), 1) << k.kind;
  }
}

// Target upkeep: friends are dropped at 1 / (4A + 6) unless burning or fighting the own
// team; with aggression 0 nothing is kept; an aggression from a file beyond 9 counts as 9.
TEST(Combat, TargetUpkeep) {
  struct Case {
    const char* what;
    int aggression;
    bool friendly, burning, own_team_fights;
    int kept_lo, kept_hi;  // of 1000 tries
  };
  const Case cases[] = {
      {"enemy", 4, false, false, false, 1000, 1000},
      {"friend", 4, true, false, false, 900, 975},  // 1/22 dropped
      {"burning friend", 4, true, true, false, 1000, 1000},
      {"own team fights", 4, true, false, true, 1000, 1000},
      {"peaceful", 0, false, false, false, 0, 0},
      {"aggression 200", 200, true, false, false, 950, 995},  // 1/42 dropped
  };
  for (const Case& k : cases) {
    Fight f;
    f.g.world.aggression = k.aggression;
    f.g.world.fight_own_team = k.own_team_fights;
    TCharacter& a = f.add(0, 100);
    TCharacter& e = f.add(1, 300);
    e.burning = k.burning;
    if (k.friendly) f.g.team(0).friends[1] = 1;
    int kept = 0;
    for (int n = 0; n < 1000; ++n) {
      a.target = 1;
      keep_target(f.g, 0);
      kept += a.target == 1;
    }
    EXPECT_GE(kept, k.kept_lo) << k.what;
    EXPECT_LE(kept, k.kept_hi) << k.what;
  }
}

// Pointing from 110 px happens at full strength; from 90 px only when weak. Teammates near
// take the target.
TEST(Combat, PointingOut) {
  struct Case {
    double distance;
    int strength;
    bool points;
  };
  for (const Case k : {Case{110, 100, true}, Case{90, 100, false}, Case{90, 10, true}, Case{130, 10, false}}) {
    Fight f;
    TCharacter& a = f.add(0, 100);
    f.add(1, 100 + k.distance);
    TCharacter& mate = f.add(0, 60);
    a.strength = k.strength;
    a.held_kind = 0;
    bool pointed = false;
    for (int n = 0; n < 400 && !pointed; ++n) {
      a.target = 1;
      a.state = kStand;
      combat_decisions(f.g, 0);
      pointed = a.state == kPoint;
    }
    EXPECT_EQ(pointed, k.points) << k.distance << " " << k.strength;
    if (!pointed) continue;
    EXPECT_EQ(mate.target, -1);
    ASSERT_GT(run_until_done(f.g, 0, kPoint), 0);
    EXPECT_EQ(mate.target, 1);
  }
}
