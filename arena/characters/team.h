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

struct TeamAnimPoints {
  int16_t hit_dx = 0, hit_dy = 0;  // relative to the centre, mirrored with the direction
  uint8_t action_frame = 0;
  float push_dx = 0, push_dy = 0;
};

struct TeamIdleAnim {
  int16_t first_frame = 0;
  int16_t frame_count = 1;
  int16_t delay = 1;
  uint8_t play_once = 0;  // 1: after one pass another entry is chosen
};

// Per-frame points: body points (x mirrored with the direction; angle = rotation frame
// 0..59 of a stuck bomb) and hold points (offsets from the centre, not mirrored; angle in
// 256ths of a full turn).
struct TeamBodyPoint {
  int32_t x = 0, y = 0;
  uint8_t angle = 0;
};

// Where a body part starts when the character dies: x, y in frame coordinates (0..29, the
// frame's top-left corner at the character's position minus 15), its first rotation frame,
// and the angle (degrees) and distance from the torso worked out when the team is read.
struct TeamGorePart {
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
  std::array<int32_t, kTeamAnimCount> anim_pattern_count{};  // frames of each strip (0: absent)
  std::array<TeamAnimPoints, kTeamAnimCount> anim_points{};
  std::array<uint16_t, kTeamAnimCount> anim_delays{};
  std::vector<TeamIdleAnim> idle_anims;
  std::array<std::vector<TeamBodyPoint>, kTeamAnimCount> body_points;
  std::array<std::vector<std::string>, kTeamAnimCount> bubble_texts;  // by state number
  std::array<TeamSprite, kTeamPartCount> gore_sprites;
  std::array<TeamGorePart, kTeamPartCount> gore_parts{};
  std::array<std::vector<TeamBodyPoint>, kTeamAnimCount> hold_points;
  std::array<int32_t, 4> max_ammo{};
  int32_t max_oxygen = 100;
  int32_t max_strength = 100;
  int32_t initial_strength = 100;
  double speed = 1.0;
  double weight = 1.0;
  double punch = 1.0;
  int32_t blood_colour = 208;  // Windows colour value
  int32_t colour = 0;          // drawing colour, red in the low byte
  std::array<std::array<std::array<int32_t, 7>, 7>, 5> blood_stamps{};  // [stamp][row][column], ARGB
  uint8_t start_kind = 0;
  uint8_t start_count = 0;
  uint16_t alive_count = 0;
  uint16_t wanted_count = 0;
  uint8_t alive_percent = 0;
  std::array<uint8_t, 10> friends{};
  int32_t file_index = 0;
};
