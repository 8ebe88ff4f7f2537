/*
 * Builds sounds as plain float buffers: generators return a new buffer, filters, envelopes and
 * effects then change it in place, and the last step turns it into 16-bit samples. Times come in
 * seconds and become lengths and offsets through samples(), so they round alike. Random values
 * come from the caller's Rng, which makes the output depend on its seed and on the order of calls.
 * Levels may pass 1 on the way, so scaling belongs before conversion, which clamps.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Curve glide(double a, double b, double dur) {
  return [a, b, dur](double t) {
    // This test guards the division below, so a glide of zero length is simply b. The ratio needs
    // two non-zero ends of the same sign. Halfway from 100 to 400 gives 100 * 4^0.5 = 200, not the
    // linear 250.
    if (t >= dur || dur <= 0) return b;
    return a * std::pow(b / a, t / dur);
  };
}

// Negative times count as zero, and the added 0.5 rounds to nearest: 0.0297 s at 44100 is 1309.77,
// so 1310.
size_t samples(double seconds, int rate) { return static_cast<size_t>(std::max(0.0, seconds) * rate + 0.5); }

Buf silence(double seconds, int rate) { return Buf(samples(seconds, rate), 0.0f); }

Buf noise(double seconds, int rate, Rng& rng) {
  Buf b(samples(seconds, rate));
  for (float& s : b) s = static_cast<float>(rng.bi());
  return b;
}

Buf brown_noise(double seconds, int rate, Rng& rng) {
  Buf b(samples(seconds, rate));
  double v = 0;
  for (float& s : b) {
    // The 0.995 leak bounds the running sum at 0.1 / 0.005 = 20; normalize() then brings it into
    // range.
    v = v * 0.995 + rng.bi() * 0.1;
    s = static_cast<float>(v);
  }
  normalize(b, 0.9);
  return b;
}

Buf osc(double seconds, int rate, Wave w, const Curve& freq, double phase) {
  Buf b(samples(seconds, rate));
  double ph = phase;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0;
    switch (w) {
      case Wave::sine: v = std::sin(2 * kPi * ph); break;
      case Wave::saw: v = 2.0 * ph - 1.0; break;
      case Wave::square: v = ph < 0.5 ? 1.0 : -1.0; break;
      case Wave::triangle: v = ph < 0.5 ? 4.0 * ph - 1.0 : 3.0 - 4.0 * ph; break;
    }
    b[i] = static_cast<float>(v);
    // Adding up freq / rate keeps the wave continuous while the frequency moves. The saw, square
    // and triangle formulas rely on the wrap to 0..1, so a starting phase should lie there too.
    ph += freq(t) / rate;
    ph -= std::floor(ph);
  }
  return b;
}

Buf modal(double seconds, int rate, double f0, const std::vector<Partial>& partials, Rng& rng) {
  Buf b(samples(seconds, rate), 0.0f);
  for (const Partial& p : partials) {
    const double f = f0 * p.ratio;
    // Partials close to half the rate or above it are dropped: at 44100 the limit is 19845 Hz. A
    // dropped one draws no random phase, which changes the phases of those after it.
    if (f >= rate * 0.45) continue;
    const double ph = rng.uni();
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      b[i] += static_cast<float>(p.amp * std::exp(-t / p.decay) * std::sin(2 * kPi * (f * t + ph)));
    }
  }
  return b;
}

Buf crackle(double seconds, int rate, double density, Rng& rng) {
  Buf b(samples(seconds, rate), 0.0f);
  const double p = density / rate;
  for (size_t i = 0; i < b.size(); ++i) {
    if (rng.uni() >= p) continue;
    const double amp = 0.3 + 0.7 * rng.uni();
    // Bursts last 20 to 99 samples, fade to about e^-4, and add up where they overlap.
    const size_t len = 20 + static_cast<size_t>(rng.below(80));
    for (size_t k = 0; k < len && i + k < b.size(); ++k)
      b[i + k] += static_cast<float>(amp * rng.bi() * std::exp(-static_cast<double>(k) / (len / 4.0)));
  }
  return b;
}

void filter(Buf& b, int rate, Filter kind, const Curve& cutoff, double q) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    // The coefficients are worked out anew for each sample so that the cut-off can glide. The
    // clamp keeps w below pi, where alpha stays positive for a positive q.
    const double f = std::clamp(cutoff(static_cast<double>(i) / rate), 10.0, rate * 0.45);
    const double w = 2 * kPi * f / rate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    const double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
    switch (kind) {
      case Filter::lowpass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
      case Filter::highpass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double x = b[i];
    const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    b[i] = static_cast<float>(y);
  }
}

void filter(Buf& b, int rate, Filter kind, double cutoff, double q) { filter(b, rate, kind, constant(cutoff), q); }

void env_ad(Buf& b, int rate, double attack, double decay_tau) {
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // With a zero attack the first branch is never taken, so nothing is divided by zero.
    const double g = t < attack ? t / attack : std::exp(-(t - attack) / decay_tau);
    b[i] = static_cast<float>(b[i] * g);
  }
}

void env_adsr(Buf& b, int rate, double a, double d, double s, double r) {
  const double len = static_cast<double>(b.size()) / rate;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double g;
    if (t < a) g = t / a;
    else if (t < a + d) g = 1 - (1 - s) * (t - a) / d;
    else g = s;
    if (t > len - r) g *= std::max(0.0, (len - t) / r);
    b[i] = static_cast<float>(b[i] * g);
  }
}

void env_curve(Buf& b, int rate, const Curve& g) {
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] * g(static_cast<double>(i) / rate));
}

void fade(Buf& b, int rate, double in, double out) {
  const size_t ni = samples(in, rate), no = samples(out, rate);
  for (size_t i = 0; i < ni && i < b.size(); ++i) b[i] *= static_cast<float>(i) / ni;
  for (size_t i = 0; i < no && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

void mix(Buf& dst, const Buf& src, int rate, double at, double g) {
  const size_t off = samples(at, rate);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += static_cast<float>(src[i] * g);
}

void gain(Buf& b, double g) {
  for (float& s : b) s = static_cast<float>(s * g);
}

void drive(Buf& b, double amount) {
  // Dividing by this keeps full scale where it was: 1 comes out as 1. amount must not be zero.
  const double norm = std::tanh(amount);
  for (float& s : b) s = static_cast<float>(std::tanh(s * amount) / norm);
}

void room(Buf& b, int rate, double size, double decay, double wet) {
  // Mutually prime delay lengths spread the echoes; a low-pass in each loop darkens the tail.
  const double base[4] = {0.0297, 0.0371, 0.0411, 0.0437};
  const size_t tail = samples(decay * 1.5, rate);
  Buf out(b.size() + tail, 0.0f);
  for (size_t i = 0; i < b.size(); ++i) out[i] = b[i];
  Buf wetbuf(out.size(), 0.0f);
  for (double d : base) {
    const size_t len = std::max<size_t>(1, samples(d * size, rate));
    // After decay seconds a loop has fallen to 0.001: a 0.0297 s line with decay 1 keeps
    // 0.001^0.0297, about 0.81, per pass. The low-pass has unit gain at DC, so it does not raise
    // that.
    const double fb = std::pow(0.001, (d * size) / std::max(0.05, decay));
    std::vector<float> line(len, 0.0f);
    size_t pos = 0;
    double lp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double in = i < b.size() ? b[i] : 0.0;
      const double delayed = line[pos];
      lp = lp * 0.4 + delayed * 0.6;
      line[pos] = static_cast<float>(in + lp * fb);
      pos = (pos + 1) % len;
      wetbuf[i] += static_cast<float>(delayed * 0.25);
    }
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(out[i] * (1 - wet * 0.5) + wetbuf[i] * wet);
  b.swap(out);
}

void make_loop(Buf& b, int rate, double overlap) {
  const size_t n = samples(overlap, rate);
  if (n == 0 || b.size() <= 2 * n) return;
  const size_t keep = b.size() - n;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double a = std::sqrt(t), c = std::sqrt(1 - t);  // equal power
    // At i = 0 this is b[keep], the sample that used to follow b[keep - 1], the new last one, so
    // the wrap carries straight on.
    b[i] = static_cast<float>(b[i] * a + b[keep + i] * c);
  }
  b.resize(keep);
}

void normalize(Buf& b, double peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m < 1e-9f) return;
  gain(b, peak / m);
}

std::vector<int16_t> to_pcm16(const Buf& b) {
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

std::vector<int16_t> to_pcm16_stereo(const Buf& l, const Buf& r) {
  const size_t n = std::max(l.size(), r.size());
  std::vector<int16_t> out(2 * n);
  for (size_t i = 0; i < n; ++i) {
    const float a = i < l.size() ? l[i] : 0.0f, c = i < r.size() ? r[i] : 0.0f;
    out[2 * i] = static_cast<int16_t>(std::lround(std::clamp(a, -1.0f, 1.0f) * 32767.0f));
    out[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(c, -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace synth
