// Numeric rules of the original toolchain that the game's formulas rely on:
// truncation and ties-to-even rounding, div/mod toward zero, and the
// run-time library's linear congruential random generator.
#pragma once
#include <cmath>
#include <cstdint>

namespace delphi {

// Trunc: toward zero. Values outside the 64-bit range saturate instead of being undefined.
inline int64_t trunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(v);
}
// Round: to nearest, ties to even (banker's rounding).
inline int64_t round(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<int64_t>(std::nearbyint(v));  // default FE_TONEAREST is ties-to-even
}
// div and mod truncate toward zero, as C++ does; division by zero yields 0 instead of trapping.
inline int64_t div(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }
inline int64_t mod(int64_t a, int64_t b) { return b == 0 ? 0 : a % b; }

// The run-time generator: seed := seed * 0x08088405 + 1 (mod 2^32).
// Random(n) = (seed * n) >> 32 for n > 0, and 0 for n <= 0.
class Random {
 public:
  explicit Random(uint32_t seed = 0) : seed_(seed) {}
  void set_seed(uint32_t s) { seed_ = s; }
  uint32_t seed() const { return seed_; }
  int32_t next(int32_t n) {
    step();
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint64_t>(n)) >> 32);
  }
  // Uniform in [0, 1).
  double real() {
    step();
    return static_cast<double>(seed_) * (1.0 / 4294967296.0);
  }

 private:
  void step() { seed_ = seed_ * 0x08088405u + 1u; }
  uint32_t seed_;
};

}  // namespace delphi
