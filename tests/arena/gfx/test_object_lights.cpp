/*
 * Checks how the light sections of an object's properties become TLight records, and how texture
 * and object loading behave when a file is absent or the device is recreated. The tests write
 * small pictures and ini files into the fixture's private directory, call the loaders, and read
 * the results from g.gfx. One test skips the files and hands its text straight to
 * parse_object_lights. Images are created on the fake device, whose counter shows how many
 * pictures a reload really made.
 */
#include <gtest/gtest.h>

#include "arena/gfx/gfx_fixture.h"
#include "gfx/graphics.h"

// Sections are taken by number from light0 on. light1 is empty but present, so it counts; light2
// is absent, so light3 is never reached and two lights remain.
TEST_F(GfxTest, LightSectionsStopAtTheFirstMissingNumber) {
  put_picture("Objects/lampa.tga", 30, 20);
  // The properties are found although the case of the name differs from lampa.tga.
  put_file("Objects/LAMPA.ini",
           "[light0]\nx=5\ny=-3\ntype=258\nsize=120\nangle=70000\ncolor=$12FFEEDD\nintensity=128\n"
           "destroyable=0\neffect=7\nback=1\n"
           "[light1]\n"
           "[light3]\nx=99\n");
  ASSERT_TRUE(wczytajobiekt(g, "lampa.tga"));
  EXPECT_TRUE(g.gfx.object_sprite.loaded());
  EXPECT_EQ(g.gfx.object_pixels.width, 30);
  ASSERT_EQ(g.gfx.object_lights.size(), 2u);
  const TLight& a = g.gfx.object_lights[0];
  EXPECT_EQ(a.x, 5);
  EXPECT_EQ(a.y, -3);
  EXPECT_EQ(a.kind, 2);  // low byte of 258
  EXPECT_EQ(a.size, 120);
  // The angle keeps its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(a.angle, static_cast<int16_t>(70000 & 0xFFFF));
  // The intensity replaces the top byte of the colour: 128 is 0x80, so $12FFEEDD becomes
  // 0x80FFEEDD.
  EXPECT_EQ(static_cast<uint32_t>(a.colour), 0x80FFEEDDu);
  EXPECT_EQ(a.destroyable, 0);
  EXPECT_EQ(a.effect, 7);
  EXPECT_EQ(a.back, 1);
  const TLight& b = g.gfx.object_lights[1];  // an empty section: every default
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.colour, 0);
  EXPECT_EQ(b.destroyable, 1);
  EXPECT_EQ(b.back, 0);
}

TEST_F(GfxTest, ObjectWithoutPropertiesHasNoLights) {
  put_picture("Objects/kamien.tga", 10, 10);
  // Three leftover lights are put in first, so an empty list afterwards proves that loading clears
  // those of the previous object.
  g.gfx.object_lights.resize(3);
  ASSERT_TRUE(wczytajobiekt(g, "kamien.tga"));
  EXPECT_TRUE(g.gfx.object_lights.empty());
}

TEST_F(GfxTest, MalformedValuesTakeDefaultsAndRandomAngle) {
  // Section names match in any case, and 12q is rejected whole instead of being read as 12. An
  // empty destroyable falls back to 1, a 0x prefix is accepted for hexadecimal, and the unclosed
  // [light1 opens no second light.
  auto lights = parse_object_lights(g,
                                    "[LIGHT0]\nx=abc\ny=12q\nangle=-1\ndestroyable=\ncolor=0x0000FF\n"
                                    "garbage line without equals\n[light1\nsize=99999999999\n");
  ASSERT_EQ(lights.size(), 1u);
  EXPECT_EQ(lights[0].x, 0);
  EXPECT_EQ(lights[0].y, 0);
  // An angle of -1 asks for a random one, so only its range, 0 to 255, can be checked.
  EXPECT_GE(lights[0].angle, 0);
  EXPECT_LT(lights[0].angle, 256);
  EXPECT_EQ(lights[0].destroyable, 1);
  EXPECT_EQ(lights[0].colour, 0xFF);
  EXPECT_EQ(lights[0].size, 0);
}

TEST_F(GfxTest, MissingTextureOrObjectIsReportedNotFatal) {
  static bool fatal_called = false;
  g.gfx.fatal = [](Game&, const std::string&) { fatal_called = true; };
  // Switched on first so that the later check means something: a failed load_sprite of a required
  // picture turns it off, while these two loaders must leave it alone.
  g.rendering_enabled = true;
  EXPECT_FALSE(wczytajteksture(g, "brak.tga"));
  EXPECT_FALSE(wczytajobiekt(g, "brak.tga"));
  EXPECT_FALSE(wczytajobiekt(g, "..\\Graphics\\x.tga"));
  EXPECT_FALSE(fatal_called);
  EXPECT_TRUE(g.rendering_enabled);
  // The error text is that of the latest failure, the path leading out of the Objects directory.
  EXPECT_NE(gfx_error_text(g).find("x.tga"), std::string::npos);
  put_picture("Textures/trawa.tga", 64, 32);
  EXPECT_TRUE(wczytajteksture(g, "Trawa.TGA"));
  EXPECT_EQ(g.gfx.texture_sprite.pattern_w, 64);
  EXPECT_EQ(g.gfx.texture_sprite.pattern_count, 1);
}

TEST_F(GfxTest, DeviceRecreationReloadsTextureObjectAndTeams) {
  static int team_reloads;  // the hook is a plain function: counted here, from 0 in every run
  team_reloads = 0;
  g.gfx.reload_teams = [](Game&) { ++team_reloads; };
  put_picture("Graphics/wczytywanie.tga", 200, 200);
  put_picture("Textures/skala.tga", 32, 32);
  put_picture("Objects/drzewo.tga", 16, 24);
  put_file("Objects/drzewo.ini", "[light0]\nsize=50\n");
  ASSERT_TRUE(wczytajteksture(g, "skala.tga"));
  ASSERT_TRUE(wczytajobiekt(g, "drzewo.tga"));
  // Taken after the first two loads, so the difference below counts only what the reload creates.
  const int before = dev.images_created;
  wczytaj_wszystkie_tekstury(g);
  EXPECT_EQ(team_reloads, 1);
  EXPECT_EQ(dev.images_created, before + 3);  // loading picture, texture, object
  EXPECT_EQ(g.gfx.texture_name, "skala.tga");
  // The properties are read again with the object, and the list is replaced, not appended to:
  // still one light.
  ASSERT_EQ(g.gfx.object_lights.size(), 1u);
  EXPECT_EQ(g.gfx.object_lights[0].size, 50);
  EXPECT_EQ(dev.calls.back().op, FakeDevice::Op::Present);
}
