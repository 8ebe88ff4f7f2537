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
  // Paused: only these updates run, in this order (the match calls the mines', items',
  // animals' and heavy objects' paused updates itself, between the characters and the clamp).
  Step update_characters_paused, clamp_liquid;
  Step update_weather;
  Step liquid_ambience;                                     // the world has a liquid
  // Pool updates, in this order (the match calls projectiles, mines, particles, explosions,
  // items, gore, heavy objects, animals, bubbles and the flung bodies itself, and floating
  // texts are its own, between drops and the liquid surface).
  Step update_characters, update_drops, update_liquid_surface;
  Step update_entrances;  // the entrances page (the menu bar calls it)
  Step control_character;                             // the keys drive followed_character
  Step refresh_tool_icon;                             // weapon keys
  Step team_arrivals;  // not paused
  Step refresh_sky;     // day clock: colours, weather factors, sun, moon, stars

  // ---- queries on state other subsystems own ----
  std::function<CharacterInfo(Game&, int index)> character_info;

  // ---- game_render layers, back to front (the effects and lights the match draws itself) ----
  // (the match draws items, mines, gore, heavy objects, animals, beams, lightning and flung
  // bodies itself, in their places)
  Step draw_sky, draw_clouds_back, draw_mask_view, draw_terrain, draw_characters,
      draw_weather, draw_clouds_front, draw_liquid, draw_entrances, draw_scope_overlay,
      draw_edit_previews;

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
