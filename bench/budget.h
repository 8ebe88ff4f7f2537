// The share of one 75 Hz tick (13.3 ms) that one iteration of a benchmark takes, by the
// processor time of the measured work (so the figure does not depend on what else the
// machine runs). Work outside start/stop (restoring a scene between iterations) is left out.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

class Budget {
 public:
  static constexpr double kTick = 1.0 / 75.0;

  Budget() { start(); }
  void start() { t0_ = now(); }
  void stop() { total_ += now() - t0_; }
  // Stops the clock and reports "budget_share" (processor time per iteration / tick).
  void report(benchmark::State& state) {
    stop();
    const double per = total_ / std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["budget_share"] = per / kTick;
  }

 private:
  static double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
  }
  double t0_ = 0, total_ = 0;
};
