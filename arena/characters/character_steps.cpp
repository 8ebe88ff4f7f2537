#include "characters/character_steps.h"

#include "app/game.h"
#include "characters/physics_util.h"

void character_keep_target(Game& g, int i) {
  TCharacter& c = g.characters[i];
  if (c.target >= 0 && (!g.characters.valid(c.target) || !g.characters[c.target].alive)) c.target = -1;
}

void character_combat_decisions(Game&, int) {}

void character_behaviour(Game&, int) {}

void character_action_state(Game& g, int i) {
  TCharacter& c = g.characters[i];
  // Show the state's own animation until its action logic arrives.
  c.animation = c.state <= 18 ? c.state : 0;
  step_character_frame(g, c);
}

void character_pick_targets(Game&, int) {}
