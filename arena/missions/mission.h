// The running mission: what its file set (briefing, reward, permissions, conditions,
// regions, team rows) and what the match counts toward its goals (deaths, characters in
// regions, the clock), with the mission screen (briefing or result) and its fade. The
// flags and their counters live in Game::mission_flags, the ammunition per tool in
// Game::mission_ammo_left; mission_active is Game's own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/mission_file.h"

struct Game;
// What a mission may forbid (mission file fields 13..18). Outside a mission everything
// is allowed.
enum class MissionPermission : uint8_t { kCursor, kWeather, kDrawing, kEntrances, kTeams, kMoving };

struct TMissionRegion {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t kind = 0;  // 0 good, 1 bad
};

// The mission screen's state.
enum MissionResult : uint8_t { kMissionRunning = 0, kMissionWon = 1, kMissionLost = 2 };

constexpr int kMissionFadeStep = 4;
constexpr int kMissionFadeMax = 255;

struct MissionState {
  std::string list_name;    // the name in the mission list ("Missions\" + name + ".K6Mis")
  std::string terrain;      // the full terrain file the mission starts from
  std::string name, author, description;  // Windows-1250
  std::string music;        // a file of the music list, or empty for a random track
  int64_t reward = 0;
  int32_t package_rate = 0;  // 0..10, applied after the terrain file's own

  uint8_t screen_shown = 0;    // the briefing or the result is up; the match is paused
  uint8_t state = kMissionRunning;
  int32_t fade = 0;            // 0..255
  uint8_t continue_requested = 0;
  uint8_t time_limit_on = 0;
  int32_t time_limit = 0;      // seconds, as stored
  int32_t time_left = 0;       // seconds

  // Permissions (all allowed outside a mission).
  uint8_t cursor_allowed = 1, weather_allowed = 1, drawing_allowed = 1, entrances_allowed = 1,
          teams_allowed = 1, moving_allowed = 1;

  MissionConditionSet win, lose;
  int32_t in_good_regions = 0;  // living characters of the region conditions' teams, for the HUD
  int32_t in_bad_regions = 0;
  std::array<int32_t, kMissionTeams> deaths{};
  std::array<MissionTeamRow, kMissionTeams> teams{};
  std::vector<TMissionRegion> regions;
};

// ---- mission.cpp ----------------------------------------------------------------------

// Reads "Missions\" + name + ".K6Mis" into the running mission: mission_active on, the
// briefing to be shown, the counters zeroed, the conditions, permissions, package rate,
// default tool, ammunition, flags, regions, team rows, team colours and the characters
// (which replace every character of the pool). A missing or damaged file leaves a mission
// that nothing ends and what was read before the damage; returns false then.
bool read_mission(Game& g, const std::string& name);

// The main menu's mission command for mission `name` of the mission list: loads the
// configured teams, creates the terrain of the mission (nowyteren_wczytaj_misja), reloads
// the textures and starts the match, with the menu opening the mission list after it.
// Returns "" when the match started, else what is wrong (Windows-1250, for the player).
std::string start_mission(Game& g, const std::string& name);

// ---- mission_rules.cpp ----------------------------------------------------------------

// Flags waving, falling and being collected (each tick while not paused).
void update_mission_flags(Game& g);
// A character of `team` died.
void count_mission_death(Game& g, int team);
// The clock's second: the time limit runs down while the screen is not shown.
void mission_second(Game& g);
// Living characters of `team` inside regions of `kind` (a character in two regions counts twice).
int32_t count_in_regions(const Game& g, int team, int kind);
// Whether one condition set holds, given which of its conditions are met now: all the
// checked ones met together, or any greyed one met.
bool mission_conditions_hold(const MissionConditionSet& s, const std::array<bool, 5>& met);
// The five tests of a set (time, deaths, region, flags collected, flags destroyed), each
// true only when the condition is active and its count is reached.
std::array<bool, 5> mission_conditions_met(const Game& g, const MissionConditionSet& s, int region_kind);
// Late in each tick while mission_active: the screen's fade and closing, else the end test.
void check_mission_end(Game& g);
// Whether the running mission permits an action (always outside a mission).
bool mission_allows(const Game& g, MissionPermission p);
// The mission screen is up (only while mission_active).
bool mission_screen_shown(const Game& g);
// F8: the briefing again, or, while the screen is up, continue.
void mission_key_f8(Game& g);
// The next mission the menu selects after `current`: forward, wrapping, past the
// completed ones (one pass at most); `current` when every other one is done; 0 for an
// empty list.
int32_t next_open_mission(const std::vector<uint8_t>& done, int32_t current);

// ---- mission_draw.cpp -----------------------------------------------------------------

void draw_mission_flags(Game& g);
void draw_mission_hud(Game& g);
void draw_mission_screen(Game& g);
// The H:MM:SS text of a number of seconds.
std::string mission_clock_text(int32_t seconds);
