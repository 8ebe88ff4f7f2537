// Shared set-up of the match tests: a game on an all-air terrain, a device that records
// what is drawn, pictures put in place of the game's loaded ones, and a font whose drawn
// glyphs can be read back as the texts that were written.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "gfx/graphics.h"
#include "common/mathutil.h"
#include "match/match.h"
#include "platform/device.h"
#include "world/terrain.h"

namespace matchtest {

// The configuration program's default bindings (DirectInput codes).
inline const std::array<uint8_t, 31> kBindings = {203, 205, 200, 208, 201, 209, 72,  72, 80, 75, 77,
                                                  82,  16,  30,  44,  31,  50,  157, 54, 25, 20, 41,
                                                  15,  58,  38,  26,  27,  12,  13,  40, 43};

// An all-air terrain of w x h from the terrain allocator (the rows under it are the
// floor of a world without liquid).
inline void make_terrain(Game& g, int w, int h) { terrain_allocate(g, w, h); }

inline void set_mask(Game& g, int x, int y, uint8_t v) { g.terrain.column(x)[y] = v; }

inline std::unique_ptr<Game> make_game(int w = 1000, int h = 800) {
  init_trig_tables();
  auto g = std::make_unique<Game>();
  g->general.max_characters = 10;
  g->general.max_mines = 10;
  g->general.max_items = 10;
  g->general.max_animals = 10;
  g->general.max_heavy = 5;
  create_pools(*g);
  g->general.key_bindings = kBindings;
  make_terrain(*g, w, h);
  g->screen_mode = 1;
  g->mouse_x = 320;
  g->mouse_y = 200;
  g->sky.day_length = 40;
  g->world.package_rate = 0;
  g->world.animals_appear = 0;
  g->world.wind = 0;
  g->menu_size = 0;
  return g;
}

class FakeImage : public Image {
 public:
  FakeImage(int w, int h, int pw, int ph) : Image(w, h, pw, ph) {}

 protected:
  void upload(int, int, int, int) override {}
};

struct DrawCall {
  std::string op;
  const Image* image = nullptr;  // textured calls
  int pattern = 0;
  uint32_t colour = 0;
  PointF p[4];
};

class FakeDevice : public Device {
 public:
  std::vector<DrawCall> calls;
  std::vector<std::string> log;  // clear/begin/clip/end/present
  std::unique_ptr<Image> create_image(int w, int h, const uint32_t*, int pw, int ph) override {
    return std::make_unique<FakeImage>(w, h, pw, ph);
  }
  void clear(uint32_t c) override { log.push_back("clear " + std::to_string(c)); }
  void begin_scene() override { log.push_back("begin"); }
  void end_scene() override { log.push_back("end"); }
  void present() override { log.push_back("present"); }
  void set_clip(int x, int y, int w, int h) override {
    log.push_back("clip " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                  " " + std::to_string(h));
  }
  void reset_clip() override { log.push_back("clip all"); }
  void pixel(int, int, uint32_t, int) override {}
  void line(float, float, float, float, uint32_t, uint32_t, int) override {
    DrawCall d;
    d.op = "line";
    calls.push_back(d);
  }
  void quad(const PointF p[4], const uint32_t c[4], int) override {
    DrawCall d;
    d.op = "quad";
    d.colour = c[0];
    for (int i = 0; i < 4; ++i) d.p[i] = p[i];
    calls.push_back(d);
  }
  void disc(float, float, float, uint32_t, int) override {}
  void texture_map(Image& img, const PointF p[4], const uint32_t c[4], int pattern, int) override {
    DrawCall d;
    d.op = "texture";
    d.image = &img;
    d.pattern = pattern;
    d.colour = c[0];
    for (int i = 0; i < 4; ++i) d.p[i] = p[i];
    calls.push_back(d);
  }
  void texture_map_src(Image&, const PointF*, const uint32_t*, int, int, int, int, int) override {}
  bool read_frame(std::vector<uint32_t>&) override { return false; }
};

// Puts a recording picture of w x h cut into pw x ph patterns in place of the game's
// picture `file` of the fixed list; returns it (null when the list has no such file).
Image* put_image(Game& g, const std::string& file, int w, int h, int pw, int ph);

// A text as the device saw it: its glyphs' boxes from (x, y) to end_x, one colour.
struct TextRecord {
  std::string text;
  double x = 0, y = 0, end_x = 0;
  uint32_t colour = 0;
};

// Gives the game a font whose pattern k is character k, so that texts_drawn can read the
// texts back from the device's calls; returns the font picture.
const Image* install_reading_font(Game& g);

// The texts written with that font, in drawing order: glyphs on one row in one colour,
// each starting where the previous one ended or a few blanks after it, form one text.
std::vector<TextRecord> texts_drawn(const FakeDevice& dev, const Image* font);

}  // namespace matchtest
