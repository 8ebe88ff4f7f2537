// The sky record and the weather pools: hourly sky colour keys, the gradient and the
// terrain tint, sun, moon and stars, clouds, rain and snow drops, storm flashes, and
// the state of the wind and rain sounds.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/delphi.h"

// One hour of the sky's colour clock. Only enabled and the colours come from a
// scenario; span and key_hour are derived by poprawustawienianieba_powczytaniu.
struct TSkyKey {
  uint8_t enabled = 0;
  std::array<uint8_t, 3> top{};     // red, green, blue
  std::array<uint8_t, 3> bottom{};  // red, green, blue
  uint8_t span = 24;                // hours from key_hour's key to the next enabled key
  uint8_t key_hour = 0;             // the hour whose key governs this hour
};

struct TStar {
  uint8_t alive = 1;  // stars always exist; kept so the pool helpers apply
  double angle = 0;   // degrees
  double radius = 0;
  int32_t x = 0, y = 0;  // sky coordinates, computed from the time of day
  uint8_t brightness = 0;
  uint8_t size = 0;  // sprite scale in 256ths
};

// A rain drop or a snowflake.
struct TDrop {
  double x = 0, y = 0, vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t frame = 0;
  uint8_t snow = 0;  // 0 rain, 1 snow
  uint8_t alpha = 0;
  int16_t scale = 256;  // 256 = 1.0
  int16_t angle = 0;    // 256 steps per turn
};

struct TCloud {
  double x = 0, y = 0;
  double speed = 0;  // factor of the wind drift
  uint8_t alive = 0;
  uint8_t pattern = 0;
  int16_t width = 0, height = 0;
  int32_t colour = 0;  // drawing colour: alpha and grey
  float darkness = 0;  // (255 - grey) / 255
  uint8_t behind = 0;  // 1 = drawn behind the terrain
  uint8_t mirrored = 0;
};

// Visibility flags of the sky elements (from the scenario).
enum SkyVisible : int { kSkySun = 0, kSkyMoon = 1, kSkyStars = 2, kSkyClouds = 3, kSkyPrecipitation = 4 };

// The ambient wind loop and the rain loop. Loops are the world sounds 13..16 (wind)
// and 6 (rain); band -1 means no wind loop.
struct TWeatherSound {
  double phase = 0;        // slow oscillator driving gain, pan and pitch
  int32_t band = -1;       // wind loop now current
  double gain = 0, pitch = 1, pan = 0;
  int32_t fade_band = -1;  // wind loop fading out during a cross-fade, -1 none
  double fade_gain = 0;    // its gain when the cross-fade began
  int32_t fade_ticks = 0;  // ticks into the 200-tick cross-fade
  bool fading = false;     // a cross-fade runs
  bool band_playing = false;  // the current wind loop was started
  bool rain_playing = false;
};

struct TSky {
  std::array<TSkyKey, 24> keys{};
  int32_t top_colour = 0xFF000000, bottom_colour = 0xFF000000;  // drawing colours
  int32_t terrain_tint = static_cast<int32_t>(0xFFFFFFFFu);     // modulates the terrain picture
  int32_t flash = 0;        // lightning brightness added to the gradient
  int32_t flash_count = 0;  // remaining flickers
  int32_t flash_fade = 0;   // brightness lost per tick
  int32_t flash_peak = 0;   // brightness a flicker restarts from
  std::array<double, 3> gradient_step{};  // per band, colour bytes 0 (red), 1, 2
  int32_t band_count = 100;
  int32_t band_height = 0;
  int32_t day_length = 40;  // ticks per time-of-day step
  int32_t width = 0, height = 0;  // the sky picture
  int32_t sun_x = 0, sun_y = 0, moon_x = 0, moon_y = 0;
  std::vector<TStar> stars;  // max_stars + 1 records
  int32_t cloud_count = 0;   // live clouds, recounted each tick
  double cloud_cover = 0;
  std::array<double, 2> target_factor{1.0, 1.0};
  std::array<double, 2> factor{1.0, 1.0};
  int16_t target_darkness = 0, darkness = 0;  // 0..255 dimming of sun, moon and stars
  std::array<uint8_t, 5> visible{1, 1, 1, 1, 1};  // SkyVisible

  // Parallax of the sky picture against the terrain (0..1), set with the sky size.
  double parallax_x = 0, parallax_y = 0;
  TWeatherSound sound;
  // Twinkling of the stars is drawn with its own generator, so that rendering a frame
  // never changes the simulation's random sequence.
  delphi::Random twinkle{12345};
};

// Sprites the sky is drawn with, wired by the picture loader. Any of them may be null:
// the sky then draws that element with plain device primitives.
class Image;
struct SkyImages {
  Image* sun = nullptr;    // "slonce.tga"
  Image* moon = nullptr;   // "ksiezyc.tga"
  Image* star = nullptr;   // "gwiazda.tga"
  Image* rain = nullptr;   // "deszczm.tga"
  Image* snow = nullptr;   // "sniegm.tga"
  Image* cloud = nullptr;  // "chmurka1.tga": patterns 0..3 type 0, 0..4 type 1
  Image* glare = nullptr;  // the sun's and moon's glare
};

// Sizes of the drop sprites the spawn rule uses (the pictures' own heights).
constexpr int kRainSpriteHeight = 100;
constexpr int kSnowSpriteHeight = 10;
constexpr int kCloudsUsed = 70;  // records 0..69 of the 71
