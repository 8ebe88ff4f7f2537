#include "app/settings.h"

#include <string>

#include "app/game.h"
#include "app/log.h"
#include "common/cp1250.h"
#include "common/paths.h"

namespace {
constexpr const char* kGeneralFile = "K6konfig.kfg";
constexpr const char* kSettingsFile = "K6normkonfig.kfg";
constexpr const char* kMissionsFile = "K6miskonfig.kfg";
constexpr const char* kHiscoreFile = "hiscore.hi";

std::string file(const Game& g, const char* name) { return paths::resolve(g.game_dir, name); }

void log_clamped(Game& g, const std::vector<std::string>& fields) {
  for (const std::string& f : fields) log_line(g, "  Poprawiono wartosc spoza zakresu: " + f);
}
}  // namespace

namespace {

// Where each value of "K6normkonfig.kfg" lives in the Game: f(home, field of the record) for
// every field, once. Reading applies the record to the homes, writing gathers it from them;
// the file's order is the record's own field list (common/config.cpp).
template <class F>
void settings_homes(F&& f, Game& g, GameSettings& s) {
  f(g.sound_volume, s.sound_volume);
  f(g.music_volume, s.music_volume);
  f(g.music_on, s.music_on);
  f(g.sounds_on, s.sounds_on);
  f(g.evil_voice, s.evil_voice);
  f(g.explosions_big_on, s.explosions_big_on);
  f(g.explosions_small_on, s.explosions_small_on);
  f(g.lights_on, s.lights_on);
  f(g.traces_on, s.traces_on);
  f(g.cursor_kind, s.cursor_kind);
  f(g.show_character_info, s.show_character_info);
  f(g.show_character_bars, s.show_character_bars);
  f(g.hide_idle_statistics, s.hide_idle_statistics);
  f(g.screen_shake_on, s.screen_shake_on);
  f(g.detail_level, s.detail_level);
  f(g.lens_flares_on, s.lens_flares_on);
  f(g.control_kind, s.control_kind);
  f(g.speech_bubbles, s.speech_bubbles);
  f(g.also_from_sky, s.enter_from_sky);
  f(g.selected_team, s.selected_team);
  f(g.show_statistics, s.show_statistics);
  f(g.menu_height, s.menu_height);
  f(g.menu_size, s.menu_size);
  f(g.current_tool, s.current_tool);
  f(g.throw_angle, s.throw_angle);
  f(g.throw_strength, s.throw_strength);
  f(g.weapon_slots, s.weapon_slots);
  f(g.weapon_settings, s.weapon_settings);
  f(g.stats.player_name, s.player_name);
  // The lifetime totals are not kept as such: the game keeps the totals at start
  // (start_points...) and adds the run's (gather and apply below).
  f(g.stats.games_started, s.games_started);
  f(g.world.aggression, s.aggression);
  f(g.world.fight_own_team, s.fight_own_team);
  f(g.world.fight_without_reason, s.fight_without_reason);
  f(g.world.animals_appear, s.animals_appear);
  f(g.world.clouds, s.clouds);
  f(g.world.gravity, s.gravity);
  f(g.world.package_rate, s.package_rate);
  f(g.world.packages_anywhere, s.packages_anywhere);
  f(g.world.teams_fight_cursor, s.teams_fight_cursor);
  f(g.edit_settings, s.edit);
  f(g.edit_mode, s.edit_mode);
  for (int t = 0; t < 10; ++t) {
    f(g.team(t).colour, s.teams.colours[static_cast<size_t>(t)]);
    f(g.team(t).file_index, s.teams.files[static_cast<size_t>(t)]);
  }
  f(g.selected_mission, s.selected_mission);
  f(g.selected_terrain, s.selected_terrain);
  f(g.selected_scenario, s.selected_scenario);
  f(g.random_terrain, s.random_terrain);
  f(g.last_terrain_name, s.last_terrain_name);
  f(g.entrances[0].interval, s.sky_entrance_frequency);
  f(g.entrances[0].threshold, s.sky_entrance_percentage);
}

}  // namespace

GameSettings gather_game_settings(const Game& g) {
  GameSettings s;
  // The homes are only read here.
  settings_homes([](const auto& home, auto& field) { field = home; }, const_cast<Game&>(g), s);
  // The lifetime totals grow with this run's.
  s.total_points = lifetime_points(g.stats);
  s.total_corpses = lifetime_corpses(g.stats);
  s.total_packages = lifetime_packages(g.stats);
  return s;
}

void apply_game_settings(Game& g, const GameSettings& s) {
  GameSettings copy = s;
  settings_homes([](auto& home, const auto& field) { home = field; }, g, copy);
  // The totals read are the totals at start; this run's counters are added to them.
  g.stats.start_points = s.total_points - g.stats.points;
  g.stats.start_corpses = s.total_corpses - g.stats.corpses;
  g.stats.start_packages = s.total_packages - g.stats.packages;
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
  g.general = d;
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
  st.combo_count = st.combo_timer = 0;
  st.combo_x = st.combo_y = 0;
  st.play_seconds = 0;
  g.mission_active = 0;
}

std::string load_configuration(Game& g) {
  set_default_configuration(g);

  log_line(g, "Odczyt konfiguracji ogolnej Morbak 3");
  ConfigReadResult gen = load_general_config(file(g, kGeneralFile), g.general);
  if (gen.status == ConfigReadResult::kMissing) {
    log_line(g, "BLAD przy probie odczytu konfiguracji ogolnej: plik nie istnieje");
    return cp1250::from_utf8(
        "Błąd przy próbie odczytu konfiguracji ogólnej: plik nie istnieje.\n"
        "Uruchom najpierw konfigurację gry!");
  }
  if (!gen.ok()) log_line(g, "BLAD podczas odczytu konfiguracji ogolnej");
  log_clamped(g, clamp_general_config(g.general));

  log_line(g, "Odczyt konfiguracji Morbak 3");
  GameSettings s = gather_game_settings(g);
  ConfigReadResult res = load_game_settings(file(g, kSettingsFile), s);
  if (res.status == ConfigReadResult::kMissing) {
    log_line(g, "BLAD przy probie odczytu konfiguracji: plik nie istnieje");
    return "";
  }
  if (!res.ok()) log_line(g, "BLAD podczas odczytu konfiguracji");
  log_clamped(g, clamp_game_settings(s));
  apply_game_settings(g, s);
  // One more game.
  g.stats.games_started += 1;
  return "";
}

void read_completed_missions(Game& g) {
  const std::vector<std::string>& list = g.file_lists[5];
  g.missions_done.assign(list.size(), 0);
  log_line_utf8(g, "Odczyt listy ukończonych misji i jej sprawdzenie");
  std::vector<std::string> names;
  ConfigReadResult res = load_completed_missions(file(g, kMissionsFile), names);
  if (res.status == ConfigReadResult::kMissing) {
    log_line_utf8(g, "Blad podczas odczytu pliku listy ukończonych misji: plik nie istnieje");
    return;
  }
  for (const std::string& name : names) {
    log_line(g, " - " + name);
    bool found = false;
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
  for (size_t i = 0; i < n && i < g.missions_done.size(); ++i) count += g.missions_done[i] ? 1 : 0;
  log_line(g, "Skonczonych misji= " + std::to_string(count) + ", wszystkich= " + std::to_string(n));
  return count;
}

void save_configuration(Game& g) {
  log_line(g, "Zapis konfiguracji Morbak 3");
  if (!save_game_settings(file(g, kSettingsFile), gather_game_settings(g)))
    log_line(g, "Blad podczas zapisu pliku konfiguracji Morbak 3");

  log_line_utf8(g, "Zapis listy ukończonych misji");
  std::vector<std::string> done;
  const std::vector<std::string>& list = g.file_lists[5];
  for (size_t i = 0; i < list.size() && i < g.missions_done.size(); ++i)
    if (g.missions_done[i]) done.push_back(list[i]);
  log_line(g, "Suma:" + std::to_string(done.size()));
  for (const std::string& name : done) log_line(g, " - " + name);
  if (!save_completed_missions(file(g, kMissionsFile), done))
    log_line_utf8(g, "Blad podczas zapisu pliku listy ukończonych misji");
}

void load_hiscores(Game& g) {
  log_line(g, "Wczytywanie rekordow lokalnyh");
  g.hiscores = default_hiscores(g.rng, datetime_now());
  HiscoreReadResult res = load_hiscores_file(file(g, kHiscoreFile), g.hiscores);
  if (res.status == HiscoreReadResult::kMissing)
    log_line(g, "BLAD przy probie odczytu rekordow lokalnych!");
  else if (res.status == HiscoreReadResult::kDamaged)
    log_line(g, "BLAD podczas odczytu rekordow lokalnych!");
  log_line(g, "Sortowanie rekordow");
  sort_hiscores(g.hiscores.data(), g.hiscores.size());
}

void build_hiscore_display(Game& g) {
  log_line(g, "Tworzenie domyslnej listy rekordow lokalnych");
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

void save_hiscores(Game& g) {
  // The run as it stands now: a game closed from a match keeps its score too.
  build_hiscore_display(g);
  log_line(g, "Zapis rekordow lokalnyh");
  for (int i = 0; i < kHiscoreRows; ++i)
    g.hiscores[static_cast<size_t>(i)] = g.hiscore_display[static_cast<size_t>(i)];
  if (!save_hiscores_file(file(g, kHiscoreFile), g.hiscores))
    log_line(g, "BLAD przy probie zapisu rekordow lokalnych!");
}
