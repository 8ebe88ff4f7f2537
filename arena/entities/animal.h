// Animals: bats, pigeons and butterflies in the air, fish and eels in the liquid. They
// wander, perch, flee or hunt characters, bite or shock, drown in the wrong medium, burn
// in lava, bleed and leave their remains as a gore chunk when they die.
#pragma once
#include <cstdint>

#include "common/mathutil.h"

struct TAnimal {
  double x = 0, y = 0;  // centre
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t kind = 0;          // 0..5
  uint8_t habitat = 0;       // 0 air, 1 water (from the kind)
  float frame = 0;           // animation pattern
  int8_t direction = 1;      // 1 right, -1 left
  uint8_t perched = 0;       // hanging from or standing on the terrain
  uint8_t burning = 0;
  int16_t health = 0;        // dies below 1
  int32_t target = -1;       // character it hunts
  int32_t chase_ticks = 0;   // ticks the hunted character has been out of reach
  uint8_t remains_made = 0;  // a blast or a heavy object already made its remains
  uint8_t grabbed = 0;       // held by the mouse grab tool
};

struct Game;

constexpr int kAnimalKinds = 6;
struct AnimalKind {
  uint8_t habitat;  // 0 air, 1 water
  int16_t health;
  bool hunts;
  bool shy;
};
inline constexpr AnimalKind animal_kinds[kAnimalKinds] = {
    {0, 30, true, false},   // bat
    {1, 30, true, false},   // fish
    {0, 10, false, true},   // butterfly
    {1, 30, true, false},   // eel
    {0, 30, false, true},   // pigeon
    {1, 20, false, true},   // large fish
};

// Adds an animal of kind 0..5 (bat, fish, butterfly, eel, pigeon, large fish) with the
// given velocity; nothing when no record is free or the kind is unknown.
void spawn_animal(Game& g, int kind, Vec2 at, double vx, double vy);
void update_animals(Game& g);
// While the match is paused: only the mouse grab.
void update_animals_paused(Game& g);
void draw_animals(Game& g);
// Every record freed (terrain clearing).
void clear_animals(Game& g);
// An animal record read from a terrain file made safe: an unknown kind or a non-finite
// position drops it (alive := 0, false); the habitat comes from the kind, a direction of 0
// becomes 1 and a non-finite frame 0.
bool mend_loaded_animal(TAnimal& a);
