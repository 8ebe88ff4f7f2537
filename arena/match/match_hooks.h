// The match's seams: one entry per subsystem step of game_tick and game_render, in
// the order the conductor calls them. Every entry defaults to doing nothing (queries
// default to "nothing of that kind exists" or "allowed"), so the match runs before
// the subsystems exist; each subsystem plugs its function into its entry, and a test
// can record the sequence.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/mathutil.h"

struct Game;
class Image;

// What a mission may forbid (mission file fields 13..18). Outside a mission everything
// is allowed.
enum class MissionPermission : uint8_t { kCursor, kWeather, kDrawing, kEntrances, kTeams, kMoving };

// spawn_item(polar, kind, count, pickup_delay, x, y, a, b).
struct ItemSpawn {
  bool polar = false;
  int kind = 0;
  int count = -1;
  int pickup_delay = 0;
  double x = 0, y = 0, a = 0, b = 0;
};

// What the information box shows of a character (the character and team records
// grow elsewhere; the character code fills this).
struct CharacterInfo {
  int team = 0;  // 0..9
  int strength = 0, initial_strength = 0;
  int held_kind = 0;  // 0 none, 1 grenades, 2 bombs, 3 rifle, 4 dynamite
  int held_count = 0, max_ammo = 0;
  int oxygen = 0, max_oxygen = 0;
  int32_t team_colour = 0;  // drawing colour, alpha replaced when drawn
};

using Step = std::function<void(Game&)>;

struct MatchHooks {
  // ---- start_match / end_match ----
  std::function<bool(Game&, const std::string& name)> load_terrain_fast;  // "temp.tmp"
  std::function<bool(Game&, const std::string& name)> save_terrain_fast;

  // ---- game_tick ----
  // Paused: only these updates run, in this order.
  Step update_characters_paused, update_mines_paused, update_items_paused, update_animals_paused,
      update_heavy_paused, clamp_liquid;
  Step update_weather;
  std::function<void(Game&, const ItemSpawn&)> spawn_item;  // sky package
  Step liquid_ambience;                                     // the world has a liquid
  Step update_mission;                                      // mission_active
  // Pool updates, in this order (the match calls particles, explosions and bubbles itself,
  // and floating texts are its own, between drops and the liquid surface).
  Step update_characters, update_mines, update_items, update_heavy,
      update_animals, update_flung_bodies, update_drops, update_liquid_surface;
  Step menu_input;  // tabs, then the page's input
  Step page0_input, page1_input, page2_input, page3_input, page4_input, update_entrances;
  Step update_ray;  // ray of vengeance active, not paused
  Step control_character;                             // the keys drive followed_character
  Step refresh_tool_icon;                             // weapon keys
  std::function<void(Game&, int index)> remove_mine;  // mine removal key
  std::function<void(Game&, int kind, double x, double y, double vx, double vy)>
      spawn_animal;                                                 // animals at the edges
  Step team_arrivals;  // not paused
  Step refresh_menu;                                                // page change refresh
  Step mission_end_check;                                           // mission_active
  Step refresh_sky;     // day clock: colours, weather factors, sun, moon, stars
  Step mission_second;  // the one-second clock during a mission

  // ---- queries on state other subsystems own ----
  std::function<bool(Game&, MissionPermission)> mission_allows;
  std::function<bool(Game&)> mission_screen_shown;
  std::function<bool(Game&)> mission_ended;
  std::function<CharacterInfo(Game&, int index)> character_info;

  // ---- game_render layers, back to front (the effects and lights the match draws itself) ----
  Step draw_sky, draw_clouds_back, draw_mask_view, draw_terrain, draw_mission_flags, draw_items,
      draw_characters, draw_mines, draw_heavy, draw_animals, draw_beam,
      draw_lightning, draw_weather, draw_clouds_front, draw_liquid,
      draw_flung_bodies, draw_entrances, draw_scope_overlay, draw_edit_previews, draw_menu,
      draw_mission_hud, draw_mission_screen;
  // Looping weapon sounds of the beam tools (weapons collection 6 laser, 7 electricity).
  std::function<void(Game&, int index, double gain, double pitch, double x, double y)>
      start_weapon_loop;
  std::function<void(Game&, int index, double x, double y)> move_weapon_loop;
  std::function<void(Game&, int index)> stop_weapon_loop;

  // ---- text and pictures (the bitmap-font routines and the picture list) ----
  // Texts are Windows-1250 bytes; colours are drawing colours; -1 is opaque white.
  std::function<void(Game&, std::string_view text, int x, int y)> draw_text;
  std::function<void(Game&, std::string_view text, int x, int y, bool right_align, uint32_t colour)>
      draw_text_small;
  std::function<void(Game&, std::string_view text, uint32_t colour, int char_w, bool right_align,
                     int char_h, Vec2 at)>
      draw_text_sized;
  // A loaded picture of the fixed list by file name ("kursor.tga"), or null.
  std::function<Image*(Game&, std::string_view file)> image;
  std::function<Image*(Game&)> tool_icon;  // the current tool's icon, or null

  // ---- setting up a free game (the main menu's new-game command) ----
  // Each returns "" when done, else what went wrong (Windows-1250, for the player).
  std::function<std::string(Game&)> load_teams;                    // the configured teams
  std::function<bool(Game&, int scenario)> create_random_terrain;  // nowyteren
  std::function<std::string(Game&, const std::string& terrain, int scenario)>
      create_terrain_from_file;  // nowyteren_wczytaj
  Step reload_textures;          // wczytaj_wszystkie_tekstury

  MatchHooks();
};
