/*
 * Checks the TGA encoder and decoder on small pictures held in memory. Pixels are 32-bit values
 * with alpha in the top byte, then red, green and blue, and rows run from the top. Damaged input
 * must be refused with a message.
 */
#include <gtest/gtest.h>

#include "common/image_io.h"

namespace {
Picture sample() {
  Picture p;
  p.width = 5;
  p.height = 3;
  // Mixes runs of equal pixels with single ones and varies the alpha, so run-length coding needs
  // both kinds of packet.
  p.pixels = {0xFF102030, 0xFF102030, 0xFF102030, 0x80FFFFFF, 0x00000000,
              0xFF000000, 0xFF010203, 0xFF040506, 0xFF040506, 0xFF040506,
              0x7F112233, 0x7F112233, 0x7F112233, 0x7F112233, 0x7F112233};
  return p;
}
}  // namespace

TEST(Tga, RleAndUncompressedDecodeToTheSamePixels) {
  Picture p = sample();
  for (bool rle : {false, true}) {
    std::vector<uint8_t> bytes = encode_tga(p, rle);
    Picture q;
    std::string err;
    ASSERT_TRUE(decode_tga(bytes.data(), bytes.size(), q, &err)) << err;
    EXPECT_EQ(q.width, 5);
    EXPECT_EQ(q.height, 3);
    EXPECT_EQ(q.pixels, p.pixels) << "rle=" << rle;
  }
  EXPECT_LT(encode_tga(p, true).size(), encode_tga(p, false).size());
}

TEST(Tga, BottomUpTwentyFourBitFile) {
  // 2 x 2, 24-bit, bottom-left origin: the first stored row is the bottom one.
  std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,
                            1, 2, 3, 4, 5, 6,      // bottom row: BGR
                            7, 8, 9, 10, 11, 12};  // top row
  Picture q;
  ASSERT_TRUE(decode_tga(b.data(), b.size(), q));
  // Top left comes from the second stored row: blue 7, green 8, red 9, with alpha filled in as
  // 0xFF.
  EXPECT_EQ(q.at(0, 0), 0xFF090807u);
  EXPECT_EQ(q.at(1, 1), 0xFF060504u);
}

TEST(Tga, DamagedFilesAreRefused) {
  std::vector<uint8_t> good = encode_tga(sample(), false);
  // Leaves 12 bytes after the 18-byte header, enough for three of the 15 pixels.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 30);
  std::vector<uint8_t> huge = good;
  huge[12] = 0xFF;
  huge[13] = 0xFF;  // 65535 wide
  std::vector<uint8_t> palette = good;
  // Image type 1 means colour-mapped.
  palette[2] = 1;
  std::vector<uint8_t> rle_cut = encode_tga(sample(), true);
  rle_cut.resize(rle_cut.size() - 3);
  for (auto* bad : {&cut, &huge, &palette, &rle_cut}) {
    Picture q;
    std::string err;
    EXPECT_FALSE(decode_tga(bad->data(), bad->size(), q, &err));
    EXPECT_FALSE(err.empty());
  }
  Picture q;
  // Shorter than the header, and called without an error string.
  EXPECT_FALSE(decode_tga(good.data(), 10, q));
}
