// Looks at a screenshot of an end-to-end run and says whether it shows a drawn scene:
//   e2e_picture FILE.png [--size WxH] [--min-colours N] [--sky DUMP.json]
// Always: the file decodes as a PNG and is not one flat colour nor (almost) all black.
// --size: the picture has exactly that size. --min-colours: at least N different colours.
// --sky: the state dump of the same tick; most of the top row shows the sky's top colour
// (its first band, brightened by a lightning flash), so the sky is drawn where it belongs.
// Prints what it measured; exits 0 when every check holds, 1 otherwise, 2 on bad usage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "common/image_io.h"

namespace {

int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

int fail(const std::string& why) {
  std::printf("FAIL: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: e2e_picture FILE.png [--size WxH] [--min-colours N] [--sky DUMP.json]\n");
    return 2;
  }
  const std::string file = argv[1];
  int want_w = 0, want_h = 0;
  size_t min_colours = 2;
  std::string sky_dump;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "e2e_picture: %s needs a value\n", a.c_str());
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--size") {
      if (std::sscanf(v.c_str(), "%dx%d", &want_w, &want_h) != 2) return 2;
    } else if (a == "--min-colours") {
      min_colours = static_cast<size_t>(std::strtoul(v.c_str(), nullptr, 10));
    } else if (a == "--sky") {
      sky_dump = v;
    } else {
      std::fprintf(stderr, "e2e_picture: unknown option %s\n", a.c_str());
      return 2;
    }
  }

  Picture pic;
  std::string err;
  if (!load_png(file, pic, &err)) return fail(err);
  if (pic.width <= 0 || pic.height <= 0) return fail("empty picture");
  if (want_w > 0 && (pic.width != want_w || pic.height != want_h))
    return fail("size " + std::to_string(pic.width) + "x" + std::to_string(pic.height));

  std::unordered_set<uint32_t> colours;
  size_t black = 0;
  for (uint32_t p : pic.pixels) {
    colours.insert(p & 0xFFFFFFu);
    if ((p & 0xFFFFFFu) == 0) ++black;
  }
  const double black_share = static_cast<double>(black) / static_cast<double>(pic.pixels.size());
  std::printf("%s: %dx%d, %zu colours, %.1f %% black\n", file.c_str(), pic.width, pic.height, colours.size(),
              100.0 * black_share);
  if (black_share > 0.95) return fail("the frame is (almost) all black");
  if (colours.size() < std::max<size_t>(min_colours, 2))
    return fail("only " + std::to_string(colours.size()) + " colours, at least " + std::to_string(min_colours) +
                " wanted");

  if (!sky_dump.empty()) {
    std::ifstream in(sky_dump);
    nlohmann::json j;
    try {
      in >> j;
    } catch (const std::exception& e) {
      return fail(sky_dump + ": " + e.what());
    }
    if (!j.contains("sky") || !j["sky"].contains("top_colour")) return fail(sky_dump + " has no sky");
    const nlohmann::json& sky = j["sky"];
    // The band at the top of the view: the sky scrolls with the camera by its parallax.
    const double gy = j["camera"]["y"].get<double>() * sky["parallax_y"].get<double>();
    const int band_h = std::max(1, sky["band_height"].get<int>());
    const int band = static_cast<int>(std::trunc(gy)) / band_h;
    // A drawing colour: red in the low byte; each band adds its step and the flash.
    const uint32_t top = sky["top_colour"].get<uint32_t>();
    const double flash = sky.value("flash", 0);
    int want[3];
    for (int k = 0; k < 3; ++k) {
      const double step = sky["gradient_step"][static_cast<size_t>(k)].get<double>();
      want[k] = std::clamp(static_cast<int>(std::trunc(band * step + flash)) + channel(top, 8 * k), 0, 255);
    }
    int near = 0;
    for (int x = 0; x < pic.width; ++x) {
      const uint32_t p = pic.at(x, 0);
      const int got[3] = {channel(p, 16), channel(p, 8), channel(p, 0)};
      bool ok = true;
      for (int k = 0; k < 3; ++k) ok = ok && std::abs(got[k] - want[k]) <= 16;
      near += ok ? 1 : 0;
    }
    std::printf("top row: %d of %d pixels near the sky's colour %02x%02x%02x (band %d)\n", near, pic.width, want[0],
                want[1], want[2], band);
    // Clouds, rain, a high terrain, lights and the texts may cover most of it; a sky drawn in
    // the wrong colour or not at all leaves almost nothing near, so an eighth is the bar.
    if (near * 8 < pic.width) return fail("the top row does not show the sky's colour");
  }
  return 0;
}
