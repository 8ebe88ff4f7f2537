#include <gtest/gtest.h>

#include "arena/gfx/gfx_fixture.h"
#include "common/cp1250.h"
#include "gfx/graphics.h"
#include "gfx/text.h"

class TextTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    put_picture("Graphics/czcionka2.tga", 160, 91);
    put_picture("Graphics/czcionkadymki.tga", 128, 70);
    ASSERT_TRUE(load_sprite(g, g.gfx.font, "Graphics\\czcionka2.tga", 10, 13, 16));
    ASSERT_TRUE(load_sprite(g, g.gfx.font_bubble, "Graphics\\czcionkadymki.tga", 8, 10, 16));
    dev.calls.clear();
  }
  std::vector<FakeDevice::Call> glyphs() const { return dev.of(FakeDevice::Op::Texture); }
};

TEST_F(TextTest, SmallTextRightAligned) {
  draw_text_small(g, "abcde", 100, 20, true, kTextWhite);
  auto q = glyphs();
  ASSERT_EQ(q.size(), 5u);
  EXPECT_FLOAT_EQ(q[0].p[0].x, 70);
  EXPECT_FLOAT_EQ(q[4].p[0].x, 94);
  EXPECT_FLOAT_EQ(q[0].p[2].x - q[0].p[0].x, 6);
  EXPECT_FLOAT_EQ(q[0].p[2].y - q[0].p[0].y, 13);
  EXPECT_EQ(q[0].effect, kEffectBlend);
  EXPECT_EQ(q[0].pattern, 64);  // 'a'
}

TEST_F(TextTest, GlyphsBoxesAndLines) {
  // CR starts a new line at the starting x, LF is skipped, a space only advances.
  std::string t = cp1250::from_utf8("Ab ż\r\n!");
  draw_text(g, t, 10, 5);
  auto q = glyphs();
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].pattern, 32);   // 'A'
  EXPECT_EQ(q[1].pattern, 65);   // 'b'
  EXPECT_EQ(q[2].pattern, 111);  // z with a dot above
  EXPECT_EQ(q[3].pattern, 0);    // '!'
  EXPECT_FLOAT_EQ(q[1].p[0].x, 19);
  EXPECT_FLOAT_EQ(q[2].p[0].x, 37);
  EXPECT_FLOAT_EQ(q[3].p[0].x, 10);
  EXPECT_FLOAT_EQ(q[3].p[0].y, 18);
  EXPECT_FLOAT_EQ(q[0].p[2].x - q[0].p[0].x, 9);
}

TEST_F(TextTest, ColouredSizedAndBubbleText) {
  draw_text_sized(g, "ab", 0x80FF0000u, 8, true, 11, Vec2{100.5, 10.5});  // both round to even
  auto q = glyphs();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_FLOAT_EQ(q[0].p[0].x, 100 - 16);
  EXPECT_FLOAT_EQ(q[0].p[0].y, 10);
  EXPECT_FLOAT_EQ(q[0].p[2].y - q[0].p[0].y, 11);
  EXPECT_EQ(q[0].effect, kEffectBlendDiffuse);
  EXPECT_EQ(q[0].c[2], 0x80FF0000u);
  EXPECT_EQ(q[0].image, g.gfx.font.image.get());

  dev.calls.clear();
  draw_text_bubble(g, "a\rb", 0xFF000000u, 7, false, 9, Vec2{4, 3});
  q = glyphs();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].image, g.gfx.font_bubble.image.get());
  EXPECT_FLOAT_EQ(q[1].p[0].y, 13);  // bubble lines are 10 apart
  EXPECT_FLOAT_EQ(q[1].p[0].x, 4);
}

TEST(WordWrap, BreaksAtSpaces) {
  const struct {
    const char* in;
    int char_w, max_w;
    const char* out;
  } cases[] = {
      {"short", 10, 100, "short"},                          // fits: untouched
      {"aaa bbb ccc ddd", 10, 80, "aaa\rbbb\rccc\rddd"},    // the sum reaches 70 on each 7th
      {"aaa bbb ccc ddd", 10, 90, "aaa bbb\rccc ddd"},      // the 8th is the space itself
      {"aaaa bbbb cccc", 10, 60, "aaaa\rbbbb\rcccc"},
      {" aaaaaaaaaaaa", 10, 50, " aaaaaaaaaaaa"},           // never at the first character
      {"aaaaaaaaaaaaaaa", 10, 50, "aaaaaaaaaaaaaaa"},       // no space: no break
      {"ab\rcdefgh ij kl", 10, 60, "ab\rcdefgh\rij\rkl"},  // the sum restarts at a CR
      {"xy z\raaaaaaa", 10, 60, "xy z\raaaaaaa"},          // earlier lines are not broken again
  };
  for (const auto& c : cases) EXPECT_EQ(wrap_text(c.in, c.char_w, c.max_w), c.out) << c.in;
}

TEST_F(TextTest, WrappedTextDrawsTheBrokenLines) {
  draw_text_wrapped(g, "aaa bbb ccc ddd", kTextWhite, 10, false, 90, 12, Vec2{0, 0});
  auto q = glyphs();
  ASSERT_EQ(q.size(), 12u);
  EXPECT_FLOAT_EQ(q[6].p[0].x, 0);
  EXPECT_FLOAT_EQ(q[6].p[0].y, 13);
}

TEST_F(TextTest, LoadingScreenWithTip) {
  put_picture("Graphics/wczytywanie.tga", 200, 200);
  g.log_enabled = 0;
  g.loading_tip = 42;
  pokaz_wczytywanie(g, "wczytywanie");
  ASSERT_GE(dev.calls.size(), 4u);
  EXPECT_EQ(dev.calls[0].op, FakeDevice::Op::Clear);
  EXPECT_EQ(dev.calls[0].c[0], 0xFF000000u);
  EXPECT_EQ(dev.calls[1].op, FakeDevice::Op::Begin);
  EXPECT_EQ(dev.calls[2].op, FakeDevice::Op::Texture);  // the picture, centred
  EXPECT_FLOAT_EQ(dev.calls[2].p[0].x, 220);
  EXPECT_FLOAT_EQ(dev.calls[2].p[0].y, 140);
  EXPECT_EQ(dev.calls.back().op, FakeDevice::Op::Present);
  auto q = glyphs();
  // picture + "wczytywanie" (11) + "Hasła" (5) + "Zabijanie jest fajne..." (21 non-space)
  ASSERT_EQ(q.size(), 1u + 11 + 5 + 21);
  EXPECT_FLOAT_EQ(q[1].p[0].x, 320 - 49);  // trunc(4.5 * 11)
  EXPECT_FLOAT_EQ(q[1].p[0].y, 240 + 100 + 10);
  EXPECT_FLOAT_EQ(q[12].p[0].x, 30);
  EXPECT_EQ(q[12].c[0], 0xFF1050FFu);
  EXPECT_FLOAT_EQ(q[17].p[0].x, 50);
  EXPECT_FLOAT_EQ(q[17].p[0].y, 240 + 100 + 70);
  EXPECT_EQ(q[17].c[0], 0xFF20FFFFu);
  // Every letter comes from the loaded fonts; the picture does not.
  EXPECT_NE(q[0].image, g.gfx.font.image.get());
  for (size_t i = 1; i < q.size(); ++i)
    EXPECT_TRUE(q[i].image == g.gfx.font.image.get() || q[i].image == g.gfx.font_bubble.image.get()) << i;
  EXPECT_EQ(kLoadingTipCount, 43);
  EXPECT_EQ(loading_tip(41).category, 0);
  EXPECT_EQ(loading_tip(43).category, 1);
}

TEST_F(TextTest, DeviceDescription) {
  dev.mutable_info().windowed = false;
  dev.mutable_info().hardware = true;
  draw_device_description(g);
  auto q = glyphs();
  // "640x480" 7, "Hardware: true" 13, "Antialias: true" 14, "Dithering: true" 14,
  // "Buffers: 2" 9, "Full screen" 10 (spaces are not drawn)
  EXPECT_EQ(q.size(), 7u + 13 + 14 + 14 + 9 + 10);
  EXPECT_FLOAT_EQ(q[0].p[0].y, 11);
  EXPECT_FLOAT_EQ(q.back().p[0].y, 66);
  EXPECT_EQ(dev.calls.back().op, FakeDevice::Op::Present);
}
