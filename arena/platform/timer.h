// The fixed-rate loop clock: how many process ticks are due at a moment of real time.
// Ticks come at exactly `fps` per second over any stretch of time; after a slow frame the
// missing ticks are due at once, but never more than `max_catch_up`: time beyond that is
// dropped, so a long stall (a debugger, a suspended laptop) does not freeze the game in
// catch-up afterwards.
#pragma once
#include <cstdint>

class LoopTimer {
 public:
  explicit LoopTimer(int fps = 75, int max_catch_up = 10) : fps_(fps), max_catch_up_(max_catch_up) {}
  // Starts counting at now (nanoseconds of any monotonic clock).
  void reset(uint64_t now_ns) {
    base_ns_ = now_ns;
    done_ = 0;
  }
  // Ticks to run now; the caller runs them all, then renders once.
  int due(uint64_t now_ns) {
    if (now_ns < base_ns_) reset(now_ns);
    uint64_t elapsed = now_ns - base_ns_;
    uint64_t total = elapsed * static_cast<uint64_t>(fps_) / 1000000000ull;
    uint64_t n = total - done_;
    if (n > static_cast<uint64_t>(max_catch_up_)) {
      // Forget the time beyond the bound: restart the count at the newest tick boundary.
      uint64_t tick_start = base_ns_ + total * 1000000000ull / static_cast<uint64_t>(fps_);
      base_ns_ = tick_start;
      done_ = 0;
      return max_catch_up_;
    }
    done_ += n;
    return static_cast<int>(n);
  }
  // When the next tick falls due.
  uint64_t next_due_ns() const {
    return base_ns_ + (done_ + 1) * 1000000000ull / static_cast<uint64_t>(fps_);
  }
  int fps() const { return fps_; }

 private:
  int fps_;
  int max_catch_up_;
  uint64_t base_ns_ = 0;
  uint64_t done_ = 0;
};
