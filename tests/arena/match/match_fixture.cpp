#include "match_fixture.h"

namespace matchtest {

void Recorder::install(Game& g) {
  MatchHooks& h = g.match.hooks;
  auto rec = [this](const char* name) { return [this, name](Game&) { calls.emplace_back(name); }; };
#define REC(field) h.field = rec(#field)
  REC(clear_dynamic_lights);
  REC(refresh_sound_sources);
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
  REC(update_projectiles);
  REC(update_mines);
  REC(update_particles);
  REC(update_explosions);
  REC(update_items);
  REC(update_gore);
  REC(update_heavy);
  REC(update_animals);
  REC(update_bubbles);
  REC(update_flung_bodies);
  REC(update_drops);
  REC(update_liquid_surface);
  REC(menu_input);
  REC(page0_input);
  REC(page1_input);
  REC(light_editor);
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
  REC(draw_lights_back);
  REC(draw_terrain);
  REC(draw_mission_flags);
  REC(draw_items);
  REC(draw_characters);
  REC(draw_mines);
  REC(draw_gore);
  REC(draw_heavy);
  REC(draw_animals);
  REC(draw_particles);
  REC(draw_projectiles);
  REC(draw_beam);
  REC(draw_lightning);
  REC(draw_bubbles);
  REC(draw_explosions);
  REC(draw_weather);
  REC(draw_clouds_front);
  REC(draw_liquid);
  REC(draw_lights_front);
  REC(draw_flung_bodies);
  REC(draw_entrances);
  REC(draw_lens_flares);
  REC(draw_scope_overlay);
  REC(draw_edit_previews);
  REC(draw_menu);
  REC(draw_mission_hud);
  REC(draw_mission_screen);
#undef REC
  h.set_listener = [this](Game&, float, float) { calls.emplace_back("set_listener"); };
  h.spawn_item = [this](Game&, const ItemSpawn&) { calls.emplace_back("spawn_item"); };
  h.spawn_explosion = [this](Game&, const ExplosionSpawn&) {
    calls.emplace_back("spawn_explosion");
  };
  h.spawn_animal = [this](Game&, int, double, double, double, double) {
    calls.emplace_back("spawn_animal");
  };
  h.spawn_particle = [this](Game&, const ParticleSpawn&) { calls.emplace_back("spawn_particle"); };
}

}  // namespace matchtest
