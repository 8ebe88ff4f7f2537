// Connects the subsystems to the match's hooks and to each other's entry points, once at
// start-up after every subsystem is up.
#pragma once

struct Game;

void connect_subsystems(Game& g);
