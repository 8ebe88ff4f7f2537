// A contact sheet of the projectile pool: one shot of every kind drawn by draw_projectiles
// with the generated pictures on the software renderer, saved as a PNG to look at. Runs
// when ARENA_SHEET_CONTENT names a game directory with content and ARENA_SHEET_OUT the
// picture to write (the end-to-end checks set both).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game.h"
#include "app/steps.h"
#include "common/image_io.h"
#include "common/mathutil.h"
#include "platform/sdl_device.h"
#include "world/terrain.h"

namespace {

constexpr int kSheetKinds[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                               15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 27, 28, 29, 255};

}  // namespace

TEST(ProjectileSheet, OneShotOfEachKind) {
  const char* content = std::getenv("ARENA_SHEET_CONTENT");
  const char* out = std::getenv("ARENA_SHEET_OUT");
  if (!content || !out) GTEST_SKIP() << "ARENA_SHEET_CONTENT and ARENA_SHEET_OUT not set";
  init_trig_tables();
  Game g;
  g.game_dir = content;
  g.general.max_projectiles = 100;
  create_pools(g);
  g.rng.set_seed(5);
  DeviceOptions o;
  o.headless = true;
  std::string err;
  auto dev = SdlDevice::create(o, &err);
  ASSERT_TRUE(dev) << err;
  g.device = dev.get();
  ASSERT_TRUE(wczytajobrazki(g)) << gfx_error_text(g);
  terrain_allocate(g, 640, 480);
  g.menu_height = 0;

  // Six columns of 100 x 90 cells; each shot flies right and a little up.
  int cell = 0;
  for (int kind : kSheetKinds) {
    const double x = 70 + (cell % 6) * 100, y = 55 + (cell / 6) * 90;
    const int i = fire_sample_projectile(g, kind, Vec2{x, y}, 1.5, -0.5, 30);
    ASSERT_GE(i, 0);
    TProjectile& p = g.projectiles[i];
    if (kind == 16 || kind == 20) {
      p.param_a = 220;
      p.param_b = 26;
    }
    ++cell;
  }
  dev->begin_scene();
  dev->clear(0xFF3A2A1Eu);
  draw_projectiles(g);
  dev->end_scene();
  dev->present();
  std::vector<uint32_t> frame;
  ASSERT_TRUE(dev->read_frame(frame));
  // Twice the size, so the small sprites can be looked at.
  Picture pic;
  pic.width = 2 * dev->width();
  pic.height = 2 * dev->height();
  pic.pixels.resize(static_cast<size_t>(pic.width) * pic.height);
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) pic.at(x, y) = frame[static_cast<size_t>(y / 2) * dev->width() + x / 2];
  EXPECT_TRUE(save_png(out, pic));
  // Every cell shows something: a pixel differs from the background near its centre.
  cell = 0;
  for (int kind : kSheetKinds) {
    const int cx = 70 + (cell % 6) * 100, cy = 55 + (cell / 6) * 90;
    bool drawn = false;
    for (int dy = -20; dy <= 35 && !drawn; ++dy)
      for (int dx = -25; dx <= 25 && !drawn; ++dx)
        drawn = (frame[static_cast<size_t>(cy + dy) * dev->width() + cx + dx] & 0xFFFFFFu) != 0x1E2A3Au;
    EXPECT_TRUE(drawn) << "kind " << kind;
    ++cell;
  }
  free_pictures(g);
  g.device = nullptr;
}
