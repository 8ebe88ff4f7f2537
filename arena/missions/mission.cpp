#include "missions/mission.h"

#include <algorithm>
#include <cctype>

#include "app/game.h"
#include "app/log.h"
#include "sound/music.h"
#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/paths.h"
#include "match/match.h"
#include "match/new_game.h"
#include "world/terrain.h"
#include "characters/team_load.h"
#include "gfx/graphics.h"

namespace {

constexpr size_t kMaxMissionFile = 64u << 20;
constexpr int kMenuMissionScreen = 6;

bool same_name(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string stem_of(const std::string& file) {
  const size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

// The mission's music is kept only when it is a file of the music list: by its file name
// or by the list's name without extension. The kept value is the file to play.
std::string listed_music(const Game& g, const std::string& music) {
  if (music.empty()) return {};
  for (const std::string& entry : g.file_lists[2]) {
    if (same_name(entry, music) || same_name(entry, stem_of(music))) {
      const std::string file = music_file_for(g, entry);
      return file.empty() ? entry : file;
    }
  }
  return {};
}

// The characters of the mission replace every character of the pool.
void place_characters(Game& g, const std::vector<MissionCharacter>& list) {
  g.characters.kill_all();
  const int n = std::min(static_cast<int>(list.size()), g.characters.size());
  for (int i = 0; i < n; ++i) {
    const MissionCharacter& s = list[static_cast<size_t>(i)];
    TCharacter c;
    c.alive = 1;
    c.team = static_cast<uint8_t>(std::clamp(s.team, 0, kMissionTeams - 1));
    c.x = s.x;
    c.y = s.y;
    c.strength = s.strength;
    c.direction = static_cast<int8_t>(mend_direction(s.direction));
    c.state = static_cast<uint8_t>(std::clamp(s.state, 0, kMissionStateMax));
    c.held_kind = static_cast<uint8_t>(std::clamp(s.held_kind, 0, kMissionHeldKindMax));
    c.held_count = static_cast<int16_t>(std::clamp(s.held_count, 0, kMissionHeldCountMax));
    c.burning = s.burning ? 1 : 0;
    // What the file does not hold starts as for a character entering the field: a full
    // breath and the shade of grey each character gets.
    c.oxygen = g.team(c.team).max_oxygen;
    const uint32_t v = static_cast<uint32_t>(255 - g.random(30));
    c.tint = static_cast<int32_t>(0xFF000000u | v << 16 | v << 8 | v);
    g.characters[i] = c;
  }
}

void apply_mission(Game& g, const MissionFile& f, const MissionReadResult& r) {
  MissionState& m = g.mission;
  using F = MissionField;
  if (r.has(F::kTerrain)) m.terrain = f.terrain;
  if (r.has(F::kName)) m.name = f.name;
  if (r.has(F::kAuthor)) m.author = f.author;
  if (r.has(F::kDescription)) m.description = f.description;
  if (r.has(F::kReward)) m.reward = f.reward;
  if (r.has(F::kMusic)) m.music = listed_music(g, f.music);
  if (r.has(F::kTimeLimit)) {
    m.time_limit_on = f.time_limit_on;
    m.time_limit = mission_time_seconds(f.time_limit);
    m.time_left = m.time_limit;
  }
  if (r.has(F::kPermissions)) {
    m.cursor_allowed = f.cursor_allowed;
    m.weather_allowed = f.weather_allowed;
    m.drawing_allowed = f.drawing_allowed;
    m.entrances_allowed = f.entrances_allowed;
    m.teams_allowed = f.teams_allowed;
    m.moving_allowed = f.moving_allowed;
  }
  if (r.has(F::kWin)) m.win = f.win;
  if (r.has(F::kLose)) m.lose = f.lose;
  if (r.has(F::kPackageRate)) {
    m.package_rate = std::clamp(f.package_rate, 0, kMissionPackageRateMax);
    g.world.package_rate = m.package_rate;
  }
  if (r.has(F::kDefaultWeapon)) g.current_tool = mend_default_weapon(f.default_weapon);
  if (r.has(F::kAmmo))
    for (int i = 0; i < kMissionWeapons; ++i)
      g.mission_ammo_left[static_cast<size_t>(i)] = mend_ammo(f.ammo[static_cast<size_t>(i)]);
  if (r.has(F::kFlags)) {
    for (const MissionFlag& s : f.flags) {
      TMissionFlag fl;
      fl.x = s.x;
      fl.y = s.y;
      fl.kind = static_cast<uint8_t>(std::clamp(s.kind, 0, kMissionFlagKinds - 1));
      g.mission_flags.flags.push_back(fl);
    }
  }
  if (r.has(F::kRegions)) {
    for (const MissionRegion& s : f.regions) {
      TMissionRegion rg;
      rg.x1 = std::min(s.x1, s.x2);
      rg.x2 = std::max(s.x1, s.x2);
      rg.y1 = std::min(s.y1, s.y2);
      rg.y2 = std::max(s.y1, s.y2);
      rg.kind = s.kind ? 1 : 0;
      m.regions.push_back(rg);
    }
  }
  if (r.has(F::kTeams)) m.teams = f.teams;
  if (r.has(F::kColours))
    for (int t = 0; t < kMissionTeams; ++t) g.team(t).colour = f.colours[static_cast<size_t>(t)];
  if (r.has(F::kCharacters)) {
    place_characters(g, f.characters);
    // The reader switches the control off when the index is not among the kept characters.
    g.followed_character = f.controlled_on ? f.controlled : -1;
  }
}

}  // namespace

bool read_mission(Game& g, const std::string& name) {
  log_line(g, "Wczytywanie misji: " + name);
  g.mission_active = 1;
  g.mission = MissionState{};
  MissionState& m = g.mission;
  m.list_name = name;
  m.screen_shown = 1;
  m.state = kMissionRunning;
  g.mission_flags = MissionFlags{};
  g.mission_ammo_left = unlimited_mission_ammo();

  bool ok = false;
  const std::string game_path = mission_path(name);
  const std::string real = game_path.empty() ? std::string() : paths::resolve(g.game_dir, game_path);
  std::vector<uint8_t> bytes;
  if (real.empty() || !read_file(real, bytes, kMaxMissionFile)) {
    log_line(g, "  Blad: nie mozna otworzyc pliku misji " + name);
  } else {
    MissionFile f;
    const MissionReadResult r = read_mission_bytes(bytes, f, g.characters.size());
    if (!r.magic_ok) {
      log_line(g, "  Zly naglowek");
    } else {
      apply_mission(g, f, r);
      for (const std::string& note : r.notes) log_line(g, "  Poprawiono: " + note);
      if (r.characters_dropped > 0)
        log_line(g, "  Postaci ponad pule pominiete: " + std::to_string(r.characters_dropped));
      ok = r.complete();
      if (!ok) log_line(g, "  Blad odczytu misji, zachowano to co wczytano");
    }
  }
  // The goal counters start from nothing; the screen fades in; the menu opens the
  // mission list when the match is left.
  g.mission_flags.collected = 0;
  g.mission_flags.destroyed = 0;
  m.in_good_regions = 0;
  m.in_bad_regions = 0;
  m.deaths.fill(0);
  m.fade = 0;
  m.continue_requested = 0;
  g.menu_return_screen = kMenuMissionScreen;
  return ok;
}

std::string start_mission(Game& g, const std::string& name) {
  const int index = paths::is_safe_name(name) ? find_listed_name(g, 5, name) : -1;
  if (index < 0) {
    log_line(g, "Nie ma misji: " + name);
    return cp1250::from_utf8("Nieznana misja: ") + name + cp1250::from_utf8(" (brak pliku w katalogu Missions).");
  }
  const std::string listed = g.file_lists[5][static_cast<size_t>(index)];
  std::string err = read_all_teams(g);
  if (!err.empty()) return err;
  const auto& scenarios = g.file_lists[4];
  if (g.selected_scenario >= 0 && g.selected_scenario < static_cast<int>(scenarios.size()))
    g.terrain_edit.options.scenario = scenarios[static_cast<size_t>(g.selected_scenario)];
  else
    g.terrain_edit.options.scenario = scenarios.empty() ? std::string() : scenarios[0];
  const bool ok = nowyteren_wczytaj_misja(g, listed);
  if (!ok) {
    // Nothing of it can be played: the menu stays and says which file is wrong.
    g.mission_active = 0;
    g.match_exists = 0;
    return cp1250::from_utf8("Nie można wczytać misji ") + listed +
           cp1250::from_utf8(" lub jej terenu Terrains\\") + g.mission.terrain + ".K6ter.";
  }
  // The terrain file brings its own package rate: the mission's is the one that holds.
  g.world.package_rate = g.mission.package_rate;
  wczytaj_wszystkie_tekstury(g);
  zmienobrazkiikonbroni(g);
  g.selected_mission = index;
  g.menu_return_screen = kMenuMissionScreen;
  // The view opens on the mission's first character (the match keeps it inside the terrain).
  for (const TCharacter& c : g.characters.rec) {
    if (!c.alive) continue;
    g.camera_x = static_cast<int32_t>(c.x) - g.screen_w / 2;
    g.camera_y = static_cast<int32_t>(c.y) - (g.screen_h - g.menu_height) / 2;
    g.camera_x = std::clamp(g.camera_x, 0, std::max(0, g.terrain.width - g.screen_w));
    g.camera_y = std::clamp(g.camera_y, 0, std::max(0, g.terrain.height + g.menu_height - g.screen_h));
    break;
  }
  start_match(g);
  return "";
}
