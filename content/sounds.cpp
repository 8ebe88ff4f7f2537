// The game's sound effects in "Data\": synthesised from noise, oscillators and resonances
// (content/synth), 22050 Hz mono 16-bit. Loops are cross-faded at their seam.
#include <cmath>
#include <string>

#include "common/wav.h"
#include "content.h"
#include "synth.h"

using namespace synth;

namespace {

// The one sample rate for all synthesis here and for the WAV header in put. Buffers made at
// another rate would play back at the wrong speed and pitch.
constexpr int R = 22050;
constexpr double kPi = 3.14159265358979323846;

// The low thump under every explosion: a sine falling in pitch with a fast decay.
Buf thump(double f0, double f1, double len, double tau) {
  // The pitch reaches f1 after 60 percent of the length, so the rest of the decay stays on the low
  // note. No normalising here: callers set the level when they mix.
  Buf b = osc(len, R, Wave::sine, glide(f0, f1, len * 0.6));
  env_ad(b, R, 0.003, tau);
  return b;
}

// size lengthens and deepens the sound, brightness moves only the filters of blast and debris.
// Size 0.3 gives 1.76 s with a thump from 104 Hz, size 1.6 gives 3.32 s from 78 Hz. The noise
// layers draw from one Rng in turn, so reordering them changes the sound even with the same seed.
Buf explosion(uint32_t seed, double size, double brightness) {
  Rng rng(seed);
  const double len = 1.4 + size * 1.2;
  Buf out = thump(110 - 20 * size, 32, len, 0.18 + 0.2 * size);
  gain(out, 0.9);
  // The blast: noise whose cut-off falls from bright to dull.
  Buf blast = noise(len, R, rng);
  filter(blast, R, Filter::lowpass, glide(3500 * brightness, 180, 0.5 + 0.6 * size), 0.8);
  env_ad(blast, R, 0.004, 0.25 + 0.35 * size);
  mix(out, blast, R, 0, 1.1);
  // A rumbling tail.
  Buf rumble = brown_noise(len, R, rng);
  filter(rumble, R, Filter::lowpass, 220, 0.7);
  env_ad(rumble, R, 0.05, 0.5 + 0.5 * size);
  mix(out, rumble, R, 0, 0.7);
  // Debris crackle.
  Buf deb = crackle(len * 0.7, R, 30 + 40 * size, rng);
  filter(deb, R, Filter::bandpass, 1800 * brightness, 0.9);
  env_ad(deb, R, 0.08, 0.35);
  mix(out, deb, R, 0.05, 0.35);
  // The distortion works on the finished mix, so the layers are squashed together; the room comes
  // after it and stays undistorted. The fade follows the room so that the reverb doesn't end in a
  // click, and normalize is last because each earlier step changes the peak.
  drive(out, 1.6);
  room(out, R, 1.3 + size, 0.8 + size * 0.6, 0.35);
  fade(out, R, 0.0, 0.25);
  normalize(out, 0.92);
  return out;
}

// Three layers: a noise crack that quickly turns dull, a thump falling from 2.2 times body_hz to
// body_hz, and a soft dark echo. tail stretches all the decays and the room together. For
// "karabin.wav" (120, 1.2, 0.35) the crack's cut-off falls from 10800 to 600 Hz, the body from 264
// to 120 Hz, and the echo decays with 0.1025 s.
Buf gunshot(uint32_t seed, double body_hz, double crack, double tail, double len) {
  Rng rng(seed);
  Buf out = noise(len, R, rng);
  filter(out, R, Filter::lowpass, glide(9000 * crack, 600, 0.12), 0.7);
  env_ad(out, R, 0.0008, 0.035 + tail * 0.05);
  Buf body = thump(body_hz * 2.2, body_hz, len, 0.05 + tail * 0.03);
  mix(out, body, R, 0, 0.9);
  Buf echo = noise(len, R, rng);
  filter(echo, R, Filter::lowpass, 900, 0.7);
  env_ad(echo, R, 0.02, 0.15 * tail + 0.05);
  mix(out, echo, R, 0.01, 0.25);
  drive(out, 2.0);
  room(out, R, 1.0 + tail, 0.3 + tail * 0.8, 0.3);
  fade(out, R, 0, 0.05);
  normalize(out);
  return out;
}

// Band-passed noise sliding from f0 to f1. It is returned without normalising, so its level
// depends on the band and q, and callers balance it in their mix.
Buf whoosh(uint32_t seed, double len, double f0, double f1, double q) {
  Rng rng(seed);
  Buf b = noise(len, R, rng);
  filter(b, R, Filter::bandpass, glide(f0, f1, len), q);
  // Half a sine wave, tilted towards the start: 0 at both ends and 0.8 in the middle. The min
  // keeps the phase from passing pi, where the gain would go negative.
  env_curve(b, R, [len](double t) { return std::sin(kPi * std::min(1.0, t / len)) * (1.0 - 0.4 * t / len); });
  return b;
}

// A short shot followed by the rocket leaving: the whoosh starts 0.03 s later and is mixed louder
// (1.3) than the shot (0.8), so it dominates. Shot, whoosh and hiss have seeds of their own, so
// one can be changed without altering the noise of the others.
Buf bazooka() {
  Rng rng(11);
  Buf out = gunshot(12, 70, 0.6, 0.4, 1.2);
  gain(out, 0.8);
  Buf w = whoosh(13, 1.1, 400, 2500, 1.2);
  Buf hiss = noise(1.1, R, rng);
  filter(hiss, R, Filter::highpass, 3000, 0.7);
  env_ad(hiss, R, 0.05, 0.4);
  mix(w, hiss, R, 0, 0.25);
  mix(out, w, R, 0.03, 1.3);
  fade(out, R, 0, 0.2);
  normalize(out);
  return out;
}

Buf throw_sound() {
  Buf out = whoosh(21, 0.35, 500, 1400, 1.5);
  Rng rng(22);
  Buf click = noise(0.03, R, rng);
  filter(click, R, Filter::bandpass, 2500, 2.0);
  env_ad(click, R, 0.001, 0.006);
  mix(out, click, R, 0.0, 0.7);
  normalize(out, 0.8);
  return out;
}

// Seven short shots 0.055 s apart, the last at 0.33 s, over a motor hum of 0.55 s. Each shot has
// its own seed, 31 to 37, and pitch and loudness cycle with periods of three and two (110, 117,
// 124 Hz; 0.8, 1.0), so the burst doesn't sound like one sample repeated.
Buf minigun() {
  Buf out;
  for (int i = 0; i < 7; ++i) {
    Buf s = gunshot(31 + i, 110 + 7 * (i % 3), 1.0, 0.1, 0.2);
    mix(out, s, R, i * 0.055, 0.8 + 0.2 * (i % 2));
  }
  Rng rng(38);
  Buf motor = osc(0.55, R, Wave::saw, constant(95));
  filter(motor, R, Filter::lowpass, 500, 1.0);
  env_adsr(motor, R, 0.02, 0.05, 0.6, 0.1);
  mix(out, motor, R, 0, 0.15);
  room(out, R, 1.2, 0.4, 0.25);
  normalize(out);
  return out;
}

Buf shotgun() {
  Buf out = gunshot(41, 60, 0.8, 0.9, 0.9);
  Rng rng(42);
  // The pump: two clicks after the shot.
  for (int k = 0; k < 2; ++k) {
    // Clicks at 0.55 and 0.67 s, the second higher (1900, then 2200 Hz), which makes them read as
    // back and forth.
    Buf c = modal(0.08, R, 1900 + 300 * k, {{1, 1, 0.01}, {2.3, 0.5, 0.008}}, rng);
    mix(out, c, R, 0.55 + 0.12 * k, 0.25);
  }
  normalize(out);
  return out;
}

Buf sniper() {
  Buf out = gunshot(51, 90, 1.3, 0.5, 1.6);
  Buf late = gunshot(52, 80, 0.5, 1.0, 1.2);
  // Distance takes away the high frequencies, so the second shot is dulled before it serves as the
  // echo. The same buffer is used twice, the later time weaker.
  filter(late, R, Filter::lowpass, 1200);
  mix(out, late, R, 0.28, 0.3);  // the echo from far away
  mix(out, late, R, 0.61, 0.12);
  normalize(out);
  return out;
}

// A loop of `len` seconds with a seamless seam.
Buf loop_of(Buf b, double overlap = 0.15, double peak = 0.8) {
  // The cross-fade can change the peak, so the level is set after it. The buffer is taken by
  // value; the caller's copy stays as it was.
  make_loop(b, R, overlap);
  normalize(b, peak);
  return b;
}

// Two saws about a fifth apart, each with its own vibrato (5 and 7 times a second), so they drift
// against each other. The band-pass sweeps between 800 and 2200 Hz over both; the 880 Hz sine is
// added after the filter and stays steady.
Buf laser_loop() {
  const double len = 2.15;
  Buf a = osc(len, R, Wave::saw, [](double t) { return 220 + 6 * std::sin(2 * kPi * 5 * t); });
  Buf b = osc(len, R, Wave::saw, [](double t) { return 331 + 4 * std::sin(2 * kPi * 7 * t); });
  mix(a, b, R, 0, 0.6);
  filter(a, R, Filter::bandpass, [](double t) { return 1500 + 700 * std::sin(2 * kPi * 1.86 * t); }, 2.5);
  Buf sine = osc(len, R, Wave::sine, constant(880));
  mix(a, sine, R, 0, 0.15);
  return loop_of(a);
}

Buf electricity_loop() {
  Rng rng(71);
  const double len = 2.15;
  Buf hum = osc(len, R, Wave::square, constant(100));
  filter(hum, R, Filter::lowpass, 900, 1.5);
  gain(hum, 0.35);
  Buf zap = crackle(len, R, 90, rng);
  filter(zap, R, Filter::highpass, 1500);
  mix(hum, zap, R, 0, 1.0);
  Buf buzz = noise(len, R, rng);
  filter(buzz, R, Filter::bandpass, 3500, 3.0);
  // The product of the two sines stays within -1 and 1, so the gain moves between 0 and 0.6 and
  // never turns negative.
  env_curve(buzz, R, [](double t) { return 0.3 + 0.3 * std::sin(2 * kPi * 13 * t) * std::sin(2 * kPi * 3.1 * t); });
  mix(hum, buzz, R, 0, 0.5);
  drive(hum, 1.5);
  return loop_of(hum, 0.15, 0.5);
}

Buf flamer_loop() {
  Rng rng(81);
  const double len = 2.2;
  Buf roar = noise(len, R, rng);
  // The cut-off sways between 600 and 1200 Hz, which makes the roar flutter instead of standing
  // still.
  filter(roar, R, Filter::lowpass, [](double t) { return 900 + 300 * std::sin(2 * kPi * 2.3 * t); }, 0.9);
  Buf rum = brown_noise(len, R, rng);
  filter(rum, R, Filter::lowpass, 200);
  mix(roar, rum, R, 0, 0.7);
  Buf cr = crackle(len, R, 25, rng);
  filter(cr, R, Filter::bandpass, 2500, 1.0);
  mix(roar, cr, R, 0, 0.3);
  return loop_of(roar, 0.15, 0.6);
}

// Four saws start slightly apart, at 880, 886.16, 892.32 and 898.48 Hz, and all fall to 55 Hz
// within 2 s, so the wide, beating sound closes into a single tone. The envelope is applied before
// the room so that the reverb rings on past the release.
Buf vengeance() {
  Rng rng(91);
  const double len = 2.6;
  Buf out;
  for (int k = 0; k < 4; ++k) {
    Buf v = osc(len, R, Wave::saw, glide(880 * (1 + 0.007 * k), 55, 2.0));
    mix(out, v, R, 0, 0.25);
  }
  filter(out, R, Filter::lowpass, glide(6000, 300, 2.2), 3.0);
  Buf rum = brown_noise(len, R, rng);
  filter(rum, R, Filter::lowpass, 150);
  env_ad(rum, R, 0.5, 1.2);
  mix(out, rum, R, 0.2, 0.9);
  env_adsr(out, R, 0.05, 0.3, 0.8, 0.8);
  room(out, R, 2.5, 1.8, 0.45);
  normalize(out);
  return out;
}

// A two-stroke engine: pulses at the firing rate through a resonant body.
Buf engine(uint32_t seed, double rate_hz, double rough, double grind) {
  Rng rng(seed);
  const double len = 1.6;
  Buf b = osc(len, R, Wave::saw, [rate_hz](double t) { return rate_hz * (1 + 0.03 * std::sin(2 * kPi * 3 * t)); });
  Buf pulse = osc(len, R, Wave::square, constant(rate_hz / 2));
  // The square runs at half the firing rate, so for a swing of -1 to 1 the gain alternates between
  // 0.2 and 1.0 on successive strokes: one strong, one weak. Both buffers have the same length,
  // which the shared index needs.
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] * (0.6 + 0.4 * pulse[i]));
  filter(b, R, Filter::lowpass, 700 + rate_hz * 8, 2.0);
  Buf n = noise(len, R, rng);
  filter(n, R, Filter::bandpass, 1200 + rate_hz * 10, 1.2);
  mix(b, n, R, 0, rough);
  // Extra rasp of a tool at work. With grind 0 nothing is drawn from the Rng and the engine runs
  // bare.
  if (grind > 0) {
    Buf gr = noise(len, R, rng);
    filter(gr, R, Filter::bandpass, [](double t) { return 3000 + 800 * std::sin(2 * kPi * 4 * t); }, 1.5);
    Buf cr = crackle(len, R, 120, rng);
    mix(gr, cr, R, 0, 1.0);
    mix(b, gr, R, 0, grind);
  }
  drive(b, 2.5);
  return loop_of(b, 0.12, 0.45);
}

// A charge of 0.45 s rising to the shot, then zap, ring and boom together. The 0.45 recurs in the
// lengths, the glides, the ramp and the three start times; change them all together or the shot
// will overlap the charge or leave a gap.
Buf railgun() {
  Rng rng(101);
  Buf charge = osc(0.45, R, Wave::sine, glide(300, 2400, 0.45));
  Buf c2 = osc(0.45, R, Wave::square, glide(600, 4800, 0.45));
  filter(c2, R, Filter::lowpass, 3000);
  mix(charge, c2, R, 0, 0.2);
  // A straight ramp from 0 to 1, so the charge is loudest just as the shot comes in.
  env_curve(charge, R, [](double t) { return t / 0.45; });
  Buf out = charge;
  gain(out, 0.5);
  Buf zap = noise(0.8, R, rng);
  filter(zap, R, Filter::highpass, glide(6000, 800, 0.5), 0.8);
  env_ad(zap, R, 0.001, 0.12);
  mix(out, zap, R, 0.45, 1.0);
  Buf ring = osc(0.8, R, Wave::sine, glide(2400, 200, 0.7));
  env_ad(ring, R, 0.001, 0.2);
  mix(out, ring, R, 0.45, 0.5);
  Buf boom = thump(150, 40, 0.6, 0.12);
  mix(out, boom, R, 0.45, 0.7);
  room(out, R, 1.5, 0.6, 0.3);
  normalize(out);
  return out;
}

// Struck metal or wood: a few resonances over a short noise hit.
Buf strike(uint32_t seed, double f0, const std::vector<Partial>& p, double len, double hit_hz, double hit_gain) {
  // Partials are given relative to f0: with f0 420, a ratio of 2.3 sounds at 966 Hz. The first
  // value of each is the ratio, then its strength and its decay time. hit_hz and hit_gain shape
  // only the noise of the contact, which tells hard materials from soft ones.
  Rng rng(seed);
  Buf out = modal(len, R, f0, p, rng);
  Buf hit = noise(0.05, R, rng);
  filter(hit, R, Filter::bandpass, hit_hz, 1.0);
  env_ad(hit, R, 0.0005, 0.008);
  mix(out, hit, R, 0, hit_gain);
  // The 1 ms fade in avoids a click at the start without blunting the hit.
  fade(out, R, 0.001, 0.03);
  normalize(out, 0.85);
  return out;
}

Buf ricochet(uint32_t seed, double f0, double f1, double len) {
  Rng rng(seed);
  Buf out = osc(len, R, Wave::sine, glide(f0, f1, len));
  // Despite its name, fm modulates nothing: it is a second tone mixed in. It starts 1 percent
  // above the sine and ends 2 percent below, for example 3232 to 1372 Hz against 3200 to 1400, so
  // the two beat and cross on the way down.
  Buf fm = osc(len, R, Wave::triangle, glide(f0 * 1.01, f1 * 0.98, len));
  mix(out, fm, R, 0, 0.3);
  env_ad(out, R, 0.002, len / 3);
  Buf hit = noise(0.04, R, rng);
  filter(hit, R, Filter::highpass, 2500);
  env_ad(hit, R, 0.0005, 0.006);
  mix(out, hit, R, 0, 0.9);
  room(out, R, 1.0, 0.3, 0.25);
  normalize(out, 0.8);
  return out;
}

Buf fire_loop() {
  Rng rng(131);
  const double len = 3.0;
  Buf b = brown_noise(len, R, rng);
  filter(b, R, Filter::lowpass, 500);
  gain(b, 0.6);
  Buf hiss = noise(len, R, rng);
  filter(hiss, R, Filter::bandpass, 1800, 0.8);
  // A slow flicker of the hiss between 0.07 and 0.23; it never stops entirely.
  env_curve(hiss, R, [](double t) { return 0.15 + 0.08 * std::sin(2 * kPi * 1.7 * t); });
  mix(b, hiss, R, 0, 1.0);
  Buf cr = crackle(len, R, 35, rng);
  filter(cr, R, Filter::highpass, 900);
  mix(b, cr, R, 0, 0.7);
  return loop_of(b, 0.3);
}

Buf anvil() {
  // Inharmonic partials of a heavy steel block, ringing long.
  Buf out = strike(141, 523, {{1, 1, 1.1}, {2.76, 0.6, 0.8}, {5.40, 0.4, 0.5}, {8.93, 0.25, 0.3}, {1.5, 0.2, 0.6}},
                   2.2, 3500, 1.5);
  // strike has already set its own peak, so this thump is weighed against a known level. The mix
  // and the room change the peak again, hence the second normalize.
  Buf low = thump(140, 70, 0.5, 0.08);
  mix(out, low, R, 0, 0.5);
  room(out, R, 1.2, 1.0, 0.25);
  normalize(out);
  return out;
}

// A falling thump for the weight, a crunch whose cut-off drops from 2500 to 300 Hz within 0.3 s
// for the impact, and crackle rising a little later for the crumbs. All three go through drive
// together to sound like one body.
Buf heavy_stone() {
  Rng rng(151);
  Buf out = thump(90, 35, 1.0, 0.15);
  Buf crunch = noise(0.8, R, rng);
  filter(crunch, R, Filter::lowpass, glide(2500, 300, 0.3), 0.8);
  env_ad(crunch, R, 0.002, 0.1);
  mix(out, crunch, R, 0, 0.9);
  Buf deb = crackle(0.8, R, 80, rng);
  filter(deb, R, Filter::bandpass, 1500, 0.8);
  env_ad(deb, R, 0.05, 0.2);
  mix(out, deb, R, 0.03, 0.4);
  drive(out, 1.5);
  room(out, R, 1.0, 0.5, 0.2);
  normalize(out);
  return out;
}

// A string of a piano: harmonics with slightly stretched tuning, higher ones dying sooner.
Buf piano_note(Rng& rng, double f, double len) {
  // The Rng comes in by reference so that each note continues the sequence and no two notes share
  // their random part.
  std::vector<Partial> p;
  // Harmonic 1 is nearly pure and decays with 0.875 s; harmonic 10 sits at 10.4 times f instead of
  // 10, with a tenth of the strength and a decay of 0.2 s.
  for (int h = 1; h <= 10; ++h)
    p.push_back({h * (1 + 0.0004 * h * h), 1.0 / h, 1.4 / (1 + 0.6 * h)});
  Buf b = modal(len, R, f, p, rng);
  fade(b, R, 0.0, len * 0.5);  // strings damped by the wreck, no cut at the end
  return b;
}

Buf piano_crash() {
  Rng rng(161);
  const double len = 3.2;
  Buf out;
  // Many keys struck at once as the piano lands, a dissonant cluster over the range.
  const int keys[] = {28, 31, 34, 35, 40, 41, 46, 47, 52, 53, 58, 59, 63, 66, 70};
  for (int k : keys) {
    // Piano key numbers, where key 49 is 440 Hz and twelve keys make an octave. Key 28 gives about
    // 131 Hz, key 70 about 1480 Hz.
    const double f = 440.0 * std::pow(2.0, (k - 49) / 12.0);
    Buf n = piano_note(rng, f, len);
    // Each string starts at a random moment within the first 0.03 s, so the cluster is slightly
    // ragged. The low gain leaves room for 15 notes on top of each other.
    mix(out, n, R, rng.uni() * 0.03, 0.18);
  }
  // The wooden body breaking.
  Buf wood = noise(1.0, R, rng);
  filter(wood, R, Filter::bandpass, 700, 0.9);
  env_ad(wood, R, 0.001, 0.09);
  mix(out, wood, R, 0, 1.2);
  Buf crack = crackle(0.6, R, 120, rng);
  filter(crack, R, Filter::bandpass, 2200, 0.9);
  env_ad(crack, R, 0.01, 0.15);
  mix(out, crack, R, 0.02, 0.6);
  Buf low = thump(100, 40, 0.8, 0.12);
  mix(out, low, R, 0, 0.8);
  room(out, R, 1.6, 1.5, 0.3);
  fade(out, R, 0, 0.4);
  normalize(out);
  return out;
}

Buf barrel() {
  // The partials die within a fraction of a second, which makes the barrel sound hollow and dull
  // where the anvil rings on.
  Buf out = strike(171, 120, {{1, 1, 0.18}, {2.1, 0.6, 0.12}, {3.3, 0.4, 0.08}, {5.2, 0.2, 0.05}}, 0.6, 600, 0.8);
  room(out, R, 0.8, 0.25, 0.2);
  normalize(out, 0.85);
  return out;
}

// Three rising notes, 0.07 s apart, each still sounding when the next begins. The 4 ms attack
// softens the strike of modal.
Buf pickup() {
  Rng rng(181);
  Buf out;
  const double notes[] = {784, 1047, 1319};
  for (int i = 0; i < 3; ++i) {
    Buf n = modal(0.5, R, notes[i], {{1, 1, 0.2}, {2, 0.3, 0.1}, {3, 0.15, 0.05}}, rng);
    env_ad(n, R, 0.004, 0.15);
    mix(out, n, R, i * 0.07, 0.5);
  }
  room(out, R, 1.0, 0.4, 0.25);
  normalize(out, 0.75);
  return out;
}

Buf dirt_fall() {
  Rng rng(191);
  Buf out = crackle(0.35, R, 160, rng);
  filter(out, R, Filter::bandpass, 1500, 0.7);
  Buf n = noise(0.35, R, rng);
  filter(n, R, Filter::lowpass, 1200);
  mix(out, n, R, 0, 0.2);
  // Applied after the mix, so grains and noise share one decay and end together.
  env_ad(out, R, 0.005, 0.09);
  normalize(out, 0.75);
  return out;
}

Buf bubbles() {
  Rng rng(201);
  Buf out;
  double at = 0;
  for (int i = 0; i < 6; ++i) {
    // Each bubble rises to 2.2 times its start pitch, for example from 500 to 1100 Hz; the rise is
    // what makes it sound like water.
    const double f = 500 + rng.uni() * 700;
    const double len = 0.05 + rng.uni() * 0.05;
    Buf b = osc(len, R, Wave::sine, glide(f, f * 2.2, len));
    env_ad(b, R, 0.004, len / 2.5);
    mix(out, b, R, at, 0.6 + 0.4 * rng.uni());
    // The next bubble starts 0.03 to 0.09 s later while one lasts 0.05 to 0.10 s, so neighbours
    // often overlap.
    at += 0.03 + rng.uni() * 0.06;
  }
  normalize(out, 0.75);
  return out;
}

// Noise held between f and 9000 Hz. The release takes 60 percent of len, so the hiss mostly trails
// off.
Buf hiss(uint32_t seed, double len, double f) {
  Rng rng(seed);
  Buf out = noise(len, R, rng);
  filter(out, R, Filter::highpass, f, 0.8);
  filter(out, R, Filter::lowpass, 9000);
  env_adsr(out, R, 0.02, 0.1, 0.6, len * 0.6);
  normalize(out, 0.7);
  return out;
}

Buf splash() {
  Rng rng(221);
  Buf out = noise(0.7, R, rng);
  filter(out, R, Filter::bandpass, glide(2500, 700, 0.4), 0.8);
  env_ad(out, R, 0.003, 0.12);
  // The pitch rises from 250 to 900 Hz, like a cavity in the water closing.
  Buf plop = osc(0.2, R, Wave::sine, glide(250, 900, 0.15));
  env_ad(plop, R, 0.002, 0.05);
  mix(out, plop, R, 0, 0.7);
  Buf drops = crackle(0.6, R, 40, rng);
  filter(drops, R, Filter::bandpass, 3000, 1.5);
  env_ad(drops, R, 0.05, 0.2);
  mix(out, drops, R, 0.05, 0.4);
  normalize(out, 0.8);
  return out;
}

Buf rain_loop() {
  Rng rng(231);
  const double len = 4.0;
  Buf bed = noise(len, R, rng);
  filter(bed, R, Filter::lowpass, 5000);
  filter(bed, R, Filter::highpass, 400);
  gain(bed, 0.25);
  // About 225 drops a second, strewn over the loop. Each lasts 0.02 s and starts at least 0.03 s
  // before the end, so none runs past len.
  for (int i = 0; i < 900; ++i) {  // single drops on leaves and ground
    const double f = 1500 + rng.uni() * 4000;
    Buf d = osc(0.02, R, Wave::sine, glide(f, f * 0.6, 0.02));
    env_ad(d, R, 0.0005, 0.004);
    mix(bed, d, R, rng.uni() * (len - 0.03), 0.15 + 0.2 * rng.uni());
  }
  // Holds the buffer to exactly len before the seam is made, whatever the mixing did to its size.
  bed.resize(samples(len, R));
  return loop_of(bed, 0.4);
}

// A sharp crack, then a long rumble over a deep boom. As normalize comes last, crack_gain sets the
// balance of crack to rumble and not the loudness: 1.4 sounds near, 0.5 far.
Buf thunder(uint32_t seed, double crack_gain, double len) {
  Rng rng(seed);
  Buf out = noise(0.4, R, rng);
  filter(out, R, Filter::highpass, 1200);
  env_ad(out, R, 0.001, 0.06);
  gain(out, crack_gain);
  Buf rumble = brown_noise(len, R, rng);
  filter(rumble, R, Filter::lowpass, 300, 0.9);
  // Rolling: slow random swells.
  Rng r2(seed * 7 + 1);
  const double p1 = r2.uni() * 6, p2 = r2.uni() * 6;
  env_curve(rumble, R, [len, p1, p2](double t) {
    // The product of two slow sines of unrelated rates keeps the swell between 0.1 and 1.0 without
    // an obvious rhythm. The line below adds a rise of 0.08 s and a decay tied to len, 1.225 s for
    // a length of 3.5.
    const double swell = 0.55 + 0.45 * std::sin(2 * kPi * 0.9 * t + p1) * std::sin(2 * kPi * 0.37 * t + p2);
    return std::min(1.0, t / 0.08) * std::exp(-t / (len * 0.35)) * swell;
  });
  mix(out, rumble, R, 0.02, 1.0);
  Buf boom = thump(70, 30, 1.5, 0.3);
  mix(out, boom, R, 0.03, 0.6);
  room(out, R, 3.0, 2.0, 0.35);
  fade(out, R, 0, 0.5);
  normalize(out);
  return out;
}

// The pitch wobbles around 180 Hz eleven times a second; the wobble shrinks with a time constant
// of 0.2 s while the base climbs by 36 Hz over the 0.6 s.
Buf character_thrown() {
  // A springy "boing" with a short whoosh: a character flying into the scene.
  Buf out = osc(0.6, R, Wave::sine, [](double t) { return 180 + 140 * std::exp(-t * 5) * std::sin(2 * kPi * 11 * t) + 60 * t; });
  env_ad(out, R, 0.005, 0.2);
  Buf w = whoosh(241, 0.4, 600, 1800, 1.0);
  mix(out, w, R, 0, 0.5);
  normalize(out, 0.8);
  return out;
}

Buf wind_loop(uint32_t seed, double centre, double spread, double q, double level) {
  Rng rng(seed);
  const double len = 6.0;
  Buf b = noise(len, R, rng);
  Rng r2(seed + 5);
  const double p = r2.uni() * 6;
  // The sines run 2 and 3 whole cycles in 6 s, and the level below 4, so each is back at its start
  // after len. The literal 6.0 must follow len if that changes. The centre moves by at most
  // spread: 1100 and 700 give 400 to 1800 Hz. p gives each seed its own course.
  filter(b, R, Filter::bandpass, [centre, spread, p](double t) {
    return centre + spread * std::sin(2 * kPi * t / 6.0 * 2 + p) * std::sin(2 * kPi * t / 6.0 * 3);
  }, q);
  env_curve(b, R, [level](double t) { return level * (0.75 + 0.25 * std::sin(2 * kPi * t / 6.0 * 4)); });
  Buf low = brown_noise(len, R, rng);
  filter(low, R, Filter::lowpass, 250);
  mix(b, low, R, 0, 0.3 * level);
  return loop_of(b, 0.6);
}

Buf bat() {
  Rng rng(261);
  Buf out;
  // Three falling chirps, each with its own length, pitch and slight delay. A start of 5200 Hz
  // drops to 2860 Hz.
  for (int i = 0; i < 3; ++i) {
    const double len = 0.04 + 0.02 * rng.uni();
    const double f = 5200 + 1500 * rng.uni();
    Buf c = osc(len, R, Wave::sine, glide(f, f * 0.55, len));
    env_ad(c, R, 0.003, len / 3);
    mix(out, c, R, i * 0.09 + 0.02 * rng.uni(), 0.8);
  }
  Buf flap = noise(0.3, R, rng);
  filter(flap, R, Filter::lowpass, 800);
  // max cuts off the negative half of the sine, leaving twelve separate wing beats a second with
  // silence between them.
  env_curve(flap, R, [](double t) { return 0.3 * std::max(0.0, std::sin(2 * kPi * 12 * t)); });
  mix(out, flap, R, 0, 0.5);
  normalize(out, 0.8);
  return out;
}

// An evil laugh: voiced syllables "ha" (a glottal pulse train through the formants of a
// vowel), each with breath at its start, falling in pitch, in a reverberant room.
struct Laugh {
  // fall multiplies the pitch once for each syllable and gap is the pause in seconds. vowel_f1 and
  // vowel_f2 are the formants in Hz, and rasp is the share of breath noise in the voice.
  uint32_t seed;
  int syllables;
  double pitch, fall, gap, vowel_f1, vowel_f2, rasp;
};

Buf laugh(const Laugh& l) {
  Rng rng(l.seed);
  Buf out;
  double at = 0.05;
  for (int s = 0; s < l.syllables; ++s) {
    const double len = 0.16 + 0.05 * rng.uni();
    // With pitch 110 and fall 0.96 the fourth syllable is centred on about 97 Hz. The random 4
    // percent either way keeps the descent from sounding mechanical.
    const double f = l.pitch * std::pow(l.fall, s) * (1 + 0.04 * rng.bi());
    Buf src = osc(len, R, Wave::saw, [f](double t) { return f * (1 - 0.25 * t); });
    Buf breath = noise(len, R, rng);
    mix(src, breath, R, 0, l.rasp);
    // Three copies of the same source are filtered side by side and summed. One after the other,
    // the narrow bands would remove nearly everything.
    Buf f1 = src, f2 = src, f3 = src;
    filter(f1, R, Filter::bandpass, l.vowel_f1, 6.0);
    filter(f2, R, Filter::bandpass, l.vowel_f2, 8.0);
    filter(f3, R, Filter::bandpass, 2600, 10.0);
    Buf voice = f1;
    mix(voice, f2, R, 0, 0.6);
    mix(voice, f3, R, 0, 0.25);
    env_adsr(voice, R, 0.03, 0.05, 0.8, 0.07);
    Buf h = noise(0.06, R, rng);  // the "h"
    filter(h, R, Filter::bandpass, 1500, 1.0);
    env_ad(h, R, 0.01, 0.02);
    mix(out, h, R, at, 0.25);
    mix(out, voice, R, at + 0.04, 1.0);
    // The voice starts 0.04 s after its "h", so with a gap such as 0.02 the next "h" already
    // begins while this voice is fading.
    at += len + l.gap * (0.8 + 0.4 * rng.uni());
  }
  drive(out, 1.3);
  room(out, R, 2.2, 1.4, 0.45);
  fade(out, R, 0, 0.3);
  normalize(out);
  return out;
}

// The single exit for every sound: converts to 16-bit samples and writes one channel at rate R
// under "Data\".
void put(Content& c, const std::string& name, const Buf& b) {
  c.write("Data\\" + name, encode_wav16(to_pcm16(b), R, 1));
}

// Each sound is built on its own and written at once, with no state passed between them. Random
// parts come from fixed seeds, so a run repeats the same sounds; a new sound should get an unused
// seed to avoid sharing its noise with another.
void generate_sounds(Content& c) {
  // Explosions, small to huge.
  put(c, "wybuch1.wav", explosion(1, 0.3, 1.0));
  put(c, "wybuch2.wav", explosion(2, 0.6, 0.8));
  // Size and brightness vary independently, so a larger blast isn't simply a duller one: this is
  // brighter than the smaller wybuch2.
  put(c, "wybuch3.wav", explosion(3, 0.9, 1.1));
  put(c, "wybuch4.wav", explosion(4, 1.2, 0.7));
  put(c, "wybuch5.wav", explosion(5, 1.6, 0.9));
  // Weapons.
  put(c, "bazuka.wav", bazooka());
  put(c, "granat-bomba.wav", throw_sound());
  put(c, "Minigan.wav", minigun());
  put(c, "karabin.wav", gunshot(61, 120, 1.2, 0.35, 0.7));
  put(c, "strzelba.wav", shotgun());
  put(c, "snajper.wav", sniper());
  put(c, "laser1.wav", laser_loop());
  put(c, "prad.wav", electricity_loop());
  put(c, "miotacz.wav", flamer_loop());
  put(c, "zemsta.wav", vengeance());
  put(c, "pilaluz.wav", engine(111, 28, 0.15, 0.0));
  put(c, "pilatnie1.wav", engine(112, 72, 0.25, 0.0));
  // The one engine here with grind above 0, so it alone gets the layer of rasping noise and
  // crackle.
  put(c, "pilatnie.wav", engine(113, 64, 0.3, 0.9));
  put(c, "rejlgan.wav", railgun());
  // Objects.
  put(c, "granat-odbijasie.wav", strike(121, 1900, {{1, 1, 0.05}, {1.58, 0.6, 0.04}, {2.7, 0.4, 0.03}}, 0.25, 4000, 0.6));
  put(c, "bomba-odbijasie.wav", strike(122, 420, {{1, 1, 0.08}, {2.3, 0.5, 0.05}, {3.9, 0.3, 0.03}}, 0.35, 1200, 1.0));
  put(c, "przedmiot-odbijasie.wav", strike(123, 260, {{1, 1, 0.04}, {2.6, 0.5, 0.03}, {4.1, 0.3, 0.02}}, 0.2, 900, 1.2));
  {
    Buf beep = osc(0.09, R, Wave::sine, constant(1760));
    Buf b2 = osc(0.09, R, Wave::square, constant(1760));
    filter(b2, R, Filter::lowpass, 4000);
    // A little of the filtered square gives the beep an edge that a pure sine lacks.
    mix(beep, b2, R, 0, 0.15);
    fade(beep, R, 0.004, 0.01);
    normalize(beep, 0.4);
    put(c, "minapip.wav", beep);
  }
  {
    Buf b = strike(124, 800, {{1, 1, 0.1}, {2.4, 0.7, 0.07}, {3.8, 0.5, 0.05}, {6.1, 0.3, 0.04}}, 0.5, 2500, 1.0);
    // A small shot 0.02 s after the metallic strike, so the casing is heard first and then the
    // burst.
    Buf pop = gunshot(125, 140, 0.7, 0.2, 0.4);
    mix(b, pop, R, 0.02, 0.6);
    normalize(b);
    put(c, "duzygranat-rozpadasie.wav", b);
  }
  put(c, "ogien.wav", fire_loop());
  put(c, "rikoszet1.wav", ricochet(126, 3200, 1400, 0.45));
  put(c, "rikoszet2.wav", ricochet(127, 2600, 900, 0.6));
  put(c, "rikoszet3.wav", ricochet(128, 4000, 2200, 0.35));
  put(c, "kowadlo.wav", anvil());
  put(c, "ciezkikamol.wav", heavy_stone());
  put(c, "fortepian.wav", piano_crash());
  put(c, "beczka.wav", barrel());
  // World.
  put(c, "postac-bierze-bron.wav", pickup());
  put(c, "syf-spada.wav", dirt_fall());
  put(c, "bulbul.wav", bubbles());
  put(c, "psss1.wav", hiss(211, 0.6, 2500));
  put(c, "psss2.wav", hiss(212, 0.9, 1800));
  put(c, "plum.wav", splash());
  put(c, "deszcz.wav", rain_loop());
  put(c, "grzmot1.wav", thunder(251, 1.0, 3.5));
  put(c, "grzmot2.wav", thunder(252, 0.5, 4.5));
  put(c, "grzmot3.wav", thunder(253, 1.4, 3.0));
  put(c, "postac.wav", character_thrown());
  // From 1 to 4 the band moves higher, swings wider and gets narrower, from a dull rush to a
  // whistling gale.
  put(c, "wiatr1.wav", wind_loop(271, 500, 250, 1.2, 0.5));
  put(c, "wiatr2.wav", wind_loop(272, 700, 350, 1.6, 0.7));
  put(c, "wiatr3.wav", wind_loop(273, 900, 500, 2.2, 0.85));
  put(c, "wiatr4.wav", wind_loop(274, 1100, 700, 3.0, 1.0));
  put(c, "cisza.wav", silence(0.1, R));
  // Animals.
  put(c, "netoper.wav", bat());
  // The evil voice.
  const Laugh laughs[7] = {
      {301, 4, 110, 0.96, 0.05, 750, 1150, 0.10}, {302, 6, 95, 0.97, 0.03, 700, 1100, 0.15},
      {303, 3, 85, 0.93, 0.10, 600, 1000, 0.20}, {304, 7, 130, 0.95, 0.02, 800, 1250, 0.08},
      {305, 5, 75, 0.98, 0.06, 550, 900, 0.25},  {306, 8, 160, 0.94, 0.02, 750, 1200, 0.10},
      {307, 6, 70, 0.99, 0.08, 500, 850, 0.30},
  };
  // File numbers start at 1, so laughs[0] becomes "smiech1.wav". The 7 here must match the size of
  // the array.
  for (int i = 0; i < 7; ++i) put(c, "smiech" + std::to_string(i + 1) + ".wav", laugh(laughs[i]));
}

}  // namespace

// Hands generate_sounds to the registry; the function itself is local to this file.
REGISTER_GENERATOR(sounds, 50, generate_sounds);
