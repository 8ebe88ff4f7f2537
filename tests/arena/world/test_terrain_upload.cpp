// The terrain picture reaches the device's texture tile by tile: drawing uploads only the
// changed parts of the tiles on screen, and changes elsewhere wait until they show.
#include <gtest/gtest.h>

#include "app/game.h"
#include "arena/world/terrain_fake_device.h"
#include "world/terrain.h"

namespace {

struct Fixture {
  Game g;
  RecordingDevice dev;
  RecordingImage* img = nullptr;

  Fixture() {
    g.game_dir = "/nonexistent-game-dir";
    create_pools(g);
    g.device = &dev;
    g.edit_settings.brush_grain = 0;
    terrain_allocate(g, 2000, 2000);
    draw_terrain(g);  // makes the texture from the whole picture
    img = static_cast<RecordingImage*>(g.terrain.image.get());
  }
  uint32_t texel(int x, int y) const { return img->pixels()[static_cast<size_t>(y) * img->width() + x]; }
};

constexpr uint32_t kNear = 0xFF0A0B0Cu, kFar = 0xFF0C0B0Au, kAcross = 0xFF203040u;

}  // namespace

TEST(TerrainUpload, TilesOnScreenGetTheirChangesTheRestWaits) {
  Fixture f;
  ASSERT_TRUE(f.img);
  EXPECT_TRUE(f.img->uploads.empty());
  f.g.camera_x = f.g.camera_y = 0;
  paint_disc_coloured(f.g, 100, 100, 10, 5, kNear);   // on screen
  paint_disc_coloured(f.g, 1500, 1500, 10, 5, kFar);  // far off it

  draw_terrain(f.g);
  ASSERT_EQ(f.img->uploads.size(), 1u);
  EXPECT_EQ(f.img->uploads[0].x, 90);
  EXPECT_EQ(f.img->uploads[0].w, 21);
  EXPECT_EQ(f.texel(100, 100), kNear);
  EXPECT_EQ(f.texel(1500, 1500), 0u) << "a change off screen waits";

  draw_terrain(f.g);
  EXPECT_EQ(f.img->uploads.size(), 1u) << "nothing new on screen";

  f.g.camera_x = f.g.camera_y = 1300;
  draw_terrain(f.g);
  ASSERT_EQ(f.img->uploads.size(), 2u);
  EXPECT_EQ(f.img->uploads[1].x, 1490);
  EXPECT_EQ(f.img->uploads[1].y, 1491);
  EXPECT_EQ(f.texel(1500, 1500), kFar);
}

TEST(TerrainUpload, AFullFlushSendsEveryPendingChangeOnce) {
  Fixture f;
  ASSERT_TRUE(f.img);
  // A disc across the corner of four tiles (x and y 256) and one far away.
  paint_disc_coloured(f.g, 256, 256, 10, 5, kAcross);
  paint_disc_coloured(f.g, 1900, 100, 6, 5, kFar);
  terrain_flush_picture(f.g);
  ASSERT_EQ(f.img->uploads.size(), 5u);
  int area = 0;
  for (const RecordingImage::Upload& u : f.img->uploads) {
    if (u.x < 1000) area += u.w * u.h;
    // Each piece stays inside one tile.
    EXPECT_EQ(u.x / kTerrainTile, (u.x + u.w - 1) / kTerrainTile);
    EXPECT_EQ(u.y / kTerrainTile, (u.y + u.h - 1) / kTerrainTile);
  }
  EXPECT_EQ(area, 21 * 19) << "the four pieces make the disc's box, nothing more";
  for (int y = 240; y <= 272; ++y)
    for (int x = 240; x <= 272; ++x)
      ASSERT_EQ(f.texel(x, y), f.g.terrain.row(y)[x]) << x << "," << y;
  EXPECT_EQ(f.texel(1900, 100), kFar);
  terrain_flush_picture(f.g);
  f.g.camera_x = f.g.camera_y = 0;
  draw_terrain(f.g);
  EXPECT_EQ(f.img->uploads.size(), 5u) << "nothing left pending";
}
