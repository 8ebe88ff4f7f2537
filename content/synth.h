// A small deterministic synthesis kit for generated sounds: oscillators, noise, biquad
// filters with swept cut-offs, envelopes, a feedback-delay "room", mixing, loop seams and
// 16-bit conversion. Buffers are mono float samples in -1..1 at a given rate.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

using Buf = std::vector<float>;

// xorshift32: the same sequence on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double uni() { return (next() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double bi() { return uni() * 2.0 - 1.0; }                     // [-1, 1)
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(uni() * n); }

 private:
  uint32_t s_;
};

enum class Wave { sine, saw, square, triangle };

// A time-varying parameter: value at time t (seconds).
using Curve = std::function<double(double)>;
inline Curve constant(double v) { return [v](double) { return v; }; }
// Exponential glide from a to b over `dur` seconds, then b.
Curve glide(double a, double b, double dur);

size_t samples(double seconds, int rate);

Buf silence(double seconds, int rate);
Buf noise(double seconds, int rate, Rng& rng);
// Brown-ish noise (integrated white noise, leaky), deep rumble material.
Buf brown_noise(double seconds, int rate, Rng& rng);
// Band-limited enough for effects: naive oscillators with the frequency as a curve.
Buf osc(double seconds, int rate, Wave w, const Curve& freq, double phase = 0.0);
// Sum of partials (frequency ratio, amplitude, decay time constant in seconds).
struct Partial {
  double ratio, amp, decay;
};
Buf modal(double seconds, int rate, double f0, const std::vector<Partial>& partials, Rng& rng);
// Sparse random clicks (crackle), `density` per second, each a tiny decaying burst.
Buf crackle(double seconds, int rate, double density, Rng& rng);

// Biquad filters (RBJ); the cut-off may glide, q is the resonance.
enum class Filter { lowpass, highpass, bandpass };
void filter(Buf& b, int rate, Filter kind, const Curve& cutoff, double q = 0.707);
void filter(Buf& b, int rate, Filter kind, double cutoff, double q = 0.707);

// Envelopes.
void env_ad(Buf& b, int rate, double attack, double decay_tau);  // linear attack, exp decay
void env_adsr(Buf& b, int rate, double a, double d, double s, double r);
void env_curve(Buf& b, int rate, const Curve& gain);
void fade(Buf& b, int rate, double in, double out);

// dst += src * gain starting at `at` seconds (dst grows as needed).
void mix(Buf& dst, const Buf& src, int rate, double at = 0.0, double gain = 1.0);
void gain(Buf& b, double g);
void drive(Buf& b, double amount);  // tanh saturation
// A few feedback delay lines in parallel: a small room or a long hall.
void room(Buf& b, int rate, double size, double decay, double wet);
// Makes the end flow into the start: the last `overlap` seconds are cross-faded over
// the beginning and cut off, so the buffer loops without a click.
void make_loop(Buf& b, int rate, double overlap);
// Scales to a peak of `peak` (no-op on silence).
void normalize(Buf& b, double peak = 0.89);

std::vector<int16_t> to_pcm16(const Buf& b);
// Interleaves two channels.
std::vector<int16_t> to_pcm16_stereo(const Buf& l, const Buf& r);

}  // namespace synth
