/*
 * Gives each entry of a new MatchHooks a callable target, because calling an empty std::function
 * throws std::bad_function_call. One shared no-op serves the steps, and small lambdas with neutral
 * results serve the rest. A subsystem takes over an entry by assigning to it after construction,
 * so an entry added to the struct needs a default here too.
 */
#include "match/match_hooks.h"

#include "app/game.h"
#include "match/match.h"

MatchHooks::MatchHooks() {
  const Step none = [](Game&) {};
  // Pointers let the loop assign to the members themselves; a list of Step values would hold
  // copies.
  for (Step* s : {&update_characters_paused,
                  &clamp_liquid,
                  &update_weather,
                  &liquid_ambience,
                  &update_characters,
                  &update_drops,
                  &update_liquid_surface,
                  &update_entrances,
                  &control_character,
                  &refresh_tool_icon,
                  &team_arrivals,
                  &refresh_sky,
                  &draw_sky,
                  &draw_clouds_back,
                  &draw_mask_view,
                  &draw_terrain,
                  &draw_characters,
                  &draw_weather,
                  &draw_clouds_front,
                  &draw_liquid,
                  &draw_entrances,
                  &draw_scope_overlay,
                  &draw_edit_previews,
                  &reload_textures}) {
    *s = none;
  }
  load_terrain_fast = [](Game&, const std::string&) { return false; };
  save_terrain_fast = [](Game&, const std::string&) { return false; };

  character_info = [](Game&, int) { return CharacterInfo{}; };


  draw_text = [](Game&, std::string_view, int, int) {};
  draw_text_small = [](Game&, std::string_view, int, int, bool, uint32_t) {};
  draw_text_sized = [](Game&, std::string_view, uint32_t, int, bool, int, Vec2) {};
  image = [](Game&, std::string_view) -> Image* { return nullptr; };
  tool_icon = [](Game&) -> Image* { return nullptr; };

  load_teams = [](Game&) { return std::string(); };
  create_random_terrain = [](Game&, int) { return false; };
  // An empty string means success, so this default reports a failure, while the load_teams default
  // reports success.
  create_terrain_from_file = [](Game&, const std::string& name, int) { return "Brak terenu " + name; };
}
