/*
 * Fills the match's hook table, so that the match can reach terrain, characters, weather, drawing
 * and text without calling them directly. The lambdas capture nothing and work on the Game passed
 * at each call, so they hold no pointer that could go stale. Some hooks adapt data on the way:
 * they copy menu choices into the terrain options, gather a character's figures, or collect the
 * sky pictures for a draw. The behaviour, arrivals and liquid subsystems are connected through
 * their own functions, called from here.
 */
#include "app/wiring.h"

#include <string>

#include "app/game.h"
#include "sound/music.h"
#include "app/settings.h"
#include "sound/sound.h"
#include "characters/arrivals.h"
#include "characters/behaviour.h"
#include "characters/character.h"
#include "characters/team_load.h"
#include "common/cp1250.h"
#include "gfx/graphics.h"
#include "gfx/text.h"
#include "match/match.h"
#include "platform/device.h"
#include "world/liquid.h"
#include "world/scenario.h"
#include "world/terrain.h"
#include "world/terrain_io.h"
#include "world/weather.h"

namespace {

Image* sprite_image(TSprite& s) { return s.image.get(); }

// The pointers are borrowed from the sprites, which keep ownership. The set is gathered again for
// each draw, so a picture replaced between frames is picked up; do not store the result.
SkyImages sky_images(Game& g) {
  SkyImages img;
  img.sun = sprite_image(g.gfx.sun);
  img.moon = sprite_image(g.gfx.moon);
  img.star = sprite_image(g.gfx.star);
  img.rain = sprite_image(g.gfx.rain);
  img.snow = sprite_image(g.gfx.snow);
  img.cloud = sprite_image(g.gfx.cloud);
  img.glare = sprite_image(g.gfx.glows[0]);
  return img;
}

// The scenario chosen for a new terrain: the named one, else the one selected in the menu.
std::string scenario_name(Game& g, int index) {
  const auto& list = g.file_lists[4];
  if (list.empty()) return {};
  // An index out of range, such as -1, falls back to the menu's selection, and a selection out of
  // range falls back to the first name. With three scenarios, index 7 and selection 1 give entry
  // 1, while index 7 and selection 5 give entry 0.
  if (index < 0 || index >= static_cast<int>(list.size())) index = g.selected_scenario;
  if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
  return list[static_cast<size_t>(index)];
}

}  // namespace

void connect_subsystems(Game& g) {
  MatchHooks& h = g.match.hooks;

  // Terrain files and the new-game command.
  h.load_terrain_fast = [](Game& gg, const std::string& name) { return load_terrain_fast(gg, name); };
  h.save_terrain_fast = [](Game& gg, const std::string& name) { return save_terrain_fast(gg, name); };
  h.load_teams = [](Game& gg) { return read_all_teams(gg); };
  h.create_random_terrain = [](Game& gg, int scenario) {
    // nowyteren receives only the Game, so every option has to be stored before it is called;
    // success is then judged by the terrain having a width.
    NewTerrainOptions& o = gg.terrain_edit.options;
    o.width = gg.random_terrain.width;
    o.height = gg.random_terrain.height;
    o.floor = gg.random_terrain.ground;
    o.objects = gg.random_terrain.objects;
    o.items = gg.random_terrain.items;
    o.mines = gg.random_terrain.mines;
    o.scenario = scenario_name(gg, scenario);
    nowyteren(gg);
    return gg.terrain.width > 0;
  };
  h.create_terrain_from_file = [](Game& gg, const std::string& terrain, int scenario) {
    // Only the scenario is set here; the other options keep the values they had.
    gg.terrain_edit.options.scenario = scenario_name(gg, scenario);
    std::string why;
    // An empty string means success, and any other result is the message to show.
    if (nowyteren_wczytaj(gg, terrain, &why)) return std::string();
    return cp1250::from_utf8("Uszkodzony plik terenu Terrains\\") + terrain + ".K6ter: " + why;
  };
  h.reload_textures = [](Game& gg) { wczytaj_wszystkie_tekstury(gg); };

  // World and characters.
  h.update_characters = [](Game& gg) { update_characters(gg); };
  h.update_characters_paused = [](Game& gg) { update_characters_paused(gg); };
  connect_behaviour(g);
  h.update_weather = [](Game& gg) { update_weather(gg); };
  h.update_drops = [](Game& gg) { update_precipitation(gg); };
  h.refresh_sky = [](Game& gg) { refresh_sky(gg); };
  h.refresh_tool_icon = [](Game& gg) { zmienobrazkiikonbroni(gg); };
  connect_arrivals(g);
  h.character_info = [](Game& gg, int index) {
    CharacterInfo info;
    // An index that is not valid in the pool yields a default CharacterInfo instead of reading a
    // record.
    if (!gg.characters.valid(index)) return info;
    const TCharacter& c = gg.characters[index];
    const Tdruzyna& t = gg.team(c.team);
    info.team = c.team;
    info.strength = c.strength;
    info.initial_strength = t.initial_strength;
    info.held_kind = c.held_kind;
    info.held_count = c.held_count;
    // Kinds 1 to 4 map to max_ammo entries 0 to 3, so kind 3 reads entry 2. Any other kind gives
    // 0, which also keeps kind 0 from indexing before the array.
    info.max_ammo = c.held_kind >= 1 && c.held_kind <= 4 ? t.max_ammo[static_cast<size_t>(c.held_kind - 1)] : 0;
    info.oxygen = c.oxygen;
    info.max_oxygen = t.max_oxygen;
    info.team_colour = t.colour;
    return info;
  };

  // Drawing, back to front.
  h.draw_sky = [](Game& gg) {
    if (gg.device) draw_sky(gg, *gg.device, sky_images(gg));
  };
  h.draw_clouds_back = [](Game& gg) {
    // The last argument picks the layer: true here for the clouds behind, false in
    // draw_clouds_front.
    if (gg.device) draw_clouds(gg, *gg.device, sky_images(gg), true);
  };
  h.draw_terrain = [](Game& gg) { draw_terrain(gg); };
  h.draw_mask_view = [](Game& gg) { draw_mask_view(gg); };
  h.draw_weather = [](Game& gg) {
    if (gg.device) draw_precipitation(gg, *gg.device, sky_images(gg));
  };
  h.draw_clouds_front = [](Game& gg) {
    if (gg.device) draw_clouds(gg, *gg.device, sky_images(gg), false);
  };

  connect_liquid(g);

  // Text and pictures.
  h.draw_text = [](Game& gg, std::string_view text, int x, int y) { draw_text(gg, text, x, y); };
  h.draw_text_small = [](Game& gg, std::string_view text, int x, int y, bool right, uint32_t colour) {
    draw_text_small(gg, text, x, y, right, colour);
  };
  h.draw_text_sized = [](Game& gg, std::string_view text, uint32_t colour, int cw, bool right, int ch,
                         Vec2 at) { draw_text_sized(gg, text, colour, cw, right, ch, at); };
  h.image = [](Game& gg, std::string_view file) -> Image* {
    TSprite* s = find_sprite(gg.gfx, std::string(file));
    // The caller gets a null pointer for an unknown name and must check for it; the sprite keeps
    // ownership of the image.
    return s ? s->image.get() : nullptr;
  };
  h.tool_icon = [](Game& gg) -> Image* { return gg.gfx.tool_icon.image.get(); };
}
