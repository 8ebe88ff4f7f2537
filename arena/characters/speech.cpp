/*
 * Starts a bubble by checking the character, the slot and the team's list in turn, so g.random
 * never gets an empty range.
 */
#include "characters/speech.h"

#include "app/game.h"

void say(Game& g, int32_t character, int32_t slot) {
  if (!g.characters.valid(character)) return;
  TCharacter& c = g.characters[character];
  if (slot < 0 || slot >= kTeamAnimCount) return;
  const auto& lines = g.team(c.team).bubble_texts[static_cast<size_t>(slot)];
  if (lines.empty()) return;
  c.bubble_timer = kBubbleTicks;
  c.bubble_slot = slot;
  c.bubble_text = g.random(static_cast<int32_t>(lines.size()));
}
