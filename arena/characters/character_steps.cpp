#include "characters/character_steps.h"

#include "app/game.h"
#include "characters/behaviour.h"
#include "characters/physics_util.h"

void character_keep_target(Game& g, int i) {
  TCharacter& c = g.characters[i];
  if (c.target >= 0 && (!g.characters.valid(c.target) || !g.characters[c.target].alive)) c.target = -1;
}

void character_combat_decisions(Game&, int) {}

void character_behaviour(Game& g, int i) { behave(g, i); }

void character_action_state(Game& g, int i) {
  TCharacter& c = g.characters[i];
  switch (c.state) {
    case kRejoice:
    case kThrowAway: rejoice_or_throw_away(g, i); break;
    case kHold: hold_object(g, i); break;
    default:
      // Combat states (throwing, blows, pointing) show their own animation until their
      // rules arrive; an unknown state shows the standing one.
      c.animation = c.state < kTeamAnimCount ? c.state : 0;
      step_character_frame(g, c);
      break;
  }
}

void character_pick_targets(Game&, int) {}
