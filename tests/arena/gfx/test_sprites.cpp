/*
 * Checks the path of a picture from file to screen: the choice of texture size and format, the
 * cutting into patterns, the loading of single sprites and of the fixed list, and the drawing
 * calls that result. The size and format rules are plain functions tested on numbers alone. The
 * other tests write pictures into the fixture's directory and load them on the fake device. There
 * images_created tells whether a picture was loaded anew, and the recorded calls show what was
 * drawn, with which colours and effect.
 */
#include <gtest/gtest.h>

#include "arena/gfx/gfx_fixture.h"
#include "gfx/graphics.h"
#include "gfx/sprite.h"

// A side that is already a power of two stays as it is, and others go up to the next one: 300
// gives 512, 1025 gives 2048.
TEST(TextureSize, PowersOfTwoUpTo1024ThenTheLargestTexture) {
  const struct {
    int side, texture;
  } cases[] = {{1, 1}, {2, 2}, {3, 4}, {22, 32}, {64, 64}, {300, 512}, {1023, 1024},
               {1024, 1024}, {1025, 2048}, {1500, 2048}};
  for (const auto& c : cases) EXPECT_EQ(texture_size(c.side), c.texture) << c.side;
}

// In mode 0 the requested depth decides, with 17 standing for the 16-bit format that has one alpha
// bit. Modes 1 and 2 ignore the request and force 16 and 32 bits.
TEST(TextureFormat, FollowsTheDepthModeAndRequest) {
  using F = TextureFormat;
  EXPECT_EQ(texture_format(0, 32), F::A8R8G8B8);
  EXPECT_EQ(texture_format(0, 16), F::A4R4G4B4);
  EXPECT_EQ(texture_format(0, 17), F::A1R5G5B5);
  for (int req : {16, 17, 32}) {
    EXPECT_EQ(texture_format(1, req), F::A4R4G4B4);
    EXPECT_EQ(texture_format(2, req), F::A8R8G8B8);
  }
}

TEST(TextureFormat, ReductionKeepsOnlyTheFormatsPrecision) {
  std::vector<uint32_t> px;
  // Alpha and red run from 0 to 252 in steps of 4, green in steps of 3 and blue in steps of 1. The
  // largest factor is 63, so no channel carries into the next one.
  for (int i = 0; i < 64; ++i) px.push_back(static_cast<uint32_t>(i * 4) << 24 | static_cast<uint32_t>(i * 0x040301));
  std::vector<uint32_t> a = px, b = px, c = px;
  reduce_to_format(a.data(), 8, 8, TextureFormat::A8R8G8B8);
  EXPECT_EQ(a, px);
  reduce_to_format(b.data(), 8, 8, TextureFormat::A4R4G4B4);
  // A 4-bit level q widens to q * 17 (15 gives 255), so each reduced channel must be a multiple of
  // 17.
  for (uint32_t p : b)
    for (int sh = 0; sh < 32; sh += 8) EXPECT_EQ(((p >> sh) & 0xFF) % 17, 0u) << std::hex << p;
  reduce_to_format(c.data(), 8, 8, TextureFormat::A1R5G5B5);
  for (uint32_t p : c) {
    // The single alpha bit widens to fully clear or fully opaque.
    EXPECT_TRUE((p >> 24) == 0 || (p >> 24) == 255);
    for (int sh = 0; sh < 24; sh += 8) {
      uint32_t v = (p >> sh) & 0xFF;
      bool level = false;  // one of the 32 levels of a 5-bit channel
      // The division truncates, and the expected levels must do the same: q = 16 gives 4080 / 31 =
      // 131.
      for (uint32_t q = 0; q < 32; ++q) level |= v == q * 255 / 31;
      EXPECT_TRUE(level) << v;
    }
  }
}

TEST(PatternSize, MinusOneAndMinusTwo) {
  // -1 takes the whole side of the picture, and a height of -2 takes the pattern's width, which
  // cuts a 22 x 220 strip into squares. Positive sizes pass through unchanged.
  int pw = -1, ph = -2;
  resolve_pattern_size(22, 220, pw, ph);
  EXPECT_EQ(pw, 22);
  EXPECT_EQ(ph, 22);
  pw = -1, ph = -1;
  resolve_pattern_size(30, 7, pw, ph);
  EXPECT_EQ(pw, 30);
  EXPECT_EQ(ph, 7);
  pw = 12, ph = 12;
  resolve_pattern_size(120, 72, pw, ph);
  EXPECT_EQ(pw, 12);
  EXPECT_EQ(ph, 12);
}

TEST_F(GfxTest, SquarePatternsStackedVertically) {
  put_picture("Graphics/pas.tga", 22, 220);
  TSprite s;
  // The sprite is found although the path uses a backslash and capitals. 220 / 22 gives 10
  // patterns, and the sides 22 and 220 round up to a 32 x 256 texture.
  ASSERT_TRUE(load_sprite(g, s, "Graphics\\PAS.TGA", -1, -2, 16));
  EXPECT_EQ(s.pattern_w, 22);
  EXPECT_EQ(s.pattern_h, 22);
  EXPECT_EQ(s.half_w, 11);
  EXPECT_EQ(s.pattern_count, 10);
  EXPECT_EQ(s.texture_w, 32);
  EXPECT_EQ(s.texture_h, 256);
  EXPECT_EQ(s.format, TextureFormat::A4R4G4B4);
  int x = 0, y = 0;
  s.image->pattern_origin(3, &x, &y);
  EXPECT_EQ(x, 0);
  // Patterns are stacked downwards, so number 3 starts at 3 * 22 = 66.
  EXPECT_EQ(y, 66);
}

TEST_F(GfxTest, ReloadingReplacesTheImageAndOddHalvesTruncate) {
  put_picture("Graphics/a.tga", 45, 90, true);
  TSprite s;
  ASSERT_TRUE(load_sprite(g, s, "Graphics\\a.tga", 45, 45, 32));
  // 45 / 2 truncates to 22.
  EXPECT_EQ(s.half_w, 22);
  EXPECT_EQ(s.pattern_count, 2);
  EXPECT_EQ(s.format, TextureFormat::A8R8G8B8);
  ASSERT_TRUE(load_sprite(g, s, "Graphics\\a.tga", 15, 15, 16));
  // The same 45 x 90 picture now gives 3 columns of 6 rows, 18 patterns, on a second image that
  // replaces the first.
  EXPECT_EQ(s.pattern_count, 18);
  EXPECT_EQ(dev.images_created, 2);
}

TEST_F(GfxTest, FailuresNameTheFileAndRunTheFatalHook) {
  static std::string seen;
  g.gfx.fatal = [](Game&, const std::string& m) { seen = m; };
  put_file("Graphics/zly.tga", "not a picture at all, but long enough to have a header");
  put_picture("Graphics/maly.tga", 8, 8);
  // Three ways to fail: an absent file, a file that is no picture, and an 8 x 8 picture too small
  // for one 12 x 12 pattern.
  const char* files[] = {"Graphics\\brak.tga", "Graphics\\zly.tga", "Graphics\\maly.tga"};
  for (const char* f : files) {
    seen.clear();
    // Set again in each round, because every failure switches it off.
    g.rendering_enabled = true;
    TSprite s;
    EXPECT_FALSE(load_sprite(g, s, f, 12, 12, 16)) << f;
    EXPECT_FALSE(s.loaded());
    EXPECT_NE(seen.find(f), std::string::npos) << seen;
    EXPECT_EQ(gfx_error_text(g), seen);
    EXPECT_FALSE(g.rendering_enabled);
  }
}

TEST_F(GfxTest, FixedListStopsAtTheFirstMissingPicture) {
  const auto& list = fixed_pictures();
  ASSERT_GT(list.size(), 100u);
  // Every picture but the fifth present, each large enough for its patterns.
  for (size_t i = 0; i < list.size(); ++i) {
    // The gap is at index 4, so index 3 must end up loaded and index 5 must not.
    if (i == 4) continue;
    const PictureSpec& p = list[i];
    // Gives each picture room for at least one pattern: a -2 height follows the width, and other
    // non-positive sizes become 8.
    int w = p.pattern_w > 0 ? p.pattern_w : 8, h = p.pattern_h > 0 ? p.pattern_h : (p.pattern_h == -2 ? w : 8);
    // The listed name has a backslash, which is no directory separator on the host file system, so
    // the file is written with a forward slash.
    put_picture(std::string("Graphics/") + (std::string(p.file) == "ikony\\pojedyncze.tga" ? "ikony/pojedyncze.tga" : p.file), w, h);
  }
  EXPECT_FALSE(wczytajobrazki(g));
  EXPECT_NE(gfx_error_text(g).find(list[4].file), std::string::npos);
  EXPECT_TRUE(g.quit_requested);
  EXPECT_TRUE(fixed_picture_sprite(g.gfx, 3).loaded());
  EXPECT_FALSE(fixed_picture_sprite(g.gfx, 5).loaded());

  const PictureSpec& p = list[4];
  put_picture(std::string("Graphics/") + p.file, p.pattern_w, p.pattern_h);
  // The failed attempt set this, so it is cleared by hand before the second try.
  g.quit_requested = false;
  EXPECT_TRUE(wczytajobrazki(g));
  EXPECT_TRUE(gfx_error_text(g).empty());
  EXPECT_TRUE(g.gfx.animal_perch[2].loaded());  // the butterfly fills two slots
  EXPECT_FALSE(g.gfx.animal_perch[1].loaded());  // fish do not perch
  EXPECT_EQ(find_sprite(g.gfx, "KURSOR.tga"), &g.gfx.cursor);
  FreeDirectDraw(g);
  EXPECT_FALSE(g.gfx.cursor.loaded());
  EXPECT_FALSE(g.gfx.font.loaded());
}

// Culling at the exact screen edges: a pattern whose x + width is -1 is skipped, one
// whose left edge is at screen_w is drawn.
TEST_F(GfxTest, CullingAtTheExactEdges) {
  // The sprite is 10 x 8, so the upper limit lies at y = -8, where y + height is 0 and it is still
  // drawn; y = -9 is skipped.
  put_picture("Graphics/s.tga", 10, 8);
  TSprite s;
  ASSERT_TRUE(load_sprite(g, s, "Graphics\\s.tga", -1, -1, 16));
  const struct {
    int x, y;
    bool drawn;
  } cases[] = {
      {-11, 0, false}, {-10, 0, true}, {640, 0, true}, {641, 0, false},
      {0, -9, false},  {0, -8, true},  {0, 480, true}, {0, 481, false},
  };
  for (const auto& c : cases) {
    // All three drawing functions must cull alike, so each position is tried with each of them.
    for (int way = 0; way < 3; ++way) {
      dev.calls.clear();
      if (way == 0) drawsprajt(g, s, c.x, c.y, 0);
      if (way == 1) drawsprajtalpha(g, s, c.x, c.y, 0, 0x40);
      if (way == 2) drawsprajtkolor(g, s, c.x, c.y, 0, 0x80112233);
      EXPECT_EQ(dev.calls.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y << " way " << way;
    }
  }
}

TEST_F(GfxTest, SpriteColoursAndEffects) {
  put_picture("Graphics/s.tga", 20, 8);
  TSprite s;
  ASSERT_TRUE(load_sprite(g, s, "Graphics\\s.tga", 10, 8, 16));
  drawsprajt(g, s, 5, 6, 1);
  drawsprajtalpha(g, s, 5, 6, 1, 0x40);
  drawsprajtkolor(g, s, 5, 6, 0, 0x80112233);
  linia(g, 1, 2, 3, 4, 0xFF00FF00);
  ASSERT_EQ(dev.calls.size(), 4u);
  const auto& a = dev.calls[0];
  EXPECT_EQ(a.effect, kEffectBlend);
  EXPECT_EQ(a.pattern, 1);
  EXPECT_EQ(a.c[0], 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(a.p[0].x, 5);
  // Point 2 is the corner opposite point 0: 5 + 10 = 15 across and 6 + 8 = 14 down.
  EXPECT_FLOAT_EQ(a.p[2].x, 15);
  EXPECT_FLOAT_EQ(a.p[2].y, 14);
  EXPECT_EQ(dev.calls[1].effect, kEffectBlendDiffuse);
  // The alpha argument goes into the top byte over white, so the picture keeps its own colours and
  // only fades.
  EXPECT_EQ(dev.calls[1].c[3], 0x40FFFFFFu);
  EXPECT_EQ(dev.calls[2].c[1], 0x80112233u);
  EXPECT_EQ(dev.calls[3].op, FakeDevice::Op::Line);
  EXPECT_EQ(dev.calls[3].effect, kEffectOpaque);
  EXPECT_EQ(dev.calls[3].c[1], 0xFF00FF00u);
}

TEST_F(GfxTest, ToolIconFollowsTheCurrentTool) {
  // Tool 5 looks for a two-digit name, 05.tga. Its 40 x 800 picture makes 20 square patterns.
  put_picture("Graphics/ikony/05.tga", 40, 800);
  put_picture("Graphics/ikony/23.tga", 40, 800);
  g.current_tool = 5;
  zmienobrazkiikonbroni(g);
  EXPECT_EQ(g.gfx.tool_icon.pattern_count, 20);
  EXPECT_EQ(dev.images_created, 1);
  // The tool has not changed since the last call, so no new image may be created; tool_icon_of
  // holds the tool whose icon is loaded.
  zmienobrazkiikonbroni(g);
  EXPECT_EQ(dev.images_created, 1);
  g.current_tool = 23;
  zmienobrazkiikonbroni(g);
  EXPECT_EQ(dev.images_created, 2);
  EXPECT_EQ(g.gfx.tool_icon_of, 23);
}
