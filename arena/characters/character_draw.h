// Drawing of the characters (sprite, held rifle, flames, markers, bars and speech
// bubbles) and of the entrance markers. Reads the state only: random choices of the
// drawing (muzzle flash, flames) come from the match's drawing generator, so how many
// frames are drawn never changes the simulation.
#pragma once
#include <cstdint>

struct Game;
struct TCharacter;

// Alpha of a character's picture from its invisible_timer: 255, fading by 10 a tick,
// 8 from 26 on.
int character_alpha(int32_t invisible_timer);
// Alpha of the bars and the team tag: 140, fading by 5 a tick, 0 from 26 on.
int character_bar_alpha(int32_t invisible_timer);
// Alpha of a speech bubble for its timer (100 down to 1): fades in, holds, fades out.
int bubble_alpha(int32_t timer);

// The screen test of a live character (with a 12-pixel margin, 15 below the view).
bool character_in_view(const Game& g, const TCharacter& c);

// Every character, last index first, then the bars and the bubbles.
void draw_characters(Game& g);
// The placed entrances (the entrances page only).
void draw_entrances(Game& g);
// The speech bubble of character i (nothing without a text to show).
void draw_bubble(Game& g, int i);
