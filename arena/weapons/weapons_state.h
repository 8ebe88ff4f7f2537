// State of the special weapons that the tool use shares with them: the beam's reach and
// polyline, the lightning's bolts and visible time, the hammer's swing, the chainsaw's
// engine and the ray of vengeance. The tool use (match/tool_use) starts and ends them; the
// weapons' own code (weapons/beam, lightning, melee) traces, strikes and cuts. Every field
// goes into the dump and the state hash.
#pragma once
#include <array>
#include <cstdint>

// One point of a beam or a bolt: world pixels and the step leaving it.
struct TBeamPoint {
  int32_t x = 0, y = 0;
  double vx = 0, vy = 0;
};

constexpr int kBeamPoints = 9;    // the beam's polyline: firing point, up to seven bends, end
constexpr int kBolts = 16;        // the main bolt and up to fifteen forks
constexpr int kBoltPoints = 100;  // a bolt's bends and its end

struct TBolt {
  std::array<TBeamPoint, kBoltPoints> points{};
  uint8_t point_count = 0;  // index of the last point
  uint8_t in_liquid = 0;    // the bolt ended in a conducting liquid
};

struct SpecialWeaponsState {
  int32_t beam_length = 0;       // how many steps the beam may take; 0 = no beam
  int32_t alien_ray_phase = 0;   // ticks the alien ray has fired (animates its drawing)
  int32_t lightning_timer = 0;   // ticks the last strike stays visible
  int32_t hammer_phase = 0;      // 20..0: the hammer's swing under way, 0 = none
  uint8_t chainsaw_running = 0;  // the chainsaw ran this tick
  uint8_t chainsaw_cutting = 0;  // and touched a character
  uint8_t ray_active = 0;        // the ray of vengeance is drilling
  // The beam's polyline of the last trace.
  std::array<TBeamPoint, kBeamPoints> beam_points{};
  uint8_t beam_point_count = 0;  // index of the last point
  uint8_t beam_power = 0;        // power of the last beam traced
  uint8_t beam_in_liquid = 0;    // the last electricity beam ended in a conducting liquid
  // The bolts of the last lightning strike; 0 is the main bolt.
  std::array<TBolt, kBolts> bolts{};
  uint8_t bolt_count = 0;  // index of the last bolt in use
  // The ray of vengeance.
  int32_t ray_x = 0;       // world column
  int32_t ray_depth = 0;   // world row reached
  int32_t ray_energy = 0;  // solid rows it can still break
  int32_t ray_width = 0;   // width setting, 30..100
};
