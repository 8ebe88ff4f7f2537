/*
 * Forwards calls to routines that work on the shared Game and, for world settings and scenarios,
 * then corrects or copies what they left there.
 */
#include "world/terrain_seams.h"

#include "app/game.h"
#include "app/log.h"
#include "gfx/graphics.h"
#include "missions/mission.h"
#include "world/liquid.h"
#include "world/scenario.h"
#include "world/weather.h"

// Does nothing when g.device is null, so the caller need not check for one.
void terrain_seam_loading_screen(Game& g, const char* text) {
  if (g.device) pokaz_wczytywanie(g, text);
}
void terrain_seam_loading_done(Game& g) {
  if (g.device) schowaj_wczytywanie(g);
}

// The world settings of a new terrain, with the liquid level kept inside the terrain.
void terrain_seam_world_settings(Game& g) {
  ustaw_dane_terenu(g);
  TWorld& w = g.world;
  if (w.liquid_level < 0) w.liquid_level = 0;
  if (w.liquid_level > g.terrain.height) w.liquid_level = g.terrain.height;
  // y grows downward, so the level is subtracted: at height 600 a level of 50 rests at y 550,
  // while 700 is first clamped to 600 and gives 0.
  w.liquid_rest_y = g.terrain.height - w.liquid_level;
  w.liquid_y = w.liquid_rest_y;
}
void terrain_seam_sky_parameters(Game& g) { ustaw_parametry_nieba(g); }
void terrain_seam_sky_after_load(Game& g) { poprawustawienianieba_powczytaniu(g); }
// Reads the scenario into the world and the sky, and hands its texture, objects and edge
// shading to the generator.
void terrain_seam_read_scenario(Game& g, const std::string& name, bool choose_liquid) {
  // An empty name leaves the world, sky and look untouched.
  if (name.empty()) return;
  read_scenario(g, name, choose_liquid);
  TerrainLook& look = g.terrain_edit.look;
  // Without a scenario texture the look keeps its present one; objects and edge shading are
  // replaced regardless.
  if (!g.scenario.texture.empty()) look.texture = g.scenario.texture;
  look.objects.clear();
  for (const TScenarioObject& o : g.scenario.objects) look.objects.push_back(o.file);
  look.top_mode = g.scenario.top_mode;
  look.top_colour = g.scenario.top_colour;
  look.bottom_mode = g.scenario.bottom_mode;
  look.bottom_colour = g.scenario.bottom_colour;
}
// The name comes from g.mission, so read_mission has to run first.
std::string terrain_seam_read_mission(Game& g, const std::string& mission) {
  read_mission(g, mission);
  return g.mission.terrain;
}
void terrain_seam_init_liquid(Game& g, int columns) { init_liquid_columns(g, columns); }


void terrain_seam_add_light(Game& g, const TLight& l) {
  add_light(g, Vec2{static_cast<double>(l.x), static_cast<double>(l.y)}, l.colour, l.back, l.destroyable, l.effect,
            l.angle, l.size, l.kind);
}
