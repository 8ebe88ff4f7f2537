// What characters decide to do next: the moods of computer-controlled characters,
// walking to objects to carry and to items, approaching the enemy and chasing a weak
// one away, the carrying and rejoicing states, the situational speech bubbles, and the
// player's keyboard control of the followed character.
#pragma once
#include <cstdint>

struct Game;
struct TCharacter;

// The decisions of one character's update after tumbling has been handled: moods,
// pick-ups, items, approaching and fleeing (skipped for the followed character, who can
// still be made to flee), then the standing and panic speech bubbles.
void behave(Game& g, int i);

// The own step of the rejoicing (4), holding (5) and throwing-away (12) states.
void rejoice_or_throw_away(Game& g, int i);
void hold_object(Game& g, int i);

// The keys drive the followed character: called by the match every tick while the
// character is alive.
void control_character(Game& g);

// The character is under the liquid surface (5 pixels or more below it).
bool submerged(const Game& g, const TCharacter& c, int32_t liquid_level);
