/*
 * Prepares a free game from two optional names and fills in the teams' starting sizes and weapons.
 * Names are matched against the Game's file lists, 4 for scenarios and 6 for terrains, and an
 * index into the list is passed on. Setup runs as a chain that stops at the first failure with a
 * message for the player; the match starts only after teams, terrain and textures have been
 * handled. The two team setters are independent of that chain and only write into the Game's
 * teams.
 */
#include "match/new_game.h"

#include <algorithm>
#include <cctype>

#include "app/game.h"
#include "app/log.h"
#include "characters/team_load.h"
#include "common/cp1250.h"
#include "common/paths.h"
#include "gfx/graphics.h"
#include "match/match.h"
#include "world/terrain.h"

namespace {
bool same_name(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // Taken as unsigned char because tolower is undefined for the negative values that
           // bytes above 127 give where char is signed.
           return std::tolower(x) == std::tolower(y);
         });
}
// The scenario chosen for a new terrain: the named one, else the one selected in the menu.
std::string scenario_name(Game& g, int index) {
  const auto& list = g.file_lists[4];
  if (list.empty()) return {};
  // An index of -1 means no name was given, so the menu's selection is used; if that is out of
  // range too, the first entry is.
  if (index < 0 || index >= static_cast<int>(list.size())) index = g.selected_scenario;
  if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
  return list[static_cast<size_t>(index)];
}

// A random terrain of the new-terrain settings with the chosen scenario.
bool create_random_terrain(Game& g, int scenario) {
  NewTerrainOptions& o = g.terrain_edit.options;
  o.width = g.random_terrain.width;
  o.height = g.random_terrain.height;
  o.floor = g.random_terrain.ground;
  o.objects = g.random_terrain.objects;
  o.items = g.random_terrain.items;
  o.mines = g.random_terrain.mines;
  o.scenario = scenario_name(g, scenario);
  nowyteren(g);
  // Success is read from the terrain's width, as the call's own result is not used here.
  return g.terrain.width > 0;
}

// A saved terrain with the chosen scenario: "" when loaded, else the message for the player.
std::string create_terrain_from_file(Game& g, const std::string& terrain, int scenario) {
  g.terrain_edit.options.scenario = scenario_name(g, scenario);
  std::string why;
  if (nowyteren_wczytaj(g, terrain, &why)) return std::string();
  return cp1250::from_utf8("Uszkodzony plik terenu Terrains\\") + terrain + ".K6ter: " + why;
}
}  // namespace

int find_listed_name(const Game& g, int list, const std::string& name) {
  if (list < 0 || list >= static_cast<int>(g.file_lists.size())) return -1;
  const auto& l = g.file_lists[static_cast<size_t>(list)];
  for (size_t i = 0; i < l.size(); ++i)
    if (same_name(l[i], name)) return static_cast<int>(i);
  return -1;
}

std::string setup_new_game(Game& g, const std::string& scenario, const std::string& terrain) {
  int scenario_index = -1;  // the one selected in the main menu
  if (!scenario.empty()) {
    scenario_index = find_listed_name(g, 4, scenario);
    if (scenario_index < 0) {
      log_line(g, "Nie ma scenariusza: " + scenario);
      return cp1250::from_utf8("Nieznany scenariusz: ") + scenario + cp1250::from_utf8(" (brak pliku w katalogu Scenarios).");
    }
  }
  std::string terrain_name;
  if (!terrain.empty()) {
    // An unsafe name is treated like an absent one, so it never reaches the file loader.
    const int t = paths::is_safe_name(terrain) ? find_listed_name(g, 6, terrain) : -1;
    if (t < 0) {
      log_line(g, "Nie ma terenu: " + terrain);
      return cp1250::from_utf8("Nieznany teren: ") + terrain + cp1250::from_utf8(" (brak pliku w katalogu Terrains).");
    }
    // Keeps the list's spelling, since the match ignored case; a non-empty name also selects the
    // file branch below.
    terrain_name = g.file_lists[6][static_cast<size_t>(t)];
  }
  // Both names are resolved before this, so a mistyped one returns with the teams not yet
  // reloaded.
  std::string err = read_all_teams(g);
  if (!err.empty()) return err;
  if (terrain_name.empty()) {
    if (!create_random_terrain(g, scenario_index)) return cp1250::from_utf8("Nie można utworzyć terenu.");
    wczytaj_wszystkie_tekstury(g);
  } else {
    wczytaj_wszystkie_tekstury(g);
    err = create_terrain_from_file(g, terrain_name, scenario_index);
    if (!err.empty()) return err;
  }
  start_match(g);
  return "";
}

void set_team_sizes(Game& g, int n) {
  n = std::clamp(n, 0, kMaxTeamSize);
  int left = g.general.max_characters;
  for (int t = 0; t < 10; ++t) {
    // With a pool of 100 and n = 30, teams 0 to 2 get 30, team 3 gets 10 and the rest 0.
    const int want = std::clamp(left, 0, n);
    g.team(t).wanted_count = static_cast<uint16_t>(want);
    left -= want;
  }
}

void set_team_weapons(Game& g, int kind, int count) {
  kind = std::clamp(kind, 1, 4);
  for (int t = 0; t < 10; ++t) {
    Tdruzyna& team = g.team(t);
    const int most = team.max_ammo[static_cast<size_t>(kind - 1)];
    team.start_kind = static_cast<uint8_t>(kind);
    // The inner clamp keeps the upper bound in 0..30, so the outer range is valid even for a
    // negative maximum: count 40 gives 12 when the maximum is 12, and 30 when it is 50.
    team.start_count = static_cast<uint8_t>(std::clamp(count, 0, std::clamp(most, 0, 30)));
  }
}
