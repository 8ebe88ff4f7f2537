#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/game.h"
#include "arena/fake_device.h"
#include "common/mathutil.h"
#include "match/match.h"
#include "world/liquid.h"
#include "world/terrain.h"
#include "world/liquid.h"

namespace {

// A w x h terrain of air with the liquid of the given kind whose level is at y = level.
std::unique_ptr<Game> make_game(int w, int h, int kind, int level, uint32_t seed = 7) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  create_pools(*g);
  g->rng.set_seed(seed);
  terrain_allocate(*g, w, h);
  g->world.liquid_kind = static_cast<uint8_t>(kind);
  g->world.liquid_level = h - level;
  g->world.liquid_rest_y = level;
  g->world.liquid_y = level;
  g->world.wind = 0;
  init_liquid_columns(*g, w / 5 + 1);
  return g;
}

std::vector<TLiquidColumn> columns(const Game& g) { return g.liquid_columns; }

template <class P> int live(const P& pool) { return pool.count_alive(); }

bool same_columns(const std::vector<TLiquidColumn>& a, const std::vector<TLiquidColumn>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].height != b[i].height || a[i].velocity != b[i].velocity) return false;
  return true;
}

void fill_rect(Game& g, int x1, int y1, int x2, int y2, uint8_t mask, uint32_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      g.terrain.column(x)[y] = mask;
      g.terrain.row(y)[x] = colour;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Columns and queries

TEST(LiquidSurface, ColumnsCoverTheTerrainAtTheLevel) {
  auto g = make_game(403, 300, 1, 200);
  ASSERT_EQ(g->liquid_columns.size(), 403u / 5 + 2);
  for (const TLiquidColumn& c : g->liquid_columns) {
    EXPECT_EQ(c.height, 200);
    EXPECT_EQ(c.velocity, 0);
  }
  // Rebuilt at the new level after the next creation.
  g->liquid_columns[3].velocity = 4;
  g->world.liquid_y = 150;
  init_liquid_columns(*g, 403 / 5 + 1);
  EXPECT_EQ(g->liquid_columns[3].height, 150);
  EXPECT_EQ(g->liquid_columns[3].velocity, 0);
}

TEST(LiquidSurface, KindZeroIsLeftAlone) {
  auto g = make_game(400, 300, 0, 200);
  g->liquid_columns[10].height = 260;  // beyond the limit a liquid would enforce
  g->liquid_columns[10].velocity = 3;
  const auto before = columns(*g);
  const uint32_t seed = g->rng.seed();
  update_liquid(*g);
  clamp_liquid(*g);
  liquid_splash(*g, 1, 40, Vec2{100, 200});
  liquid_ambience(*g);
  EXPECT_TRUE(same_columns(before, g->liquid_columns));
  EXPECT_EQ(g->rng.seed(), seed);
  EXPECT_EQ(live(g->particles), 0);
  EXPECT_EQ(live(g->bubbles), 0);

  auto h = make_game(400, 300, 0, 200);
  for (double x : {-5.0, 0.0, 123.4, 399.0, 400.0, 1e9}) EXPECT_EQ(liquid_level_at(*h, x), 200) << x;
}

TEST(LiquidSurface, LevelAtReadsTheColumnUnderX) {
  auto g = make_game(400, 300, 1, 200);
  for (size_t i = 0; i < g->liquid_columns.size(); ++i)
    g->liquid_columns[i].height = 180 + 0.75 + static_cast<double>(i % 20);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x;
    int expected;
  };
  const Case cases[] = {
      {-0.1, 200}, {400, 200}, {1e12, 200}, {-1e12, 200}, {nan, 200},  // outside: the level
      {0, 180},    {4.99, 180}, {5, 181},   {399, 180 + 79 % 20},      // (width - 1) div 5 = 79
  };
  for (const Case& c : cases) EXPECT_EQ(liquid_level_at(*g, c.x), c.expected) << c.x;

  g->liquid_columns[2].height = -2.5;  // truncated toward zero
  EXPECT_EQ(liquid_level_at(*g, 12), -2);

  // Before any terrain creation there are no columns: the level everywhere.
  Game bare;
  bare.terrain.width = 400;
  bare.world.liquid_y = 77;
  EXPECT_EQ(liquid_level_at(bare, 10), 77);
}

// ---------------------------------------------------------------------------------------
// The step

TEST(LiquidSurface, APushedColumnIsHeldAtTheLimit) {
  struct Case {
    double offset, velocity;
    double expected_height;  // relative to the level
    double expected_velocity_max;
  };
  const Case cases[] = {
      {40, 0, 30, 0.3},     // pushed below: held at +30, velocity at most 0.3 downward
      {40, 5, 30, 0.3},     // moving further down: velocity capped at exactly 0.3
      {-40, 0, -30, 1e9},   // pulled above: held at -30
  };
  for (const Case& c : cases) {
    auto g = make_game(400, 300, 1, 200);
    const int k = 40;
    g->liquid_columns[k].height = 200 + c.offset;
    g->liquid_columns[k].velocity = c.velocity;
    // The wind agitation of this step must not fall on column k for the exact values.
    delphi::Random replay = g->rng;
    const int max = static_cast<int>(g->liquid_columns.size()) - 1;
    ASSERT_FALSE(replay.next(10) == 0 && replay.next(max) == k);
    update_liquid(*g);
    EXPECT_EQ(g->liquid_columns[k].height, 200 + c.expected_height) << c.offset << " " << c.velocity;
    EXPECT_LE(g->liquid_columns[k].velocity, c.expected_velocity_max);
    if (c.velocity == 5) {
      EXPECT_EQ(g->liquid_columns[k].velocity, 0.3);
    }
    if (c.offset < 0) {
      EXPECT_GE(g->liquid_columns[k].velocity, -0.3);
    }
  }
}

TEST(LiquidSurface, WavesStayWithinTheLimitsAndDieOut) {
  for (int kind = 1; kind <= 5; ++kind) {
    auto g = make_game(400, 300, kind, 200, 11 + kind);
    g->world.wind = 0.5f;
    auto mean_offset = [&] {
      double sum = 0;
      for (const TLiquidColumn& c : g->liquid_columns) sum += std::fabs(c.height - 200);
      return sum / static_cast<double>(g->liquid_columns.size());
    };
    double stormy = 0;
    for (int t = 0; t < 3000; ++t) {
      if (t < 300 && t % 7 == 0) disturb_liquid(*g, 30, 20, 8, g->random(400));
      if (t < 300 && t % 50 == 0) stir_liquid(*g);
      if (t == 300) {
        stormy = mean_offset();
        g->world.wind = 0;
      }
      update_liquid(*g);
      for (const TLiquidColumn& c : g->liquid_columns) {
        ASSERT_GE(c.height, 170) << "kind " << kind << " tick " << t;
        ASSERT_LE(c.height, 230) << "kind " << kind << " tick " << t;
      }
    }
    // Long after the last disturbance only the small ambient ripples are left.
    EXPECT_GT(stormy, 3) << "kind " << kind;
    EXPECT_LT(mean_offset(), 1) << "kind " << kind;
  }
}

TEST(LiquidSurface, ClampOnlyBringsColumnsBack) {
  auto g = make_game(400, 300, 2, 200);
  g->liquid_columns[1] = {250, 2};
  g->liquid_columns[2] = {150, -2};
  g->liquid_columns[3] = {210, 2};
  const uint32_t seed = g->rng.seed();
  clamp_liquid(*g);
  EXPECT_EQ(g->liquid_columns[1].height, 230);
  EXPECT_EQ(g->liquid_columns[1].velocity, 0.3);
  EXPECT_EQ(g->liquid_columns[2].height, 170);
  EXPECT_EQ(g->liquid_columns[2].velocity, -0.3);
  EXPECT_EQ(g->liquid_columns[3].height, 210);  // inside: untouched, not stepped
  EXPECT_EQ(g->liquid_columns[3].velocity, 2);
  EXPECT_EQ(g->rng.seed(), seed);
}

TEST(LiquidSurface, StirJittersFromColumnOneOn) {
  auto g = make_game(400, 300, 3, 200);
  const uint32_t seed = g->rng.seed();
  stir_liquid(*g);
  EXPECT_NE(g->rng.seed(), seed);
  EXPECT_EQ(g->liquid_columns[0].height, 200);
  // Columns 1, then every 1 to 3 further on, move by less than 2 pixels either way.
  int last = 0, moved = 0;
  for (int i = 1; i < static_cast<int>(g->liquid_columns.size()); ++i) {
    const double d = g->liquid_columns[static_cast<size_t>(i)].height - 200;
    EXPECT_LT(std::fabs(d), 2) << i;
    EXPECT_EQ(g->liquid_columns[static_cast<size_t>(i)].velocity, 0);
    if (d == 0) continue;
    EXPECT_LE(i - last, 3) << i;
    last = i;
    ++moved;
  }
  EXPECT_GE(moved, 81 / 3);
}

// ---------------------------------------------------------------------------------------
// Disturbances

TEST(LiquidDisturb, SpansAreClippedToTheColumns) {
  struct Case {
    int span;
    double x;
    int first, last;  // touched columns, first > last for none
  };
  const int max = 400 / 5 + 1;
  const Case cases[] = {
      {14, -50, 1, 0},        // entirely left of x = 0
      {14, 1000, 1, 0},       // entirely right of the terrain
      {10, 52, 9, 11},        // 10.4 -+ 1
      {14, -3, 0, 0},         // reaches over the left edge
      {1000, 200, 0, max},    // over everything
      {0, 52, 10, 10},
  };
  for (const Case& c : cases) {
    auto g = make_game(400, 300, 1, 200);
    const uint32_t seed = g->rng.seed();
    disturb_liquid(*g, c.span, 3, 2, c.x);  // |velocity| >= 1: never promoted
    for (int i = 0; i <= max; ++i) {
      const bool in = i >= c.first && i <= c.last;
      EXPECT_DOUBLE_EQ(g->liquid_columns[static_cast<size_t>(i)].velocity, in ? 0.3 : 0)  // 2 / 10 x 3 / 2
          << "span " << c.span << " x " << c.x << " column " << i;
    }
    if (c.first > c.last) {
      EXPECT_EQ(g->rng.seed(), seed);  // nothing drawn from the generator
    }
  }
}

TEST(LiquidDisturb, SmallVelocitiesArePromotedOneTimeInFive) {
  // The column's new velocity: velocity / 10 x strength 2 / 2, the velocity first made
  // +-1 when promoted (0 counts as below zero).
  struct Case {
    double velocity, plain, promoted;
  };
  for (const Case& c : {Case{0.5, 0.05, 0.1}, Case{-0.5, -0.05, -0.1}, Case{0, 0, -0.1}}) {
    int promotions = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      auto g = make_game(100, 100, 1, 50, seed);
      delphi::Random replay = g->rng;
      const bool promote = replay.next(5) == 0;
      promotions += promote;
      disturb_liquid(*g, 4, 2, c.velocity, 50);
      ASSERT_DOUBLE_EQ(g->liquid_columns[10].velocity, promote ? c.promoted : c.plain) << seed;
    }
    EXPECT_GT(promotions, 30);
    EXPECT_LT(promotions, 90);
  }
}

TEST(LiquidDisturb, NonFiniteInputsChangeNothing) {
  auto g = make_game(100, 100, 1, 50);
  const double bad = std::numeric_limits<double>::quiet_NaN();
  disturb_liquid(*g, 10, 1, 2, bad);
  disturb_liquid(*g, 10, bad, 2, 50);
  disturb_liquid(*g, 10, 1, std::numeric_limits<double>::infinity(), 50);
  for (const TLiquidColumn& c : g->liquid_columns) EXPECT_EQ(c.velocity, 0);
}

// ---------------------------------------------------------------------------------------
// Splash

TEST(LiquidSplash, BlastAtTheLevel) {
  struct Case {
    double y;
    double wave;  // velocity given to columns 18..21, 0 for none
  };
  const Case cases[] = {
      {200, 10},     // at the level: m - 0 = 10
      {190, 5},      // 10 above: m - 10 / 2
      {205, -2.5},   // 5 below: -(m - 5) / 2
      {215, 0},      // 15 below: beyond m = 10, no wave (droplets still fly)
  };
  for (const Case& c : cases) {
    auto g = make_game(400, 300, 1, 200);
    delphi::Random replay = g->rng;
    const int attempts = (10 + replay.next(10) + 10) + 1;
    liquid_splash(*g, 1, 20, Vec2{100, c.y});
    // Every droplet lands inside the terrain over air.
    EXPECT_EQ(live(g->particles), attempts) << c.y;
    for (const TParticle& p : g->particles.rec)
      if (p.alive) {
        EXPECT_EQ(p.kind, kParticleDroplet);
        EXPECT_EQ(p.y, 199);  // just above the level
        EXPECT_LE(p.vy, 0);
      }
    for (int i = 0; i < static_cast<int>(g->liquid_columns.size()); ++i) {
      const bool in = i >= 18 && i <= 21;  // span 15 centred on column 20
      const double want = in ? c.wave / 10 * (20.0 / 14) / 2 : 0;
      EXPECT_DOUBLE_EQ(g->liquid_columns[static_cast<size_t>(i)].velocity, want) << c.y << " column " << i;
    }
  }
}

TEST(LiquidSplash, OutOfReachOrCoveredSurface) {
  auto g = make_game(400, 300, 1, 200);
  const uint32_t seed = g->rng.seed();
  liquid_splash(*g, 1, 20, Vec2{100, 179});  // 21 above the level with r = 20
  EXPECT_EQ(g->rng.seed(), seed);
  EXPECT_EQ(live(g->particles), 0);
  for (const TLiquidColumn& c : g->liquid_columns) EXPECT_EQ(c.velocity, 0);  // no wave

  // Solid ground just above the surface: no droplets, the wave still runs.
  auto h = make_game(400, 300, 1, 200);
  fill_rect(*h, 0, 199, 399, 199, 5, 0xFF808080u);
  liquid_splash(*h, 1, 20, Vec2{100, 200});
  EXPECT_EQ(live(h->particles), 0);
  EXPECT_GT(h->liquid_columns[20].velocity, 0);

  // A zero factor throws no droplets instead of dividing by zero.
  auto z = make_game(400, 300, 1, 200);
  liquid_splash(*z, 0, 20, Vec2{100, 200});
  EXPECT_EQ(live(z->particles), 0);
  EXPECT_GT(z->liquid_columns[20].velocity, 0);
}

// ---------------------------------------------------------------------------------------
// Ambient effects

TEST(LiquidAmbience, LevelResetAndPhase) {
  auto g = make_game(400, 300, 5, 200);
  g->world.liquid_y = 190;  // moved by a wave of the level keys, say
  g->lava_phase = 358;
  liquid_ambience(*g);
  EXPECT_EQ(g->world.liquid_y, 200);
  EXPECT_EQ(g->lava_phase, 0);
  liquid_ambience(*g);
  EXPECT_EQ(g->lava_phase, 2);
}

TEST(LiquidAmbience, EachKindMakesItsOwnEffects) {
  struct Counts {
    int particles, bubbles, explosions, projectiles;
  };
  // What each tick adds to the pools (emptied after every tick, so nothing is overwritten).
  auto run = [](int kind, bool covered) {
    auto g = make_game(640, 400, kind, 300, 3);
    if (covered) fill_rect(*g, 0, 290, 639, 300, 10, 0xFF404040u);  // ground over the surface
    Counts c{0, 0, 0, 0};
    for (int t = 0; t < 3000; ++t) {
      liquid_ambience(*g);
      c.particles += live(g->particles);
      c.bubbles += live(g->bubbles);
      c.explosions += live(g->explosions);
      c.projectiles += live(g->projectiles);
      clear_particles(*g);
      g->bubbles.kill_all();
      g->explosions.kill_all();
      g->projectiles.kill_all();
    }
    return c;
  };
  const Counts water = run(1, false), lava = run(2, false), acid = run(3, false), blood = run(4, false),
               mud = run(5, false);
  for (const Counts& c : {water, mud}) {
    EXPECT_GT(c.bubbles, 30);  // about 1 in 40 ticks
    EXPECT_LT(c.bubbles, 130);
    EXPECT_EQ(c.particles + c.explosions + c.projectiles, 0);
  }
  EXPECT_GT(lava.explosions, 0);
  EXPECT_GT(lava.projectiles, 0);
  EXPECT_GT(lava.particles, 0);
  EXPECT_GT(acid.bubbles, 2500);  // one fizz every tick at a free surface point
  EXPECT_GT(acid.projectiles, 0);
  EXPECT_EQ(acid.particles + acid.explosions, 0);
  EXPECT_GT(blood.particles, 0);
  EXPECT_EQ(blood.explosions + blood.projectiles, 0);

  // Under solid ground only the bubbles from the bottom come.
  const Counts buried = run(2, true);
  EXPECT_EQ(buried.particles + buried.explosions + buried.projectiles, 0);
  EXPECT_GT(buried.bubbles, 0);
}

// ---------------------------------------------------------------------------------------
// Explosions on the terrain

TEST(LiquidBlast, HardnessTenIsOnlyScorched) {
  auto g = make_game(200, 200, 0, 200);
  fill_rect(*g, 50, 50, 150, 150, 10, 0xFF808080u);
  for (int k = 0; k < 12; ++k) blast_terrain(*g, 1, 1, 1, 0, 0, -1, 0, 40, Vec2{100, 100});
  for (int y = 50; y <= 150; ++y)
    for (int x = 50; x <= 150; ++x) {
      ASSERT_EQ(g->terrain.column(x)[y], 10) << x << "," << y;
      ASSERT_EQ(g->terrain.row(y)[x] >> 24, 0xFFu) << x << "," << y;
    }
  EXPECT_LT(g->terrain.row(100)[100] & 0xFF, 0x80u);      // darkened at the centre
  EXPECT_EQ(g->terrain.row(100)[140], 0xFF808080u);       // outside R = 40 / 1.3
}

TEST(LiquidBlast, BurnDiscByMaterial) {
  struct Case {
    uint8_t mask;
    uint32_t colour;
    bool destroy;
    uint8_t mask_after;
    uint32_t centre_after;
  };
  // At the centre m = 140; it drops by 20 over solid ground and by 40 over air.
  const Case cases[] = {
      {1, 0xFF808080u, true, 0, 0x00FFFFFFu},    // last hit: burned away
      {3, 0xFF808080u, true, 2, 0xFF080808u},    // one hardness step, scorched by 120
      {0, 0xFF808080u, true, 0, 0x00FFFFFFu},    // decoration: burned away
      {0, 0x00000000u, true, 0, 0x00000000u},    // air stays air
      {3, 0xFF808080u, false, 3, 0xFF080808u},   // scorch only: no hardness lost
      {0, 0xFF808080u, false, 0, 0xFF1C1C1Cu},   // scorch over a decoration: by 100
      {4, 0xFF202828u, true, 3, 0xFF202828u},    // dark pixels keep their colour
  };
  for (const Case& c : cases) {
    auto g = make_game(100, 100, 0, 100);
    fill_rect(*g, 0, 0, 99, 99, c.mask, c.colour);
    burn_disc(*g, 50, 50, 20, c.destroy);
    EXPECT_EQ(g->terrain.column(50)[50], c.mask_after) << int(c.mask) << " " << c.destroy;
    EXPECT_EQ(g->terrain.row(50)[50], c.centre_after) << std::hex << c.colour << " " << int(c.mask);
    // The rim (m about 54 along an axis) keeps its hardness.
    EXPECT_EQ(g->terrain.column(69)[50], c.mask);
    EXPECT_EQ(g->terrain.row(50)[75], c.colour);  // outside the disc
  }
  // The dirty rectangle covers the disc's rows for the next upload.
  auto g = make_game(100, 100, 0, 100);
  g->terrain.dirty_x2 = -1;
  burn_disc(*g, 50, 50, 20, true);
  EXPECT_LE(g->terrain.dirty_y1, 31);
  EXPECT_GE(g->terrain.dirty_y2, 69);
}

TEST(LiquidBlast, ShakeLightsAndSplash) {
  auto g = make_game(400, 300, 1, 200);
  g->lights_on = 1;
  auto light = [](int x, int y, bool destroyable) {
    TLight l;
    l.x = x;
    l.y = y;
    l.destroyable = destroyable ? 1 : 0;
    return l;
  };
  // An item beside the blast shows the entity blast running.
  g->items[0].alive = 1;
  g->items[0].x = 130;  // Q = 45 - 30 is too small to burst it: no random numbers drawn
  g->items[0].y = 200;
  // Two destroyable lights next to each other in the list, one sturdy, one far.
  const TLight list[] = {light(100, 195, true), light(104, 200, true), light(100, 200, false), light(300, 200, true)};
  for (const TLight& l : list) add_light(*g, l);
  ASSERT_EQ(g->light_count, 4);

  delphi::Random replay = g->rng;
  const double v = (10 - 3 + replay.next(7)) / 150.0;
  blast_terrain(*g, 1, 1, 1, 0, 0, -1, 0, 30, Vec2{100, 200});
  EXPECT_GT(g->items[0].vx, 0);  // pushed away from the centre
  EXPECT_EQ(g->shake_time, 10);
  EXPECT_FLOAT_EQ(g->shake_strength, static_cast<float>(v / 2));
  ASSERT_EQ(g->light_count, 2);
  EXPECT_EQ(g->lights[1].x, 100);
  EXPECT_EQ(g->lights[1].destroyable, 0);
  EXPECT_EQ(g->lights[2].x, 300);
  EXPECT_GT(live(g->particles), 0);  // the splash
  EXPECT_GT(g->liquid_columns[20].velocity, 0);

  // A large blast: the shake time is capped just under 50.
  blast_terrain(*g, 1, 1, 1, 0, 0, -1, 0, 300, Vec2{100, 100});
  EXPECT_GE(g->shake_time, 46);
  EXPECT_LE(g->shake_time, 50);

  // Without the push nothing but the crater; with lights off they all stay.
  auto h = make_game(400, 300, 1, 200);
  h->lights_on = 0;
  add_light(*h, light(100, 200, true));
  h->items[0].alive = 1;
  h->items[0].x = 120;
  h->items[0].y = 200;
  blast_terrain(*h, 1, 1, 0, 0, 0, -1, 0, 30, Vec2{100, 200});
  EXPECT_EQ(h->items[0].vx, 0);
  EXPECT_EQ(h->shake_time, 0);
  EXPECT_EQ(live(h->particles), 0);
  blast_terrain(*h, 1, 1, 1, 0, 0, -1, 0, 30, Vec2{100, 200});
  EXPECT_EQ(h->light_count, 1);
  // A non-finite blast does nothing at all.
  const double pushed = h->items[0].vx;
  EXPECT_GT(pushed, 0);
  blast_terrain(*h, 1, 1, 1, 0, 0, -1, 0, std::numeric_limits<double>::quiet_NaN(), Vec2{100, 200});
  EXPECT_EQ(h->items[0].vx, pushed);
}

// ---------------------------------------------------------------------------------------
// Drawing

TEST(LiquidDraw, StripAndBands) {
  auto g = make_game(400, 300, 1, 200);  // depth 100
  for (size_t i = 0; i < g->liquid_columns.size(); ++i)
    g->liquid_columns[i].height = 200.7 + static_cast<double>(i % 3);
  FakeDevice d(640, 480);
  g->screen_w = 640;
  g->screen_h = 480;
  draw_liquid(*g, d);
  const auto quads = d.of(FakeDevice::Op::Quad);
  const auto lines = d.of(FakeDevice::Op::Line);
  const size_t n = g->liquid_columns.size();
  ASSERT_EQ(quads.size(), n + 20);
  ASSERT_EQ(lines.size(), n);
  // Column 0 is a degenerate quad at x = 0; column i runs from the previous point to its own.
  EXPECT_EQ(quads[0].p[0].x, 0);
  EXPECT_EQ(quads[0].p[1].x, 0);
  const FakeDevice::Call& q = quads[7];
  EXPECT_EQ(q.p[0].x, 30);
  EXPECT_EQ(q.p[0].y, 200 + 6 % 3);
  EXPECT_EQ(q.p[1].x, 35);
  EXPECT_EQ(q.p[1].y, 200 + 7 % 3);
  EXPECT_EQ(q.p[2].y, 230);
  EXPECT_EQ(q.p[3].y, 230);
  EXPECT_EQ(q.c[0], 0x47FFA050u);
  EXPECT_EQ(lines[7].p[1].y, q.p[1].y);
  // Band M from 230 + 5M to 235 + 5M; the last one to the screen's bottom.
  for (int M = 0; M < 20; ++M) {
    const FakeDevice::Call& b = quads[n + static_cast<size_t>(M)];
    EXPECT_EQ(b.p[0].x, 0);
    EXPECT_EQ(b.p[1].x, 640);
    EXPECT_EQ(b.p[0].y, 230 + 5 * M) << M;
    EXPECT_EQ(b.p[2].y, M == 19 ? 480 : 235 + 5 * M) << M;
    EXPECT_EQ(b.c[0], liquid_band_colour(1, M, 0));
    EXPECT_EQ(b.effect, kEffectBlend);
  }
  EXPECT_EQ(liquid_band_colour(1, 0, 0), 0x47FFA050u);
  EXPECT_EQ(liquid_band_colour(1, 19, 0), (109u << 24) | (179u << 16) | (84u << 8) | 61u);
  EXPECT_EQ(liquid_band_colour(4, 3, 0), (148u << 24) | (0u << 16) | (31u << 8) | 230u);
}

TEST(LiquidDraw, CameraAndVisibility) {
  auto g = make_game(400, 1000, 2, 900);  // depth 100
  g->screen_w = 640;
  g->screen_h = 480;
  struct Case {
    int camera_y;
    bool drawn;
  };
  // Drawn while the level is at most 5 pixels below the screen's bottom edge.
  for (const Case& c : {Case{415, true}, Case{414, false}, Case{0, false}, Case{600, true}}) {
    FakeDevice d(640, 480);
    g->camera_y = c.camera_y;
    draw_liquid(*g, d);
    EXPECT_EQ(!d.calls.empty(), c.drawn) << c.camera_y;
  }
  // Camera at 600: the level sits at 300 on the screen; strip bottoms at 330, bands
  // from 330 in steps of 5 with the last to 480.
  FakeDevice d(640, 480);
  g->camera_x = 100;
  g->camera_y = 600;
  draw_liquid(*g, d);
  const auto quads = d.of(FakeDevice::Op::Quad);
  ASSERT_GE(quads.size(), 20u);
  const FakeDevice::Call& first = quads.front();
  EXPECT_EQ(first.p[0].x, -5);  // column 20 of world x 100
  EXPECT_EQ(first.p[2].y, 330);
  EXPECT_EQ(quads[quads.size() - 20].p[0].y, 330);
  EXPECT_EQ(quads.back().p[2].y, 480);
  // Lava bands are opaque-ish red; acid shimmers with the phase.
  EXPECT_EQ(first.c[0], 0x98000BB3u);
  EXPECT_EQ(liquid_surface_colour(3, 45), 0x6830A050u + 20);
  EXPECT_EQ(liquid_surface_colour(3, 135), 0x6830A050u - 20);  // sin 270 x 20 = -20
}

TEST(LiquidInTheMatch, TheTickAndTheFrameReachTheLiquid) {
  auto g = make_game(400, 300, 1, 200);
  g->screen_mode = 1;
  // A running tick: the ambience puts the surface back to its rest height and the surface
  // update carries a wave to the neighbours.
  g->world.liquid_y = 180;
  g->liquid_columns[5].velocity = 2;
  game_tick(*g);
  EXPECT_EQ(g->world.liquid_y, 200);
  EXPECT_NE(g->liquid_columns[6].velocity, 0);  // the neighbour felt it
  // A paused tick only clamps the columns.
  g->world.paused = 1;
  g->liquid_columns[5].height = 300;
  game_tick(*g);
  EXPECT_EQ(g->liquid_columns[5].height, 230);
  // The frame draws its bands.
  FakeDevice d(640, 480);
  g->device = &d;
  game_render(*g);
  EXPECT_FALSE(d.of(FakeDevice::Op::Quad).empty());
  g->device = nullptr;
}
