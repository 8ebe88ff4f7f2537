// The sky record and the weather pools.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct TStar {
  uint8_t alive = 0;
  double x = 0, y = 0;
};

struct TDrop {
  uint8_t alive = 0;
  double x = 0, y = 0;
};

struct TCloud {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double speed = 0;      // speed factor
  uint8_t pattern = 0;
  int16_t width = 0, height = 0;
  int32_t colour = 0;    // alpha and grey
  float darkness = 0;    // (255 - grey) / 255
  uint8_t behind = 0;    // drawn behind the terrain
  uint8_t mirrored = 0;
};

// One hour of the sky clock: the scenario's colours and the derived span and key hour.
struct TSkyKey {
  uint8_t enabled = 0;
  std::array<uint8_t, 3> top{}, bottom{};
  uint8_t span = 0;
  uint8_t key_hour = 0;
};

struct TSky {
  std::array<TSkyKey, 24> keys{};
  int32_t top_colour = 0, bottom_colour = 0;
  uint32_t terrain_tint = 0xFFFFFFFFu;  // drawing colour that modulates the terrain picture
  std::array<double, 3> gradient{};
  int32_t band_count = 100;
  int32_t band_height = 1;
  int32_t day_length = 0;    // ticks per time-of-day step
  int32_t width = 0, height = 0;  // sky picture
  std::array<uint8_t, 5> visible{1, 1, 1, 1, 1};  // sun, moon, stars, clouds, rain/snow
  std::vector<TStar> stars;  // max_stars + 1 records
};
