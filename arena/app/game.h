// The whole state of the game program in one value. Subsystems are free functions
// taking Game&; several Games can live in one process (tests do that).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/pool.h"
#include "characters/character.h"
#include "characters/team.h"
#include "common/config.h"
#include "common/delphi.h"
#include "entities/animal.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/gore.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"
#include "entities/particle.h"
#include "entities/projectile.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "weapons/flung.h"
#include "world/light.h"
#include "world/sky.h"
#include "world/terrain.h"
#include "world/world.h"

class Device;

struct Statistics {
  int64_t points = 0;
  int64_t corpses = 0;
  int64_t packages = 0;
  int64_t prev_points = 0, prev_corpses = 0, prev_packages = 0;  // at the last unlock check
  int32_t combo_count = 0;
  int32_t combo_timer = 0;
  int32_t combo_x = 0, combo_y = 0;
  int64_t play_seconds = 0;
  int64_t total_points = 0, total_corpses = 0, total_packages = 0;     // over all runs
  int64_t start_points = 0, start_corpses = 0, start_packages = 0;     // totals as loaded
  int64_t games_started = 0;
  std::string player_name = "Morbakor";  // Windows-1250
};

constexpr int kMaxLights = 100;  // terrain lights, not configurable
constexpr int kMaxSplats = 100;  // dynamic lights of one frame, not configurable
constexpr int kCloudCount = 71;

struct Game {
  // Where the game's files live (the program's directory unless --game-dir).
  std::string game_dir;

  // Screen, mouse and camera.
  int32_t screen_mode = 0;  // 0 main menu, 1 match, 2 credits
  uint8_t loop_suspended = 0;
  uint16_t screen_w = 640, screen_h = 480;
  int32_t mouse_x = 0, mouse_y = 0;
  int32_t mouse_prev_x = 0, mouse_prev_y = 0;
  int32_t mouse_min_y = 0, mouse_max_y = 479;
  int32_t mouse_kick_x = 0, mouse_kick_y = 0;
  int32_t camera_x = 0, camera_y = 0;
  int32_t scroll_vx = 0, scroll_vy = 0;
  int32_t shake_x = 0, shake_y = 0;
  int32_t shake_time = 0;
  float shake_strength = 0;
  int16_t cursor_shape = 0;

  // In-game interface.
  int32_t menu_page = 0;
  uint8_t edit_mode = 0;
  uint8_t ui_state = 0;
  int32_t menu_height = 0;
  uint8_t menu_size = 1;
  int32_t menu_full_height = 0;
  int32_t current_tool = 23;
  std::array<int32_t, 10> weapon_slots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int32_t weapon_group = 0;
  int32_t followed_character = -1;
  int32_t hud_character = -1;
  uint8_t grab_active = 0;
  int32_t throw_angle = 0, throw_strength = 0;
  uint8_t mission_active = 0;

  // Clocks, advanced by the match tick.
  int32_t tick_counter = 0;
  int32_t world_ticks = 0;
  uint8_t anim_phase = 0;
  int32_t lava_phase = 0;

  // Program state.
  uint8_t log_enabled = 0;
  int32_t menu_return_screen = 0;
  uint8_t match_exists = 0;
  int32_t loading_tip = 0;
  std::array<uint8_t, 256> glyph_map{};
  bool processing_enabled = false;  // the timer's process callback may run
  bool rendering_enabled = false;   // the timer's render callback may run
  bool clock_enabled = false;       // the one-second clock runs
  bool quit_requested = false;

  // Settings.
  GeneralConfig general;

  // World.
  TWorld world;
  TTerrain terrain;
  TSky sky;
  std::array<TCloud, kCloudCount> clouds{};
  std::array<Tdruzyna, 11> team_records{};  // teams -1..9
  Tdruzyna& team(int i) { return team_records[static_cast<size_t>(i + 1)]; }

  // Pools, max+1 records each.
  Pool<TCharacter> characters;
  uint16_t max_characters_copy = 0;
  Pool<TProjectile> projectiles;
  Pool<TMine> mines;
  Pool<TParticle> particles;
  Pool<TGoreChunk> gore;
  Pool<THeavyObject> heavy_objects;
  Pool<TExplosion> explosions;
  Pool<TBubble> bubbles;
  Pool<TItem> items;
  Pool<TAnimal> animals;
  Pool<TDrop> drops;
  std::vector<TLight> lights;                 // max_lights + 1, indices 1..light_count used
  int32_t light_count = 0;
  std::vector<TDynamicLight> dynamic_lights;  // max_splats + 1
  Pool<TFlungBody> flung_bodies;

  Statistics stats;

  // Content file lists (names without extension): 0 objects, 1 textures, 2 music,
  // 3 teams, 4 scenarios, 5 missions, 6 terrains.
  std::array<std::vector<std::string>, 7> file_lists;
  std::vector<uint8_t> missions_done;
  // Per entry of the team list: its files were unpacked into "Teams\<name>\" in this run.
  std::vector<uint8_t> team_unpacked;
  uint8_t teams_loaded = 0;  // read_all_teams has filled the ten team slots

  // Input and the generator.
  InputState input;
  delphi::Random rng;
  int32_t random(int32_t n) { return rng.next(n); }
  double random_real() { return rng.real(); }

  // Platform services (not owned by the simulation; null/NullAudio in headless tests).
  Device* device = nullptr;
  Audio* audio = nullptr;
  Music* music = nullptr;
};

// Creates every pool and array with max+1 records from the configured maxima, in the
// start-up order: characters, the per-character arrays, projectiles, mines, particles,
// gore, heavy objects, explosions, bubbles, items, animals, stars, drops, clouds, lights.
void create_pools(Game& g);

// The glyph index of every character code in the bitmap fonts.
void build_glyph_map(std::array<uint8_t, 256>& map);
