// Connects the subsystems to the match's hooks and to each other's entry points, once at
// start-up after every subsystem is up.
#pragma once

struct Game;

void connect_subsystems(Game& g);

// Copies the game settings the match reads (switches toggled by keys and menus) into the
// match's options; called before each match tick.
void sync_match_options(Game& g);
