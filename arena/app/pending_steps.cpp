// Empty bodies of the steps other subsystems fill in (see pending_steps.h). Delete a
// function here when its real definition lands.
#include "app/pending_steps.h"

#include "app/game.h"

void load_configuration(Game&) {}
void read_completed_missions(Game&) {}
void check_team_and_scenario_lists(Game&) {}
void load_pictures(Game&) {}
void reload_terrain_textures(Game&) {}
void show_loading_screen(Game&, std::string_view) {}
void hide_loading_screen(Game&) {}
void draw_text_small(Game&, int, int, std::string_view) {}
void start_sound(Game&) {}
void start_music_library(Game&) {}
void build_blood_traces(Game&, int, int32_t) {}
void default_slider_widths(Game&) {}
void read_high_scores(Game&) {}
void reset_sound_count(Game&) {}
void music_tick(Game&) {}
void mission_second(Game&) {}
void correct_bottom_mask(Game&) {}
bool mission_allows_liquid_change(const Game&) { return false; }
void mission_key_f8(Game&) {}
void refresh_weapon_icons(Game&) {}
void typing_finished(Game&) {}
void resume_match_from_menu(Game&) {}
void write_configuration(Game&) {}
void store_and_write_high_scores(Game&) {}
void free_pictures(Game&) {}
