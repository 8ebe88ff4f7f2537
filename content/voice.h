// A small formant voice synthesiser for the characters' sounds: a glottal pulse train with
// pitch contour, vibrato and jitter, shaped by three vowel formant resonators, plus
// filtered noise for breath, consonants and coughs, and a few non-voice effects (thuds,
// splats, bubbles) for the sounds that go with the voice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace voice {

constexpr int kRate = 22050;

struct Speaker {
  double pitch = 130;         // base fundamental in Hz
  double formant_scale = 1.0; // 1.0 adult male .. 1.25 child-like
  double breath = 0.08;       // noise mixed into the voice
  double rasp = 0.0;          // roughness (pitch jitter and shimmer)
  uint32_t seed = 1;
};

// One piece of an utterance. Vowels: "a", "e", "i", "o", "u", "y"; consonant noises:
// "h" (breath), "s", "sz", "f", "p"/"t"/"k" (short bursts); "-" is silence.
struct Segment {
  std::string sound;
  double seconds;
  double pitch_from, pitch_to;  // multiples of the speaker's pitch
  double amp_from, amp_to;      // 0..1
};

// Samples (mono, kRate Hz, floating point) of an utterance.
std::vector<float> speak(const Speaker& s, const std::vector<Segment>& segments);

// Effects mixed with the voice.
std::vector<float> thud(double freq, double seconds, double noise, uint32_t seed);
std::vector<float> bubbles(double seconds, int count, uint32_t seed);

// Mixes b into a starting at sample offset (a grows as needed).
void mix(std::vector<float>& a, const std::vector<float>& b, size_t offset, double gain);
// Normalises to the given peak and converts to 16-bit samples with short fades at both ends.
std::vector<int16_t> finish(const std::vector<float>& x, double peak = 0.85);

}  // namespace voice
