// A team record (teams -1..9; -1 is the neutral record for blood and remains).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TeamAnimPoints {
  int16_t hit_dx = 0, hit_dy = 0;  // relative to the centre, mirrored with the direction
  uint8_t action_frame = 0;
  float push_dx = 0, push_dy = 0;
};

struct TeamIdleAnim {
  int16_t first_frame = 0;
  int16_t frame_count = 1;
  int16_t delay = 1;
  uint8_t play_once = 0;
};

struct TeamBodyPoint {
  int32_t x = 0, y = 0;
  uint8_t angle = 0;
};

struct TeamGorePart {
  int16_t x = 0, y = 0, frame = 0;
  int32_t angle = 0, distance = 0;
  int16_t anchor_x = 0, anchor_y = 0;
};

struct Tdruzyna {
  std::string name;
  uint8_t sounds_loaded = 0;
  std::array<int32_t, 19> anim_pattern_count{};  // frames of each animation strip
  std::array<TeamAnimPoints, 19> anim_points{};
  std::array<uint16_t, 19> anim_delays{};
  std::vector<TeamIdleAnim> idle_anims;
  std::array<std::vector<TeamBodyPoint>, 19> body_points;
  std::array<std::vector<std::string>, 19> bubble_texts;
  std::array<TeamGorePart, 6> gore_parts{};
  std::array<std::vector<TeamBodyPoint>, 19> hold_points;
  std::array<int32_t, 4> max_ammo{};
  int32_t max_oxygen = 100;
  int32_t max_strength = 100;
  int32_t initial_strength = 100;
  double speed = 1.0;
  double weight = 1.0;
  double punch = 1.0;
  int32_t blood_colour = 208;
  int32_t colour = 0;
  uint8_t start_kind = 0;
  uint8_t start_count = 0;
  uint16_t alive_count = 0;
  uint16_t wanted_count = 0;
  uint8_t alive_percent = 0;
  std::array<uint8_t, 10> friends{};
  int32_t file_index = 0;
};
