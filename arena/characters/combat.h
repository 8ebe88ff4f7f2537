// Character combat: the enemy target, the decisions of computer-controlled characters to
// throw, strike and point, the throwing state and the launch of a carried throwable, the
// kick, punch and head-butt with their victims, and the pointing out of enemies. The steps
// run inside the character update at their places in its order.
#pragma once
#include <cstdint>

struct Game;

// What a running blow aims at (victim_kind).
enum VictimKind : uint8_t {
  kVictimCharacter = 0, kVictimGore = 1, kVictimProjectile = 2, kVictimNone = 3, kVictimAnimal = 4,
  kVictimPointer = 5,
};

// Pattern size of the rifle's held-item picture (the fixed picture list): where its
// bullets leave it. Fixed here so the simulation never depends on a loaded picture.
constexpr int kRifleW = 34, kRifleH = 9;

// The world's aggression 0..9 as the rules use it (a file may bring anything).
int aggression(const Game& g);

// Launches one of character ci's throwables (called at the action frame of the throwing
// state); nothing when it carries none.
void throw_held(Game& g, int ci, double vx, double vy);

// Character ci starts a blow at the victim at (x, y): a kick when it lies low, a punch
// at middle height, a head-butt above; it faces the victim.
void start_blow_at(Game& g, int ci, uint8_t victim_kind, int32_t victim, double x, double y);

// Steps of the character update.
void keep_target(Game& g, int ci);          // step 16
void combat_decisions(Game& g, int ci);     // step 17
void throwing_state(Game& g, int ci);       // step 22, state 3
void blow_state(Game& g, int ci);           // step 22, states 8, 11, 15
void pointing_state(Game& g, int ci);       // step 22, state 16
void pick_targets(Game& g, int ci);         // step 24
