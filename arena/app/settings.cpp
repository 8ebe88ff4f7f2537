/*
 * Moves configuration, completed missions and high scores between Game and the files in its
 * directory. A settings load starts from the built-in defaults, reads the file over them, clamps
 * the record and only then copies it into Game; a save gathers a fresh record, so Game holds the
 * live values and GameSettings just carries them. Completed missions are names on disk but marks
 * parallel to file list 5 in memory. The stored scores and the current run are merged into a
 * display table, which becomes the stored table on saving. Configuration loads first, and the
 * mission marks need file list 5 filled.
 */
#include "app/settings.h"

#include <string>

#include "app/game.h"
#include "app/log.h"
#include "common/cp1250.h"
#include "common/paths.h"

namespace {
// The general file is only read here, while the other three are also written back.
constexpr const char* kGeneralFile = "K6konfig.kfg";
constexpr const char* kSettingsFile = "K6normkonfig.kfg";
constexpr const char* kMissionsFile = "K6miskonfig.kfg";
constexpr const char* kHiscoreFile = "hiscore.hi";

// Resolving against game_dir makes the result independent of the process's current directory.
std::string file(const Game& g, const char* name) { return paths::resolve(g.game_dir, name); }

// Takes the list a clamp function returns and writes one line per entry, so a configuration with
// nothing to correct logs nothing.
void log_clamped(Game& g, const std::vector<std::string>& fields) {
  for (const std::string& f : fields) log_line(g, "  Poprawiono wartosc spoza zakresu: " + f);
}
}  // namespace

// Leaves Game unchanged. Besides saving, load_configuration uses it to fill a record with the
// defaults before the file is read into that record.
GameSettings gather_game_settings(const Game& g) {
  GameSettings s;
  s.sound_volume = g.sound_volume;
  s.music_volume = g.music_volume;
  s.music_on = g.music_on;
  s.sounds_on = g.sounds_on;
  s.evil_voice = g.evil_voice;
  s.explosions_big_on = g.explosions_big_on;
  s.explosions_small_on = g.explosions_small_on;
  s.lights_on = g.lights_on;
  s.traces_on = g.traces_on;
  s.cursor_kind = g.cursor_kind;
  s.show_character_info = g.show_character_info;
  s.show_character_bars = g.show_character_bars;
  s.hide_idle_statistics = g.hide_idle_statistics;
  s.screen_shake_on = g.screen_shake_on;
  s.detail_level = g.detail_level;
  s.lens_flares_on = g.lens_flares_on;
  s.control_kind = g.control_kind;
  s.speech_bubbles = g.speech_bubbles;
  // The record and Game use different names for this value, so a search for one name misses the
  // other side.
  s.enter_from_sky = g.also_from_sky;
  s.selected_team = g.selected_team;
  s.show_statistics = g.show_statistics;
  s.menu_height = g.menu_height;
  s.menu_size = g.menu_size;
  s.current_tool = g.current_tool;
  s.throw_angle = g.throw_angle;
  s.throw_strength = g.throw_strength;
  s.weapon_slots = g.weapon_slots;
  s.weapon_settings = g.weapon_settings;
  s.player_name = g.stats.player_name;
  // The lifetime totals grow with this run's.
  s.total_points = lifetime_points(g.stats);
  s.total_corpses = lifetime_corpses(g.stats);
  s.total_packages = lifetime_packages(g.stats);
  s.games_started = g.stats.games_started;
  s.aggression = g.world.aggression;
  s.fight_own_team = g.world.fight_own_team;
  s.fight_without_reason = g.world.fight_without_reason;
  s.animals_appear = g.world.animals_appear;
  s.clouds = g.world.clouds;
  s.gravity = g.world.gravity;
  s.package_rate = g.world.package_rate;
  s.packages_anywhere = g.world.packages_anywhere;
  s.teams_fight_cursor = g.world.teams_fight_cursor;
  s.edit = g.edit_settings;
  s.edit_mode = g.edit_mode;
  // Only teams 0 to 9 are stored. Game also keeps a record for team -1, which has no place in the
  // settings.
  for (int t = 0; t < 10; ++t) {
    s.teams.colours[static_cast<size_t>(t)] = g.team(t).colour;
    s.teams.files[static_cast<size_t>(t)] = g.team(t).file_index;
  }
  s.selected_mission = g.selected_mission;
  s.selected_terrain = g.selected_terrain;
  s.selected_scenario = g.selected_scenario;
  s.random_terrain = g.random_terrain;
  s.last_terrain_name = g.last_terrain_name;
  // Entrance 0 is the sky. Its interval and threshold travel as frequency and percentage; the
  // placed entrances are not part of the settings.
  s.sky_entrance_frequency = g.entrances[0].interval;
  s.sky_entrance_percentage = g.entrances[0].threshold;
  return s;
}

// Mirror of gather_game_settings: a field added to one belongs in the other too, or its value is
// lost between runs. The lifetime totals are split instead of copied: with 500 total points in the
// record and 120 scored in this run, start_points becomes 380, and 380 plus 120 gives the total
// again.
void apply_game_settings(Game& g, const GameSettings& s) {
  g.sound_volume = s.sound_volume;
  g.music_volume = s.music_volume;
  g.music_on = s.music_on;
  g.sounds_on = s.sounds_on;
  g.evil_voice = s.evil_voice;
  g.explosions_big_on = s.explosions_big_on;
  g.explosions_small_on = s.explosions_small_on;
  g.lights_on = s.lights_on;
  g.traces_on = s.traces_on;
  g.cursor_kind = s.cursor_kind;
  g.show_character_info = s.show_character_info;
  g.show_character_bars = s.show_character_bars;
  g.hide_idle_statistics = s.hide_idle_statistics;
  g.screen_shake_on = s.screen_shake_on;
  g.detail_level = s.detail_level;
  g.lens_flares_on = s.lens_flares_on;
  g.control_kind = s.control_kind;
  g.speech_bubbles = s.speech_bubbles;
  g.also_from_sky = s.enter_from_sky;
  g.selected_team = s.selected_team;
  g.show_statistics = s.show_statistics;
  g.menu_height = s.menu_height;
  g.menu_size = s.menu_size;
  g.current_tool = s.current_tool;
  g.throw_angle = s.throw_angle;
  g.throw_strength = s.throw_strength;
  g.weapon_slots = s.weapon_slots;
  g.weapon_settings = s.weapon_settings;
  g.stats.player_name = s.player_name;
  // The totals read are the totals at start; this run's counters are added to them.
  g.stats.start_points = s.total_points - g.stats.points;
  g.stats.start_corpses = s.total_corpses - g.stats.corpses;
  g.stats.start_packages = s.total_packages - g.stats.packages;
  g.stats.games_started = s.games_started;
  g.world.aggression = s.aggression;
  g.world.fight_own_team = s.fight_own_team;
  g.world.fight_without_reason = s.fight_without_reason;
  g.world.animals_appear = s.animals_appear;
  g.world.clouds = s.clouds;
  g.world.gravity = s.gravity;
  g.world.package_rate = s.package_rate;
  g.world.packages_anywhere = s.packages_anywhere;
  g.world.teams_fight_cursor = s.teams_fight_cursor;
  g.edit_settings = s.edit;
  g.edit_mode = s.edit_mode;
  for (int t = 0; t < 10; ++t) {
    g.team(t).colour = s.teams.colours[static_cast<size_t>(t)];
    g.team(t).file_index = s.teams.files[static_cast<size_t>(t)];
  }
  g.selected_mission = s.selected_mission;
  g.selected_terrain = s.selected_terrain;
  g.selected_scenario = s.selected_scenario;
  g.random_terrain = s.random_terrain;
  g.last_terrain_name = s.last_terrain_name;
  g.entrances[0].interval = s.sky_entrance_frequency;
  g.entrances[0].threshold = s.sky_entrance_percentage;
}

void set_default_configuration(Game& g) {
  log_line(g, "Ustawienie konfiguracji standardowej");
  // Graphics, sound switches and keys to their defaults; the pool maxima and the channel
  // count keep their built-in values until the general file is read.
  GeneralConfig d;
  d.max_projectiles = g.general.max_projectiles;
  d.max_particles = g.general.max_particles;
  d.max_gore = g.general.max_gore;
  d.max_explosions = g.general.max_explosions;
  d.max_bubbles = g.general.max_bubbles;
  d.max_heavy = g.general.max_heavy;
  d.max_stars = g.general.max_stars;
  d.max_drops = g.general.max_drops;
  d.max_characters = g.general.max_characters;
  d.max_animals = g.general.max_animals;
  d.max_mines = g.general.max_mines;
  d.max_items = g.general.max_items;
  d.sound_channels = g.general.sound_channels;
  // This replaces the whole struct, so a general field not copied into d above falls back to its
  // default. A new field that must survive a reset has to join that list.
  g.general = d;
  // A value-initialised record carries the defaults declared in GameSettings, so they reach Game
  // by the same path as loaded settings.
  apply_game_settings(g, GameSettings{});
  g.hud_character = -1;
  g.followed_character = -1;
  g.grab_active = 0;
  g.ui_state = 0;
  g.camera_x = 0;
  g.camera_y = 0;
  // The statistics of the run and the combo; the totals were set from the defaults above.
  Statistics& st = g.stats;
  st.points = st.corpses = st.packages = 0;
  st.prev_points = st.prev_corpses = st.prev_packages = 0;
  st.combo_count = st.combo_timer = 0;
  st.combo_x = st.combo_y = 0;
  st.play_seconds = 0;
  g.mission_active = 0;
}

// Must run before the pools are created, because the general file can change their maxima. A
// missing general file ends the load with a message, while a missing settings file is not fatal.
std::string load_configuration(Game& g) {
  set_default_configuration(g);

  log_line(g, "Odczyt konfiguracji ogolnej Morbak 3");
  // Read straight into g.general, which already holds the defaults, so fields a damaged file never
  // reaches keep usable values.
  ConfigReadResult gen = load_general_config(file(g, kGeneralFile), g.general);
  if (gen.status == ConfigReadResult::kMissing) {
    log_line(g, "BLAD przy probie odczytu konfiguracji ogolnej: plik nie istnieje");
    // The literal is UTF-8 in the source, but fatal_error expects Windows-1250 text.
    return cp1250::from_utf8(
        "Błąd przy próbie odczytu konfiguracji ogólnej: plik nie istnieje.\n"
        "Uruchom najpierw konfigurację gry!");
  }
  if (!gen.ok()) log_line(g, "BLAD podczas odczytu konfiguracji ogolnej");
  // Clamping also follows a damaged read, since the values read before the fault are kept and may
  // be out of range.
  log_clamped(g, clamp_general_config(g.general));

  log_line(g, "Odczyt konfiguracji Morbak 3");
  // The record starts from Game's current values, here the defaults, so a file that breaks off
  // leaves the remaining settings at them.
  GameSettings s = gather_game_settings(g);
  ConfigReadResult res = load_game_settings(file(g, kSettingsFile), s);
  if (res.status == ConfigReadResult::kMissing) {
    log_line(g, "BLAD przy probie odczytu konfiguracji: plik nie istnieje");
    // An empty string means the game can go on; the defaults applied at the top stay in force.
    return "";
  }
  if (!res.ok()) log_line(g, "BLAD podczas odczytu konfiguracji");
  log_clamped(g, clamp_game_settings(s));
  // Copied only after clamping, so Game does not see the raw file values. The file lists are still
  // empty at this point of the start-up; fill_file_list later resets a mission, terrain or
  // scenario selection that lies beyond its list.
  apply_game_settings(g, s);
  // One more game.
  g.stats.games_started += 1;
  return "";
}

void read_completed_missions(Game& g) {
  const std::vector<std::string>& list = g.file_lists[5];
  // One mark per mission, all cleared first, so a missing file leaves every mission uncompleted.
  // fill_file_list clears the marks as well when it refills list 5, so this has to be called again
  // after a refill.
  g.missions_done.assign(list.size(), 0);
  log_line_utf8(g, "Odczyt listy ukończonych misji i jej sprawdzenie");
  std::vector<std::string> names;
  ConfigReadResult res = load_completed_missions(file(g, kMissionsFile), names);
  if (res.status == ConfigReadResult::kMissing) {
    log_line_utf8(g, "Blad podczas odczytu pliku listy ukończonych misji: plik nie istnieje");
    return;
  }
  // The names are handled before the read status is checked at the end, so those read ahead of a
  // fault still count.
  for (const std::string& name : names) {
    log_line(g, " - " + name);
    bool found = false;
    // The search does not stop at the first match, so list entries that differ only in case are
    // all marked. A name without a match sets no mark, and the next save therefore drops it from
    // the file.
    for (size_t i = 0; i < list.size(); ++i)
      if (names_equal_ci(list[i], name)) {
        g.missions_done[i] = 1;
        found = true;
      }
    log_line(g, found ? "    Znaleziono misje na liscie, oznaczono jako skonczona"
                      : "    Nie znaleziono misji na liscie, nie oznaczono jako skonczona, "
                        "usunieto z listy skonczonych misji");
  }
  if (!res.ok()) log_line_utf8(g, "Blad podczas odczytu pliku listy ukończonych misji!");
}

int zliczSkonczoneMisje(Game& g) {
  log_line(g, "Zliczanie skonczonych misji");
  const size_t n = g.file_lists[5].size();
  int count = 0;
  // Bounded by both sizes in case the marks and the list differ in length. With marks 1, 0, 1 over
  // three missions it logs 2 completed of 3.
  for (size_t i = 0; i < n && i < g.missions_done.size(); ++i) count += g.missions_done[i] ? 1 : 0;
  log_line(g, "Skonczonych misji= " + std::to_string(count) + ", wszystkich= " + std::to_string(n));
  return count;
}

// The two files are written independently: a failure on the first is logged and the mission list
// is still saved.
void save_configuration(Game& g) {
  log_line(g, "Zapis konfiguracji Morbak 3");
  if (!save_game_settings(file(g, kSettingsFile), gather_game_settings(g)))
    log_line(g, "Blad podczas zapisu pliku konfiguracji Morbak 3");

  log_line_utf8(g, "Zapis listy ukończonych misji");
  std::vector<std::string> done;
  const std::vector<std::string>& list = g.file_lists[5];
  // Names are taken from file list 5, not from the old file, so the saved spelling is that of the
  // list.
  for (size_t i = 0; i < list.size() && i < g.missions_done.size(); ++i)
    if (g.missions_done[i]) done.push_back(list[i]);
  log_line(g, "Suma:" + std::to_string(done.size()));
  for (const std::string& name : done) log_line(g, " - " + name);
  if (!save_completed_missions(file(g, kMissionsFile), done))
    log_line_utf8(g, "Blad podczas zapisu pliku listy ukończonych misji");
}

void load_hiscores(Game& g) {
  log_line(g, "Wczytywanie rekordow lokalnyh");
  // The table is filled with defaults before the file is opened, so a missing or damaged file
  // still leaves a full table.
  g.hiscores = default_hiscores(g.rng, datetime_now());
  HiscoreReadResult res = load_hiscores_file(file(g, kHiscoreFile), g.hiscores);
  if (res.status == HiscoreReadResult::kMissing)
    log_line(g, "BLAD przy probie odczytu rekordow lokalnych!");
  else if (res.status == HiscoreReadResult::kDamaged)
    log_line(g, "BLAD podczas odczytu rekordow lokalnych!");
  log_line(g, "Sortowanie rekordow");
  // Sorting comes last because the file's rows may have replaced only some of the defaults.
  sort_hiscores(g.hiscores.data(), g.hiscores.size());
}

void build_hiscore_display(Game& g) {
  log_line(g, "Tworzenie domyslnej listy rekordow lokalnych");
  // The run is passed as an extra row beside the stored table, and its place in the result is kept
  // in current_rank.
  HiscoreRow run;
  run.points = g.stats.points;
  run.corpses = g.stats.corpses;
  run.name = hiscore_name(g.stats.player_name);
  run.date = datetime_now();
  run.seconds = g.stats.play_seconds;
  log_line(g, "Sortowanie rekordow");
  g.current_rank = build_display_table(g.hiscores, run, g.hiscore_display);
  g.hiscore_display_built = true;
}

// Meant for shutdown: afterwards g.hiscores can already contain this run, and building the display
// again would enter it a second time.
void save_hiscores(Game& g) {
  // The run as it stands now: a game closed from a match keeps its score too.
  build_hiscore_display(g);
  log_line(g, "Zapis rekordow lokalnyh");
  // Only the first kHiscoreRows rows are kept, so a run ranked below them is shown but not stored.
  for (int i = 0; i < kHiscoreRows; ++i)
    g.hiscores[static_cast<size_t>(i)] = g.hiscore_display[static_cast<size_t>(i)];
  if (!save_hiscores_file(file(g, kHiscoreFile), g.hiscores))
    log_line(g, "BLAD przy probie zapisu rekordow lokalnych!");
}
