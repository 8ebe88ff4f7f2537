// Fuzzes the WAV reader used for the game's and the teams' sounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WavData d;
  std::string err;
  if (decode_wav(data, size, d, err)) {
    const size_t frame = static_cast<size_t>(d.channels) * static_cast<size_t>(d.bits / 8);
    if ((d.channels != 1 && d.channels != 2) || (d.bits != 8 && d.bits != 16) || frame == 0 ||
        d.pcm.size() % frame != 0 || d.rate < 1)
      std::abort();
  }
  return 0;
}
