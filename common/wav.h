// WAV files: 16-bit PCM writing for generated sounds, and a bounds-checked reader
// for the game's sounds (every chunk size is checked against the bytes present).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A RIFF/WAVE file of 16-bit PCM samples (interleaved when channels > 1).
std::vector<uint8_t> encode_wav16(const std::vector<int16_t>& samples, int rate, int channels);

// Decoded sound: 8-bit unsigned or 16-bit signed PCM, mono or stereo, interleaved,
// exactly the layouts an OpenAL buffer takes. Other PCM widths (24, 32 bit) and 32/64-bit
// float data are converted to 16-bit; more than two channels are refused.
struct WavData {
  int channels = 0;         // 1 or 2
  int bits = 0;             // 8 or 16
  int rate = 0;             // samples per second, 1..384000
  std::vector<uint8_t> pcm; // whole frames only (size is a multiple of channels * bits / 8)
};

// Parses a WAV file held in memory. Returns false with a short reason in `error` for a
// file that is not RIFF/WAVE, has no "fmt " or "data" chunk, an unsupported format, or a
// chunk that claims more bytes than are present (a "data" chunk that runs past the end
// of the file is clipped to what is there, as most players do).
bool decode_wav(const uint8_t* data, size_t size, WavData& out, std::string& error);
inline bool decode_wav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  return decode_wav(bytes.data(), bytes.size(), out, error);
}
