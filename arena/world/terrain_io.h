// The game's side of the terrain files: the live state to and from the file records of
// common/terrain_file.h, and the four file operations of the menus and the match.
#pragma once
#include <string>

#include "common/terrain_file.h"

struct Game;

terrain_file::Head terrain_to_head(const Game& g);
terrain_file::Full terrain_to_full(const Game& g);
// Replace the picture and mask (and, for the full layout, everything the file stores).
// The records were checked by the parser; values the game cannot use (a liquid kind
// outside 0..5, an entrance count above 20, a day length of 0, more pool records than the
// pool holds...) are clamped or skipped here and logged.
void apply_terrain_head(Game& g, const terrain_file::Head& head);
void apply_terrain_full(Game& g, const terrain_file::Full& full, bool with_characters);

// "Terrains\" + name. The game passes "temp.tmp".
bool save_terrain_fast(Game& g, const std::string& name);
bool load_terrain_fast(Game& g, const std::string& name);
// "Terrains\" + name + ".k6ter".
bool save_terrain_full(Game& g, const std::string& name);
// On failure *why (when given) says what is wrong with the file, as the log does.
bool load_terrain_full(Game& g, const std::string& name, bool with_characters, std::string* why = nullptr);
