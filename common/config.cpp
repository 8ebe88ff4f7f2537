/*
 * Holds the defaults, the file formats and the permitted ranges of the general configuration, the
 * game settings and the list of completed missions. For the first two, one template lists the
 * fields in file order and is run with either FieldReader or FieldWriter, so reading and writing
 * share a single description. The load functions read a file into memory and pass it to the
 * matching parser, and the save functions serialise and write atomically. Reading does not check
 * ranges: the clamp functions do that as a separate step and return the names of the fields they
 * changed.
 */
#include "common/config.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "common/binstream.h"
#include "common/weapon_menus.h"

// ---------------------------------------------------------------------------------------------
// Defaults

GeneralConfig setup_default_general_config() {
  GeneralConfig c;
  c.gfx_width = 640;
  c.gfx_height = 480;
  c.gfx_bits = 32;
  c.gfx_refresh = 0;
  c.texture_depth_mode = 0;
  c.gfx_antialias = 1;
  c.gfx_dither = 1;
  c.gfx_vsync = 1;
  c.gfx_windowed = 0;      // "Tryb pełnoekranowy" on
  c.gfx_back_buffers = 2;  // "Potrójny bufor ekranu" off
  c.max_projectiles = 200;
  c.max_particles = 600;
  c.max_gore = 100;
  c.max_explosions = 300;
  c.max_bubbles = 300;
  c.max_heavy = 20;
  c.max_stars = 100;
  c.max_drops = 100;
  c.max_characters = 100;
  c.max_animals = 100;
  c.max_mines = 100;
  c.max_items = 100;
  c.sound_disabled = 0;
  c.music_disabled = 0;
  c.sound_channels = 20;
  c.key_bindings = kDefaultKeyBindings;
  return c;
}

// The loops below index the menu tables with the settings' own dimensions, so a table of another
// size must stop the build.
static_assert(kWeaponMenuCount == kWeaponMenuTools && kWeaponMenuItems == kWeaponMenuItemCount,
              "the settings file holds one value per weapon menu item");

WeaponSettings default_weapon_settings() {
  // The initial values of the weapon menus' items (buttons, spacers and missing items are 0).
  WeaponSettings w{};
  // Goes through the same menu table that clamp_weapon_setting is called for by tool and item, so
  // a new item gets its default by being added there.
  for (int t = 0; t < kWeaponMenuCount; ++t)
    for (int i = 0; i < kWeaponMenuItems; ++i)
      w[static_cast<size_t>(t)][static_cast<size_t>(i)] = weapon_menu(t)[static_cast<size_t>(i)].value;
  return w;
}

// ---------------------------------------------------------------------------------------------
// The two field lists. Each names every field of its file once, in file order; the reader
// and the writer both run it, so they cannot disagree. The visitor's methods say how a
// field is stored: i32, u32, i64, f32, f64, u8, flag (a Boolean byte), word (an Int32 of
// which the low 16 bits are kept), not_flag (a Boolean stored negated), triple_buffer
// (a Boolean that means 3 back buffers, else 2) and str (a length-prefixed string).

namespace {

// C is a plain GeneralConfig when reading and a const one when writing, so the body may only pass
// fields to the visitor and never assign them. The order of the lines is the file format:
// inserting, removing or swapping one shifts every later field of files already saved.
template <class F, class C>
void general_config_fields(F& f, C& c) {
  f.i32(c.gfx_width);
  f.i32(c.gfx_height);
  f.i32(c.gfx_bits);
  f.i32(c.gfx_refresh);
  f.i32(c.texture_depth_mode);
  f.flag(c.gfx_antialias);
  f.flag(c.gfx_dither);
  f.flag(c.gfx_vsync);
  // The field means "windowed" but the byte means the opposite: gfx_windowed 0 is stored as 1, and
  // a stored 1 reads back as 0.
  f.not_flag(c.gfx_windowed);  // stored as "full screen"
  f.triple_buffer(c.gfx_back_buffers);
  f.word(c.max_projectiles);
  f.word(c.max_particles);
  f.word(c.max_gore);
  f.word(c.max_explosions);
  f.word(c.max_bubbles);
  f.word(c.max_heavy);
  f.word(c.max_stars);
  f.word(c.max_drops);
  f.word(c.max_characters);
  f.word(c.max_animals);
  f.word(c.max_mines);
  f.word(c.max_items);
  f.flag(c.sound_disabled);
  f.flag(c.music_disabled);
  f.u8(c.sound_channels);
  // The number of keys is not stored. Changing the size of the array changes the length of the
  // file.
  for (auto& k : c.key_bindings) f.u8(k);
}

// Follows the same rules as general_config_fields. The two strings have variable length, so the
// fields after them have no fixed offset and the file can only be read from the start.
template <class F, class S>
void game_settings_fields(F& f, S& s) {
  f.i32(s.sound_volume);
  f.f32(s.music_volume);
  f.flag(s.music_on);
  f.flag(s.sounds_on);
  f.flag(s.evil_voice);
  f.flag(s.explosions_big_on);
  f.flag(s.explosions_small_on);
  f.flag(s.lights_on);
  f.flag(s.traces_on);
  f.u8(s.cursor_kind);
  f.flag(s.show_character_info);
  f.flag(s.show_character_bars);
  f.flag(s.hide_idle_statistics);
  f.flag(s.screen_shake_on);
  f.i32(s.detail_level);
  f.flag(s.lens_flares_on);
  f.u8(s.control_kind);
  f.u8(s.speech_bubbles);
  f.flag(s.enter_from_sky);
  f.i32(s.selected_team);
  f.flag(s.show_statistics);
  f.i32(s.menu_height);
  f.u8(s.menu_size);
  f.i32(s.current_tool);
  f.i32(s.throw_angle);
  f.i32(s.throw_strength);
  for (auto& v : s.weapon_slots) f.i32(v);
  // Written tool by tool, with all of a tool's items together and no counts in between. Both
  // dimensions are therefore part of the format, and unused items take four bytes too.
  for (auto& menu : s.weapon_settings)
    for (auto& v : menu) f.i32(v);
  f.str(s.player_name);
  f.i64(s.total_points);
  f.i64(s.total_corpses);
  f.i64(s.total_packages);
  f.i64(s.games_started);
  f.i32(s.aggression);
  f.flag(s.fight_own_team);
  f.flag(s.fight_without_reason);
  f.flag(s.animals_appear);
  f.flag(s.clouds);
  f.f64(s.gravity);
  f.i32(s.package_rate);
  f.flag(s.packages_anywhere);
  f.flag(s.teams_fight_cursor);
  auto& e = s.edit;
  f.u32(e.brush_colour);
  f.u8(e.brush_hardness);
  f.u8(e.brush_size);
  f.u8(e.brush_grain);
  // edit_mode belongs to the settings, not to the edit block, but its place in the file is between
  // the brush and object fields.
  f.u8(s.edit_mode);
  f.flag(e.object_mirrored);
  f.flag(e.paint_behind);
  f.u8(e.brush_shape);
  f.u8(e.object_count);
  f.i32(e.object_angle);
  f.i32(e.object_distance);
  f.u8(e.paint_target);
  f.flag(e.mask_view);
  f.u32(e.top_edge_colour);
  f.u32(e.bottom_edge_colour);
  f.u8(e.top_edge_effect);
  f.u8(e.bottom_edge_effect);
  for (auto& v : s.teams.colours) f.i32(v);
  for (auto& v : s.teams.files) f.i32(v);
  f.i32(s.selected_mission);
  f.i32(s.selected_terrain);
  f.i32(s.selected_scenario);
  f.i32(s.random_terrain.width);
  f.i32(s.random_terrain.height);
  f.flag(s.random_terrain.ground);
  f.flag(s.random_terrain.objects);
  f.flag(s.random_terrain.items);
  f.flag(s.random_terrain.mines);
  f.str(s.last_terrain_name);
  f.i32(s.sky_entrance_frequency);
  f.i32(s.sky_entrance_percentage);
}

// Reads each field into its target as soon as it is read, so a fault leaves the earlier
// fields in place.
class FieldReader {
 public:
  FieldReader(const uint8_t* data, size_t size) : r_(data, size) {}
  // Each method counts after its read has succeeded, so when a read throws, this is the number of
  // complete fields and the failing one is not included.
  int fields() const { return fields_; }

  void i32(int32_t& v) { v = r_.i32(); ++fields_; }
  void u32(uint32_t& v) { v = r_.u32(); ++fields_; }
  void i64(int64_t& v) { v = r_.i64(); ++fields_; }
  void f32(float& v) { v = r_.f32(); ++fields_; }
  void f64(double& v) { v = r_.f64(); ++fields_; }
  void u8(uint8_t& v) { v = r_.u8(); ++fields_; }
  // Booleans are one byte; any non-zero value counts as true and is kept as 1.
  void flag(uint8_t& v) { v = r_.u8() ? 1 : 0; ++fields_; }
  void not_flag(uint8_t& v) { v = r_.u8() ? 0 : 1; ++fields_; }
  // Only two values can come out of the file, 3 for a non-zero byte and 2 for zero.
  void triple_buffer(int32_t& back_buffers) { back_buffers = r_.u8() ? 3 : 2; ++fields_; }
  // Takes four bytes but keeps two: a stored 65636 (0x10064) gives 100. All four must be consumed
  // to keep the following fields aligned.
  void word(uint16_t& v) { v = static_cast<uint16_t>(r_.u32() & 0xFFFFu); ++fields_; }
  // A length above kConfigMaxString throws, and the target then keeps its earlier value.
  void str(std::string& v) { v = read_lstring(r_, kConfigMaxString); ++fields_; }

 private:
  BinReader r_;
  int fields_ = 0;
};

class FieldWriter {
 public:
  std::vector<uint8_t>& data() { return w_.data(); }

  void i32(int32_t v) { w_.i32(v); }
  void u32(uint32_t v) { w_.u32(v); }
  void i64(int64_t v) { w_.i64(v); }
  void f32(float v) { w_.f32(v); }
  void f64(double v) { w_.f64(v); }
  void u8(uint8_t v) { w_.u8(v); }
  void flag(uint8_t v) { w_.boolean(v != 0); }
  void not_flag(uint8_t v) { w_.boolean(v == 0); }
  // Any count other than 3 is written as false and so comes back as 2.
  void triple_buffer(int32_t back_buffers) { w_.boolean(back_buffers == 3); }
  // The unsigned 16-bit value is widened, so the upper half of the stored Int32 is zero, as the
  // reader's mask expects.
  void word(uint16_t v) { w_.i32(v); }
  void str(const std::string& v) { write_lstring(w_, v); }

 private:
  BinWriter w_;
};

// Turns a StreamError into the kDamaged status, so callers get a result instead of an exception.
// Fields read before the fault keep their new values and later ones keep what the caller had put
// there, which lets defaults set beforehand fill in for a short file. Bytes after the last field
// are not looked at.
template <class Fn>
ConfigReadResult run_reader(const uint8_t* data, size_t size, Fn fn) {
  FieldReader f(data, size);
  ConfigReadResult res;
  try {
    fn(f);
  } catch (const StreamError&) {
    res.status = ConfigReadResult::kDamaged;
  }
  // Set after the try block so that the count is reported for damaged files as well.
  res.fields_read = f.fields();
  return res;
}

}  // namespace

ConfigReadResult read_general_config(const uint8_t* data, size_t size, GeneralConfig& c) {
  return run_reader(data, size, [&](FieldReader& f) { general_config_fields(f, c); });
}

ConfigReadResult read_game_settings(const uint8_t* data, size_t size, GameSettings& s) {
  return run_reader(data, size, [&](FieldReader& f) { game_settings_fields(f, s); });
}

// Appends to names without clearing it, so entries the caller already had stay in front. If the
// count says 5 but the data ends after two names, those two are kept, fields_read is 2 and the
// status is kDamaged. The count itself is not included in fields_read.
ConfigReadResult read_completed_missions(const uint8_t* data, size_t size,
                                         std::vector<std::string>& names) {
  BinReader r(data, size);
  ConfigReadResult res;
  try {
    int32_t n = r.i32();
    if (n < 0) throw StreamError("negative mission count");
    // No reservation from the stored count: a hostile count simply runs out of data.
    for (int32_t i = 0; i < n; ++i) {
      names.push_back(read_lstring(r, kConfigMaxString));
      ++res.fields_read;
    }
  } catch (const StreamError&) {
    res.status = ConfigReadResult::kDamaged;
  }
  return res;
}

std::vector<uint8_t> write_general_config(const GeneralConfig& c) {
  FieldWriter f;
  general_config_fields(f, c);
  return std::move(f.data());
}

std::vector<uint8_t> write_game_settings(const GameSettings& s) {
  FieldWriter f;
  game_settings_fields(f, s);
  return std::move(f.data());
}

std::vector<uint8_t> write_completed_missions(const std::vector<std::string>& names) {
  BinWriter w;
  w.i32(static_cast<int32_t>(names.size()));
  for (const std::string& n : names) write_lstring(w, n);
  return std::move(w.data());
}

// ---------------------------------------------------------------------------------------------
// Files

namespace {
// Separates a file that isn't there from one that can't be used. An empty path or anything that is
// not a regular file gives kMissing; a file that is too large or fails to read gives kDamaged. In
// these cases rec is not touched, since the parser has not run.
template <class Rec, class ReadFn>
ConfigReadResult load_file(const std::string& path, Rec& rec, ReadFn read) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec))
    return {ConfigReadResult::kMissing, 0};
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, kConfigMaxFileSize)) return {ConfigReadResult::kDamaged, 0};
  return read(bytes.data(), bytes.size(), rec);
}
}  // namespace

ConfigReadResult load_general_config(const std::string& path, GeneralConfig& c) {
  return load_file(path, c, read_general_config);
}
ConfigReadResult load_game_settings(const std::string& path, GameSettings& s) {
  return load_file(path, s, read_game_settings);
}
ConfigReadResult load_completed_missions(const std::string& path, std::vector<std::string>& names) {
  return load_file(path, names, read_completed_missions);
}
// An empty path makes each save function return false before anything is serialised or written.
bool save_general_config(const std::string& path, const GeneralConfig& c) {
  return !path.empty() && write_file_atomic(path, write_general_config(c));
}
bool save_game_settings(const std::string& path, const GameSettings& s) {
  return !path.empty() && write_file_atomic(path, write_game_settings(s));
}
bool save_completed_missions(const std::string& path, const std::vector<std::string>& names) {
  return !path.empty() && write_file_atomic(path, write_completed_missions(names));
}

// ---------------------------------------------------------------------------------------------
// Ranges

namespace {
// Compares in long long so that one function serves both the byte and the 32-bit fields. The
// bounds must fit T, because the clamped value is cast back to it: a brush_size of 200 with the
// range 1 to 60 becomes 60. The name is added only when the value changed.
template <class T>
void clamp_field(std::vector<std::string>& changed, const char* name, T& v, long long lo,
                 long long hi) {
  long long x = static_cast<long long>(v);
  if (x < lo || x > hi) {
    v = static_cast<T>(std::clamp(x, lo, hi));
    changed.emplace_back(name);
  }
}
}  // namespace

// Brings settings into the ranges below and returns the names of the altered fields, so an empty
// list means nothing was changed. An array is reported once, however many of its elements were
// corrected.
std::vector<std::string> clamp_game_settings(GameSettings& s) {
  std::vector<std::string> ch;
  clamp_field(ch, "sound_volume", s.sound_volume, 0, 100);
  // Written as a negated range test because every comparison with NaN is false. 1.7 becomes 1,
  // while -0.2 and NaN become 0.
  if (!(s.music_volume >= 0.0f && s.music_volume <= 1.0f)) {  // also catches NaN
    s.music_volume = s.music_volume > 1.0f ? 1.0f : 0.0f;
    ch.emplace_back("music_volume");
  }
  clamp_field(ch, "cursor_kind", s.cursor_kind, 0, 2);
  clamp_field(ch, "detail_level", s.detail_level, 1, 5);
  clamp_field(ch, "control_kind", s.control_kind, 0, 1);
  clamp_field(ch, "speech_bubbles", s.speech_bubbles, 0, 2);
  clamp_field(ch, "selected_team", s.selected_team, 0, 9);
  clamp_field(ch, "menu_height", s.menu_height, 0, 4096);
  clamp_field(ch, "menu_size", s.menu_size, 0, 3);
  clamp_field(ch, "current_tool", s.current_tool, 0, kWeaponMenuCount - 1);
  bool slots = false;
  // An invalid slot is set to -1 rather than to the nearest tool, which would put a tool there
  // that nobody had chosen.
  for (int32_t& v : s.weapon_slots)
    if (v < -1 || v >= kWeaponMenuCount) v = -1, slots = true;
  if (slots) ch.emplace_back("weapon_slots");
  // The aim: an angle of the circle (wrapped), a strength of the aiming range.
  if (s.throw_angle < 0 || s.throw_angle > 359) {
    // The remainder of a negative number is negative in C++, so 360 is added and the remainder
    // taken again: -30 gives -30, then 330; 725 gives 5, then 365, then 5.
    s.throw_angle = static_cast<int32_t>(((static_cast<int64_t>(s.throw_angle) % 360) + 360) % 360);
    ch.emplace_back("throw_angle");
  }
  clamp_field(ch, "throw_strength", s.throw_strength, 0, 99);
  // Every weapon setting within its menu item's range, so no count or kind from the file
  // can hang a tick or index past a table.
  bool weapons = false;
  for (int t = 0; t < kWeaponMenuCount; ++t) {
    for (int i = 0; i < kWeaponMenuItems; ++i) {
      int32_t& v = s.weapon_settings[static_cast<size_t>(t)][static_cast<size_t>(i)];
      // The range depends on both the tool and the item, so it is looked up for each setting
      // instead of being one common pair of limits.
      const int32_t c = clamp_weapon_setting(t, i, v);
      if (c != v) v = c, weapons = true;
    }
  }
  if (weapons) ch.emplace_back("weapon_settings");
  if (s.player_name.size() > 255) {
    s.player_name.resize(255);
    ch.emplace_back("player_name");
  }
  clamp_field(ch, "aggression", s.aggression, 0, 9);
  if (!(s.gravity >= 0.05 && s.gravity <= 2.0)) {
    // Too strong is cut to 2.0 and too weak raised to 0.05, but a negative value or NaN gives no
    // usable hint and becomes 1.0. For example 5 gives 2.0, 0.01 gives 0.05 and -3 gives 1.0.
    s.gravity = s.gravity > 2.0 ? 2.0 : (s.gravity >= 0.0 ? 0.05 : 1.0);
    ch.emplace_back("gravity");
  }
  clamp_field(ch, "package_rate", s.package_rate, 0, 10);
  EditSettings& e = s.edit;
  clamp_field(ch, "brush_hardness", e.brush_hardness, 0, 10);
  clamp_field(ch, "brush_size", e.brush_size, 1, 60);
  clamp_field(ch, "brush_grain", e.brush_grain, 0, 50);
  clamp_field(ch, "edit_mode", s.edit_mode, 0, 4);
  clamp_field(ch, "brush_shape", e.brush_shape, 0, 1);
  clamp_field(ch, "object_count", e.object_count, 1, 30);
  clamp_field(ch, "object_angle", e.object_angle, 0, 359);
  clamp_field(ch, "object_distance", e.object_distance, 0, 200);
  clamp_field(ch, "paint_target", e.paint_target, 0, 2);
  clamp_field(ch, "top_edge_effect", e.top_edge_effect, 0, 3);
  clamp_field(ch, "bottom_edge_effect", e.bottom_edge_effect, 0, 3);
  bool files = false;
  // Only negative file numbers are replaced; no upper limit is applied here.
  for (int32_t& v : s.teams.files)
    if (v < 0) v = 0, files = true;
  if (files) ch.emplace_back("team_files");
  // The upper bound is the largest value the type can hold, so for these three only negative
  // numbers change, to 0.
  clamp_field(ch, "selected_mission", s.selected_mission, 0, INT32_MAX);
  clamp_field(ch, "selected_terrain", s.selected_terrain, 0, INT32_MAX);
  clamp_field(ch, "selected_scenario", s.selected_scenario, 0, INT32_MAX);
  clamp_field(ch, "random_terrain_width", s.random_terrain.width, 400, 2000);
  clamp_field(ch, "random_terrain_height", s.random_terrain.height, 400, 2000);
  if (s.last_terrain_name.size() > 255) {
    s.last_terrain_name.resize(255);
    ch.emplace_back("last_terrain_name");
  }
  clamp_field(ch, "sky_entrance_frequency", s.sky_entrance_frequency, 0, 100);
  clamp_field(ch, "sky_entrance_percentage", s.sky_entrance_percentage, 0, 100);
  return ch;
}

// Works like clamp_game_settings for the general configuration, but covers only the five fields
// named here; the pool sizes and key bindings pass through unchanged.
std::vector<std::string> clamp_general_config(GeneralConfig& c) {
  std::vector<std::string> ch;
  clamp_field(ch, "gfx_width", c.gfx_width, 320, 4096);
  clamp_field(ch, "gfx_height", c.gfx_height, 200, 4096);
  clamp_field(ch, "texture_depth_mode", c.texture_depth_mode, 0, 2);
  clamp_field(ch, "gfx_refresh", c.gfx_refresh, 0, 1000);
  // The field is one byte, so 255 is already its maximum and the only possible correction is from
  // 0 to 1.
  clamp_field(ch, "sound_channels", c.sound_channels, 1, 255);
  return ch;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Lower case of a Windows-1250 byte: ASCII, and the accented capitals of the code page.
unsigned char lower1250(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  switch (c) {
    // These capitals lie 0x10 below their small letters, for example 0x8A and 0x9A.
    case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F: return static_cast<unsigned char>(c + 0x10);
    // The pairs from here on don't share one distance (0xA5 to 0xB9 is 0x14, 0xBC to 0xBE is 2),
    // so they are listed singly.
    case 0xA3: return 0xB3;
    case 0xA5: return 0xB9;
    case 0xAA: return 0xBA;
    case 0xAF: return 0xBF;
    case 0xBC: return 0xBE;
    default: break;
  }
  // In this block the distance is 0x20, as in ASCII. 0xD7 is the multiplication sign, not a
  // letter, and the range stops before 0xDF, the sharp s, which is already a small letter.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  return c;
}
}  // namespace

// Comparing sizes first is valid because lower1250 maps one byte to one byte, so names differing
// only in case have equal length. The bytes are taken as Windows-1250; UTF-8 text would have its
// accented letters compared wrongly.
bool names_equal_ci(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower1250(static_cast<unsigned char>(a[i])) != lower1250(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
