// The table of the tools as the world sees it: what each projectile tool puts into the
// pool (kind, flight, gravity, wind resistance, bouncing, fuse, speed along the aim), and
// the tools whose effect is a particle, a flare or a push (blood, the sniper, the fan).
#include <gtest/gtest.h>

#include <cmath>

#include "app/game.h"
#include "characters/character.h"
#include "entities/explosion.h"
#include "entities/particle.h"
#include "entities/projectile.h"
#include "match/match.h"
#include "match/tool_use.h"
#include "match_fixture.h"
#include "world/terrain.h"

namespace {

// An all-air match, every tool unlocked, the cursor at (320, 200), aiming right (90) with
// strength 40: a thrown shot leaves at 40 / 2 / 3 pixels per tick to the right.
struct Range {
  std::unique_ptr<Game> g = matchtest::make_game(1000, 800);
  Range() {
    terrain_allocate(*g, 1000, 800);
    unlock_all_tools(*g);
    g->throw_angle = 90;
    g->throw_strength = 40;
    g->mouse_prev_x = g->mouse_x;
    g->mouse_prev_y = g->mouse_y;
  }
  void tick(bool left, bool right = false) {
    g->input.buttons[0] = left;
    g->input.buttons[1] = right;
    g->input.mouse_dx = g->input.mouse_dy = 0;
    game_tick(*g);
  }
  std::vector<TProjectile> live() const {
    std::vector<TProjectile> v;
    for (const TProjectile& p : g->projectiles)
      if (p.alive) v.push_back(p);
    return v;
  }
};

}  // namespace

TEST(ToolTable, ProjectileToolsFireTheirKindAtTheCursor) {
  // Typed from the kinds' table: flight, gravity (a range where it is random), wind
  // resistance, bouncing, and the fuse (from setting 1 where the tool's fuse is a setting,
  // as the napalm missile's menu has a time in its second row;
  // `fuse_lo`..`fuse_hi` otherwise, -1 for none). Speed 0 means strength / 2.
  struct Case {
    int tool, kind, flight, gravity_lo, gravity_hi, wind;
    bool bounces;
    int fuse_lo, fuse_hi;  // -2: the tool's setting 1
    double speed;
  };
  constexpr int kSetting = -2;
  const Case cases[] = {
      {1, 0, 0, 60, 60, 50, false, -1, -1, 0},          {2, 1, 1, 80, 80, 30, true, kSetting, 0, 0},
      {3, 2, 1, 80, 80, 30, true, kSetting, 0, 0},     {5, 255, 2, 3, 3, 60, false, -1, -1, 20},
      {6, 255, 2, 2, 2, 40, false, -1, -1, 18},        {8, 3, 3, 100, 100, 30, false, 200, 299, 0},
      {11, 4, 4, 110, 110, 40, true, 0, 1000, 0},      {12, 5, 5, -34, -20, 10, false, 46, 55, 0},
      {13, 6, 1, 90, 90, 45, true, kSetting, 0, 0},    {14, 26, 6, 99, 99, 50, false, -1, -1, 0},
      {15, 7, 1, 99, 99, 60, false, -1, -1, 0},        {16, 21, 7, 60, 60, 50, false, -1, -1, 0},
      {17, 8, 8, 100, 100, 140, false, -1, -1, 0},     {21, 9, 9, 60, 60, 30, true, kSetting, 0, 0},
      {22, 10, 10, 50, 50, 13, true, kSetting, 0, 0},  {26, 11, 11, 90, 90, 50, false, kSetting, 0, 0},
      {31, 12, 12, 5, 5, 80, false, -1, -1, 0},        {32, 13, 13, 5, 5, 80, false, -1, -1, 0},
      {33, 14, 14, -10, -10, 40, true, 80, 99, -1},    {34, 15, 15, 5, 5, 10, true, 0, 1000, 0},
      {36, 16, 16, 0, 0, 14, true, 0, 1000, -1},       {37, 17, 1, 70, 70, 45, true, kSetting, 0, 0},
      {38, 18, 11, 90, 90, 50, false, 0, 1000, 0},     {40, 19, 1, 110, 110, 30, false, -1, -1, 0},
      {45, 20, 16, 0, 0, 14, true, 0, 1000, -1},       {47, 0, 17, 60, 60, 50, false, -1, -1, 0},
      {51, 28, 1, 70, 70, 45, true, kSetting, 0, 0},   {52, 23, 18, 80, 80, 50, true, kSetting, 0, 0},
      {53, 24, 19, 110, 110, 40, true, kSetting, 0, 0}, {54, 25, 0, 15, 15, 50, false, -1, -1, 0},
      {56, 27, 1, 70, 70, 50, false, -1, -1, 0},       {58, 29, 20, 90, 90, 80, false, -1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Range r;
    r.g->current_tool = c.tool;
    r.tick(true);
    const auto live = r.live();
    ASSERT_EQ(live.size(), 1u);
    const TProjectile& p = live[0];
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.flight, c.flight);
    EXPECT_GE(p.gravity, c.gravity_lo);
    EXPECT_LE(p.gravity, c.gravity_hi);
    EXPECT_EQ(p.wind_resistance, c.wind);
    if (c.tool != 12) {  // the fire's bouncing is random
      EXPECT_EQ(p.bounces != 0, c.bounces);
    }
    EXPECT_EQ(p.owner, -2);
    if (c.fuse_lo == kSetting) {
      EXPECT_EQ(p.fuse, r.g->weapon_settings[static_cast<size_t>(c.tool)][1]);
    } else {
      EXPECT_GE(p.fuse, c.fuse_lo);
      EXPECT_LE(p.fuse, c.fuse_hi);
    }
    EXPECT_DOUBLE_EQ(p.x, 320);
    EXPECT_DOUBLE_EQ(p.y, 200);
    if (c.speed >= 0) {
      // Along the aim (90 degrees: to the right) with a third of the speed per tick; the
      // fire, napalm and minigun wander by up to 3 degrees.
      const double want = (c.speed > 0 ? c.speed : 20.0) / 3;
      EXPECT_NEAR(std::hypot(p.vx, p.vy), want, 1e-9);
      EXPECT_NEAR(std::atan2(p.vy, p.vx) * 180 / M_PI, 0, 3.01);
    }
  }
}

TEST(ToolTable, SettingsGoIntoWhatIsFired) {
  // The bazooka's power is its setting 0; the shotgun fires setting 1 pellets; the big
  // grenade carries its extra grenades and their fuse; a raid drops setting 1 bombs, falling,
  // from 200 pixels and more above the terrain's top (here also above the cursor).
  Range r;
  r.g->current_tool = 1;
  r.g->weapon_settings[1][0] = 33;
  r.tick(true);
  ASSERT_EQ(r.live().size(), 1u);
  EXPECT_EQ(r.live()[0].power, 33);

  Range s;
  s.g->current_tool = 7;
  s.g->weapon_settings[7][1] = 7;
  s.tick(true);
  EXPECT_EQ(s.live().size(), 7u);
  for (const TProjectile& p : s.live()) EXPECT_EQ(p.kind, kBulletKind);

  Range b;
  b.g->current_tool = 15;
  b.g->weapon_settings[15][1] = 5;
  b.g->weapon_settings[15][2] = 90;
  b.tick(true);
  ASSERT_EQ(b.live().size(), 1u);
  EXPECT_EQ(b.live()[0].param_a, 5);
  EXPECT_EQ(b.live()[0].param_b, 90);

  for (const int tool : {24, 25, 27, 46}) {
    SCOPED_TRACE(tool);
    Range a;
    a.g->current_tool = tool;
    a.g->weapon_settings[static_cast<size_t>(tool)][1] = 4;
    a.tick(true);
    const auto live = a.live();
    ASSERT_EQ(live.size(), 4u);
    for (const TProjectile& p : live) {
      EXPECT_LE(p.y, -200);
      EXPECT_GT(p.vy, 0);  // falling
    }
  }
}

TEST(ToolTable, BloodSniperAndFanAct) {
  // Blood: a few particles at the cursor, flying along the aim.
  {
    Range r;
    r.g->current_tool = 28;
    r.tick(true);
    int n = 0;
    for (const TParticle& p : r.g->particles)
      if (p.alive) {
        ++n;
        EXPECT_GT(p.vx, 0);
      }
    EXPECT_GE(n, 2);
  }
  // The sniper: a flare at the cursor, and a character within 70 pixels panics while one
  // farther away does not.
  {
    Range r;
    const int near = spawn_character(*r.g, -1, 0, 360, 200, 0, 0);
    const int far = spawn_character(*r.g, -1, 0, 320, 300, 0, 0);
    ASSERT_GE(near, 0);
    ASSERT_GE(far, 0);
    r.g->current_tool = 29;
    r.tick(true);
    EXPECT_EQ(r.g->characters[near].state, kPanic);
    EXPECT_NE(r.g->characters[far].state, kPanic);
    int flares = 0;
    for (const TExplosion& e : r.g->explosions)
      if (e.alive && std::abs(e.x - 320) < 5 && std::abs(e.y - 200) < 5) ++flares;
    EXPECT_GE(flares, 1);
  }
  // The fan: blowing pushes a particle beside the cursor away, sucking pulls it in.
  for (const bool blow : {true, false}) {
    SCOPED_TRACE(blow);
    Range r;
    r.g->current_tool = 0;
    r.g->tools.fan_power = blow ? 60 : -60;
    const int i = spawn_particle(*r.g, false, 1, false, 340, 200, 0, 0, 0, true, 0, 0, 0xFFFFFF);
    ASSERT_GE(i, 0);
    r.tick(false);
    const TParticle& p = r.g->particles[i];
    ASSERT_TRUE(p.alive);
    if (blow) EXPECT_GT(p.vx, 0.5);
    else EXPECT_LT(p.vx, -0.5);
  }
}
