#include "match/match_hooks.h"

#include "app/game.h"
#include "match/match.h"

MatchHooks::MatchHooks() {
  const Step none = [](Game&) {};
  for (Step* s : {&update_characters_paused,
                  &update_mines_paused,
                  &update_items_paused,
                  &update_animals_paused,
                  &update_heavy_paused,
                  &clamp_liquid,
                  &update_weather,
                  &liquid_ambience,
                  &update_mission,
                  &update_characters,
                  &update_mines,
                  &update_items,
                  &update_heavy,
                  &update_animals,
                  &update_flung_bodies,
                  &update_drops,
                  &update_liquid_surface,
                  &menu_input,
                  &page0_input,
                  &page1_input,
                  &page2_input,
                  &page3_input,
                  &page4_input,
                  &update_entrances,
                  &update_ray,
                  &control_character,
                  &refresh_tool_icon,
                  &team_arrivals,
                  &mission_end_check,
                  &refresh_sky,
                  &mission_second,
                  &draw_sky,
                  &draw_clouds_back,
                  &draw_mask_view,
                  &draw_terrain,
                  &draw_mission_flags,
                  &draw_items,
                  &draw_characters,
                  &draw_mines,
                  &draw_heavy,
                  &draw_animals,
                  &draw_beam,
                  &draw_lightning,
                  &draw_weather,
                  &draw_clouds_front,
                  &draw_liquid,
                  &draw_flung_bodies,
                  &draw_entrances,
                  &draw_scope_overlay,
                  &draw_edit_previews,
                  &draw_menu,
                  &draw_mission_hud,
                  &draw_mission_screen,
                  &reload_textures}) {
    *s = none;
  }
  load_terrain_fast = [](Game&, const std::string&) { return false; };
  save_terrain_fast = [](Game&, const std::string&) { return false; };
  spawn_item = [](Game&, const ItemSpawn&) {};
  remove_mine = [](Game& g, int i) {
    if (g.mines.valid(i)) {
      g.mines[i].alive = 0;
      g.mines[i].grabbed = 0;
    }
  };
  spawn_animal = [](Game&, int, double, double, double, double) {};
  refresh_menu = default_menu_refresh;

  mission_allows = [](Game&, MissionPermission) { return true; };
  mission_screen_shown = [](Game&) { return false; };
  mission_ended = [](Game&) { return false; };
  character_info = [](Game&, int) { return CharacterInfo{}; };

  start_weapon_loop = [](Game&, int, double, double, double, double) {};
  move_weapon_loop = [](Game&, int, double, double) {};
  stop_weapon_loop = [](Game&, int) {};

  draw_text = [](Game&, std::string_view, int, int) {};
  draw_text_small = [](Game&, std::string_view, int, int, bool, uint32_t) {};
  draw_text_sized = [](Game&, std::string_view, uint32_t, int, bool, int, Vec2) {};
  image = [](Game&, std::string_view) -> Image* { return nullptr; };
  tool_icon = [](Game&) -> Image* { return nullptr; };

  load_teams = [](Game&) { return std::string(); };
  create_random_terrain = [](Game&, int) { return false; };
  create_terrain_from_file = [](Game&, const std::string& name, int) { return "Brak terenu " + name; };
}
