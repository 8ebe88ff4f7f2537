/*
 * Links the character update to combat and behaviour: four functions pass straight on, while
 * character_action_state picks the handler by the character's state.
 */
#include "characters/character_steps.h"

#include "app/game.h"
#include "characters/behaviour.h"
#include "characters/combat.h"
#include "characters/physics_util.h"

void character_keep_target(Game& g, int i) { keep_target(g, i); }

void character_combat_decisions(Game& g, int i) { combat_decisions(g, i); }

void character_behaviour(Game& g, int i) { behave(g, i); }

void character_action_state(Game& g, int i) {
  TCharacter& c = g.characters[i];
  // The three blows share one handler, which uses the state number as the animation number. A
  // handler may change the state, so do not rely on it afterwards.
  switch (c.state) {
    case kRejoice:
    case kThrowAway: rejoice_or_throw_away(g, i); break;
    case kHold: hold_object(g, i); break;
    case kThrow: throwing_state(g, i); break;
    case kKick:
    case kPunch:
    case kHeadButt: blow_state(g, i); break;
    case kPoint: pointing_state(g, i); break;
    default:
      // An unknown state shows the standing animation.
      c.animation = c.state < kTeamAnimCount ? c.state : 0;
      step_character_frame(g, c);
      break;
  }
}

void character_pick_targets(Game& g, int i) { pick_targets(g, i); }
