// Mines: land mines, water mines (free or on a rope from an anchor on the ground) and
// napalm barrels. They tumble and bounce, float or sink, are set off by touch, blasts,
// projectiles and heavy objects, count down blinking and beeping, then explode; a damaged
// mine only fizzles. Characters the player does not control keep clear of them.
#pragma once
#include <cstdint>

#include "common/mathutil.h"

struct TMine {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  int32_t countdown = 0;   // ticks before it goes off; runs only while triggered
  uint8_t triggered = 0;   // set off: the countdown runs and the light blinks
  uint8_t damaged = 0;     // a dud: only fizzles
  int8_t phase = 0;        // blink phase: 0..14 at rest (water mines 0..15), 0..29 counting
  float frame = 0;         // rotation pattern, 0 <= frame < 60
  uint8_t kind = 0;        // 0 land mine, 1 water mine, 2 napalm barrel
  uint8_t resting = 0;     // recomputed every update: lies still on ground
  uint8_t on_rope = 0;     // a water mine hanging on a rope
  int32_t rope_length = 0;
  int32_t anchor_x = 0, anchor_y = 0;
  uint8_t grabbed = 0;     // held by the mouse grab tool
  uint8_t fizzled = 0;     // a damaged mine that has fizzled: inert from then on
};

struct Game;

constexpr int kMineKinds = 3;
constexpr int kMineFrames = 60;
constexpr int kFizzledCountdown = -10;

// Adds a mine (nothing when no record is free). With `polar`, a is the direction in
// degrees and b the speed (vx = sin(a) b / 3, vy = -cos(a) b / 3); otherwise a and b are
// the velocity. kind 0 land mine, 1 water mine, 2 napalm barrel; a mine on a rope hangs
// from (anchor_x, anchor_y).
void spawn_mine(Game& g, bool polar, int damaged, int kind, int32_t anchor_x, int32_t anchor_y, int on_rope,
                Vec2 at, double a, double b);
// One tick of every live mine; mine_count is recounted.
void update_mines(Game& g);
// While the match is paused: only the mouse grab.
void update_mines_paused(Game& g);
void draw_mines(Game& g);
// The mine tools' menu buttons: every damaged mine is collected; every working one is set
// off with a countdown of 0..3.
void remove_damaged_mines(Game& g);
void detonate_working_mines(Game& g);
// The removal key: the mine is gone without a trace.
void remove_mine(Game& g, int index);
// Every record freed (terrain clearing).
void clear_mines(Game& g);
// A mine record read from a terrain file made safe to simulate: an unknown kind or a
// non-finite position drops it (alive := 0, false); a non-finite frame becomes 0; a working
// mine without a countdown gets its kind's default; a dud stored fizzled stays inert.
bool mend_loaded_mine(Game& g, TMine& m);
