// A team record (teams -1..9; -1 is the neutral record for blood and remains), filled
// from the team files and from the team settings of the in-game menu.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/image_io.h"
#include "platform/device.h"

constexpr int kTeamAnimCount = 19;
constexpr int kTeamPartCount = 6;
constexpr int kTeamSoundCount = 16;

// A picture strip cut into equal patterns, kept as pixels and, when a device exists, as a
// texture. pattern_count is 0 for an absent picture: users must not divide by it or wrap a
// frame counter with it without checking.
struct TeamSprite {
  std::unique_ptr<Image> image;  // null without a device (headless, tests)
  Picture pixels;
  int32_t pattern_w = 0, pattern_h = 0;
  int32_t half_w = 0, half_h = 0;
  int32_t pattern_count = 0;
};

struct TAnimPoint {
  int8_t hit_dx = 0, hit_dy = 0;  // relative to the centre, mirrored with the direction
  uint8_t action_frame = 0;
  float push_dx = 0, push_dy = 0;
};

struct TIdleAnim {
  int16_t first_frame = 0, frame_count = 0, delay = 0;
  uint8_t play_once = 1;
};

struct TBodyPoint {
  int32_t x = 0, y = 0;  // x mirrored with the direction
  uint8_t angle = 0;     // rotation frame 0..59 of a stuck bomb
};

struct THoldPoint {
  int32_t x = 0, y = 0;  // offsets from the centre, not mirrored
  uint8_t angle = 0;     // 256ths of a full turn
};

struct TGorePart {
  int16_t x = 0, y = 0, frame = 0;
  int32_t angle = 0, distance = 0;
  int16_t anchor_x = 0, anchor_y = 0;
};

struct Tdruzyna {
  std::string name;  // team file name without extension (Windows-1250)

  // The 16 sounds: the unpacked WAV paths (game paths, empty for a silent slot). The sound
  // system loads them into the team's collection.
  std::array<std::string, kTeamSoundCount> sound_files;
  uint8_t sounds_loaded = 0;

  std::array<TeamSprite, kTeamAnimCount> anims;
  std::array<TAnimPoint, kTeamAnimCount> anim_points{};
  std::array<uint16_t, kTeamAnimCount> anim_delays{};
  std::vector<TIdleAnim> idle_anims;
  std::array<std::vector<TBodyPoint>, kTeamAnimCount> body_points;
  std::array<std::vector<std::string>, kTeamAnimCount> bubble_texts;  // by state number
  std::array<TeamSprite, kTeamPartCount> gore_sprites;
  std::array<TGorePart, kTeamPartCount> gore_parts{};
  std::array<std::vector<THoldPoint>, kTeamAnimCount> hold_points;
  std::array<int32_t, 4> max_ammo{10, 7, 30, 2};
  int32_t max_oxygen = 100;
  int32_t max_strength = 500;
  int32_t initial_strength = 100;
  double speed = 1.0;
  double weight = 1.0;
  double punch = 1.0;
  int32_t blood_colour = 208;  // Windows colour value
  int32_t colour = 0;          // drawing colour, red in the low byte
  std::array<std::array<std::array<int32_t, 7>, 7>, 5> blood_stamps{};  // [stamp][row][column], ARGB
  uint8_t start_kind = 1;
  uint8_t start_count = 0;
  uint16_t alive_count = 0;
  uint16_t wanted_count = 0;
  uint8_t alive_percent = 0;
  std::array<uint8_t, 10> friends{};
  int32_t file_index = 0;
};
