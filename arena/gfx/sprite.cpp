#include "gfx/sprite.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/log.h"
#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/image_io.h"
#include "common/paths.h"

int texture_size(int side) {
  int t = 1;
  while (t < side && t < 1024) t *= 2;
  return side > 1024 ? 2048 : t;
}

TextureFormat texture_format(int depth_mode, int request) {
  switch (depth_mode) {
    case 1:
      return TextureFormat::A4R4G4B4;
    case 2:
      return TextureFormat::A8R8G8B8;
    default:
      if (request == 16) return TextureFormat::A4R4G4B4;
      if (request == 17) return TextureFormat::A1R5G5B5;
      return TextureFormat::A8R8G8B8;
  }
}

void reduce_to_format(uint32_t* argb, int w, int h, TextureFormat f) {
  if (f == TextureFormat::A8R8G8B8) return;
  // 4 x 4 ordered dither thresholds in 1/16 of a step.
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int bits = f == TextureFormat::A4R4G4B4 ? 4 : 5;
  const int levels = (1 << bits) - 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = argb[static_cast<size_t>(y) * w + x];
      int d = bayer[y & 3][x & 3];
      uint32_t out = 0;
      for (int sh = 0; sh <= 16; sh += 8) {
        int v = static_cast<int>((p >> sh) & 0xFF);
        // Scaled value plus a dither offset in (-0.5, 0.5) of a level.
        int q = (v * levels * 16 + (d - 8) * 255 + 255 * 8) / (255 * 16);
        q = std::clamp(q, 0, levels);
        out |= static_cast<uint32_t>(q * 255 / levels) << sh;
      }
      int a = static_cast<int>(p >> 24);
      int qa = f == TextureFormat::A4R4G4B4 ? (a * 15 + 127) / 255 * 17 : (a >= 128 ? 255 : 0);
      p = out | (static_cast<uint32_t>(qa) << 24);
    }
}

void resolve_pattern_size(int w, int h, int& pw, int& ph) {
  if (pw == -1) pw = w;
  if (ph == -1) ph = h;
  if (ph == -2) ph = w;
}

namespace {
void fail(Game& g, TSprite& s, const std::string& file, const std::string& why) {
  log_line(g, "  Blad przy wczytywaniu pliku");
  s.free();
  g.gfx.load_error = cp1250::from_utf8("Błąd przy wczytywaniu pliku ") + file + ": " + why;
  g.rendering_enabled = false;
  if (g.gfx.fatal) {
    g.gfx.fatal(g, g.gfx.load_error);
  } else {
    g.quit_requested = true;
  }
}
}  // namespace

bool load_sprite(Game& g, TSprite& s, const std::string& file, int pattern_w, int pattern_h, int depth) {
  log_line(g, "Tworzenie sprajta " + file + " [rozmiar:x=" + std::to_string(pattern_w) +
                  ", y=" + std::to_string(pattern_h) + "]");
  if (s.image) {
    log_line(g, "  Usuwanie starej tekstury");
    s.free();
  }
  std::vector<uint8_t> bytes;
  const std::string path = paths::resolve(g.game_dir, file);
  if (path.empty() || !read_file(path, bytes)) {
    fail(g, s, file, cp1250::from_utf8("nie można otworzyć pliku"));
    return false;
  }
  if (bytes.size() >= 18) {
    int rx = bytes[12] | (bytes[13] << 8), ry = bytes[14] | (bytes[15] << 8);
    log_line(g, "  Rzeczywiste wymiary bitmapy: rx=" + std::to_string(rx) + ", ry=" + std::to_string(ry));
  }
  log_line(g, "  Tworzenie tekstury");
  Picture pic;
  std::string err;
  if (!decode_tga(bytes.data(), bytes.size(), pic, &err)) {
    fail(g, s, file, err);
    return false;
  }
  int pw = pattern_w, ph = pattern_h;
  resolve_pattern_size(pic.width, pic.height, pw, ph);
  if (pw <= 0 || ph <= 0 || pw > pic.width || ph > pic.height) {
    fail(g, s, file, cp1250::from_utf8("obrazek mniejszy niż jeden wzorzec"));
    return false;
  }
  s.texture_w = texture_size(pic.width);
  s.texture_h = texture_size(pic.height);
  s.format = texture_format(g.general.texture_depth_mode, depth);
  reduce_to_format(pic.pixels.data(), pic.width, pic.height, s.format);
  if (!g.device) {
    fail(g, s, file, cp1250::from_utf8("brak urządzenia grafiki"));
    return false;
  }
  s.image = g.device->create_image(pic.width, pic.height, pic.pixels.data(), pw, ph);
  if (!s.image) {
    fail(g, s, file, g.device->error().empty() ? std::string("create_image") : g.device->error());
    return false;
  }
  s.pattern_w = s.image->pattern_width();
  s.pattern_h = s.image->pattern_height();
  s.half_w = s.pattern_w / 2;
  s.half_h = s.pattern_h / 2;
  s.pattern_count = s.image->pattern_count();
  return true;
}

bool sprite_off_screen(const Game& g, const TSprite& s, int x, int y) {
  return x + s.pattern_w < 0 || x > g.screen_w || y + s.pattern_h < 0 || y > g.screen_h;
}

void drawsprajt(Game& g, const TSprite& s, int x, int y, int pattern) {
  if (!s.image || !g.device || sprite_off_screen(g, s, x, y)) return;
  g.device->draw_pattern(*s.image, static_cast<float>(x), static_cast<float>(y), pattern, kEffectBlend);
}

void drawsprajtalpha(Game& g, const TSprite& s, int x, int y, int pattern, uint8_t alpha) {
  if (!s.image || !g.device || sprite_off_screen(g, s, x, y)) return;
  g.device->draw_pattern_color(*s.image, static_cast<float>(x), static_cast<float>(y), pattern,
                               (static_cast<uint32_t>(alpha) << 24) | 0xFFFFFFu, kEffectBlendDiffuse);
}

void drawsprajtkolor(Game& g, const TSprite& s, int x, int y, int pattern, uint32_t colour) {
  if (!s.image || !g.device || sprite_off_screen(g, s, x, y)) return;
  g.device->draw_pattern_color(*s.image, static_cast<float>(x), static_cast<float>(y), pattern, colour,
                               kEffectBlendDiffuse);
}

void linia(Game& g, int x1, int y1, int x2, int y2, uint32_t colour) {
  if (!g.device) return;
  g.device->line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                 static_cast<float>(y2), colour, colour, kEffectOpaque);
}
