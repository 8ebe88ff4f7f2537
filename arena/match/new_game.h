// A free game set up the way the main menu's new-game command does it, for the harness
// option --new-game [--scenario NAME] [--terrain NAME] until the main menu exists.
#pragma once
#include <string>

struct Game;

// Index of a name in a content file list (names without extension), compared without
// regard to case; -1 when absent.
int find_listed_name(const Game& g, int list, const std::string& name);

// Loads the configured teams, creates a random terrain (or the named terrain file) with
// the named scenario (the selected one when empty), reloads the textures and starts the
// match. Returns "" when the match started, else what is wrong and with which name or file
// (Windows-1250, for the player; the log has the details): an unknown scenario or terrain,
// no team file that can be read, a damaged terrain file.
std::string setup_new_game(Game& g, const std::string& scenario, const std::string& terrain);

// Largest number of characters one team may want on the field (the team page's "Ilość
// kolesi" slider).
constexpr int kMaxTeamSize = 30;

// Sets every team's wanted count to n (0..kMaxTeamSize), in team order, each limited as the
// team page limits it: the ten together never want more than the character pool holds.
void set_team_sizes(Game& g, int n);
// Every team's start kind (1..4) and count, the count limited to the team's maximum for the
// kind, as the team page's "Broń początkowa" and "Amunicja" set them.
void set_team_weapons(Game& g, int kind, int count);
