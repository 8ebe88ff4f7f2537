// The game's use of the configuration files and the high-score table: the built-in
// defaults, the reading at start-up, the writing on entering the main menu and at shutdown.
// Every step is logged with the game's log lines; files live in Game::game_dir.
#pragma once
#include <string>

#include "common/config.h"

struct Game;

// Start-up: sets the defaults (logs "Ustawienie konfiguracji standardowej"), then reads
// "K6konfig.kfg" and "K6normkonfig.kfg". Returns "" when the game can go on, or the fatal
// message (Windows-1250, two lines) when "K6konfig.kfg" is missing; the game-settings file is
// then not read. A damaged file keeps what was read before the fault. Values the program
// uses as sizes or indices are brought into range (logged).
std::string load_configuration(Game& g);
// The defaults alone (also called by load_configuration).
void set_default_configuration(Game& g);

// Reads "K6miskonfig.kfg" and marks the missions of file list 5 found in it (case-insensitive)
// in Game::missions_done. Call after file list 5 is filled.
void read_completed_missions(Game& g);
// Counts the completed missions and logs the count (on entering the main menu).
int zliczSkonczoneMisje(Game& g);

// Writes "K6normkonfig.kfg" and "K6miskonfig.kfg" (the missions marked in missions_done, in
// list order), each atomically.
void save_configuration(Game& g);

// The game-settings record from Game's current values, and back.
GameSettings gather_game_settings(const Game& g);
void apply_game_settings(Game& g, const GameSettings& s);

// Start-up: random defaults, then "hiscore.hi" over them, then sorted.
void load_hiscores(Game& g);
// On entering the main menu: the display table with the current run and current_rank.
void build_hiscore_display(Game& g);
// Shutdown: the display table is built with the run as it stands, its first 20 rows become
// the stored table, which is written atomically.
void save_hiscores(Game& g);
