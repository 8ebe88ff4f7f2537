// WAV files: 16-bit PCM writing for generated sounds.
#pragma once
#include <cstdint>
#include <vector>

// A RIFF/WAVE file of 16-bit PCM samples (interleaved when channels > 1).
std::vector<uint8_t> encode_wav16(const std::vector<int16_t>& samples, int rate, int channels);
