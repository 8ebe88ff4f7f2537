// Small rules the special weapons share: how a hit hurts and scores, the blood they spill,
// the hurt cry, the mask test and the scorch blasts they leave.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/game.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "entities/effects_common.h"
#include "world/liquid.h"

namespace weapons {

constexpr int kOwnerPlayer = -2;
constexpr int32_t kSprayColour = 0xDF8030;
constexpr int kNoTeam = 255;

inline double rf(Game& g) { return g.random_real(); }

// A character still fighting: the special weapons pass over the ones already dying.
inline bool fighting(const TCharacter& c) { return c.alive && c.strength > 0; }

// Takes `amount` from a character's strength; returns what the cut and the hammer score:
// the strength taken, counting again whatever went below zero.
inline int64_t hurt_character(TCharacter& c, int64_t amount) {
  const int64_t before = c.strength;
  const int64_t after = std::max<int64_t>(before - amount, std::numeric_limits<int32_t>::min());
  c.strength = static_cast<int32_t>(after);
  return (before - after) + (after < 0 ? -after : 0);
}

inline int64_t hurt_animal(TAnimal& a, int64_t amount) {
  const int64_t before = a.health;
  const int64_t after = std::max<int64_t>(before - amount, std::numeric_limits<int16_t>::min());
  a.health = static_cast<int16_t>(after);
  return (before - after) + (after < 0 ? -after : 0);
}

// A mine set off by a beam or a bolt: it counts down from at most 1..5.
inline void set_off_mine(Game& g, TMine& m) {
  m.triggered = 1;
  if (m.countdown > 5) m.countdown = 1 + g.random(5);
}

// The blood particle a hit spills: from around (x, y) with the given velocity.
inline void bleed(Game& g, double x, double y, double vx, double vy, int team) {
  const double px = x - 5 + g.random(10), py = y - 7 + g.random(14);
  const int size = g.random(5);
  const bool trailing = g.random(10) == 0;
  spawn_particle(g, false, size, trailing, px, py, vx, vy, kParticleBlood, true, team, kPresetNone, kSprayColour);
}

// A cry of pain, or a gurgle under the surface.
inline void hurt_sound(Game& g, const TCharacter& c) {
  const bool above = !effects::world_has_liquid(g) || c.y < liquid_level_at(g, c.x) + 15;
  if (above)
    graj_team(g, c.team, g.random(3), 10000, 1.0, Vec2{c.x, c.y});
  else
    graj_team(g, c.team, 8, 5000, 1.0, Vec2{c.x, c.y});
}

// Conducting liquids: water, acid, blood and mud (lava stops a current).
inline bool conducts(int kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 5; }
constexpr int kLava = 2;

inline bool in_box(double x, double y, double cx, double cy, double hx, double hy) {
  return x >= cx - hx && x <= cx + hx && y >= cy - hy && y <= cy + hy;
}

}  // namespace weapons
