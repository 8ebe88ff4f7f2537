// Call sites of the start-up, loop, key and shutdown steps whose subsystems are built
// elsewhere (configuration, pictures and text, sound and music, high scores, teams,
// missions, terrain). Each function is called at its place in the sequence now; its body
// in pending_steps.cpp does nothing yet and is removed when the owning subsystem brings
// the real definition. Nothing here pretends to do the work.
#pragma once
#include <cstdint>
#include <string_view>

struct Game;

// Start-up.
void load_configuration(Game& g);        // built-in defaults, then the three configuration files
void read_completed_missions(Game& g);   // after file lists 0..5
void check_team_and_scenario_lists(Game& g);  // fatal errors when either list is empty
void load_pictures(Game& g);             // the device's init event: every picture
void reload_terrain_textures(Game& g);   // the device's init event during a match
void show_loading_screen(Game& g, std::string_view message);  // Windows-1250 message
void hide_loading_screen(Game& g);
void draw_text_small(Game& g, int x, int y, std::string_view text);  // small bitmap font
void start_sound(Game& g);               // OpenAL, the sounds, the listener (sound enabled or not)
void start_music_library(Game& g);       // unless music is disabled
void build_blood_traces(Game& g, int team, int32_t colour);
void default_slider_widths(Game& g);
void read_high_scores(Game& g);

// The loop.
void reset_sound_count(Game& g);         // before each match tick
void music_tick(Game& g);                // next in-game track when the stream ended
void mission_second(Game& g);            // the clock's mission time limit

// Keys.
void correct_bottom_mask(Game& g);       // after F3 changed the liquid
bool mission_allows_liquid_change(const Game& g);
void mission_key_f8(Game& g);
void refresh_weapon_icons(Game& g);
void typing_finished(Game& g);           // Enter ended typing in the main menu
void resume_match_from_menu(Game& g);    // Esc in the main menu while a match exists

// Shutdown.
void write_configuration(Game& g);
void store_and_write_high_scores(Game& g);
void free_pictures(Game& g);             // the caller logs "Freedirectdraw - finalizacja grafiki"
