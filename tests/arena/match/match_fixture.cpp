#include "match_fixture.h"

namespace matchtest {

void Recorder::install(Game& g) {
  MatchHooks& h = g.match.hooks;
  auto rec = [this](const char* name) { return [this, name](Game&) { calls.emplace_back(name); }; };
#define REC(field) h.field = rec(#field)
  REC(update_characters_paused);
  REC(clamp_liquid);
  REC(update_weather);
  REC(liquid_ambience);
  REC(update_characters);
  REC(update_drops);
  REC(update_liquid_surface);
  REC(update_entrances);
  REC(control_character);
  REC(refresh_tool_icon);
  REC(team_arrivals);
  REC(refresh_sky);
  REC(draw_sky);
  REC(draw_clouds_back);
  REC(draw_mask_view);
  REC(draw_terrain);
  REC(draw_characters);
  REC(draw_weather);
  REC(draw_clouds_front);
  REC(draw_liquid);
  REC(draw_entrances);
  REC(draw_scope_overlay);
  REC(draw_edit_previews);
#undef REC
}

}  // namespace matchtest
