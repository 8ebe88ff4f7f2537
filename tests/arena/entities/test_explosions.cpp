// The explosion pool: spawning, the pattern and fading rules, the liquids and the options,
// and what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

#include "effects_world.h"
#include "entities/explosion.h"
#include "world/weather.h"

using fxworld::World;

namespace {

// One entry in slot 0, as spawn_explosion leaves it, without the randomness of the pool.
TExplosion& put(World& w, int type, int set, int frame_ticks, int start_frame = 0, int opacity = 255) {
  const int slot = spawn_explosion(w.g, set, type, frame_ticks, 100, 50, 0, 0, opacity, 256, 0x00FFFF, false,
                                   start_frame);
  EXPECT_EQ(slot, 0);
  return w.g.explosions[0];
}

}  // namespace

TEST(Explosions, PatternAndTickRules) {
  struct Case {
    const char* what;
    int type, set, frame_ticks, start_frame;
    int ticks;         // updates run
    bool alive;        // afterwards
    int frame, tick_count;
  };
  const Case cases[] = {
      // A fireball of 26 patterns two ticks each: 25 at tick 50, gone at tick 52.
      {"two ticks a pattern", 0, 0, 2, 0, 1, true, 0, 1},
      {"two ticks a pattern", 0, 0, 2, 0, 2, true, 1, 0},
      {"last pattern", 0, 0, 2, 0, 51, true, 25, 1},
      {"past the last", 0, 0, 2, 0, 52, false, 25, 2},
      // No ticks a pattern (the storm's flash): a pattern every tick, 10 patterns.
      {"zero ticks", 3, 0, 0, 0, 1, true, 1, 0},
      {"zero ticks", 3, 0, 0, 0, 9, true, 9, 0},
      {"zero ticks, gone", 3, 0, 0, 0, 10, false, 9, 1},
      // A cell without a picture dies at its first pattern change.
      {"empty cell", 2, 3, 1, 0, 1, false, 0, 1},
      {"empty cell, slow", 1, 5, 5, 0, 4, true, 0, 4},
      {"empty cell, slow", 1, 5, 5, 0, 5, false, 0, 5},
      // Started beyond its patterns: gone at the first change.
      {"late start", 4, 0, 1, 30, 1, false, 30, 1},
      // The underwater fireball (set 4) has 30 patterns, the big one (set 5) 35.
      {"set 4", 0, 4, 1, 0, 29, true, 29, 0},
      {"set 5", 0, 5, 1, 0, 34, true, 34, 0},
  };
  for (const Case& c : cases) {
    World w;
    TExplosion& e = put(w, c.type, c.set, c.frame_ticks, c.start_frame);
    for (int t = 0; t < c.ticks; ++t) update_explosions(w.g);
    EXPECT_EQ(e.alive != 0, c.alive) << c.what << " after " << c.ticks;
    if (c.alive) {
      EXPECT_EQ(e.frame, c.frame) << c.what << " after " << c.ticks;
      EXPECT_EQ(e.tick_count, c.tick_count) << c.what << " after " << c.ticks;
    }
  }
}

TEST(Explosions, OpacityStaysOpaqueUntilHalfwayThenFades) {
  // Opacity 0 is drawn opaque until pattern 13 of 26, then starts at 240.
  World w;
  TExplosion& e = put(w, 0, 0, 1, 0, 0);
  for (int t = 0; t < 12; ++t) update_explosions(w.g);
  EXPECT_EQ(e.frame, 12);
  EXPECT_EQ(e.opacity, 0);
  update_explosions(w.g);
  EXPECT_EQ(e.frame, 13);
  EXPECT_EQ(e.opacity, 237);  // 240, then this tick's fade of 3 (one tick a pattern)

  // The fade per tick by ticks per pattern; it stops once at 24 or below.
  struct Case {
    int type, set, frame_ticks, from, after_one, after_three;
  };
  const Case cases[] = {
      {0, 5, 1, 30, 27, 24},  // 3 a tick below 2 ticks a pattern
      {1, 3, 2, 30, 28, 24},  // 2 a tick at 2 or 3
      {1, 3, 3, 29, 27, 23},
      {0, 5, 9, 26, 25, 24},  // else 1
      {3, 0, 9, 26, 23, 23},  // flashes always 3
  };
  for (const Case& c : cases) {
    World v;
    TExplosion& x = put(v, c.type, c.set, c.frame_ticks, 0, c.from);
    update_explosions(v.g);
    EXPECT_EQ(x.opacity, c.after_one) << c.type << "/" << c.frame_ticks;
    update_explosions(v.g);
    update_explosions(v.g);
    EXPECT_EQ(x.opacity, c.after_three) << c.type << "/" << c.frame_ticks;
    EXPECT_EQ(x.alive, 1);
  }
}

TEST(Explosions, SpawnRules) {
  World w;
  // Types above 4 and image sets above 5 are refused; so are negative ones.
  for (auto [type, set] : {std::pair{5, 0}, std::pair{0, 6}, std::pair{-1, 0}, std::pair{0, -1}})
    EXPECT_EQ(spawn_explosion(w.g, set, type, 1, 0, 0, 0, 0, 100, 100, 0, false, 0), -1) << type << "," << set;
  EXPECT_EQ(w.g.explosions.count_alive(), 0);

  struct Case {
    int type, opacity, size;
    int32_t colour;
    int want_opacity, want_size;
    int32_t want_colour;
  };
  const Case cases[] = {
      {0, 1160, 0, 0x00FFFF, 255, 256, 0xFFFFFF},  // opacity clamped, size 0 is 256, white
      {1, -40, 300, 0x00FFFF, 0, 300, 0xFFFFFF},
      {2, 100, 90, 0x123456, 100, 90, 0x123456},
      {3, 340, 700, 0x00FFFF, 340, 700, 0x00FFFF},  // a flash keeps both
      {4, 340, 70, 0x00FFFF, 255, 70, 0x00FFFF},    // blood keeps its colour
  };
  for (const Case& c : cases) {
    World v;
    ASSERT_EQ(spawn_explosion(v.g, 0, c.type, 2, 10, 20, 0.5, -1, c.opacity, c.size, c.colour, true, 3), 0);
    const TExplosion& e = v.g.explosions[0];
    EXPECT_EQ(e.opacity, c.want_opacity) << c.type;
    EXPECT_EQ(e.size, c.want_size) << c.type;
    EXPECT_EQ(e.colour, c.want_colour) << c.type;
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.drifts, 1);
    EXPECT_LT(e.rotation, 256);
  }

  // A full pool overwrites a slot of the first max; the last record is never searched.
  World f(200, 150, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(spawn_explosion(f.g, 0, 1, 1, i, 0, 0, 0, 9, 0, 0, false, 0), i);
  const int slot = spawn_explosion(f.g, 0, 1, 1, 99, 0, 0, 0, 9, 0, 0, false, 0);
  EXPECT_GE(slot, 0);
  EXPECT_LT(slot, 4);
  EXPECT_EQ(f.g.explosions[slot].x, 99);
  EXPECT_EQ(f.g.explosions[4].alive, 0);
}

TEST(Explosions, DetailLevelThinsRequests) {
  for (auto [level, lo, hi] : {std::tuple{5, 1000, 1000}, std::tuple{1, 420, 580}, std::tuple{4, 750, 850}}) {
    World w(200, 150, 1000);
    w.g.detail_level = level;
    int made = 0;
    for (int i = 0; i < 1000; ++i) {
      made += spawn_explosion(w.g, 0, 0, 1, 0, 0, 0, 0, 100, 100, 0, false, 0) >= 0;
      w.g.explosions.kill_all();
    }
    EXPECT_GE(made, lo) << level;
    EXPECT_LE(made, hi) << level;
  }
}

TEST(Explosions, MotionSmokeAndBloodSpray) {
  World w;
  w.solid(0, 100, 199, 149);
  w.g.world.wind = 0.4f;
  // Drifting smoke is pushed by the wind and bounces back off the ground at a quarter.
  ASSERT_EQ(spawn_explosion(w.g, 0, 1, 9, 50, 98, 0, 1.5, 100, 256, 0x00FFFF, true, 0), 0);
  update_explosions(w.g);
  const TExplosion& s = w.g.explosions[0];
  EXPECT_DOUBLE_EQ(s.y, 99.5);
  EXPECT_NEAR(s.vx, 0.05, 1e-7);  // a Single wind
  EXPECT_DOUBLE_EQ(s.vy, -0.375);  // (x + vx, y + vy) = (50.05, 101) is ground
  // Blood spray falls, one step a tick, and is gone on the ground.
  ASSERT_EQ(spawn_explosion(w.g, 0, 4, 9, 50, 97, 0, 1, 100, 256, 0xC0, false, 0), 1);
  const TExplosion& b = w.g.explosions[1];
  update_explosions(w.g);
  EXPECT_DOUBLE_EQ(b.y, 98);
  EXPECT_DOUBLE_EQ(b.vy, 1.04);
  update_explosions(w.g);
  update_explosions(w.g);
  EXPECT_EQ(b.alive, 0);  // at 100.12 it reached the ground
}

TEST(Explosions, UnderLiquids) {
  // Water: smoke becomes a bubble; a young fireball becomes a bubble or goes on as set 4.
  World w(200, 150, 400);
  w.liquid(1, 60);
  for (int i = 0; i < 100; ++i) spawn_explosion(w.g, 0, 0, 9, 50, 80, 0, 0, 100, 256, 0, false, 0);
  for (int i = 0; i < 100; ++i) spawn_explosion(w.g, 1, 1, 9, 50, 80, 0, 0, 100, 256, 0, false, 0);
  spawn_explosion(w.g, 0, 0, 9, 50, 80, 0, 0, 100, 256, 0, false, 4);  // past pattern 3
  spawn_explosion(w.g, 0, 0, 9, 50, 40, 0, 0, 100, 256, 0, false, 0);  // above the surface
  update_explosions(w.g);
  int underwater = 0, others = 0;
  for (int i = 0; i < 202; ++i) {
    const TExplosion& e = w.g.explosions[i];
    if (!e.alive) continue;
    if (e.type == 0 && e.image_set == kUnderwaterFireballSet && e.y > 60) ++underwater;
    else ++others;
  }
  EXPECT_GT(underwater, 30);  // about half of the young fireballs
  EXPECT_LT(underwater, 70);
  EXPECT_EQ(others, 1);  // only the one above the surface
  EXPECT_EQ(w.g.bubbles.count_alive(), 201 - underwater);
  for (const TBubble& b : w.g.bubbles.rec)
    if (b.alive) {
      EXPECT_GE(b.size, 20);
      EXPECT_LT(b.size, 256);
      EXPECT_EQ(b.vy, 0);
    }

  // Lava: smoke under the surface is gone, fireballs burn on and nothing bubbles.
  World l;
  l.liquid(2, 60);
  spawn_explosion(l.g, 1, 1, 9, 50, 80, 0, 0, 100, 256, 0, false, 0);
  spawn_explosion(l.g, 0, 0, 9, 50, 80, 0, 0, 100, 256, 0, false, 0);
  update_explosions(l.g);
  EXPECT_EQ(l.g.explosions[0].alive, 0);
  EXPECT_EQ(l.g.explosions[1].alive, 1);
  EXPECT_EQ(l.g.explosions[1].image_set, 0);
  EXPECT_EQ(l.g.bubbles.count_alive(), 0);
}

TEST(Explosions, OptionsRemoveTheirFamilies) {
  struct Case {
    bool big, small;
    bool fireball_left, glow_left;
  };
  for (const Case c : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, false, true}}) {
    World w;
    w.g.explosions_big_on = c.big;
    w.g.explosions_small_on = c.small;
    spawn_explosion(w.g, 0, 0, 9, 50, 50, 1, 0, 100, 256, 0, false, 0);
    spawn_explosion(w.g, 0, 2, 9, 50, 50, 1, 0, 100, 256, 0, false, 0);
    update_explosions(w.g);
    EXPECT_EQ(w.g.explosions[0].alive != 0, c.fireball_left);
    EXPECT_EQ(w.g.explosions[1].alive != 0, c.glow_left);
    EXPECT_EQ(w.g.explosions[0].x, 51);  // a removed entry still took its tick
  }
}

TEST(Explosions, Drawing) {
  World w;
  w.pictures();
  w.g.camera_x = 20;
  w.g.shake_y = 3;
  // A flash of opacity 200 is drawn as 127, twice that in alpha, additive with the corners.
  ASSERT_EQ(spawn_explosion(w.g, 0, 3, 4, 120, 60, 0, 0, 200, 100, 0x50E050, false, 2), 0);
  w.g.explosions[0].tick_count = 3;
  w.g.explosions[0].rotation = 10;
  // A fireball of twice the pattern size, opaque, turned, with a lens-flare light.
  ASSERT_EQ(spawn_explosion(w.g, 0, 0, 1, 60, 40, 0, 0, 0, 512, 0x3060F0, false, 3), 1);
  w.g.explosions[1].rotation = 0;
  // Off the screen: not drawn.
  ASSERT_EQ(spawn_explosion(w.g, 1, 1, 1, -200, 40, 0, 0, 90, 256, 0x00FFFF, false, 0), 2);
  draw_explosions(w.g, w.dev);
  const auto tex = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(tex.size(), 2u);
  EXPECT_EQ(tex[0].image, w.g.gfx.torch.image.get());
  EXPECT_EQ(tex[0].c[0], 0xFE50E050u);
  EXPECT_EQ(tex[0].effect, kEffectAddDiffuse);
  EXPECT_EQ(tex[0].pattern, 0);
  // Side 100 centred on (100, 63), turned by Round(2 * 4 / 2 + 3) + 10 = 17 steps.
  const float cx = (tex[0].p[0].x + tex[0].p[2].x) / 2, cy = (tex[0].p[0].y + tex[0].p[2].y) / 2;
  EXPECT_NEAR(cx, 100, 1e-3);
  EXPECT_NEAR(cy, 63, 1e-3);
  EXPECT_NEAR(std::hypot(tex[0].p[1].x - tex[0].p[0].x, tex[0].p[1].y - tex[0].p[0].y), 100, 1e-3);
  EXPECT_NEAR(std::atan2(tex[0].p[1].y - tex[0].p[0].y, tex[0].p[1].x - tex[0].p[0].x), 17 * 2 * M_PI / 256, 1e-4);

  EXPECT_EQ(tex[1].image, w.g.gfx.fireballs[0].image.get());
  EXPECT_EQ(tex[1].c[0], 0xFF3060F0u);
  EXPECT_EQ(tex[1].pattern, 3);
  EXPECT_EQ(tex[1].effect, kEffectBlendDiffuse);
  EXPECT_NEAR(tex[1].p[0].x, 40 - 64, 1e-3);  // 128 wide, centred on 40
  EXPECT_NEAR(tex[1].p[2].y, 43 + 64, 1e-3);
  // Its light: radius 512 div 3, alpha min(90, Trunc((15 - 3) * 512 / 5 / 6)).
  const FrameLights& f = w.g.match.frame_lights;
  ASSERT_EQ(f.count, 1);
  EXPECT_EQ(f.lights[0].x, 40);
  EXPECT_EQ(f.lights[0].y, 43);
  EXPECT_EQ(f.lights[0].radius, 170);
  EXPECT_EQ(static_cast<uint32_t>(f.lights[0].colour), 0x5A3060F0u);
}

TEST(Explosions, TheStormsFlashRunsAPatternATick) {
  World w(400, 300, 50);
  w.g.world.storm = 1;
  w.g.world.storm_interval = 1;  // every chance taken: Random(1) is 0
  w.g.weapons.lightning_timer = 30;
  const TExplosion* flash = nullptr;
  for (int k = 0; k < 50 && !flash; ++k) {
    update_storm(w.g);
    for (const TExplosion& e : w.g.explosions.rec)
      if (e.alive) flash = &e;
  }
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->type, kExplosionFlash);
  EXPECT_EQ(flash->image_set, 0);
  EXPECT_EQ(flash->size, 700);
  EXPECT_EQ(flash->opacity, 50);
  EXPECT_EQ(flash->frame_ticks, 0);
  EXPECT_EQ(flash->drifts, 1);
  EXPECT_GE(flash->y, -100);
  EXPECT_LT(flash->y, 50);
  EXPECT_EQ(flash->colour & 0xFF0000, 0xFF0000);  // 0xFF7000 plus a little green and red
  // Ten patterns, one a tick: gone after the tenth update.
  TExplosion copy = *flash;
  w.g.explosions.kill_all();
  w.g.explosions[0] = copy;
  for (int t = 0; t < 9; ++t) update_explosions(w.g);
  EXPECT_EQ(w.g.explosions[0].alive, 1);
  update_explosions(w.g);
  EXPECT_EQ(w.g.explosions[0].alive, 0);
}
