// State of the special weapons that the tool use shares with them: the beam's reach, the
// lightning's visible time, the hammer's swing, the chainsaw's engine and the ray of
// vengeance. The tool use (match/tool_use) starts and ends them; the weapons' own code
// (weapons/beam, lightning, melee) traces, strikes and cuts. Every field goes into the
// dump and the state hash.
#pragma once
#include <cstdint>

struct SpecialWeaponsState {
  int32_t beam_length = 0;       // how many steps the beam may take; 0 = no beam
  int32_t alien_ray_phase = 0;   // ticks the alien ray has fired (animates its drawing)
  int32_t lightning_timer = 0;   // ticks the last strike stays visible
  int32_t hammer_phase = 0;      // 20..0: the hammer's swing under way, 0 = none
  uint8_t chainsaw_running = 0;  // the chainsaw ran this tick
  uint8_t chainsaw_cutting = 0;  // and touched a character
  uint8_t ray_active = 0;        // the ray of vengeance is drilling
};
