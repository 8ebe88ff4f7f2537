#include "common/wav.h"

#include "common/binstream.h"

std::vector<uint8_t> encode_wav16(const std::vector<int16_t>& samples, int rate, int channels) {
  BinWriter w;
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  w.bytes("RIFF", 4);
  w.u32(36 + data_bytes);
  w.bytes("WAVE", 4);
  w.bytes("fmt ", 4);
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(static_cast<uint16_t>(channels));
  w.u32(static_cast<uint32_t>(rate));
  w.u32(static_cast<uint32_t>(rate * channels * 2));
  w.u16(static_cast<uint16_t>(channels * 2));
  w.u16(16);
  w.bytes("data", 4);
  w.u32(data_bytes);
  for (int16_t s : samples) w.i16(s);
  return w.data();
}
