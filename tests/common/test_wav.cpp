#include <gtest/gtest.h>

#include <cstring>

#include "common/binstream.h"
#include "common/wav.h"

namespace {

// A RIFF/WAVE file with a custom fmt chunk and data bytes, built by hand.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, uint32_t data_size_field,
                         bool extra_chunk = false) {
  BinWriter w;
  w.bytes("RIFF", 4);
  w.u32(0);  // readers must not trust this
  w.bytes("WAVE", 4);
  if (extra_chunk) {
    w.bytes("LIST", 4);
    w.u32(3);
    w.bytes("abc", 3);
    w.u8(0);  // pad byte
  }
  w.bytes("fmt ", 4);
  w.u32(16);
  w.u16(format);
  w.u16(channels);
  w.u32(rate);
  w.u32(rate * channels * bits / 8);
  w.u16(static_cast<uint16_t>(channels * bits / 8));
  w.u16(bits);
  w.bytes("data", 4);
  w.u32(data_size_field);
  for (uint8_t b : data) w.u8(b);
  return w.data();
}

}  // namespace

TEST(Wav, WriterOutputReadsBack) {
  std::vector<int16_t> s = {0, 1000, -1000, 32767, -32768, 5};
  auto bytes = encode_wav16(s, 22050, 2);
  WavData d;
  std::string err;
  ASSERT_TRUE(decode_wav(bytes, d, err)) << err;
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.bits, 16);
  EXPECT_EQ(d.rate, 22050);
  ASSERT_EQ(d.pcm.size(), 12u);
  EXPECT_EQ(d.pcm[2], 0xE8);  // 1000 = 0x03E8
  EXPECT_EQ(d.pcm[3], 0x03);
}

TEST(Wav, FormatsAndLayouts) {
  WavData d;
  std::string err;
  // 8-bit mono after an odd-sized chunk with its pad byte.
  ASSERT_TRUE(decode_wav(wav(1, 1, 11025, 8, {1, 2, 3}, 3, true), d, err)) << err;
  EXPECT_EQ(d.bits, 8);
  EXPECT_EQ(d.pcm, (std::vector<uint8_t>{1, 2, 3}));
  // 24-bit becomes 16-bit, keeping the top bytes.
  ASSERT_TRUE(decode_wav(wav(1, 1, 8000, 24, {0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC}, 6), d, err));
  EXPECT_EQ(d.bits, 16);
  EXPECT_EQ(d.pcm, (std::vector<uint8_t>{0x22, 0x33, 0xBB, 0xCC}));
  // 32-bit float: 0.5 -> 16384, -2.0 clipped.
  std::vector<uint8_t> f(8);
  float a = 0.5f, b = -2.0f;
  std::memcpy(f.data(), &a, 4);
  std::memcpy(f.data() + 4, &b, 4);
  ASSERT_TRUE(decode_wav(wav(3, 1, 8000, 32, f, 8), d, err));
  ASSERT_EQ(d.pcm.size(), 4u);
  EXPECT_EQ(static_cast<int16_t>(d.pcm[0] | d.pcm[1] << 8), 16384);
  EXPECT_EQ(static_cast<int16_t>(d.pcm[2] | d.pcm[3] << 8), -32768);
  // A data chunk that claims more than is present keeps the whole frames present.
  ASSERT_TRUE(decode_wav(wav(1, 2, 8000, 16, {1, 2, 3, 4, 5, 6}, 4000), d, err));
  EXPECT_EQ(d.pcm.size(), 4u);
}

TEST(Wav, MalformedFilesAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto ok = wav(1, 1, 8000, 16, {0, 0}, 2);
  std::vector<Case> cases = {
      {"empty", {}},
      {"not riff", std::vector<uint8_t>(ok.begin() + 1, ok.end())},
      {"header only", std::vector<uint8_t>(ok.begin(), ok.begin() + 12)},
      {"fmt cut short", std::vector<uint8_t>(ok.begin(), ok.begin() + 30)},
      {"no data chunk", std::vector<uint8_t>(ok.begin(), ok.begin() + 36)},
      {"six channels", wav(1, 6, 8000, 16, {0, 0}, 2)},
      {"zero rate", wav(1, 1, 0, 16, {0, 0}, 2)},
      {"12-bit", wav(1, 1, 8000, 12, {0, 0}, 2)},
      {"compressed", wav(2, 1, 8000, 16, {0, 0}, 2)},
  };
  // An unknown chunk whose size runs past the end.
  auto bad_chunk = ok;
  bad_chunk.resize(12);
  BinWriter w;
  w.bytes("junk", 4);
  w.u32(0xFFFFFFF0u);
  for (uint8_t b : w.data()) bad_chunk.push_back(b);
  cases.push_back({"oversized chunk", bad_chunk});
  for (const Case& c : cases) {
    WavData d;
    std::string err;
    EXPECT_FALSE(decode_wav(c.bytes, d, err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
}
