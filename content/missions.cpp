// The default full terrains ("Terrains\") and the missions played on them ("Missions\").
// The terrains are made by the game's own terrain generator, with the default scenarios
// and textures written before; each mission then places its characters, flags and
// regions on the ground of its terrain, found in the terrain's mask.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "common/cp1250.h"
#include "common/mission_file.h"
#include "common/terrain_file.h"
#include "content.h"
#include "teams.h"
#include "world/terrain.h"
#include "world/terrain_io.h"

namespace {

struct TerrainSpec {
  const char* file;      // "Terrains\" + file + ".K6ter"
  const char* scenario;  // a default scenario
  int width, height;
  uint32_t seed;
  uint8_t objects, items;
};

constexpr TerrainSpec kTerrains[] = {
    {"Dolina misji", "Zielona dolina", 1000, 600, 7, 1, 0},
    {"Zimowa przelecz", "Mrozna zima", 960, 560, 21, 1, 0},
};

std::unique_ptr<Game> generate(Content& c, const TerrainSpec& s) {
  auto g = std::make_unique<Game>();
  g->game_dir = c.out_dir();
  create_pools(*g);
  g->rng.set_seed(s.seed);
  // Teams keep to themselves unless they are enemies: team 0 and 1 are friends, the others
  // are hostile to both; every team may carry grenades, bombs, a rifle and dynamite.
  for (int t = 0; t < 10; ++t) {
    Tdruzyna& team = g->team(t);
    team.max_ammo = {8, 4, 60, 4};
    team.initial_strength = 100;
    team.wanted_count = 0;
    for (int o = 0; o < 10; ++o) team.friends[static_cast<size_t>(o)] = (t <= 1 && o <= 1) || t == o ? 1 : 0;
  }
  NewTerrainOptions& o = g->terrain_edit.options;
  o.width = s.width;
  o.height = s.height;
  o.floor = 1;
  o.objects = s.objects;
  o.items = s.items;
  o.mines = 0;
  o.scenario = s.scenario;
  nowyteren(*g);
  // A calm world for a mission: gentle wind, no packages unless the mission asks.
  g->world.aggression = 5;
  g->world.package_rate = 0;
  return g;
}

// The ground of column x: the top of the solid run that rests on the terrain's bottom
// (the valley floor, not a ledge floating above it), else the first solid row from the top.
int ground_at(const Game& g, int x) {
  const TTerrain& t = g.terrain;
  x = std::clamp(x, 0, t.width - 1);
  if (terrain_solid_at(t, x, t.height - 1)) {
    int y = t.height - 1;
    while (y > 0 && terrain_solid_at(t, x, y - 1)) --y;
    return y;
  }
  for (int y = 0; y < t.height; ++y)
    if (terrain_solid_at(t, x, y)) return y;
  return t.height - 1;
}

MissionCharacter person(const Game& g, int team, int x, int held_kind = 0, int held_count = 0) {
  MissionCharacter m;
  m.team = team;
  m.x = x;
  m.y = ground_at(g, x) - 14;
  m.strength = 100;
  m.direction = x < g.terrain.width / 2 ? 1 : -1;
  m.state = 0;
  m.held_kind = held_kind;
  m.held_count = held_count;
  return m;
}

MissionFile base(const char* terrain, const char* name, const char* description, int64_t reward) {
  MissionFile m = new_mission_defaults();
  m.terrain = terrain;
  m.name = cp1250::from_utf8(name);
  m.author = cp1250::from_utf8("Studio Arena");
  m.description = cp1250::from_utf8(description);
  m.created = 46000;  // a fixed date keeps the files the same on every run
  m.reward = reward;
  for (int t = 0; t < kMissionTeams; ++t) m.teams[static_cast<size_t>(t)].team_file = default_team_name(t);
  return m;
}

void set_ammo(MissionFile& m, std::initializer_list<std::pair<int, int>> list) {
  m.ammo.fill(0);
  for (auto [tool, n] : list) m.ammo[static_cast<size_t>(tool)] = n;
}

void on(MissionCondition& c, MissionTri t, int count = 0, int team = 0) {
  c.set_tri(t);
  c.count = count;
  c.team = team;
}

void write_mission(Content& c, const std::string& file, const MissionFile& m) {
  c.write("Missions\\" + file + ".K6Mis", write_mission_bytes(m));
}

// Three hanging flags to be collected by the player's three people, whom the player carries
// with the cursor or walks with the keys; losing all of them, or the time, loses.
MissionFile flags_mission(const Game& g, const char* terrain) {
  MissionFile m = base(terrain, "Zbieranie flag",
                       "Na dolinie powiewają trzy zielone flagi. Zbierz je wszystkie swoimi ludźmi, zanim "
                       "minie czas.\r\n\r\nMożesz przenosić ludzi kursorem (chwytanie) albo prowadzić "
                       "pierwszego z nich klawiszami. Uważaj na czerwonych - jeśli zginą wszyscy twoi ludzie, "
                       "misja przepadnie.",
                       20000);
  const int w = g.terrain.width;
  m.time_limit_on = 1;
  m.time_limit = mission_time_of_seconds(4 * 60);
  m.controlled_on = 1;
  m.controlled = 0;
  m.cursor_allowed = 1;
  m.moving_allowed = 1;
  m.weather_allowed = 1;
  on(m.win.flags_collected, MissionTri::kChecked, 3);
  on(m.lose.time_out, MissionTri::kGreyed);
  on(m.lose.deaths, MissionTri::kGreyed, 3, 0);
  m.package_rate = 3;
  m.default_weapon = 2;
  set_ammo(m, {{0, -1}, {2, 15}, {6, 200}, {9, -1}});
  // The three within the first screen's width, along the way toward the red people.
  for (int x : {180, 380, 580}) m.flags.push_back({x, ground_at(g, x) - 30, 3});
  m.flags.push_back({40, ground_at(g, 40) - 20, 0});  // the start, marked red
  m.characters = {person(g, 0, 40), person(g, 0, 60), person(g, 0, 80), person(g, 2, w - 60, 1, 3),
                  person(g, 2, w - 90, 1, 3)};
  return m;
}

// Keep the village's people alive for two minutes against attackers; killing every
// attacker wins at once.
MissionFile protect_mission(const Game& g, const char* terrain) {
  MissionFile m = base(terrain, "Obrona wioski",
                       "Z zachodu nadciągają napastnicy. Mieszkańcy wioski (niebiescy) nie mogą zginąć: "
                       "jeśli zginie trzech z nich, przegrywasz.\r\n\r\nWytrzymaj dwie minuty albo pokonaj "
                       "wszystkich sześciu napastników.",
                       40000);
  const int w = g.terrain.width;
  m.time_limit_on = 1;
  m.time_limit = mission_time_of_seconds(2 * 60);
  m.cursor_allowed = 1;
  m.moving_allowed = 0;
  on(m.win.time_out, MissionTri::kChecked);
  on(m.win.deaths, MissionTri::kGreyed, 6, 2);
  on(m.lose.deaths, MissionTri::kGreyed, 3, 1);
  m.default_weapon = 6;
  set_ammo(m, {{1, 12}, {2, 25}, {6, -1}, {7, 40}, {29, 15}});
  for (int i = 0; i < 5; ++i) m.characters.push_back(person(g, 1, w - 220 + 35 * i));
  for (int i = 0; i < 6; ++i) m.characters.push_back(person(g, 2, 40 + 30 * i, i % 2 ? 3 : 1, i % 2 ? 40 : 4));
  m.flags.push_back({w - 240, ground_at(g, w - 240) - 20, 1});  // the village's banner
  return m;
}

// Half a minute under fire from across the valley: nobody of the player's team may die
// twice over. The short one, to learn how a mission ends.
MissionFile survive_mission(const Game& g, const char* terrain) {
  MissionFile m = base(terrain, "Przetrwanie",
                       "Twoi ludzie schronili się w dolinie. Przetrwaj pół minuty - jeśli zginą dwaj z "
                       "nich, misja przepadnie.\r\n\r\nPaczki spadają często: korzystaj z nich.",
                       5000);
  const int w = g.terrain.width;
  m.time_limit_on = 1;
  m.time_limit = mission_time_of_seconds(30);
  m.cursor_allowed = 1;
  m.moving_allowed = 1;
  m.weather_allowed = 1;
  m.drawing_allowed = 1;
  on(m.win.time_out, MissionTri::kChecked);
  on(m.lose.deaths, MissionTri::kGreyed, 2, 0);
  m.package_rate = 10;
  m.default_weapon = 1;
  set_ammo(m, {{0, -1}, {1, 20}, {2, -1}, {6, -1}, {12, 10}, {23, -1}});
  for (int i = 0; i < 3; ++i) m.characters.push_back(person(g, 0, w / 2 - 30 + 30 * i));
  m.characters.push_back(person(g, 3, w - 40, 3, 30));
  return m;
}

// Walk one man across the frozen pass to the marked place on the far side; the chasm in
// the middle must not take him. Nothing else is allowed: no weapons, no cursor.
MissionFile crossing_mission(const Game& g, const char* terrain) {
  MissionFile m = base(terrain, "Przeprawa",
                       "Przeprowadź zwiadowcę (klawisze ruchu postaci) na drugą stronę przełęczy, do "
                       "miejsca oznaczonego niebieską flagą.\r\n\r\nNie masz broni ani kursora - tylko "
                       "wiatrak. Jeśli zwiadowca wpadnie na samo dno albo zginie, misja przepadnie.",
                       30000);
  const int w = g.terrain.width, h = g.terrain.height;
  m.time_limit_on = 1;
  m.time_limit = mission_time_of_seconds(3 * 60);
  m.controlled_on = 1;
  m.controlled = 0;
  m.cursor_allowed = 0;
  m.moving_allowed = 0;
  m.weather_allowed = 0;
  m.drawing_allowed = 0;
  m.entrances_allowed = 0;
  m.teams_allowed = 0;
  on(m.win.region, MissionTri::kChecked, 1, 0);
  on(m.lose.region, MissionTri::kGreyed, 1, 0);
  on(m.lose.deaths, MissionTri::kGreyed, 1, 0);
  on(m.lose.time_out, MissionTri::kGreyed);
  m.default_weapon = 0;
  set_ammo(m, {{0, -1}});
  m.characters = {person(g, 0, 30)};
  const int gx = w - 90;
  m.regions.push_back({gx, 0, w - 1, h, 0});
  m.regions.push_back({0, h - 40, w - 1, h + 30, 1});
  m.flags.push_back({gx + 40, ground_at(g, gx + 40) - 20, 1});
  return m;
}

// Four planted flags on the enemy's hill, to be blown apart with a handful of rockets.
MissionFile destroy_mission(const Game& g, const char* terrain) {
  MissionFile m = base(terrain, "Zniszcz flagi",
                       "Wróg zatknął na przełęczy cztery flagi. Zniszcz je wszystkie - masz tylko osiem "
                       "rakiet i dziesięć granatów.",
                       25000);
  const int w = g.terrain.width;
  m.cursor_allowed = 1;
  on(m.win.flags_destroyed, MissionTri::kChecked, 4);
  on(m.lose.deaths, MissionTri::kGreyed, 4, 0);
  m.default_weapon = 1;
  set_ammo(m, {{1, 8}, {2, 10}, {6, 100}});
  for (int x : {w / 2 + 60, w / 2 + 150, w / 2 + 240, w - 80}) m.flags.push_back({x, ground_at(g, x) - 40, 2});
  for (int i = 0; i < 4; ++i) m.characters.push_back(person(g, 0, 40 + 30 * i));
  for (int i = 0; i < 3; ++i) m.characters.push_back(person(g, 4, w / 2 + 100 + 60 * i, 1, 4));
  return m;
}

void generate_missions(Content& c) {
  std::unique_ptr<Game> valley = generate(c, kTerrains[0]);
  std::unique_ptr<Game> pass = generate(c, kTerrains[1]);
  for (const auto* p : {&valley, &pass}) {
    const Game& g = **p;
    const TerrainSpec& s = p == &valley ? kTerrains[0] : kTerrains[1];
    c.write("Terrains\\" + std::string(s.file) + ".K6ter", terrain_file::write_full(terrain_to_full(g)));
  }
  write_mission(c, "Zbieranie flag", flags_mission(*valley, kTerrains[0].file));
  write_mission(c, "Obrona wioski", protect_mission(*valley, kTerrains[0].file));
  write_mission(c, "Przetrwanie", survive_mission(*valley, kTerrains[0].file));
  write_mission(c, "Przeprawa", crossing_mission(*pass, kTerrains[1].file));
  write_mission(c, "Zniszcz flagi", destroy_mission(*pass, kTerrains[1].file));
}

}  // namespace

// After the scenarios, textures and objects the generator reads.
REGISTER_GENERATOR(missions, 70, generate_missions);
