// Steps of the character update that belong to combat (enemy targets, throws, shots,
// blows, pointing) and to behaviour (moods, pick-ups, approaching and fleeing, and the
// states that are actions rather than locomotion). The physics calls them in their
// place in the update order. Behaviour is in characters/behaviour.cpp, combat in
// characters/combat.cpp.
#pragma once

struct Game;

// Step 16: keep the enemy target valid.
void character_keep_target(Game& g, int i);
// Step 17: throw and shot decisions, blow decisions, pointer blows, pointing decisions.
void character_combat_decisions(Game& g, int i);
// Step 18 beyond tumbling: moods, walking to pick-ups and items, approaching and fleeing.
void character_behaviour(Game& g, int i);
// Step 22 for the action states (3, 4, 5, 8, 11, 12, 15, 16).
void character_action_state(Game& g, int i);
// Step 24: targets picked without reason, enemies drawn by a burning character.
void character_pick_targets(Game& g, int i);
