// Speech bubbles: a character shows one of its team's short lines for the situation.
#pragma once
#include <cstdint>

struct Game;

// Bubble slots are state numbers; a team file's eight lists fill slots 0, 1, 3, 4, 5, 7, 12
// and 16. Starts a bubble of `character` with a random line of the slot's list, or does
// nothing when that list is empty (or the character or slot is out of range).
void say(Game& g, int32_t character, int32_t slot);

// Bubble lifetime in ticks; the character update counts it down while bubbles are on.
constexpr int32_t kBubbleTicks = 100;
