// Entry points of subsystems that other subsystems call but that are built later:
// particles, bubbles, explosions, gore, pick-ups, sounds and the per-state
// behaviour of characters. Each has its real signature; until its subsystem lands the
// body only counts the call (so tests can see that a rule fired), and the subsystem
// replaces the body when it arrives.
#pragma once
#include <cstdint>
#include <string_view>
#include "common/mathutil.h"

struct Game;

struct SeamLog {
  int particles = 0;
  int bubbles = 0;
  int explosions = 0;
  int gore = 0;
  int pickups = 0;
  int team_sounds = 0;
  int world_sounds = 0;
  int disturb_liquid = 0;
  int blast_entities = 0;
};

// Particle pool: returns the slot or -1.
int spawn_particle(Game& g, bool polar, int size, bool trailing, double x, double y, double vx, double vy,
                   int kind, bool forced, int team, int preset, int32_t colour);
int spawn_bubble(Game& g, double x, double y, double vx, double vy, int opacity, int size);
int spawn_explosion(Game& g, int image_set, int type, int frame_ticks, double x, double y, double vx,
                    double vy, int opacity, int size, int32_t colour, bool drifting, int start_frame);
int spawn_gore(Game& g, int kind, int team, bool burning, double x, double y, double vx, double vy,
               int frame, int parent, int32_t tint, int char_level);
// Drops a character's remaining throwables as a pick-up.
void drop_pickup(Game& g, double x, double y, int held_kind, int held_count);

// The entity blast: pushes, burns and hurts everything within reach of (x, y).
void blast_entities(Game& g, int push, int damage, int flames, int points, int single_target, int owner,
                    double strength, Vec2 at);
// Removes terrain light i (1..light_count): the later records move down by one.
void remove_light(Game& g, int i);

// Sounds: one of a team's 16 sounds, or a world sound, at a world position.
void play_team_sound(Game& g, int team, int sound, double x, double y, int pitch_spread);
void play_world_sound(Game& g, int sound, double x, double y, int pitch_spread);
