/*
 * Synthesises mono float sample buffers and turns them into 16-bit samples. An utterance goes
 * sample by sample from a pulse or noise source through three resonators and then an amplitude
 * ramp; the effects are built straight from decaying sines and noise. Callers can add buffers
 * together with mix and run finish last, since only finish scales and clamps, so sums before it
 * may exceed 1. Random numbers come from a generator local to each call, so equal arguments give
 * equal samples.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>

namespace voice {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rng {
  uint32_t s;
  double next() {  // uniform in [-1, 1)
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The low 8 bits are
    // dropped below because they repeat with short periods, leaving 24 bits: 0 maps to -1 and
    // 16777215 to just under 1.
    s = s * 1664525u + 1013904223u;
    return (s >> 8) * (2.0 / 16777216.0) - 1.0;
  }
};

// Two-pole resonator (constant peak gain).
struct Resonator {
  double y1 = 0, y2 = 0;
  double run(double x, double freq, double bw) {
    // A positive bandwidth keeps r below 1, so the ringing dies away. A bandwidth of 90 Hz gives r
    // of about 0.987; a wider one decays faster.
    double r = std::exp(-kPi * bw / kRate);
    double c = 2 * r * std::cos(2 * kPi * freq / kRate);
    double y = (1 - r) * x + c * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct Formants {
  double f[3], bw[3], gain[3];
};

Formants vowel(const std::string& v) {
  if (v == "a") return {{730, 1090, 2440}, {90, 110, 160}, {1.0, 0.55, 0.25}};
  if (v == "e") return {{530, 1840, 2480}, {70, 100, 150}, {1.0, 0.45, 0.3}};
  if (v == "i") return {{300, 2250, 3000}, {60, 100, 150}, {1.0, 0.3, 0.25}};
  if (v == "o") return {{570, 860, 2410}, {80, 90, 150}, {1.0, 0.6, 0.15}};
  if (v == "u") return {{320, 800, 2240}, {60, 80, 150}, {1.0, 0.4, 0.1}};
  if (v == "y") return {{420, 1550, 2500}, {70, 100, 150}, {1.0, 0.4, 0.25}};
  // Consonant noises: where their energy sits.
  if (v == "s") return {{4800, 6500, 8000}, {900, 1200, 1500}, {0.6, 1.0, 0.5}};
  if (v == "sz") return {{2400, 3200, 4200}, {500, 700, 900}, {1.0, 0.8, 0.4}};
  if (v == "f") return {{1500, 4000, 7000}, {2000, 2500, 3000}, {0.5, 0.5, 0.5}};
  // Also reached by "-" and by unknown names, so a misspelt sound is heard as noise, not silence.
  return {{600, 1400, 2600}, {300, 400, 500}, {1.0, 0.6, 0.3}};  // breath and bursts
}

bool voiced(const std::string& s) {
  return s == "a" || s == "e" || s == "i" || s == "o" || s == "u" || s == "y";
}

}  // namespace

std::vector<float> speak(const Speaker& sp, const std::vector<Segment>& segs) {
  std::vector<float> out;
  Rng rng{sp.seed * 2654435761u + 7};
  // Filter state outlives the segment loop, so a vowel following a vowel continues the ringing
  // without a click. Voice and noise have separate sets so that neither excites the other's
  // filters.
  Resonator res[3];
  Resonator nres[3];
  double phase = 0, tilt = 0;
  double jitter = 0;
  // Starting at the first segment's own formants means it has no glide. With no segments the "a"
  // is just a placeholder and the result is empty.
  Formants prev = vowel(segs.empty() ? "a" : segs[0].sound);
  for (const Segment& seg : segs) {
    const int n = std::max(1, static_cast<int>(seg.seconds * kRate));
    const Formants target = vowel(seg.sound);
    const bool is_voiced = voiced(seg.sound);
    const bool burst = seg.sound == "p" || seg.sound == "t" || seg.sound == "k";
    const bool silent = seg.sound == "-";
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      // Formants glide from the previous segment over the first 40 ms.
      const double g = std::min(1.0, i / (0.04 * kRate));
      double f[3], bw[3], gain[3];
      for (int k = 0; k < 3; ++k) {
        // The scale is applied after the glide because prev and target hold unscaled table values.
        // Halfway from "a" to "i" the first formant is 515 Hz before scaling.
        f[k] = (prev.f[k] + (target.f[k] - prev.f[k]) * g) * sp.formant_scale;
        bw[k] = prev.bw[k] + (target.bw[k] - prev.bw[k]) * g;
        gain[k] = prev.gain[k] + (target.gain[k] - prev.gain[k]) * g;
      }
      double amp = seg.amp_from + (seg.amp_to - seg.amp_from) * t;
      // The decay follows the segment's own length, falling to about 0.25% at its end however long
      // the burst is.
      if (burst) amp *= std::exp(-t * 6);
      // Drawn for silent samples too. Voiced samples draw twice more, so changing the number or
      // order of draws alters everything after them for a given seed.
      double noise = rng.next();
      double x = 0;
      if (is_voiced) {
        jitter = jitter * 0.995 + rng.next() * 0.005;
        double f0 = sp.pitch * (seg.pitch_from + (seg.pitch_to - seg.pitch_from) * t);
        // The length of out serves as the clock, so the 5.5 Hz vibrato runs on across segment
        // borders instead of restarting.
        f0 *= 1 + 0.018 * std::sin(2 * kPi * 5.5 * out.size() / kRate) + jitter * (0.3 + 4 * sp.rasp);
        // Phase counts cycles and is accumulated, which keeps the wave continuous while the pitch
        // moves.
        phase += f0 / kRate;
        if (phase >= 1) phase -= 1;
        // Glottal pulse: a quick opening and a sharper closing, then a closed phase.
        double pulse = phase < 0.6 ? std::sin(kPi * phase / 0.6) : 0.0;
        pulse = pulse * pulse;
        // The source is the change in the pulse since the last voiced sample, with tilt holding
        // the previous value.
        double dpulse = pulse - tilt;
        tilt = pulse;
        double src = dpulse * 8 + noise * sp.breath * 0.6;
        src *= 1 + sp.rasp * 0.6 * rng.next();
        for (int k = 0; k < 3; ++k) x += res[k].run(src, f[k], bw[k]) * gain[k];
        x *= 4.0;
      } else if (!silent) {
        for (int k = 0; k < 3; ++k) x += nres[k].run(noise, f[k], bw[k]) * gain[k];
        x *= (seg.sound == "h" ? 2.5 : 2.0);
      }
      out.push_back(static_cast<float>(x * amp));
    }
    prev = target;
  }
  return out;
}

std::vector<float> thud(double freq, double seconds, double noise, uint32_t seed) {
  Rng rng{seed};
  Resonator lp;
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n));
  double ph = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = freq * (1 + 1.5 * std::exp(-t * 40));  // a falling knock
    ph += f / kRate;
    double body = std::sin(2 * kPi * ph) * std::exp(-t * 18);
    double splat = lp.run(rng.next(), 900, 900) * 3 * std::exp(-t * 30);
    out[static_cast<size_t>(i)] = static_cast<float>(body * (1 - noise) + splat * noise);
  }
  return out;
}

std::vector<float> bubbles(double seconds, int count, uint32_t seed) {
  Rng rng{seed};
  const int n = static_cast<int>(seconds * kRate);
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  for (int b = 0; b < count; ++b) {
    // The 0.06 s held back is the longest possible blip, so the latest start still leaves room for
    // it.
    int start = static_cast<int>((rng.next() * 0.5 + 0.5) * (n - 0.06 * kRate));
    double f0 = 350 + 300 * (rng.next() * 0.5 + 0.5);
    double len = 0.03 + 0.03 * (rng.next() * 0.5 + 0.5);
    double ph = 0;
    for (int i = 0; i < static_cast<int>(len * kRate) && start + i < n; ++i) {
      double t = static_cast<double>(i) / kRate;
      ph += f0 * (1 + t * 25) / kRate;  // a rising "blip"
      out[static_cast<size_t>(start + i)] += static_cast<float>(std::sin(2 * kPi * ph) * std::exp(-t * 60) * 0.6);
    }
  }
  return out;
}

void mix(std::vector<float>& a, const std::vector<float>& b, size_t offset, double gain) {
  if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[offset + i] += static_cast<float>(b[i] * gain);
}

std::vector<int16_t> finish(const std::vector<float>& x, double peak) {
  // The small floor avoids dividing by zero when the input is silent or empty.
  float m = 1e-6f;
  for (float v : x) m = std::max(m, std::abs(v));
  const double k = peak / m;
  std::vector<int16_t> out(x.size());
  // Half the length is the limit so the two fades cannot overlap: 100 samples get fades of 50.
  const size_t fade = std::min<size_t>(x.size() / 2, 110);  // 5 ms
  for (size_t i = 0; i < x.size(); ++i) {
    double v = x[i] * k;
    if (i < fade) v *= static_cast<double>(i) / fade;
    if (x.size() - 1 - i < fade) v *= static_cast<double>(x.size() - 1 - i) / fade;
    out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
  }
  return out;
}

}  // namespace voice
