// Uniform buckets of a pool's records by position, for the tests of one pool against
// another (a heavy object against every character, a mine against every gore chunk).
// A query returns the indices of the records that may lie in a box, IN INDEX ORDER, so a
// loop over the candidates visits the same records in the same order as the plain loop
// over the whole pool and the simulation's results stay bit for bit the same; the loop
// keeps its own exact test. Records whose position is not finite go into every answer (a
// comparison with NaN may pass a test the plain loop applies).
//
// A grid describes the pool as it was when built. It is rebuilt when the pool brought a
// record to life since (Pool::spawns changed) or when asked for another pool; records that
// move while a grid is in use (the querying object itself, pushed along by what it meets)
// must be handled by the caller (see visit_near).
#pragma once
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "app/pool.h"

class NearGrid {
 public:
  static constexpr int kCell = 64;      // pixels per bucket side
  static constexpr int kMaxSide = 256;  // buckets per side at most (positions beyond clamp)

  // Buckets every live record of `pool` over a field of width x height (records outside it
  // go to the edge buckets).
  template <class T>
  void build(const Pool<T>& pool, int width, int height) {
    begin(pool.size(), width, height);
    for (int i = 0; i < pool.size(); ++i) {
      const T& r = pool[i];
      if (r.alive) place(i, r.x, r.y);
    }
    finish();
    source_ = &pool;
    spawns_ = pool.spawns;
  }
  // Builds unless the grid already describes this pool as it is.
  template <class T>
  void refresh(const Pool<T>& pool, int width, int height) {
    if (source_ != &pool || spawns_ != pool.spawns || size_ != pool.size() || width != width_ ||
        height != height_)
      build(pool, width, height);
  }
  // Forgets the pool: the next refresh builds.
  void reset() { source_ = nullptr; }

  // With plain set, every query answers every record of the pool, as the loops over the
  // whole pool did; the results must be the same either way (the checks compare the two).
  // Starts set when the environment has ARENA_NEAR_PLAIN=1.
  static void set_plain(bool on);
  static bool plain();

  // The indices, ascending, of the records placed in the buckets the box [x0, x1] x [y0, y1]
  // touches, and of those with a position that is not finite. The answer is kept until the
  // next query.
  const std::vector<int>& query(double x0, double y0, double x1, double y1);

 private:
  void begin(int size, int width, int height);
  void place(int index, double x, double y);
  void finish();
  int column(double x) const;
  int row(double y) const;

  const void* source_ = nullptr;
  uint32_t spawns_ = 0;
  int size_ = 0, width_ = 0, height_ = 0;
  int cols_ = 1, rows_ = 1;
  std::vector<int> cell_of_;      // per record: its bucket, -1 not placed, -2 not finite
  std::vector<int> start_;        // per bucket: first position in order_, then the end
  std::vector<int> order_;        // placed records by bucket, each bucket ascending
  std::vector<int> not_finite_;   // ascending
  std::vector<uint64_t> marks_;  // one bit per record while a query collects its answer
  std::vector<int> answer_;
};

namespace near_detail {
// The answer being walked, copied: the body may query the same grid again (a nested test)
// or have it rebuilt by a spawn.
struct Walk {
  Walk(const std::vector<int>& from) {
    if (stack().size() <= depth()) stack().resize(depth() + 1);
    list = &stack()[depth()];
    *list = from;
    ++depth();
  }
  ~Walk() { --depth(); }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  std::vector<int>* list;
  // A deque: growing it keeps the lists of the walks further out where they are.
  static std::deque<std::vector<int>>& stack() {
    thread_local std::deque<std::vector<int>> s;
    return s;
  }
  static size_t& depth() {
    thread_local size_t d = 0;
    return d;
  }
};
}  // namespace near_detail

// Runs body(i), in index order, for every record of `pool` that may lie in the box
// [x0, x1] x [y0, y1], where the box stays put while the loop runs. body returns false to
// stop the loop. The grid is brought up to date with the pool first.
template <class T, class Body>
void visit_box(NearGrid& grid, const Pool<T>& pool, int width, int height, double x0, double y0, double x1,
               double y1, Body body) {
  grid.refresh(pool, width, height);
  near_detail::Walk walk(grid.query(x0, y0, x1, y1));
  for (const int i : *walk.list)
    if (!body(i)) return;
}

// Runs body(i), in index order, for every record of `pool` that may lie in the box around
// the querying object at (*qx, *qy) given by the reaches (left, up, right, down). The
// querying object may move while the loop runs (a mine pushed back by what it touches):
// the box is widened by `slack`, and once the object has moved further than that from
// where the query was made, the rest of the pool (from the next index on) is visited one by
// one as the plain loop would. body returns false to stop the loop.
template <class T, class Body>
void visit_near(NearGrid& grid, const Pool<T>& pool, int width, int height, const double& qx, const double& qy,
                double left, double up, double right, double down, double slack, Body body) {
  const double ox = qx, oy = qy;
  grid.refresh(pool, width, height);
  near_detail::Walk walk(grid.query(ox - left - slack, oy - up - slack, ox + right + slack, oy + down + slack));
  const std::vector<int>& list = *walk.list;
  for (size_t k = 0; k < list.size(); ++k) {
    const int i = list[k];
    if (!body(i)) return;
    if (!(std::fabs(qx - ox) <= slack && std::fabs(qy - oy) <= slack)) {
      for (int j = i + 1; j < pool.size(); ++j)
        if (!body(j)) return;
      return;
    }
  }
}
