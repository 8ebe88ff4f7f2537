#include "world/terrain_seams.h"

#include "app/game.h"
#include "app/log.h"
#include "gfx/graphics.h"
#include "missions/mission.h"
#include "world/liquid.h"
#include "world/scenario.h"
#include "world/weather.h"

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
  w.liquid_rest_y = g.terrain.height - w.liquid_level;
  w.liquid_y = w.liquid_rest_y;
}
void terrain_seam_sky_parameters(Game& g) { ustaw_parametry_nieba(g); }
void terrain_seam_sky_after_load(Game& g) { poprawustawienianieba_powczytaniu(g); }
// Reads the scenario into the world and the sky, and hands its texture, objects and edge
// shading to the generator.
void terrain_seam_read_scenario(Game& g, const std::string& name, bool choose_liquid) {
  if (name.empty()) return;
  read_scenario(g, name, choose_liquid);
  TerrainLook& look = g.terrain_edit.look;
  if (!g.scenario.texture.empty()) look.texture = g.scenario.texture;
  look.objects.clear();
  for (const TScenarioObject& o : g.scenario.objects) look.objects.push_back(o.file);
  look.top_mode = g.scenario.top_mode;
  look.top_colour = g.scenario.top_colour;
  look.bottom_mode = g.scenario.bottom_mode;
  look.bottom_colour = g.scenario.bottom_colour;
}
std::string terrain_seam_read_mission(Game& g, const std::string& mission) {
  read_mission(g, mission);
  return g.mission.terrain;
}
void terrain_seam_init_liquid(Game& g, int columns) { init_liquid_columns(g, columns); }

// First free record of the pool from its cursor, as the pools' spawn routines search.
template <class P>
static int free_slot(P& pool) {
  int n = pool.size();
  for (int k = 0; k < n; ++k) {
    int i = (pool.cursor + k) % n;
    if (!pool[i].alive) {
      pool.cursor = (i + 1) % n;
      return i;
    }
  }
  return -1;
}

void terrain_seam_spawn_mine(Game& g, int kind, bool damaged, int x, int y, bool on_rope, int anchor_x,
                             int anchor_y) {
  int i = free_slot(g.mines);
  if (i < 0) return;
  TMine m;
  m.alive = 1;
  m.x = x;
  m.y = y;
  m.kind = static_cast<uint8_t>(kind);
  m.damaged = damaged ? 1 : 0;
  m.on_rope = on_rope ? 1 : 0;
  m.anchor_x = anchor_x;
  m.anchor_y = anchor_y;
  m.rope_length = on_rope ? anchor_y - y : 0;
  m.phase = g.random(15);
  g.mines[i] = m;
}

void terrain_seam_spawn_item(Game& g, int kind, int x, int y) {
  int i = free_slot(g.items);
  if (i < 0) return;
  TItem it;
  it.alive = 1;
  it.x = x;
  it.y = y;
  it.kind = static_cast<uint8_t>(kind);
  g.items[i] = it;
}

void terrain_seam_add_light(Game& g, const TLight& l) {
  add_light(g, Vec2{static_cast<double>(l.x), static_cast<double>(l.y)}, l.colour, l.back, l.destroyable, l.effect,
            l.angle, l.size, l.kind);
}
