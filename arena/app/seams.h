// Entry points of subsystems that other subsystems call but that are built later:
// pick-ups and sounds. Each has its real signature; until its subsystem
// lands the body only counts the call (so tests can see that a rule fired), and the
// subsystem replaces the body when it arrives. The effects (particles, bubbles,
// explosions, the entity blast, lights) and the gore chunks have landed; their headers are included here so
// that callers of the old entry points find them.
#pragma once
#include <cstdint>
#include <string_view>
#include "common/mathutil.h"
#include "entities/blast.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/gore.h"
#include "entities/particle.h"
#include "world/light.h"

struct Game;

struct SeamLog {
  int pickups = 0;
  int team_sounds = 0;
  int world_sounds = 0;
  int disturb_liquid = 0;
};

// Drops a character's remaining throwables as a pick-up.
void drop_pickup(Game& g, double x, double y, int held_kind, int held_count);

// Sounds: one of a team's 16 sounds, or a world sound, at a world position.
void play_team_sound(Game& g, int team, int sound, double x, double y, int pitch_spread);
void play_world_sound(Game& g, int sound, double x, double y, int pitch_spread);
