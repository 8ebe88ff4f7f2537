// Starting a mission from the main menu's mission list.
#pragma once
#include <string>

struct Game;

// Creates the terrain of mission `name` (a name of file list 5, without extension), loads
// the mission, reloads the textures and starts the match, with the menu opening the mission
// list again after it. Returns false, with the match not started, when the mission cannot
// be read; the menu then stays on its mission list.
bool start_mission_from_menu(Game& g, const std::string& name);
