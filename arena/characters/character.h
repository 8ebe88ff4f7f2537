// Characters: the pool record, spawning and the per-tick physics.
#pragma once
#include <cstdint>

struct Game;

// Behaviour states.
enum CharState : uint8_t {
  kStand = 0, kWalk = 1, kRun = 2, kThrow = 3, kRejoice = 4, kHold = 5, kSwim = 6, kPanic = 7,
  kKick = 8, kPunch = 11, kThrowAway = 12, kTumble = 13, kFall = 14, kHeadButt = 15, kPoint = 16,
  kJump = 17,
};

// Animations of a team (indices of the team file's 19 strips).
enum CharAnim : int32_t {
  kAnimStand = 0, kAnimWalk = 1, kAnimRun = 2, kAnimThrow = 3, kAnimSwim = 6, kAnimPanic = 7,
  kAnimRifle = 9, kAnimTread = 10, kAnimTumble = 13, kAnimFall = 14, kAnimJump = 17, kAnimClimb = 18,
};

struct TCharacter {
  uint8_t team = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  int32_t item_target = -1;
  int32_t item_tries = 0;
  int32_t target = -1;
  uint8_t alive = 0;
  uint8_t state = kTumble;
  uint8_t saved_state = 255;
  uint8_t jump_request = 0;
  uint8_t climb_timer = 0;
  int8_t direction = 1;
  int32_t strength = 0;
  int32_t held_object = -1;
  uint8_t held_kind = 0;
  int16_t held_count = 0;
  int32_t oxygen = 0;
  int32_t invisible_timer = 0;
  uint8_t victim_kind = 0;
  int32_t victim = -1;
  int32_t aim_x = -1, aim_y = -1;
  int32_t aim_angle = 0;
  uint8_t burning = 0;
  uint8_t no_gore = 0;
  uint8_t char_level = 255;
  int32_t tint = -1;
  int32_t pickup_target = -1;
  int32_t animation = 0;
  int32_t frame = 0;
  int32_t frame_delay = 0;
  int32_t frame_countdown = 0;
  int32_t idle_index = -1;
  int32_t bubble_timer = 0;
  int32_t bubble_slot = 0;
  int32_t bubble_text = 0;
  uint8_t grabbed = 0;
};

// Spawns into `slot`, or with slot -1 into the first free record searched circularly from
// the pool cursor over the first max_characters records. Returns the slot, or -1 when the
// pool is full or the given slot is in use (nothing happens then).
int spawn_character(Game& g, int32_t slot, uint8_t team, double x, double y, double vx, double vy);

// The per-tick update of every live character (the match tick calls it when not paused).
void update_characters(Game& g);
// Called instead while the world is paused: the hover test and the mouse grab only.
void update_characters_paused(Game& g);
