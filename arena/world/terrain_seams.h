// Calls from terrain creation into routines owned by other parts of the game (loading
// screen, world and sky set-up, scenarios, missions, liquids, mines, items, lights).
// Each is a thin forwarding point: where the owning routine exists it is called here,
// elsewhere the sound minimal behaviour described at each function is done.
#pragma once
#include <cstdint>
#include <string>

#include "world/light.h"

struct Game;

void terrain_seam_loading_screen(Game& g, const char* text);  // show the loading screen
void terrain_seam_loading_done(Game& g);                      // hide it
void terrain_seam_world_settings(Game& g);       // ustaw_dane_terenu
void terrain_seam_sky_parameters(Game& g);       // ustaw_parametry_nieba
void terrain_seam_sky_after_load(Game& g);       // poprawustawienianieba_powczytaniu
void terrain_seam_read_scenario(Game& g, const std::string& name, bool choose_liquid);  // read_scenario
// read_mission: sets mission_active and returns the mission's terrain name ("" if none).
std::string terrain_seam_read_mission(Game& g, const std::string& mission);
void terrain_seam_init_liquid(Game& g, int columns);  // init_liquid_columns
// add_light: appended at light_count + 1 when the list has room and the point lies in
// 0..width, 0..height.
void terrain_seam_add_light(Game& g, const TLight& light);
