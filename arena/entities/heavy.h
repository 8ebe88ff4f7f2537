// Heavy objects: anvils, stones, safes and pianos dropped or thrown with the heavy-object
// tool. They fall, tumble and bounce with a thud that shakes the screen, crush characters
// and animals, set off mines, wreck items and gore, and once they lie where they cannot
// roll on they become part of the terrain (picture and mask) in the tick.
#pragma once
#include <cstdint>

#include "common/mathutil.h"

struct THeavyObject {
  double x = 0, y = 0;    // centre
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t resting = 0;    // recomputed every update: lies still on ground
  uint8_t kind = 0;       // 0 anvil, 1 stone, 2 safe, 3 piano
  float frame = 0;        // rotation pattern, 0 <= frame < 60
  float spin = 0;         // change of frame per tick, -1..1
  uint8_t stain = 0;      // came to rest, waits to be painted (the record stays occupied)
  uint8_t grabbed = 0;    // held by the mouse grab tool
};

struct Game;

constexpr int kHeavyKinds = 4;
constexpr int kHeavyFrames = 60;

struct HeavyKind {
  uint8_t hardness;  // mask value its inner pixels become
  int sound;         // impact sound of the object sounds
};
inline constexpr HeavyKind heavy_kinds[kHeavyKinds] = {{10, 9}, {9, 10}, {10, 9}, {1, 11}};

// Adds a heavy object of kind 0..3 (anvil, stone, safe, piano) with the given velocity;
// nothing when no record is free or the kind is unknown.
void spawn_heavy(Game& g, int kind, Vec2 at, double vx, double vy);
// One tick of every live object; what came to rest is painted into the terrain at its end.
void update_heavy(Game& g);
// While the match is paused: only the mouse grab.
void update_heavy_paused(Game& g);
// Paints the objects that came to rest into the terrain picture and mask (the kind's
// hardness) and frees their records.
void stamp_heavy(Game& g);
// Every record freed and nothing left to paint (terrain clearing).
void clear_heavy(Game& g);
void draw_heavy(Game& g);
