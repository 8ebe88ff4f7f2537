#include "match_fixture.h"

namespace matchtest {

void Recorder::install(Game& g) {
  MatchHooks& h = g.match.hooks;
  auto rec = [this](const char* name) { return [this, name](Game&) { calls.emplace_back(name); }; };
#define REC(field) h.field = rec(#field)
  REC(update_characters_paused);
  REC(update_mines_paused);
  REC(update_items_paused);
  REC(update_animals_paused);
  REC(update_heavy_paused);
  REC(clamp_liquid);
  REC(update_weather);
  REC(liquid_ambience);
  REC(update_mission);
  REC(update_characters);
  REC(update_mines);
  REC(update_items);
  REC(update_heavy);
  REC(update_animals);
  REC(update_flung_bodies);
  REC(update_drops);
  REC(update_liquid_surface);
  REC(menu_input);
  REC(page0_input);
  REC(page1_input);
  REC(page2_input);
  REC(page3_input);
  REC(page4_input);
  REC(update_entrances);
  REC(update_ray);
  REC(control_character);
  REC(refresh_tool_icon);
  REC(team_arrivals);
  REC(mission_end_check);
  REC(refresh_sky);
  REC(draw_sky);
  REC(draw_clouds_back);
  REC(draw_mask_view);
  REC(draw_terrain);
  REC(draw_mission_flags);
  REC(draw_items);
  REC(draw_characters);
  REC(draw_mines);
  REC(draw_heavy);
  REC(draw_animals);
  REC(draw_beam);
  REC(draw_lightning);
  REC(draw_weather);
  REC(draw_clouds_front);
  REC(draw_liquid);
  REC(draw_flung_bodies);
  REC(draw_entrances);
  REC(draw_scope_overlay);
  REC(draw_edit_previews);
  REC(draw_menu);
  REC(draw_mission_hud);
  REC(draw_mission_screen);
#undef REC
  h.spawn_item = [this](Game&, const ItemSpawn&) { calls.emplace_back("spawn_item"); };
  h.spawn_animal = [this](Game&, int, double, double, double, double) {
    calls.emplace_back("spawn_animal");
  };
}

}  // namespace matchtest
