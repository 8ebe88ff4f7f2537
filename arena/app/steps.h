// Steps of the start-up, the loop, the keys and the shutdown that reach into other
// subsystems. The loop and the start-up call them in their fixed places; each forwards
// to its subsystem. The mission and main-menu steps do nothing until those screens exist.
#pragma once
#include <cstdint>
#include <string_view>

struct Game;

// Start-up.
void check_team_and_scenario_lists(Game& g);  // fatal errors when either list is empty
void load_pictures(Game& g);             // the device's init event: every picture
void reload_terrain_textures(Game& g);   // the device's init event during a match
void show_loading_screen(Game& g, std::string_view message);  // Windows-1250 message
void hide_loading_screen(Game& g);
void default_slider_widths(Game& g);     // slider items of the in-game menus (menus not built yet)

// The loop.
void reset_sound_count(Game& g);         // before each match tick
void music_tick(Game& g);                // feeds the stream; next in-game track when one ended

// Keys.
void correct_bottom_mask(Game& g);       // after F3 changed the liquid
bool mission_allows_liquid_change(Game& g);    // outside a mission, or the mission allows it
void refresh_weapon_icons(Game& g);
void typing_finished(Game& g);           // Enter ended typing in the main menu
void resume_match_from_menu(Game& g);    // Esc in the main menu while a match exists

// Shutdown.
void write_configuration(Game& g);
void store_and_write_high_scores(Game& g);
void free_pictures(Game& g);             // the caller logs "Freedirectdraw - finalizacja grafiki"
