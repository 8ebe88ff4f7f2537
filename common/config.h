// The three configuration files of the game, shared by the game, Setup and makecontent.
//
// "K6konfig.kfg" (GeneralConfig): screen mode, pool maxima, sound switches and the 31 key
// bindings; written by Setup, read by the game. 107 bytes.
// "K6normkonfig.kfg" (GameSettings): the game's options, the weapon-menu values, the player's
// name, lifetime totals, world defaults, editing tools, team choices and list selections;
// read and written by the game.
// "K6miskonfig.kfg": the names of the completed missions.
//
// All three are plain little-endian field sequences without header or version. The readers
// work field by field: a short or damaged file keeps every field read before the fault and
// leaves the others as they were (the defaults), and reports how far it got.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Key bindings
constexpr int kKeyBindingCount = 31;
// Default DirectInput scan codes of bindings 0..30 (arrows, page keys, numpad moves, Q A Z S M,
// right Ctrl, right Shift, P T ` Tab CapsLock L [ ] - = ' \).
constexpr std::array<uint8_t, kKeyBindingCount> kDefaultKeyBindings = {
    203, 205, 200, 208, 201, 209, 72, 72, 80, 75, 77, 82, 16, 30, 44, 31,
    50,  157, 54,  25,  20,  41,  15, 58, 38, 26, 27, 12, 13, 40, 43};

// ---------------------------------------------------------------------------------------------
// "K6konfig.kfg"
constexpr size_t kGeneralConfigSize = 107;
constexpr int kGeneralFieldCount = 56;  // 25 single fields and 31 key bindings

struct GeneralConfig {
  int32_t gfx_width = 640;
  int32_t gfx_height = 480;
  int32_t gfx_bits = 32;             // 16 means 16-bit, anything else 32-bit
  int32_t gfx_refresh = 0;           // 0: leave the monitor's rate; full screen only
  int32_t texture_depth_mode = 0;    // 0 mixed, 1 only 16-bit, 2 only 32-bit
  uint8_t gfx_antialias = 1;
  uint8_t gfx_dither = 1;
  uint8_t gfx_vsync = 1;
  uint8_t gfx_windowed = 1;          // stored as its negation ("full screen")
  int32_t gfx_back_buffers = 1;      // stored as "triple buffering": 3 when set, else 2
  // Pool maxima; the file holds Int32 values of which the low 16 bits are kept.
  uint16_t max_projectiles = 200;
  uint16_t max_particles = 600;
  uint16_t max_gore = 100;
  uint16_t max_explosions = 300;
  uint16_t max_bubbles = 300;
  uint16_t max_heavy = 20;
  uint16_t max_stars = 100;
  uint16_t max_drops = 300;
  uint16_t max_characters = 100;
  uint16_t max_animals = 100;
  uint16_t max_mines = 100;
  uint16_t max_items = 100;
  uint8_t sound_disabled = 0;
  uint8_t music_disabled = 0;
  uint8_t sound_channels = 20;
  std::array<uint8_t, kKeyBindingCount> key_bindings = kDefaultKeyBindings;

  bool full_screen() const { return gfx_windowed == 0; }
  bool triple_buffer() const { return gfx_back_buffers == 3; }

  bool operator==(const GeneralConfig&) const = default;
};

// The values Setup starts from and makecontent writes: full screen, no triple buffering,
// 100 drops, 20 sound channels; the rest as the built-in defaults.
GeneralConfig setup_default_general_config();

// ---------------------------------------------------------------------------------------------
// "K6normkonfig.kfg"
constexpr int kWeaponMenuCount = 59;
constexpr int kWeaponMenuItems = 11;
using WeaponSettings = std::array<std::array<int32_t, kWeaponMenuItems>, kWeaponMenuCount>;
// The initial values of the eleven items of each weapon menu (0 where a tool has no item).
WeaponSettings default_weapon_settings();

// The terrain-editing tools, in file order (edit_mode sits between grain and mirrored in the
// file but is kept by GameSettings itself).
struct EditSettings {
  uint32_t brush_colour = 0xFF050505u;  // pixel value from the R, G, B sliders
  uint8_t brush_hardness = 5;           // 0..10
  uint8_t brush_size = 30;              // 1..60
  uint8_t brush_grain = 10;             // 0..50
  uint8_t object_mirrored = 0;
  uint8_t paint_behind = 0;
  uint8_t brush_shape = 0;              // 0 disc, 1 square
  uint8_t object_count = 1;             // 1..30
  int32_t object_angle = 0;             // 0..359
  int32_t object_distance = 10;         // 0..200
  uint8_t paint_target = 2;             // 0 mask, 1 picture, 2 both
  uint8_t mask_view = 0;
  uint32_t top_edge_colour = 0x30A010u;
  uint32_t bottom_edge_colour = 0x603015u;
  uint8_t top_edge_effect = 1;          // 0..3
  uint8_t bottom_edge_effect = 2;       // 0..3

  bool operator==(const EditSettings&) const = default;
};

// Team slots 0..9: colour (Windows colour value) and the index into the team file list.
// Slot t starts with the t-th team file, so a fresh installation shows ten different teams.
struct TeamSettings {
  std::array<int32_t, 10> colours = {0xFF,     0xFF0000, 0xFF00,   0xFFFF, 0xFF00FF,
                                     0x509010, 0x404040, 0xFF9040, 0x4010, 0x709090};
  std::array<int32_t, 10> files = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

  bool operator==(const TeamSettings&) const = default;
};

struct RandomTerrainSettings {
  int32_t width = 640;   // 400..2000
  int32_t height = 480;  // 400..2000
  uint8_t ground = 1;
  uint8_t objects = 1;
  uint8_t items = 1;
  uint8_t mines = 1;

  bool operator==(const RandomTerrainSettings&) const = default;
};

struct GameSettings {
  int32_t sound_volume = 100;  // 0..100
  float music_volume = 1.0f;   // 0..1
  uint8_t music_on = 1;
  uint8_t sounds_on = 1;
  uint8_t evil_voice = 1;
  uint8_t explosions_big_on = 1;    // explosion kinds 2 and above
  uint8_t explosions_small_on = 1;  // explosion kinds 0 and 1
  uint8_t lights_on = 1;
  uint8_t traces_on = 1;
  uint8_t cursor_kind = 0;          // 0..2
  uint8_t show_character_info = 1;
  uint8_t show_character_bars = 1;
  uint8_t hide_idle_statistics = 1;
  uint8_t screen_shake_on = 1;
  int32_t detail_level = 5;         // 1..5
  uint8_t lens_flares_on = 1;
  uint8_t control_kind = 0;         // 0..1
  uint8_t speech_bubbles = 2;       // 0..2
  uint8_t enter_from_sky = 1;
  int32_t selected_team = 0;        // 0..9
  uint8_t show_statistics = 1;
  int32_t menu_height = 0;
  uint8_t menu_size = 1;            // 0..3
  int32_t current_tool = 23;
  int32_t throw_angle = 0;
  int32_t throw_strength = 20;
  std::array<int32_t, 10> weapon_slots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  WeaponSettings weapon_settings = default_weapon_settings();
  std::string player_name = "Morbakor";  // Windows-1250
  int64_t total_points = 0;
  int64_t total_corpses = 0;
  int64_t total_packages = 0;
  int64_t games_started = 0;
  // World defaults.
  int32_t aggression = 4;
  uint8_t fight_own_team = 0;
  uint8_t fight_without_reason = 1;
  uint8_t animals_appear = 1;
  uint8_t clouds = 1;
  double gravity = 1.0;
  int32_t package_rate = 3;  // 0..10
  uint8_t packages_anywhere = 1;
  uint8_t teams_fight_cursor = 0;
  // Editing tools.
  EditSettings edit;
  uint8_t edit_mode = 1;  // 0..4
  TeamSettings teams;
  int32_t selected_mission = 0;
  int32_t selected_terrain = 0;
  int32_t selected_scenario = 0;
  RandomTerrainSettings random_terrain;
  std::string last_terrain_name;  // Windows-1250
  int32_t sky_entrance_frequency = 5;
  int32_t sky_entrance_percentage = 70;

  bool operator==(const GameSettings&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Reading and writing

// Longest string a configuration file may hold (names typed in the game are far shorter).
constexpr size_t kConfigMaxString = 4096;
// Configuration files larger than this are not read at all (reported as damaged).
constexpr size_t kConfigMaxFileSize = 1u << 20;

struct ConfigReadResult {
  enum Status { kOk, kMissing, kDamaged } status = kOk;
  int fields_read = 0;  // fields (or, for the mission list, names) taken from the file
  bool ok() const { return status == kOk; }
};

// From memory. The record is updated field by field; on a fault the fields read so far keep
// their new values and the result is kDamaged.
ConfigReadResult read_general_config(const uint8_t* data, size_t size, GeneralConfig& c);
ConfigReadResult read_game_settings(const uint8_t* data, size_t size, GameSettings& s);
// The mission names read before a fault stay in names.
ConfigReadResult read_completed_missions(const uint8_t* data, size_t size,
                                         std::vector<std::string>& names);

std::vector<uint8_t> write_general_config(const GeneralConfig& c);
std::vector<uint8_t> write_game_settings(const GameSettings& s);
std::vector<uint8_t> write_completed_missions(const std::vector<std::string>& names);

// From a file (real path): kMissing when it does not exist, kDamaged when it cannot be read.
ConfigReadResult load_general_config(const std::string& path, GeneralConfig& c);
ConfigReadResult load_game_settings(const std::string& path, GameSettings& s);
ConfigReadResult load_completed_missions(const std::string& path, std::vector<std::string>& names);
// Atomic saves (NAME.tmp, then renamed); false when the file could not be written.
bool save_general_config(const std::string& path, const GeneralConfig& c);
bool save_game_settings(const std::string& path, const GameSettings& s);
bool save_completed_missions(const std::string& path, const std::vector<std::string>& names);

// Brings every value that the game uses as an index or as a size into the range the program
// can hold (teams 0..9, tools 0..58, modes and switches to their item ranges, terrain sizes
// 400..2000). Returns the names of the fields that were changed.
std::vector<std::string> clamp_game_settings(GameSettings& s);
// Screen sizes 320..4096 x 200..4096, texture mode 0..2, at least one sound channel.
std::vector<std::string> clamp_general_config(GeneralConfig& c);

// Case-insensitive comparison of Windows-1250 names (ASCII and the accented letters).
bool names_equal_ci(const std::string& a, const std::string& b);
