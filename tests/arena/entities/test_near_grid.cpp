// The position grids of the pool-against-pool tests: a query answers, in index order, every
// live record in the box (and those with a position that is not finite); the visit falls
// back to the plain order once the querying object has moved too far; and whole updates of
// mines, items, gore and heavy objects on a crowded field end exactly as with every pair
// tested.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "app/state_io.h"
#include "entities/gore.h"
#include "entities/near_grid.h"
#include "test_mine_world.h"

namespace {

struct Rec {
  double x = 0, y = 0;
  uint8_t alive = 0;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Pool<Rec> pool_of(const std::vector<Rec>& recs) {
  Pool<Rec> p;
  p.rec = recs;
  return p;
}

}  // namespace

TEST(NearGrid, AnswersTheLiveRecordsOfTheTouchedBucketsInIndexOrder) {
  // 64-pixel buckets on a 640 x 480 field.
  const Pool<Rec> pool = pool_of({
      {10, 10, 1},     // 0: bucket (0, 0)
      {100, 10, 1},    // 1: bucket (1, 0)
      {500, 400, 1},   // 2: bucket (7, 6)
      {12, 12, 0},     // 3: dead, never answered
      {kNaN, 5, 1},    // 4: not finite, always answered
      {-300, 20, 1},   // 5: left of the field: bucket (0, 0)
      {5000, 5000, 1}, // 6: beyond the field: the last bucket (9, 7)
      {60, 63, 1},     // 7: bucket (0, 0)
      {64, 64, 1},     // 8: bucket (1, 1)
  });
  struct Case {
    double x0, y0, x1, y1;
    std::vector<int> want;
  };
  const Case cases[] = {
      {0, 0, 20, 20, {0, 4, 5, 7}},             // one bucket
      {0, 0, 70, 20, {0, 1, 4, 5, 7}},          // two buckets of a row, merged in order
      {0, 0, 64, 64, {0, 1, 4, 5, 7, 8}},       // four buckets
      {-1000, -1000, -900, -900, {0, 4, 5, 7}}, // far left: the edge bucket
      {600, 460, 9000, 9000, {4, 6}},           // far right and below: the last bucket
      {490, 390, 510, 410, {2, 4}},
      {200, 200, 100, 100, {4}},                // an empty box
  };
  NearGrid grid;
  grid.build(pool, 640, 480);
  for (const Case& c : cases) {
    EXPECT_EQ(grid.query(c.x0, c.y0, c.x1, c.y1), c.want) << c.x0 << "," << c.y0 << " .. " << c.x1 << "," << c.y1;
  }
  // A box that is not a number: every record placed or not finite, as a plain loop sees it.
  EXPECT_EQ(grid.query(kNaN, 0, 10, 10), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8}));
  // Infinite boxes clamp to the field.
  EXPECT_EQ(grid.query(-kInf, -kInf, kInf, kInf), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8}));
}

TEST(NearGrid, QueriesOnRandomScenesCoverEveryRecordTheBoxHolds) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-200, 2200), reach(0, 300);
  for (int scene = 0; scene < 40; ++scene) {
    std::vector<Rec> recs(1000);
    for (Rec& r : recs) {
      r.x = pos(rng);
      r.y = pos(rng);
      r.alive = rng() % 4 != 0;
      if (rng() % 200 == 0) r.x = kNaN;
    }
    Pool<Rec> pool = pool_of(recs);
    NearGrid grid;
    grid.build(pool, 2000, 2000);
    for (int q = 0; q < 50; ++q) {
      const double x0 = pos(rng), y0 = pos(rng);
      const double x1 = x0 + reach(rng), y1 = y0 + reach(rng);
      const std::vector<int> got = grid.query(x0, y0, x1, y1);
      ASSERT_TRUE(std::is_sorted(got.begin(), got.end()));
      ASSERT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "an index answered twice";
      // Every live record the plain loop's test accepts is among the candidates.
      for (int i = 0; i < pool.size(); ++i) {
        const Rec& r = pool[i];
        const bool inside = r.x >= x0 && r.x <= x1 && r.y >= y0 && r.y <= y1;
        const bool nan = !std::isfinite(r.x) || !std::isfinite(r.y);
        const bool answered = std::binary_search(got.begin(), got.end(), i);
        if (r.alive && (inside || nan)) {
          ASSERT_TRUE(answered) << i;
        }
        if (!r.alive) {
          ASSERT_FALSE(answered) << "dead record " << i;
        }
      }
    }
  }
}

TEST(NearGrid, RebuildsAfterASpawnAndNotOtherwise) {
  Pool<Rec> pool = pool_of({{10, 10, 1}, {300, 300, 0}});
  NearGrid grid;
  grid.refresh(pool, 640, 480);
  EXPECT_EQ(grid.query(290, 290, 310, 310), std::vector<int>{});
  // Brought to life where the grid had nothing: the spawn count tells the grid.
  pool[1].alive = 1;
  ++pool.spawns;
  grid.refresh(pool, 640, 480);
  EXPECT_EQ(grid.query(290, 290, 310, 310), std::vector<int>{1});
  // No spawn: the grid keeps what it was built from (a reset forgets it).
  pool[0].x = 300;
  pool[0].y = 300;
  grid.refresh(pool, 640, 480);
  EXPECT_EQ(grid.query(290, 290, 310, 310), std::vector<int>{1});
  grid.reset();
  grid.refresh(pool, 640, 480);
  EXPECT_EQ(grid.query(290, 290, 310, 310), (std::vector<int>{0, 1}));
}

TEST(NearGrid, AVisitFallsBackToThePlainOrderOnceTheQuerierMovedTooFar) {
  // Records 0..9 along a line, 100 px apart; the querier starts at record 2.
  std::vector<Rec> recs;
  for (int i = 0; i < 10; ++i) recs.push_back({100.0 * i, 50, 1});
  Pool<Rec> pool = pool_of(recs);
  NearGrid grid;
  struct Case {
    double push;  // how far the querier moves on its first visit
    std::vector<int> want;
  };
  const Case cases[] = {
      {0, {2}},                       // stays: only its own neighbourhood
      {5, {2}},                       // within the slack
      {50, {2, 3, 4, 5, 6, 7, 8, 9}}, // beyond it: every later index, in order
  };
  for (const Case& c : cases) {
    double qx = 200, qy = 50;
    std::vector<int> seen;
    grid.reset();
    visit_near(grid, pool, 1000, 100, qx, qy, 10, 10, 10, 10, 8, [&](int i) {
      if (seen.empty()) qx += c.push;
      seen.push_back(i);
      return true;
    });
    EXPECT_EQ(seen, c.want) << "push " << c.push;
  }
  // The body stops the walk.
  double qx = 0, qy = 50;
  std::vector<int> seen;
  grid.reset();
  visit_near(grid, pool, 1000, 100, qx, qy, 250, 10, 250, 10, 0, [&](int i) {
    seen.push_back(i);
    return i < 1;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

namespace {

// A crowded field: characters, mines, items, gore and heavy objects heaped into a few
// hundred pixels (so most pairs are near one another), a few far out, fast and slow.
struct Crowd : entworld::World {
  explicit Crowd(uint32_t seed) : entworld::World(1200, 700) {
    g.general.max_characters = 160;
    g.general.max_mines = 150;
    g.general.max_items = 150;
    g.general.max_gore = 200;
    g.general.max_heavy = 40;
    g.general.max_animals = 60;
    g.general.max_particles = 600;
    g.general.max_explosions = 200;
    create_pools(g);
    g.rng.set_seed(seed);
    solid(0, 600, 1199, 699);
    liquid(1, 560);
    std::mt19937 r(seed);
    auto near = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(r); };
    for (int i = 0; i < 150; ++i) {
      TCharacter& c = character(i, near(200, 700), near(450, 600), i % 10);
      c.state = static_cast<uint8_t>(r() % 4);
      c.vx = near(-2, 2);
      c.vy = near(-2, 2);
      c.direction = r() % 2 ? 1 : -1;
      c.strength = 40 + static_cast<int>(r() % 60);
      c.item_target = -1;
      c.target = -1;
      c.pickup_target = -1;
    }
    for (int i = 0; i < 140; ++i)
      spawn_mine(g, false, 0, static_cast<int>(r() % 3), static_cast<int32_t>(near(200, 700)), 600, 0,
                 Vec2{near(200, 700), near(450, 600)}, near(-3, 3), near(-3, 3));
    for (int i = 0; i < 140; ++i)
      spawn_item(g, false, static_cast<int>(r() % 8), -1, 0, Vec2{near(200, 700), near(450, 600)}, near(-1, 1), 0);
    for (int i = 0; i < 180; ++i)
      spawn_gore(g, static_cast<int>(r() % 6), static_cast<int>(r() % 10), false, near(150, 750), near(400, 600),
                 near(-7, 7), near(-7, 7), -1, -1, -1, 255);
    for (int i = 0; i < 40; ++i)
      spawn_heavy(g, static_cast<int>(r() % 4), Vec2{near(150, 750), near(200, 560)}, near(-6, 6), near(0, 8));
    for (int i = 0; i < 50; ++i)
      spawn_animal(g, static_cast<int>(r() % 6), Vec2{near(200, 700), near(420, 590)}, near(-3, 3), near(-3, 3));
  }
  void ticks(int n) {
    for (int t = 0; t < n; ++t) {
      update_mines(g);
      update_items(g);
      update_gore(g);
      update_heavy(g);
      update_animals(g);
    }
  }
};

struct PlainScope {
  explicit PlainScope(bool on) { NearGrid::set_plain(on); }
  ~PlainScope() { NearGrid::set_plain(false); }
};

}  // namespace

TEST(NearGrid, CrowdedUpdatesEndAsWithEveryPairTested) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    Crowd plain(seed), grid(seed);
    ASSERT_EQ(hash_state(plain.g), hash_state(grid.g));
    {
      PlainScope on(true);
      plain.ticks(40);
    }
    grid.ticks(40);
    // Something happened: not the state it started from.
    Crowd start(seed);
    ASSERT_NE(hash_state(start.g), hash_state(grid.g));
    EXPECT_EQ(hash_state(plain.g), hash_state(grid.g)) << "seed " << seed;
    EXPECT_EQ(plain.g.stats.points, grid.g.stats.points) << "seed " << seed;
  }
}
