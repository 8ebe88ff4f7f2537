// sky_preview GAME_DIR OUT_DIR: renders every scenario in GAME_DIR\Scenarios at several
// times of day, in its weather, with a small software device, one PNG per picture.
// For looking at the sky before the real device and the sprites are wired.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/game.h"
#include "common/image_io.h"
#include "common/paths.h"
#include "platform/device.h"
#include "world/scenario.h"
#include "world/weather.h"

namespace {

// Draws each scenario at five times of day into a memory buffer and saves every picture as a PNG.
// For each picture main builds a new game, sets its weather, reads the scenario, sets the clock
// and runs the weather before drawing the layers from back to front. The device brings its lines,
// discs and polygons down to single pixels, which one method clips and blends. Images keep no
// pixels, so a textured quad comes out as a flat shape in the colour of its first corner.
class SoftImage : public Image {
 public:
  SoftImage(int w, int h, int pw, int ph) : Image(w, h, pw, ph) {}

 protected:
  void upload(int, int, int, int) override {}
};

// Flat-shaded convex polygons, discs and lines into an A8R8G8B8 buffer.
class SoftDevice : public Device {
 public:
  SoftDevice(int w, int h) : px_(static_cast<size_t>(w) * h, 0xFF000000u) {
    info_.width = w;
    info_.height = h;
  }
  std::unique_ptr<Image> create_image(int w, int h, const uint32_t*, int pw, int ph) override {
    return std::make_unique<SoftImage>(w, h, pw, ph);
  }
  // The buffer holds red and blue the other way round from the drawing colours, so clear swaps
  // them just as put does, and forces full alpha.
  void clear(uint32_t c) override { std::fill(px_.begin(), px_.end(), swap_rb(c) | 0xFF000000u); }
  void begin_scene() override {}
  void end_scene() override {}
  void present() override {}
  void set_clip(int, int, int, int) override {}
  void reset_clip() override {}
  void pixel(int x, int y, uint32_t c, int e) override { put(x, y, c, e); }
  // The step count is the longer axis plus one, so no step skips a pixel and a line of zero length
  // still divides by one. From (0,0) to (3,1) n is 4 and five points are plotted. The second
  // colour is ignored.
  void line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t, int e) override {
    const int n = static_cast<int>(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1))) + 1;
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      put(static_cast<int>(x1 + (x2 - x1) * t), static_cast<int>(y1 + (y2 - y1) * t), c1, e);
    }
  }
  void quad(const PointF p[4], const uint32_t c[4], int e) override { polygon(p, c[0], e); }
  void disc(float x, float y, float r, uint32_t c, int e) override {
    for (int yy = static_cast<int>(y - r); yy <= static_cast<int>(y + r); ++yy)
      for (int xx = static_cast<int>(x - r); xx <= static_cast<int>(x + r); ++xx)
        if ((xx - x) * (xx - x) + (yy - y) * (yy - y) <= r * r) put(xx, yy, c, e);
  }
  void texture_map(Image&, const PointF p[4], const uint32_t c[4], int, int e) override { polygon(p, c[0], e); }
  void texture_map_src(Image&, const PointF p[4], const uint32_t c[4], int, int, int, int, int e) override {
    polygon(p, c[0], e);
  }
  bool read_frame(std::vector<uint32_t>& out) override {
    out = px_;
    return true;
  }

 private:
  void put(int x, int y, uint32_t c, int e) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    uint32_t& d = px_[static_cast<size_t>(y) * width() + x];
    const uint32_t s = swap_rb(c);
    // An opaque effect ignores the colour's own alpha. With alpha 128, source 200 over 100 blends
    // to 150, while the adding effects give 200. The cap at 255 below keeps a bright sum from
    // spilling into the next channel.
    const uint32_t a = e == kEffectOpaque ? 255 : (s >> 24);
    uint32_t out = 0xFF000000u;
    for (int sh = 0; sh < 24; sh += 8) {
      const uint32_t sc = (s >> sh) & 0xFF, dc = (d >> sh) & 0xFF;
      uint32_t v = (e == kEffectAdd || e == kEffectAddAlpha || e == kEffectAddDiffuse) ? dc + sc * a / 255
                                                                                      : (sc * a + dc * (255 - a)) / 255;
      out |= std::min<uint32_t>(v, 255) << sh;
    }
    d = out;
  }
  // Even-odd scanline fill of the four corners.
  void polygon(const PointF p[4], uint32_t c, int e) {
    float y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
      y0 = std::min(y0, p[i].y);
      y1 = std::max(y1, p[i].y);
    }
    for (int y = std::max(0, static_cast<int>(std::ceil(y0))); y < std::min<float>(height(), y1); ++y) {
      float xs[4];
      int n = 0;
      const float fy = y + 0.5f;
      for (int i = 0; i < 4; ++i) {
        const PointF a = p[i], b = p[(i + 1) % 4];
        // Each edge includes one end and excludes the other, so a corner exactly on the sample row
        // cannot leave an odd number of crossings. A horizontal edge never passes the test, which
        // also keeps the division away from zero.
        if ((a.y <= fy && b.y > fy) || (b.y <= fy && a.y > fy)) xs[n++] = a.x + (fy - a.y) / (b.y - a.y) * (b.x - a.x);
      }
      std::sort(xs, xs + n);
      // Sorted crossings are taken in pairs, so a quad whose sides cross fills two separate spans
      // on a row.
      for (int k = 0; k + 1 < n; k += 2)
        for (int x = std::max(0, static_cast<int>(xs[k])); x < std::min<float>(width(), xs[k + 1]); ++x) put(x, y, c, e);
    }
  }
  std::vector<uint32_t> px_;
};

// Stand-in terrain: rolling hills in the terrain tint, so the tint can be judged.
void draw_hills(Game& g, SoftDevice& d) {
  const uint32_t tint = sky_terrain_tint(g.sky);
  for (int x = 0; x < g.screen_w; x += 2) {
    const double wx = x + g.camera_x;
    // The ridge is computed in world coordinates and then moved by the camera. With a terrain
    // height of 900 and camera_y at 250 it swings around row 308, by at most 52 pixels either way.
    const double top = g.terrain.height * 0.62 + std::sin(wx / 90.0) * 40 + std::sin(wx / 37.0) * 12 - g.camera_y;
    const uint32_t ground = 0xFF406890u;  // drawing colour: a mid brown-green
    uint32_t c = 0xFF000000u;
    // Each channel is scaled by the tint separately: 0x40 under a tint of 128 becomes 32, and 255
    // leaves it unchanged.
    for (int i = 0; i < 3; ++i) c |= ((((ground >> (8 * i)) & 0xFF) * ((tint >> (8 * i)) & 0xFF) / 255) & 0xFF) << (8 * i);
    d.rect(static_cast<float>(x), static_cast<float>(top), 2, static_cast<float>(g.screen_h - top), c, kEffectOpaque);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sky_preview GAME_DIR OUT_DIR\n");
    return 2;
  }
  const std::string game_dir = argv[1], out_dir = argv[2];
  const int times[] = {100, 630, 1200, 1900, 2130};
  for (const std::string& file : paths::list(game_dir, "Scenarios", "*.k6sce")) {
    // Drops the six characters of the extension, so Burza.k6sce gives Burza.
    const std::string name = file.substr(0, file.size() - 6);
    for (int time : times) {
      // A new game for each picture keeps weather and sky from carrying over from the previous
      // time, and the fixed seed below starts its random numbers at the same point.
      Game g;
      g.game_dir = game_dir;
      g.general.max_drops = 300;
      g.general.max_stars = 100;
      create_pools(g);
      g.rng.set_seed(11);
      terrain_allocate(g, 1400, 900);
      ustaw_dane_terenu(g);
      g.world.clouds = 1;
      g.world.cloud_amount = 25;
      g.world.wind = 0.15f;
      const std::string lower = [&] {
        std::string s = name;
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
      }();
      g.world.rain = lower.find("burza") != std::string::npos;
      g.world.storm = g.world.rain;
      g.world.storm_interval = 60;
      g.world.snow = lower.find("zima") != std::string::npos || lower.find("lod") != std::string::npos;
      if (g.world.storm) g.world.cloud_type = 0, g.world.cloud_amount = 60;
      read_scenario(g, name, true);
      ustaw_parametry_nieba(g);
      // Set after the scenario is read, so the loop's time replaces whatever the clock held.
      g.world.time_of_day = time - 1;
      poprawustawienianieba_powczytaniu(g);
      advance_time_of_day(g);
      g.camera_x = 300;
      g.camera_y = 250;
      // Without these steps the picture would show the weather just as it was set up.
      for (int t = 0; t < 400; ++t) {
        update_precipitation(g);
        update_sky_colours(g);
        update_sky_weather(g);
      }
      SoftDevice d(640, 480);
      SkyImages none;
      draw_sky_and_back_clouds(g, d, none);
      draw_hills(g, d);
      draw_rain_and_snow(g, d, none);
      draw_front_clouds(g, d, none);
      Picture pic;
      pic.width = 640;
      pic.height = 480;
      d.read_frame(pic.pixels);
      char buf[16];
      // Padding to four digits turns 100 into 0100, so file names sort by time.
      std::snprintf(buf, sizeof buf, "%04d", time);
      const std::string out = out_dir + "/" + name + "_" + buf + ".png";
      if (!save_png(out, pic)) std::fprintf(stderr, "cannot write %s\n", out.c_str());
    }
  }
  return 0;
}
