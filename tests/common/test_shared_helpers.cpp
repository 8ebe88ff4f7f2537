/*
 * Pins the small shared helpers to exact results: table trigonometry, number formatting, angles,
 * file names, Delphi arithmetic and random numbers, Windows-1250 text and binary streams. The
 * tests share no objects of their own. The string and stream tests fill a BinWriter, hand its
 * bytes to a BinReader, and then check that bad lengths and reads past the end throw.
 */
#include <gtest/gtest.h>

#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "common/paths.h"

TEST(Trig, TableValues) {
  init_trig_tables();
  EXPECT_DOUBLE_EQ(sin_table(-90), -1.0);
  // Angles outside one turn wrap around: 450 - 360 = 90, and 719 below ends up at 359.
  EXPECT_DOUBLE_EQ(sin_table(450), 1.0);
  EXPECT_DOUBLE_EQ(cos_table(-360), 1.0);
  EXPECT_DOUBLE_EQ(cos_table(0), 1.0);
  EXPECT_NEAR(sin_table(30), 0.5, 1e-15);
  EXPECT_NEAR(sin_table(-7), -std::sin(7 * M_PI / 180), 1e-15);
  EXPECT_NEAR(cos_table(719), std::cos(359 * M_PI / 180), 1e-15);
}

TEST(Format, ZerosAndDots) {
  EXPECT_EQ(format_zeros(7, 4), "0007");
  EXPECT_EQ(format_zeros(12345, 3), "12345");
  // The width is a minimum: 12345 is not cut to 3 digits, and width 0 adds nothing.
  EXPECT_EQ(format_zeros(5, 0), "5");
  struct { int64_t v; const char* s; } dots[] = {
      {0, "0"}, {999, "999"}, {1000, "1.000"}, {1234, "1.234"}, {1234567, "1.234.567"},
      {100000, "100.000"}, {-1234, "-1.234"}};
  for (auto& d : dots) EXPECT_EQ(format_dots(d.v), d.s) << d.v;
}

TEST(Angles, Quadrants) {
  // Angles run clockwise from up, with y growing downwards: (0, -5) is 0, (1, 0) is 90 and (1, 1)
  // is 135. A zero vector gives 0.
  struct { double dx, dy; int a; } cases[] = {
      {0, 5, 180}, {0, -5, 0}, {0, 0, 0}, {1, 0, 90}, {-1, 0, 270}, {1, 1, 135}, {-1, -1, 315}, {1, -1, 45}};
  for (auto& c : cases) EXPECT_EQ(angle_to(c.dx, c.dy), c.a) << c.dx << "," << c.dy;
  EXPECT_DOUBLE_EQ(angle_to_d(1, 0), 90.0);
  EXPECT_EQ(sqrt0(0), 0);
  EXPECT_DOUBLE_EQ(sqrt0(16), 4);
}

TEST(PointInRect, BothBoundsInclusive) {
  EXPECT_TRUE(point_in_rect(10, 10, 10, 10, 5, 5));
  // 10 + 5 = 15 still counts as inside; 16 does not.
  EXPECT_TRUE(point_in_rect(15, 15, 10, 10, 5, 5));
  EXPECT_FALSE(point_in_rect(16, 15, 10, 10, 5, 5));
  EXPECT_FALSE(point_in_rect(9, 12, 10, 10, 5, 5));
}

TEST(SplitFileName, Pieces) {
  // The last dot starts the extension, so the name keeps its inner dot.
  SplitName s = split_file_name("Teams\\Red\\body.part.tga");
  EXPECT_EQ(s.dir, "Teams\\Red");
  EXPECT_EQ(s.name, "body.part");
  EXPECT_EQ(s.ext, "tga");
  SplitName t = split_file_name("plain");
  EXPECT_EQ(t.dir, "");
  EXPECT_EQ(t.name, "plain");
  EXPECT_EQ(t.ext, "");
}

TEST(Delphi, RoundingAndDivision) {
  // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
  EXPECT_EQ(delphi::round(0.5), 0);
  EXPECT_EQ(delphi::round(1.5), 2);
  EXPECT_EQ(delphi::round(2.5), 2);
  EXPECT_EQ(delphi::round(-2.5), -2);
  EXPECT_EQ(delphi::round(-2.6), -3);
  EXPECT_EQ(delphi::trunc(-2.9), -2);
  // Division truncates toward zero, the remainder keeps the dividend's sign, and a zero divisor
  // gives 0.
  EXPECT_EQ(delphi::div(-7, 2), -3);
  EXPECT_EQ(delphi::mod(-7, 360), -7);
  EXPECT_EQ(delphi::div(5, 0), 0);
}

TEST(Delphi, RandomMatchesTheRuntimeGenerator) {
  delphi::Random r(0);
  // seed 0 -> 1 -> 0x08088406; Random(100) = (seed * 100) >> 32.
  EXPECT_EQ(r.next(100), 0);
  EXPECT_EQ(r.seed(), 1u);
  // 134775814 * 100 does not fit in 32 bits, hence the 64-bit product; its upper half is 3.
  EXPECT_EQ(r.next(100), static_cast<int>((uint64_t{0x08088406} * 100) >> 32));
  EXPECT_EQ(r.next(0), 0);
  EXPECT_EQ(r.next(-5), 0);
  delphi::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    int v = a.next(7);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 7);
    EXPECT_EQ(v, b.next(7));
  }
  double x = a.real();
  EXPECT_GE(x, 0.0);
  EXPECT_LT(x, 1.0);
}

TEST(Cp1250, PolishLettersBothWays) {
  const std::string utf8 = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
  const std::string bytes = "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
  EXPECT_EQ(cp1250::from_utf8(utf8), bytes);
  EXPECT_EQ(cp1250::to_utf8(bytes), utf8);
  EXPECT_EQ(cp1250::from_utf8("abc ☃"), "abc ?");
  EXPECT_EQ(cp1250::from_utf8("\xC3"), "?");  // truncated sequence
}

TEST(LString, EmptyRuleAndBounds) {
  BinWriter w;
  write_lstring(w, "");
  // The literal is split because d is a hex digit and would be taken into the \xF3 escape.
  write_lstring(w, "\xA3\xF3" "d\x9F");  // "Łódź" in Windows-1250
  ASSERT_EQ(w.size(), 6u + 4u + 4u);
  EXPECT_EQ(w.data()[4], 1);
  EXPECT_EQ(w.data()[5], 2);
  BinReader r(w.data());
  EXPECT_EQ(read_lstring(r), "");
  EXPECT_EQ(read_lstring(r), "\xA3\xF3" "d\x9F");

  // A stored 01 02 reads as empty; a hostile length is refused before allocating.
  const uint8_t stored[] = {2, 0, 0, 0, 1, 2};
  BinReader r2(stored, sizeof stored);
  EXPECT_EQ(read_lstring(r2), "");
  const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a'};
  BinReader r3(huge, sizeof huge);
  EXPECT_THROW(read_lstring(r3), StreamError);
  const uint8_t neg[] = {0xFF, 0xFF, 0xFF, 0xFF};
  BinReader r4(neg, sizeof neg);
  EXPECT_THROW(read_lstring(r4), StreamError);
}

TEST(BinStream, RefusesToReadPastTheEnd) {
  BinWriter w;
  w.i32(-2);
  w.f64(1.25);
  w.u16(0xBEEF);
  BinReader r(w.data());
  EXPECT_EQ(r.i32(), -2);
  EXPECT_EQ(r.f64(), 1.25);
  EXPECT_EQ(r.u16(), 0xBEEF);
  EXPECT_TRUE(r.at_end());
  EXPECT_THROW(r.u8(), StreamError);
  BinReader r2(w.data());
  // Only 2 of the 14 bytes remain, too few for an Int32, and the failed read must leave the
  // position at 12.
  r2.skip(12);
  EXPECT_THROW(r2.i32(), StreamError);
  EXPECT_EQ(r2.pos(), 12u);
}

TEST(Paths, SafeNames) {
  for (const char* ok : {"Czerwoni", "temp.tmp", "a b-c_d.k6ter", "Łąka"})
    EXPECT_TRUE(paths::is_safe_name(ok)) << ok;
  // A double dot is refused even inside a name, as in x..y.
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "..\\x", "c:x", "a\nb", "x..y"})
    EXPECT_FALSE(paths::is_safe_name(bad)) << bad;
}
