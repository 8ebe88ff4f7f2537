// Particles and bubbles: the slot rules, the presets, landing and stains, the liquids and
// what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "effects_world.h"
#include "entities/bubble.h"
#include "entities/particle.h"

using fxworld::World;

namespace {

int blood_drop(World& w, double x, double y, double vx, double vy, int size, int team = 0) {
  return spawn_particle(w.g, false, size, false, x, y, vx, vy, kParticleBlood, true, team, kPresetNone, 0xDF8030);
}

// The picture is the fixture's grey except where the team's stamp of `size` was painted
// centred on (x, y); pixels of the key colour in the stamp are not painted.
void expect_stamp(const World& w, int team, int size, int x, int y) {
  const auto& stamp = w.g.team(team).blood_stamps[static_cast<size_t>(size)];
  const int side = size + 2, x0 = x - side / 2, y0 = y - side / 2;
  int painted = 0;
  for (int j = 0; j < w.g.terrain.height; ++j)
    for (int i = 0; i < w.g.terrain.width; ++i) {
      uint32_t want = 0xFF808080u;
      if (i >= x0 && i < x0 + side && j >= y0 && j < y0 + side) {
        const uint32_t s = static_cast<uint32_t>(stamp[static_cast<size_t>(j - y0)][static_cast<size_t>(i - x0)]);
        if (s != kBloodStampNone) {
          want = s;
          ++painted;
        }
      }
      ASSERT_EQ(w.g.terrain.picture[static_cast<size_t>(j) * w.g.terrain.width + i], want) << i << "," << j;
    }
  EXPECT_GT(painted, 0);
}

bool picture_untouched(const World& w) {
  for (uint32_t p : w.g.terrain.picture)
    if (p != 0xFF808080u) return false;
  return true;
}

}  // namespace

TEST(Particles, SlotRules) {
  World w(200, 150, 5);  // records 0..5; the search covers 0..4
  Game& g = w.g;
  // An unforced request gives up at once when the last update counted a full pool.
  g.particle_count = 5;
  const uint32_t seed = g.rng.seed();
  EXPECT_EQ(spawn_particle(g, false, 0, false, 1, 1, 0, 0, kParticleDirt, false, 0, 0, 0), -1);
  EXPECT_EQ(g.rng.seed(), seed);
  g.particle_count = 0;

  // The search skips live records and stains waiting to be painted.
  g.particles[0].alive = 1;
  g.particles[1].stain = 1;
  EXPECT_EQ(blood_drop(w, 10, 10, 0, 0, 1), 2);

  // With 0..4 taken nothing is overwritten and the last record stays unused.
  g.particles[3].alive = 1;
  g.particles[4].stain = 1;
  for (int k = 0; k < 60; ++k) {
    EXPECT_EQ(blood_drop(w, 10, 10, 0, 0, 1), -1);
    EXPECT_EQ(spawn_particle(g, false, 0, false, 1, 1, 0, 0, kParticleDirt, true, 0, 0, 0), -1);
  }
  EXPECT_EQ(g.particles[5].alive, 0);

  // A pool counted full: forced blood and droplets try one random slot 1 in 3 and take it
  // only when it is free; other kinds give up.
  g.particles[2].alive = 0;  // free, though the count says full
  g.particle_count = 5;
  int taken = 0;
  for (int k = 0; k < 600; ++k) {
    const int slot = blood_drop(w, 10, 10, 0, 0, 1);
    ASSERT_TRUE(slot == -1 || slot == 2) << slot;
    if (slot == 2) {
      ++taken;
      g.particles[2].alive = 0;
    }
    EXPECT_EQ(spawn_particle(g, false, 0, false, 1, 1, 0, 0, kParticleSpark, true, 0, 0, 0), -1);
  }
  EXPECT_GT(taken, 20);  // 600 / 3 / 5 = 40 expected
  EXPECT_LT(taken, 65);
}

TEST(Particles, DetailLevelDropsAShareEvenOfForcedRequests) {
  for (auto [level, lo, hi] : {std::tuple{5, 1000, 1000}, std::tuple{1, 420, 580}, std::tuple{2, 600, 730}}) {
    World w(200, 150, 1000);
    w.g.detail_level = level;
    int made = 0;
    for (int i = 0; i < 1000; ++i) {
      made += blood_drop(w, 5, 5, 0, 0, 1) >= 0;
      clear_particles(w.g);
    }
    EXPECT_GE(made, lo) << level;
    EXPECT_LE(made, hi) << level;
  }
}

TEST(Particles, SpawnFillsAndPresets) {
  World w;
  Game& g = w.g;
  // Polar: direction 90 degrees, speed 3 gives (1, 0) a tick.
  const int s = spawn_particle(g, true, 7, false, 20, 30, 90.7, 3, kParticleDirt, true, 4, kPresetNone, 0x112233);
  ASSERT_GE(s, 0);
  const TParticle& p = g.particles[s];
  EXPECT_NEAR(p.vx, 1, 1e-12);
  EXPECT_NEAR(p.vy, 0, 1e-12);
  EXPECT_EQ(p.size, 3);  // at most 3
  EXPECT_EQ(p.alpha, 255);
  EXPECT_EQ(p.team, 4);
  EXPECT_EQ(p.colour, 0x112233);
  EXPECT_EQ(p.variant, 0);

  struct Case {
    int kind, team, preset;
    int want_kind, want_team, want_trailing;
    int alpha_lo, alpha_hi;
  };
  const Case cases[] = {
      {kParticleBlood, 3, kPresetNone, kParticleBlood, 3, 1, 116, 255},
      {kParticleBlood, 255, kPresetNone, kParticleBlood, -1, 1, 116, 255},  // no team: the neutral record
      {kParticleDroplet, 3, kPresetNone, kParticleDroplet, 3, 1, 80, 219},
      {kParticleDroplet, 3, kPresetWater, kParticleDroplet, 0, 0, 116, 255},
      {kParticleBlood, 3, kPresetLava, kParticleDroplet, 0, 0, 176, 255},
      {kParticleDroplet, 3, kPresetBlood, kParticleBlood, -1, 1, 80, 219},
      {kParticleDroplet, 3, kPresetMud, kParticleDroplet, 0, 0, 196, 255},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 40; ++k) {
      clear_particles(g);
      const int i = spawn_particle(g, false, 1, true, 5, 5, 0, 0, c.kind, true, c.team, c.preset, 0xDF8030);
      ASSERT_GE(i, 0);
      const TParticle& q = g.particles[i];
      EXPECT_EQ(q.kind, c.want_kind) << c.preset;
      EXPECT_EQ(q.team, c.want_team) << c.preset;
      EXPECT_EQ(q.trailing, c.want_trailing) << c.preset;
      EXPECT_GE(q.alpha, c.alpha_lo) << c.preset;
      EXPECT_LE(q.alpha, c.alpha_hi) << c.preset;
      EXPECT_LT(q.variant, q.kind == kParticleBlood ? 4 : 1);
      if (c.preset == kPresetLava) {
        EXPECT_EQ(q.colour & 0xFF, 0xEF);
        EXPECT_GE(q.colour >> 8, 0x30);
        EXPECT_LT(q.colour >> 8, 0x30 + 100);
      }
      if (c.preset == kPresetWater) EXPECT_EQ(q.colour, 0xDF8030);
      if (c.preset == kPresetMud) EXPECT_EQ(q.colour, 0x204050);
    }
  }
}

TEST(Particles, StainLifeCycle) {
  struct Case {
    const char* what;
    bool traces;
    int team;
    bool stamped;
  };
  const Case cases[] = {
      {"traces on", true, 2, true},
      {"traces off", false, 2, false},
      {"no team's blood", true, 255, true},  // the neutral record -1 has stamps too
      {"a thrown object's", true, 254, false},  // team -2 indexes no team table
  };
  for (const Case& c : cases) {
    World w(100, 100);
    w.solid(0, 60, 99, 130);
    w.g.traces_on = c.traces;
    const int slot = blood_drop(w, 50.5, 59.5, 0, 1, 2, c.team);
    ASSERT_GE(slot, 0);
    update_particles(w.g);
    const TParticle& p = w.g.particles[slot];
    // Landed and painted (or not) in the same tick; the slot is free again either way.
    EXPECT_EQ(p.alive, 0) << c.what;
    EXPECT_EQ(p.stain, 0) << c.what;
    EXPECT_EQ(w.g.stain_pending, 0) << c.what;
    if (c.stamped)
      expect_stamp(w, static_cast<int8_t>(static_cast<uint8_t>(c.team)), 2, 50, 60);
    else
      EXPECT_TRUE(picture_untouched(w)) << c.what;
  }

  // A drop of size 0 stains only now and then (1 in 5); its landing frees the slot anyway.
  World z(400, 100, 400);
  z.solid(0, 60, 399, 130);
  for (int i = 0; i < 300; ++i) blood_drop(z, 40 + i, 59.5, 0, 1, 0);
  update_particles(z.g);
  EXPECT_EQ(z.g.particles.count_alive(), 0);
  int stained_columns = 0;
  for (int x = 0; x < 400; ++x) stained_columns += z.g.terrain.picture[60 * 400 + x] != 0xFF808080u;
  EXPECT_GT(stained_columns, 30);
  EXPECT_LT(stained_columns, 150);

  // Clearing the terrain drops the stains still waiting, so none reaches the next terrain.
  World v(100, 100);
  v.g.particles[3].stain = 1;
  v.g.particles[3].x = 50;
  v.g.particles[3].y = 50;
  v.g.stain_pending = 1;
  czyscteren(v.g);
  EXPECT_EQ(v.g.particles[3].stain, 0);
  EXPECT_EQ(v.g.stain_pending, 0);
  update_particles(v.g);
  EXPECT_TRUE(picture_untouched(v));
}

TEST(Particles, LandingAndBouncing) {
  World w(200, 150);
  w.solid(0, 100, 199, 180);
  // Trailing blood bounces instead of landing: the floor under it turns vy back.
  const int b = spawn_particle(w.g, false, 2, true, 50.5, 99.5, 0, 1, kParticleBlood, true, 0, 0, 0);
  update_particles(w.g);
  const TParticle& p = w.g.particles[b];
  ASSERT_EQ(p.alive, 1);
  EXPECT_LT(p.vy, 0);
  EXPECT_GT(p.vy, -0.75);  // 0.7 of about 1, plus gravity

  // Blood that lands on the bottom row of the mask with traces on is a stain for a moment;
  // sparks and dirt simply end there.
  for (int kind : {kParticleSpark, kParticleDirt}) {
    World v(200, 150);
    v.solid(0, 100, 199, 180);
    const int i = spawn_particle(v.g, false, 1, false, 60.5, 99.5, 0, 1, kind, true, 0, 0, 0xFFFFFF);
    update_particles(v.g);
    EXPECT_EQ(v.g.particles[i].alive, 0) << kind;
    EXPECT_EQ(v.g.particles[i].stain, 0) << kind;
    EXPECT_TRUE(picture_untouched(v)) << kind;
  }
}

TEST(Particles, InLiquids) {
  // Blood falling into blood vanishes at once; sparks never survive a liquid.
  for (auto [liquid, kind] : {std::pair{4, int(kParticleBlood)}, std::pair{1, int(kParticleSpark)},
                              std::pair{2, int(kParticleSpark)}}) {
    World w;
    w.liquid(liquid, 80);
    const int i = spawn_particle(w.g, false, 1, false, 50, 85, 0, 0, kind, true, 0, 0, 0);
    update_particles(w.g);
    EXPECT_EQ(w.g.particles[i].alive, 0) << liquid << " " << kind;
  }
  // A droplet in water is held at the surface, sliding, until it goes at random.
  World w;
  w.liquid(1, 80);
  const int i = spawn_particle(w.g, false, 1, false, 50, 83, 0.3, 0.5, kParticleDroplet, true, 0, kPresetWater, 0);
  int ticks = 0;
  for (; ticks < 3000 && w.g.particles[i].alive; ++ticks) {
    update_particles(w.g);
    if (!w.g.particles[i].alive) break;
    EXPECT_EQ(w.g.particles[i].y, 80);
    EXPECT_NEAR(w.g.particles[i].vy, 0.07, 1e-12);  // held at 0, then this tick's gravity
  }
  EXPECT_GT(ticks, 0);
  EXPECT_LT(ticks, 3000);
  // Blood in water fades and grows as it sinks.
  World s(200, 150, 100);
  s.liquid(1, 20);
  std::vector<int> alpha(100);
  for (int k = 0; k < 100; ++k) {
    ASSERT_EQ(spawn_particle(s.g, false, 0, false, 1 + k, 30, 0, 0, kParticleBlood, true, 0, 0, 0), k);
    alpha[static_cast<size_t>(k)] = s.g.particles[k].alpha;
  }
  for (int t = 0; t < 20; ++t) update_particles(s.g);
  int grown = 0, left = 0;
  for (int k = 0; k < 100; ++k) {
    const TParticle& p = s.g.particles[k];
    if (!p.alive) continue;
    ++left;
    grown += p.size > 0;
    EXPECT_LT(p.alpha, alpha[static_cast<size_t>(k)]);  // 20 coin tosses of 3 less
  }
  EXPECT_GT(left, 50);
  EXPECT_GT(grown, left / 3);
}

TEST(Particles, MotionBoundsAndCount) {
  World w(200, 150);
  w.g.world.wind = 0.3f;
  const int a = spawn_particle(w.g, false, 3, false, 100, 50, 10, -10, kParticleDirt, true, 0, 0, 0);
  const int gone = spawn_particle(w.g, false, 3, false, 199, 50, 5, 0, kParticleDirt, true, 0, 0, 0);
  update_particles(w.g);
  const TParticle& p = w.g.particles[a];
  // Beyond 7 a tick the speed is cut by a tenth before the move; then wind (0.3 / 6) and
  // maybe the 0.98 drag; then gravity (0.05 for size 3).
  EXPECT_DOUBLE_EQ(p.x, 109);
  EXPECT_DOUBLE_EQ(p.y, 41);
  EXPECT_TRUE(std::fabs(p.vx - (9 + 0.05)) < 1e-6 || std::fabs(p.vx - (9 + 0.05) * 0.98) < 1e-6) << p.vx;
  EXPECT_EQ(w.g.particles[gone].alive, 0);  // past the right edge
  EXPECT_EQ(w.g.particle_count, 1);
}

TEST(Bubbles, SpawnRiseAndBurst) {
  World w(200, 150, 4);
  w.liquid(1, 60);
  // Size 0 is 256; a full pool overwrites one of the first max records.
  EXPECT_EQ(spawn_bubble(w.g, 120, 0, 50, 100, 0, 0), 0);
  EXPECT_EQ(w.g.bubbles[0].size, 256);
  EXPECT_EQ(w.g.bubbles[0].opacity, 120);
  for (int i = 1; i < 4; ++i) spawn_bubble(w.g, 120, 50, 50, 100, 0, 0);
  const int over = spawn_bubble(w.g, 9, 50, 20, 100, 0, 0);
  EXPECT_GE(over, 0);
  EXPECT_LT(over, 4);
  EXPECT_EQ(w.g.bubbles[4].alive, 0);

  // Rising: 0.07 faster each tick up to 1.5 times the water's rising speed, until the surface.
  World r;
  r.liquid(1, 60);
  const int b = spawn_bubble(r.g, 200, 100, 50, 100, 0, 1);
  update_bubbles(r.g);
  EXPECT_DOUBLE_EQ(r.g.bubbles[b].y, 101);
  EXPECT_DOUBLE_EQ(r.g.bubbles[b].vy, 0.93);
  int ticks = 1;
  while (r.g.bubbles[b].alive && ticks < 500) {
    EXPECT_GE(r.g.bubbles[b].vy, -1.5 - 0.07);
    update_bubbles(r.g);
    ++ticks;
  }
  EXPECT_EQ(r.g.bubbles[b].alive, 0);
  EXPECT_LT(ticks, 100);

  // Without a liquid, or in lava, a bubble is gone on its first update.
  for (int kind : {0, 2}) {
    World n;
    n.liquid(kind, 60);
    const int i = spawn_bubble(n.g, 200, 100, 50, 100, 0, 0);
    update_bubbles(n.g);
    EXPECT_EQ(n.g.bubbles[i].alive, 0) << kind;
  }
}

TEST(Particles, Drawing) {
  World w;
  w.pictures();
  w.g.camera_x = 10;
  w.g.team(3).blood_colour = 0x1020C0;
  // Blood of team 3 of size 1 moving right at 2 a tick: stretched to 5 * 800 / 256 along x.
  const int a = blood_drop(w, 60, 40, 2, 0, 1, 3);
  // The same from a thrown object (team -2): in its own colour, added.
  const int b = blood_drop(w, 60, 80, 0, 0, 0, 254);
  // A spark falling at 1 a tick: a streak 1 wide and 16 * 80 / 256 long.
  const int c = spawn_particle(w.g, false, 0, false, 100, 40, 0, 1, kParticleSpark, true, 0, 0, 0x40C0FF);
  // Far off the screen: not drawn.
  spawn_particle(w.g, false, 0, false, 900, 40, 0, 1, kParticleSpark, true, 0, 0, 0x40C0FF);
  w.g.particles[a].alpha = 200;
  w.g.particles[b].alpha = 100;
  draw_particles(w.g, w.dev);
  const auto tex = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(tex.size(), 3u);
  auto length = [](const FakeDevice::Call& t) { return std::hypot(t.p[3].x - t.p[0].x, t.p[3].y - t.p[0].y); };
  auto width = [](const FakeDevice::Call& t) { return std::hypot(t.p[1].x - t.p[0].x, t.p[1].y - t.p[0].y); };

  EXPECT_EQ(tex[0].image, w.g.gfx.blood[1].image.get());
  EXPECT_EQ(tex[0].c[0], 0xC81020C0u);
  EXPECT_EQ(tex[0].effect, kEffectBlendDiffuse);
  EXPECT_NEAR(length(tex[0]), 5 * 800 / 256.0, 1e-3);
  EXPECT_NEAR(width(tex[0]), 5, 1e-3);
  EXPECT_NEAR(tex[0].p[0].x - tex[0].p[3].x, 5 * 800 / 256.0, 1e-3);  // its head points right
  // Its centre lies a fifth of its length behind the drop at (50, 40).
  EXPECT_NEAR((tex[0].p[0].x + tex[0].p[2].x) / 2, 50 - 5 * 800 / 256.0 / 5, 1e-3);

  EXPECT_EQ(tex[1].c[0], 0x64DF8030u);
  EXPECT_EQ(tex[1].effect, kEffectAddAlpha);
  EXPECT_NEAR(length(tex[1]), 2, 1e-3);  // size 0 at rest: a 2 x 2 box
  EXPECT_NEAR(width(tex[1]), 2, 1e-3);

  EXPECT_EQ(tex[2].image, w.g.gfx.spark.image.get());
  EXPECT_EQ(tex[2].c[0], 0xFF40C0FFu);
  EXPECT_EQ(tex[2].effect, kEffectAddAlpha);
  EXPECT_NEAR(width(tex[2]), 1, 1e-3);
  EXPECT_NEAR(length(tex[2]), 16 * 80 / 256.0, 1e-3);
  (void)c;
}
