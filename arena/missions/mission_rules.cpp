// The rules of a running mission: its flags, the deaths and region counts toward its
// goals, its clock, the end test with the reward and the completed-mission list, the
// mission screen's fade, and what the mission permits.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/game.h"
#include "app/log.h"
#include "common/delphi.h"
#include "common/keys.h"
#include "missions/mission.h"
#include "world/terrain.h"

namespace {

// Each test moves b to the other side, so the check itself cannot overflow: with b = 5, any a
// above max - 5 gives max.
int64_t saturating_add(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

// A living character collects a collectable flag within 10 pixels across and 15 up or down.
bool collected_by_someone(const Game& g, const TMissionFlag& f) {
  for (const TCharacter& c : g.characters.rec)
    if (c.alive && std::abs(c.x - f.x) <= 10 && std::abs(c.y - f.y) <= 15) return true;
  return false;
}

// Marks are kept by position in the file list, so the vector is first brought to the list's
// length, with new entries open. A mission name that is not in the list marks, selects and logs
// nothing.
void mark_completed(Game& g) {
  const auto& list = g.file_lists[5];
  if (g.missions_done.size() != list.size()) g.missions_done.resize(list.size(), 0);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] != g.mission.list_name) continue;
    g.missions_done[i] = 1;
    // Runs after the mark above, so the finished mission is chosen again only when no other is
    // open.
    g.selected_mission = next_open_mission(g.missions_done, static_cast<int32_t>(i));
    log_line(g, "Misja zakonczona sukcesem: " + list[i]);
    return;
  }
}

}  // namespace

void update_mission_flags(Game& g) {
  std::vector<TMissionFlag>& list = g.mission_flags.flags;
  const TTerrain& t = g.terrain;
  const double wind = std::fabs(g.world.wind);
  for (size_t i = 0; i < list.size();) {
    TMissionFlag& f = list[i];
    // Stronger wind in either direction waves the flag faster; the 0.3 keeps it moving in still
    // air. A phase of 29.5 advanced by 1 wraps to 0.5.
    f.wave_phase += (wind + 0.3) * (g.random_real() * 1.8 + 1);
    if (f.wave_phase >= 30) f.wave_phase -= 30;
    // Only planted kinds fall; hanging ones keep their height and skip straight to the collection
    // test.
    if (f.kind == 0 || f.kind == 2) {
      const double foot = f.y + 14;
      // The range tests come first, so the terrain is asked only about columns 0 to width - 1 and
      // a foot no more than 29 below its height.
      const bool rests = f.x >= 0 && f.x <= t.width - 1 && foot >= 0 && foot <= t.height + 29 &&
                         terrain_solid_at(t, static_cast<int>(delphi::trunc(f.x)), static_cast<int>(delphi::trunc(foot)));
      if (rests) {
        // A bounce reverses the speed and weakens it: landing at 3 gives about -2.14, which moves
        // the flag up. Below 0.1 it comes to rest.
        f.fall_speed = std::fabs(f.fall_speed) < 0.1 ? 0 : f.fall_speed / -1.4;
      } else {
        f.fall_speed += 0.15;
        // y grows downward, so a larger y than the liquid's means submerged, and the flag sinks at
        // half the speed. Only the downward speed is capped.
        const double cap = g.world.liquid_kind != 0 && f.y > g.world.liquid_y ? 1.5 : 3;
        if (f.fall_speed > cap) f.fall_speed = cap;
      }
      if (f.y > t.height + 20) {
        // Fallen out of the terrain: lost, as if destroyed. The others move next tick.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // Kind 0 counts here as well, while a blast counts only kinds 2 and 3.
        g.mission_flags.destroyed += 1;
        return;
      }
      f.y += f.fall_speed;
    }
    if ((f.kind == 2 || f.kind == 3) && collected_by_someone(g, f)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // the next flag takes index i
      g.mission_flags.collected += 1;
      continue;
    }
    ++i;
  }
}

// Deaths are counted only for a team that an active win or lose condition names. The range check
// also protects the index into deaths.
void count_mission_death(Game& g, int team) {
  if (!g.mission_active || team < 0 || team >= kMissionTeams) return;
  const MissionState& m = g.mission;
  const bool watched = (m.win.deaths.active && m.win.deaths.team == team) ||
                       (m.lose.deaths.active && m.lose.deaths.team == team);
  if (watched) g.mission.deaths[static_cast<size_t>(team)] += 1;
}

// The clock stops at 0, which mission_conditions_met reads as time out, and it stands still while
// the mission screen is up.
void mission_second(Game& g) {
  MissionState& m = g.mission;
  if (g.mission_active && m.time_limit_on && m.time_left > 0 && !m.screen_shown) m.time_left -= 1;
}

// Region edges are inclusive, and a character inside two overlapping regions of the same kind
// counts twice.
int32_t count_in_regions(const Game& g, int team, int kind) {
  int32_t n = 0;
  for (const TMissionRegion& r : g.mission.regions) {
    if (r.kind != kind) continue;
    for (const TCharacter& c : g.characters.rec)
      if (c.alive && c.team == team && c.x >= r.x1 && c.x <= r.x2 && c.y >= r.y1 && c.y <= r.y2) ++n;
  }
  return n;
}

// The results stand in the order in which mission_conditions_hold lists its conditions; change
// both together. A team out of range has 0 deaths.
std::array<bool, 5> mission_conditions_met(const Game& g, const MissionConditionSet& s, int region_kind) {
  const MissionState& m = g.mission;
  const int32_t in_region = region_kind == 0 ? m.in_good_regions : m.in_bad_regions;
  const auto team_deaths = [&](int team) {
    return team >= 0 && team < kMissionTeams ? m.deaths[static_cast<size_t>(team)] : 0;
  };
  return {
      s.time_out.active == 1 && m.time_left < 1,
      s.deaths.active == 1 && team_deaths(s.deaths.team) >= s.deaths.count,
      s.region.active == 1 && in_region >= s.region.count,
      s.flags_collected.active == 1 && g.mission_flags.collected >= s.flags_collected.count,
      s.flags_destroyed.active == 1 && g.mission_flags.destroyed >= s.flags_destroyed.count,
  };
}

// Conditions with checked set must all be met together, while a single met one without it is
// enough. With two checked conditions and one met, any_met and missing are both true, so the set
// fails; one met unchecked condition would still carry it. A set with no active condition never
// holds.
bool mission_conditions_hold(const MissionConditionSet& s, const std::array<bool, 5>& met) {
  const MissionCondition* c[5] = {&s.time_out, &s.deaths, &s.region, &s.flags_collected, &s.flags_destroyed};
  bool any_met = false, sufficient = false, missing = false;
  for (int i = 0; i < 5; ++i) {
    if (c[i]->active != 1) continue;
    const bool is_met = met[static_cast<size_t>(i)];
    any_met = any_met || is_met;
    if (c[i]->checked == 1) {
      missing = missing || !is_met;
    } else {
      sufficient = sufficient || is_met;
    }
  }
  return (any_met && !missing) || sufficient;
}

void check_mission_end(Game& g) {
  if (!g.mission_active) return;
  MissionState& m = g.mission;
  if (m.screen_shown) {
    g.world.paused = 1;
    if (g.input.pressed(keys::kSpace)) m.continue_requested = 1;
    // The request stays set between calls, so one press of Space carries the whole fade-out.
    if (m.continue_requested) {
      m.fade -= kMissionFadeStep;
      if (m.fade <= 0) {
        m.fade = 0;
        m.screen_shown = 0;
        g.world.paused = 0;
        m.continue_requested = 0;
        // In any other state, such as a briefing reopened with F8, closing the screen just resumes
        // the mission.
        if (m.state == kMissionWon || m.state == kMissionLost) {
          g.mission_active = 0;  // the match goes on as a free game
        }
      }
    } else {
      m.fade = std::min(kMissionFadeMax, m.fade + kMissionFadeStep);
    }
    return;
  }
  // Both counts must be refreshed before the conditions are evaluated, because
  // mission_conditions_met reads them from the mission state.
  m.in_good_regions = count_in_regions(g, m.win.region.team, 0);
  m.in_bad_regions = count_in_regions(g, m.lose.region.team, 1);
  const bool lost = mission_conditions_hold(m.lose, mission_conditions_met(g, m.lose, 1));
  const bool won = mission_conditions_hold(m.win, mission_conditions_met(g, m.win, 0));
  if (lost) {
    m.screen_shown = 1;
    m.state = kMissionLost;
    log_line(g, "Misja nieudana: " + m.list_name);
  }
  if (won) {
    // Both at once is a win.
    m.screen_shown = 1;
    m.state = kMissionWon;
    // Paid once: the shown screen makes later calls return early, and closing it after a win ends
    // the mission.
    g.stats.points = saturating_add(g.stats.points, m.reward);
    mark_completed(g);
  }
}

// Outside a mission everything is permitted; inside one, the mission's own switches decide.
bool mission_allows(const Game& g, MissionPermission p) {
  if (!g.mission_active) return true;
  const MissionState& m = g.mission;
  switch (p) {
    case MissionPermission::kCursor: return m.cursor_allowed != 0;
    case MissionPermission::kWeather: return m.weather_allowed != 0;
    case MissionPermission::kDrawing: return m.drawing_allowed != 0;
    case MissionPermission::kEntrances: return m.entrances_allowed != 0;
    case MissionPermission::kTeams: return m.teams_allowed != 0;
    case MissionPermission::kMoving: return m.moving_allowed != 0;
  }
  return true;
}

bool mission_screen_shown(const Game& g) { return g.mission_active && g.mission.screen_shown; }

// With the screen already up, the key acts like Space and requests the fade-out.
void mission_key_f8(Game& g) {
  if (!g.mission_active) return;
  MissionState& m = g.mission;
  if (m.screen_shown) {
    m.continue_requested = 1;
  } else {
    // The briefing again; the match waits (and the clock stops) until it is closed.
    m.screen_shown = 1;
    // The running state makes check_mission_end keep the mission active when this screen closes.
    m.state = kMissionRunning;
    m.continue_requested = 0;
  }
}

// Searches circularly from the entry after current. With done = {1, 0, 1} and current = 2, it
// tries 0, then returns 1. The last step reaches current itself, which is also the answer when all
// are done. An empty list gives 0.
int32_t next_open_mission(const std::vector<uint8_t>& done, int32_t current) {
  const int32_t n = static_cast<int32_t>(done.size());
  if (n <= 0) return 0;
  if (current < 0 || current >= n) current = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const int32_t i = (current + k) % n;
    if (!done[static_cast<size_t>(i)]) return i;
  }
  return current;
}
