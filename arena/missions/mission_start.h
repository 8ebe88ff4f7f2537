// Starting a mission from the main menu's mission list.
#pragma once
#include <string>

struct Game;

// Loads the configured teams, creates the terrain of mission `name` (a name of file list
// 5, without extension), loads the mission, reloads the textures and starts the match,
// with the menu opening the mission list again after it. Returns "" when the match
// started, else what is wrong (Windows-1250, for the player); the menu then stays on its
// mission list and shows it.
std::string start_mission_from_menu(Game& g, const std::string& name);
