#include "entities/near_grid.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {
bool& plain_flag() {
  static bool on = [] {
    const char* e = std::getenv("ARENA_NEAR_PLAIN");
    return e != nullptr && std::strcmp(e, "1") == 0;
  }();
  return on;
}
}  // namespace

void NearGrid::set_plain(bool on) { plain_flag() = on; }
bool NearGrid::plain() { return plain_flag(); }

void NearGrid::begin(int size, int width, int height) {
  size_ = size < 0 ? 0 : size;
  width_ = width;
  height_ = height;
  cols_ = std::clamp((std::max(width, 1) + kCell - 1) / kCell, 1, kMaxSide);
  rows_ = std::clamp((std::max(height, 1) + kCell - 1) / kCell, 1, kMaxSide);
  cell_of_.assign(static_cast<size_t>(size_), -1);
  start_.assign(static_cast<size_t>(cols_ * rows_ + 1), 0);
  not_finite_.clear();
}

int NearGrid::column(double x) const {
  if (!(x >= 0)) return 0;
  const double c = x / kCell;
  return c >= cols_ - 1 ? cols_ - 1 : static_cast<int>(c);
}

int NearGrid::row(double y) const {
  if (!(y >= 0)) return 0;
  const double r = y / kCell;
  return r >= rows_ - 1 ? rows_ - 1 : static_cast<int>(r);
}

void NearGrid::place(int index, double x, double y) {
  if (index < 0 || index >= size_) return;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    cell_of_[static_cast<size_t>(index)] = -2;
    not_finite_.push_back(index);
    return;
  }
  const int cell = row(y) * cols_ + column(x);
  cell_of_[static_cast<size_t>(index)] = cell;
  ++start_[static_cast<size_t>(cell) + 1];
}

void NearGrid::finish() {
  // A counting sort by bucket; records are taken in index order, so each bucket is ascending.
  for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  order_.assign(static_cast<size_t>(start_.back()), 0);
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (int i = 0; i < size_; ++i) {
    const int cell = cell_of_[static_cast<size_t>(i)];
    if (cell >= 0) order_[static_cast<size_t>(fill[static_cast<size_t>(cell)]++)] = i;
  }
}

const std::vector<int>& NearGrid::query(double x0, double y0, double x1, double y1) {
  answer_.clear();
  if (plain_flag()) {
    for (int i = 0; i < size_; ++i) answer_.push_back(i);
    return answer_;
  }
  if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) {
    // No box to speak of: every placed record, as the plain loop would see them.
    for (int i = 0; i < size_; ++i)
      if (cell_of_[static_cast<size_t>(i)] != -1) answer_.push_back(i);
    return answer_;
  }
  const int c0 = column(x0), c1 = column(x1), r0 = row(y0), r1 = row(y1);
  if (c1 < c0 || r1 < r0) {
    answer_ = not_finite_;
    return answer_;
  }
  // The buckets' records marked in a bit per index, then read out in index order: cheaper
  // than sorting once the box spans more than a bucket or two.
  marks_.assign(static_cast<size_t>(size_ + 63) / 64, 0);
  for (int r = r0; r <= r1; ++r) {
    const size_t a = static_cast<size_t>(start_[static_cast<size_t>(r * cols_ + c0)]);
    const size_t b = static_cast<size_t>(start_[static_cast<size_t>(r * cols_ + c1 + 1)]);
    // The buckets c0..c1 of a row are next to each other in order_.
    for (size_t k = a; k < b; ++k) {
      const unsigned i = static_cast<unsigned>(order_[k]);
      marks_[i / 64] |= uint64_t{1} << (i % 64);
    }
  }
  for (const int i : not_finite_) marks_[static_cast<size_t>(i) / 64] |= uint64_t{1} << (i % 64);
  for (size_t w = 0; w < marks_.size(); ++w)
    for (uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1)
      answer_.push_back(static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
  return answer_;
}
