// The whole state of the game program in one value. Subsystems are free functions
// taking Game&; several Games can live in one process (tests do that).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sound/music.h"
#include "app/pool.h"
#include "sound/sound.h"
#include "characters/character.h"
#include "characters/entrance.h"
#include "characters/team.h"
#include "common/config.h"
#include "common/delphi.h"
#include "common/hiscore.h"
#include "entities/animal.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/gore.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"
#include "entities/particle.h"
#include "entities/projectile.h"
#include "match/match_state.h"
#include "match/tool_state.h"
#include "missions/mission_ammo.h"
#include "menus/menu_state.h"
#include "menus/ingame_menu_state.h"
#include "gfx/graphics.h"
#include "missions/mission_flags.h"
#include "missions/mission.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "weapons/flung.h"
#include "weapons/weapons_state.h"
#include "world/light.h"
#include "world/liquid.h"
#include "world/scenario.h"
#include "world/sky.h"
#include "world/terrain.h"
#include "world/world.h"

class Device;

struct Statistics {
  int64_t points = 0;
  int64_t corpses = 0;
  int64_t packages = 0;
  int32_t combo_count = 0;
  int32_t combo_timer = 0;
  int32_t combo_x = 0, combo_y = 0;
  int64_t play_seconds = 0;
  int64_t start_points = 0, start_corpses = 0, start_packages = 0;     // lifetime totals as read
  int64_t games_started = 0;
  std::string player_name = "Morbakor";  // Windows-1250
};
// The lifetime totals: the totals read at start-up plus this run's.
inline int64_t lifetime_points(const Statistics& s) { return s.start_points + s.points; }
inline int64_t lifetime_corpses(const Statistics& s) { return s.start_corpses + s.corpses; }
inline int64_t lifetime_packages(const Statistics& s) { return s.start_packages + s.packages; }

constexpr int kCloudCount = 71;

// A text being typed in the main menu (the player's name, a terrain name, the hidden
// code). The form's key handlers edit it; the menu starts typing and takes the result.
struct TextEntry {
  uint8_t active = 0;
  std::string prompt;        // Windows-1250
  std::string text;          // Windows-1250
  int32_t cursor = 1;        // 1-based position of the text cursor, 1..length+1
  int32_t max_length = 0;
  int32_t field = 0;         // which text the menu is asking for
};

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
  int32_t menu_full_height = 152;  // the menu bar at size 1 (menus/ingame_menu.h)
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

  // Main loop, keyboard and input plumbing (start-up, the loop and the harness).
  TextEntry typing;
  int64_t tick = 0;              // the tick being processed, counted from 1; 0 before the first
  int32_t clock_ticks = 0;       // processed ticks toward the next second of the clock
  InputLive input_live;          // device state not yet taken into `input`
  std::vector<InputEvent> input_queue;                  // waiting for the next input update
  std::function<void(Game&, int64_t)> input_source;     // queues the events for a coming tick
  std::function<void(const InputEvent&)> input_recorder;  // sees every event applied
  std::function<void(bool)> show_system_cursor;         // the window's cursor on or off
  std::function<void(const std::string&)> show_error_box;  // modal error box (UTF-8), none headless

  // Characters: live characters counted by the last update.
  int32_t alive_characters = 0;

  // Game settings ("K6normkonfig.kfg", app/settings.h). Each has exactly one home, which the
  // settings file, the game and its effect (playback, the match, drawing) all use; nothing
  // keeps a copy in step. Values of that file that have a home elsewhere in Game (world,
  // stats, menu_height, menu_size, current_tool, throw_angle, throw_strength, weapon_slots,
  // edit_mode, the teams' colours and files, the sky entrance) are kept there; these are
  // the others. The in-game switches go through set_sounds_on, set_music_on and
  // set_music_volume (sound/sound.h, sound/music.h), which also act on what plays.
  int32_t sound_volume = 100;          // 0..100, "Głośność dźwięków"
  float music_volume = 1.0f;           // 0..1, "Głośność muzyki" / 100
  uint8_t music_on = 1;
  uint8_t sounds_on = 1;
  uint8_t evil_voice = 1;              // the voice comments on combos
  uint8_t explosions_big_on = 1;       // explosion kinds 2 and above
  uint8_t explosions_small_on = 1;     // explosion kinds 0 and 1
  uint8_t lights_on = 1;
  uint8_t traces_on = 1;               // blood and meat leave traces on the terrain
  uint8_t cursor_kind = 0;             // 0..2 (F7)
  uint8_t show_character_info = 1;
  uint8_t show_character_bars = 1;
  uint8_t hide_idle_statistics = 1;
  uint8_t screen_shake_on = 1;
  int32_t detail_level = 5;            // 1..5
  uint8_t lens_flares_on = 1;
  uint8_t control_kind = 0;            // 0..1
  uint8_t speech_bubbles = 2;          // 0..2
  int32_t selected_team = 0;           // team shown on the team page, 0..9
  uint8_t show_statistics = 1;         // F12
  WeaponSettings weapon_settings = default_weapon_settings();  // 59 menus x 11 item values
  EditSettings edit_settings;          // the terrain tools: what the brushes, stamps and the
                                       // mask view use (the generator restores them after it)
  int32_t selected_mission = 0;        // indices into file lists 5, 6 and 4
  int32_t selected_terrain = 0;
  int32_t selected_scenario = 0;
  RandomTerrainSettings random_terrain;
  std::string last_terrain_name;       // Windows-1250

  // High scores ("hiscore.hi", app/settings.h).
  HiscoreTable hiscores;               // the stored table, sorted
  HiscoreDisplay hiscore_display;      // stored rows with the current run, sorted
  bool hiscore_display_built = false;
  int32_t current_rank = 0;            // 1-based place of the run in hiscore_display

  // World.
  TWorld world;
  std::vector<TLiquidColumn> liquid_columns;  // the surface, width div 5 + 2 after terrain creation
  TTerrain terrain;
  TerrainEditing terrain_edit;  // painting settings, texture and object of the terrain tools
  TSky sky;
  TScenario scenario;  // generation settings of the last scenario read
  std::array<TCloud, kCloudCount> clouds{};
  std::array<Tdruzyna, 11> team_records{};  // teams -1..9
  Tdruzyna& team(int i) { return team_records[static_cast<size_t>(i + 1)]; }
  const Tdruzyna& team(int i) const { return team_records[static_cast<size_t>(i + 1)]; }

  // Entrances: 0 is the sky, 1..entrance_count are placed on the terrain. The sky's
  // interval and threshold and also_from_sky are also kept in the game settings file.
  std::array<TEntrance, kEntranceSlots> entrances = initial_entrances();
  int32_t entrance_count = 0;
  int32_t selected_entrance = 0;
  int32_t dragged_entrance = 0;  // the placed entrance being moved with the mouse, 0 none
  uint8_t also_from_sky = 1;     // teams drop in from the sky too; always 1 without entrances

  // Pools, max+1 records each.
  Pool<TCharacter> characters;
  uint16_t max_characters_copy = 0;
  Pool<TProjectile> projectiles;
  Pool<TMine> mines;
  Pool<TParticle> particles;
  int32_t particle_count = 0;  // live particles counted by the last update
  uint8_t stain_pending = 0;   // some landed blood waits to be stamped
  Pool<TGoreChunk> gore;
  uint8_t gore_stain_pending = 0;  // some chunk at rest waits to be painted
  GorePictures gore_pictures;      // the throwables' pixels for painting them
  Pool<THeavyObject> heavy_objects;
  Pool<TExplosion> explosions;
  Pool<TBubble> bubbles;
  Pool<TItem> items;
  Pool<TAnimal> animals;
  int32_t mine_count = 0;            // live mines counted by the last update
  uint8_t heavy_stain_pending = 0;   // a heavy object came to rest and waits to be painted
  Pool<TDrop> drops;
  std::vector<TLight> lights;  // max_lights + 1, indices 1..light_count used
  int32_t light_count = 0;
  int32_t selected_light = 0;  // the light the light tool works on
  LightTool light_tool;        // what the light tool places
  Pool<TFlungBody> flung_bodies;

  // The mission's flags and their goal counters.
  MissionFlags mission_flags;
  // The running mission: its file, goals, clock, screen and permissions.
  MissionState mission;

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

  // The match (arena/match): its own state (unlocks, floating texts, message, tooltip,
  // statistics display). game_tick and game_render call every subsystem directly, in
  // their fixed order.
  MatchState match;

  // The player's tools at the mouse (match/tool_use), the special weapons' shared state,
  // and the running mission's ammunition per tool.
  ToolUse tools;
  SpecialWeaponsState weapons;
  MissionAmmo mission_ammo_left = unlimited_mission_ammo();

  // Pictures: the fixed list, the painting texture and object, the tool icon, and the
  // error of a picture that failed to load (arena/gfx).
  Graphics gfx;

  // Platform services (not owned by the simulation; null/NullAudio in headless tests).
  Device* device = nullptr;
  Audio* audio = nullptr;
  Music* music = nullptr;

  // Sound collections, source table and music state (sound/sound, sound/music).
  SoundState sound;
  MusicState music_state;

  // The main menu and the credits (arena/menus).
  MainMenuState main_menu;
  CreditsState credits;

  // The in-game menu bar (arena/menus/ingame_menu).
  IngameMenuState menu_bar;
};

// Creates every pool and array with max+1 records from the configured maxima, in the
// start-up order: characters, the per-character arrays, projectiles, mines, particles,
// gore, heavy objects, explosions, bubbles, items, animals, stars, drops, clouds, lights.
void create_pools(Game& g);

// The glyph index of every character code in the bitmap fonts.
void build_glyph_map(std::array<uint8_t, 256>& map);
