// Small helpers of the character update shared by its steps.
#pragma once
#include <initializer_list>

#include "app/game.h"
#include "common/delphi.h"

// Mask test of the character probes: solid when inside 0..width-1, 0..height+29 and
// the mask byte is non-zero. Outside counts as empty.
inline bool char_probe(const TTerrain& t, int x, int y) {
  // The probes stop one row short of the mask's end (the rules' own bottom for them).
  if (y > t.height + 29) return false;
  return terrain_solid_at(t, x, y);
}

// The state is one of those listed.
inline bool in_states(uint8_t s, std::initializer_list<uint8_t> list) {
  for (uint8_t x : list)
    if (s == x) return true;
  return false;
}

// v moved by step toward 0, stopping at 0.
inline double toward_zero(double v, double step) {
  if (v > step) return v - step;
  if (v < -step) return v + step;
  return 0;
}

// Frames of one of the team's animations (0 when the strip is missing).
inline int team_anim_frames(Game& g, const TCharacter& c, int anim) {
  if (anim < 0 || anim > 18) return 0;
  return g.team(c.team).anim_pattern_count[static_cast<size_t>(anim)];
}

// The usual frame stepping: delay from the team's table (slower for weak characters),
// a countdown, and the frame wrapping at the animation's pattern count.
inline void step_character_frame(Game& g, TCharacter& c) {
  const Tdruzyna& t = g.team(c.team);
  double d = (c.animation >= 0 && c.animation <= 18) ? t.anim_delays[static_cast<size_t>(c.animation)] : 1;
  if (c.strength <= 7)
    d *= 1.5;
  else if (c.strength <= 15)
    d *= 1.25;
  c.frame_delay = static_cast<int32_t>(delphi::round(d));
  c.frame_countdown -= 1;
  if (c.frame_countdown < 1) {
    c.frame_countdown = c.frame_delay;
    c.frame += 1;
    int n = team_anim_frames(g, c, c.animation);
    if (n <= 0 || c.frame >= n) c.frame = 0;
  }
}
