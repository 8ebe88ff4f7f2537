// A game with a fake device and a private game directory for picture tests.
#pragma once
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/game.h"
#include "common/image_io.h"
#include "arena/fake_device.h"

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("arena_gfx_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "Graphics" / "ikony");
    std::filesystem::create_directories(dir_ / "Objects");
    std::filesystem::create_directories(dir_ / "Textures");
    g.game_dir = dir_.string();
    g.device = &dev;
    build_glyph_map(g.glyph_map);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes a w x h picture (a gradient, so formats can be told apart) to a game path.
  void put_picture(const std::string& rel, int w, int h, bool rle = false) {
    Picture p;
    p.width = w;
    p.height = h;
    p.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.at(x, y) = 0xFF000000u | static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 8;
    ASSERT_TRUE(save_tga((dir_ / rel).string(), p, rle));
  }
  void put_file(const std::string& rel, const std::string& text) {
    FILE* f = std::fopen((dir_ / rel).string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  std::filesystem::path dir_;
  FakeDevice dev;
  Game g;
};
