/*
 * Brings new characters onto the field, using slot 0 of the entrance table for the sky and slots 1
 * to entrance_count for placed entrances. team_arrivals first refreshes each team's share of its
 * wanted number, then counts down the slots and updates their open flags, and only then picks a
 * slot for each team that is short; this order matters because each stage reads the one before. An
 * arrival restarts its slot's countdown. eject_missing_characters uses the same arrival functions
 * but ignores countdowns and open flags.
 */
#include "characters/arrivals.h"

#include <algorithm>
#include <cstdlib>

#include "app/game.h"
#include "sound/sound.h"
#include "characters/character.h"
#include "characters/character_draw.h"
#include "characters/entrance.h"
#include "world/terrain.h"

namespace {

constexpr int kGrabDistance = 15;  // pixels on both axes

// The sky's own admitted_teams entries are never consulted, as index 0 short-circuits the test.
bool entrance_admits(const TEntrance& e, int index, int team) {
  return index == 0 || e.admitted_teams[static_cast<size_t>(team)] != 0;
}

// A column for a character dropping from the sky, 15 pixels away from both edges; a
// terrain narrower than that gets its middle.
int32_t sky_column(Game& g) {
  // A width of 800 gives a span of 770 and columns 15 to 784; a width of 20 gives -10, so the
  // middle, 10, is returned without asking the generator for an empty range.
  const int32_t span = g.terrain.width - 30;
  if (span < 1) return std::max(0, g.terrain.width / 2);
  return 15 + g.random(span);
}

void arrive_at_entrance(Game& g, int team, TEntrance& e) {
  const Tdruzyna& t = g.team(team);
  const double x = e.x, y = e.y;
  spawn_character(g, -1, static_cast<uint8_t>(team), x, y, 0, 0);
  const int opacity = 70 + g.random(50);
  spawn_explosion(g, 0, 3, 1, x, y, 0, 0, opacity, 70, t.colour, true, 0);
  graj(g, snd_world, snd::world_arrival, 2000, 1.0, Vec2{x, y});
  // Closes this entrance to the teams handled later in the same tick too, as long as the interval
  // is above 0.
  e.countdown = e.interval;
}

void arrive_from_sky(Game& g, int team) {
  TEntrance& sky = g.entrances[0];
  int32_t x = 0;
  bool found = false;
  // Up to 30 random columns are tried for one whose top row is free. If none is found, the
  // character starts 10 pixels higher, in a newly drawn column.
  for (int k = 0; k < 30 && !found; ++k) {
    x = sky_column(g);
    found = !terrain_solid_at(g.terrain, x, 0);
  }
  const uint8_t t = static_cast<uint8_t>(team);
  if (found)
    spawn_character(g, -1, t, x, -20, 0, 0);
  else
    spawn_character(g, -1, t, sky_column(g), -30, 0, 0);
  graj(g, snd_world, snd::world_arrival, 2000, 1.0, Vec2{static_cast<double>(x), -20.0});
  sky.countdown = sky.interval;
}

}  // namespace

void add_entrance(Game& g, int32_t x, int32_t y) {
  if (g.entrance_count < 0) g.entrance_count = 0;
  if (g.entrance_count >= kMaxEntrances) return;
  // The count goes up first because slot 0 is the sky: the first placed entrance lands in slot 1.
  g.entrance_count += 1;
  TEntrance& e = g.entrances[static_cast<size_t>(g.entrance_count)];
  e.x = x;
  e.y = y;
  // No team is admitted yet, so a new entrance brings nobody until one is switched on.
  e.admitted_teams.fill(0);
  e.interval = 10;
  e.threshold = 100;
  g.selected_entrance = g.entrance_count;
}

void delete_entrance(Game& g, int32_t i) {
  if (g.entrance_count < 1 || i < 1 || i > g.entrance_count || i > kMaxEntrances) return;
  // Stopping at kMaxEntrances - 1 keeps j + 1 within the last slot. Deleting 2 of 4 moves 3 to 2
  // and 4 to 3; deleting the last possible slot moves nothing and only lowers the count.
  for (int j = i; j < kMaxEntrances; ++j) {
    TEntrance& to = g.entrances[static_cast<size_t>(j)];
    const TEntrance& from = g.entrances[static_cast<size_t>(j + 1)];
    to.x = from.x;
    to.y = from.y;
    to.admitted_teams = from.admitted_teams;
    to.interval = from.interval;
    to.threshold = from.threshold;
  }
  g.entrance_count -= 1;
  if (g.selected_entrance > g.entrance_count) g.selected_entrance = g.entrance_count;
  if (g.dragged_entrance > g.entrance_count) g.dragged_entrance = 0;
  // With no placed entrance left, the sky must be on or no team could be refilled.
  if (g.entrance_count == 0) g.also_from_sky = 1;
}

void update_entrances(Game& g) {
  // State 3 marks a drag. It is cleared on each call and set again below only while button 0 still
  // holds an entrance, so letting go ends the drag.
  if (g.ui_state == 3) g.ui_state = 0;
  const int32_t wx = g.mouse_x + g.camera_x, wy = g.mouse_y + g.camera_y;
  const bool any_button = g.input.button(0) || g.input.button(1);
  // A press over the bottom menu belongs to the menu, not to an entrance behind it.
  const bool over_world = g.mouse_y < g.screen_h - g.menu_height;
  const int count = std::clamp(g.entrance_count, 0, kMaxEntrances);
  for (int i = 1; i <= count; ++i) {
    TEntrance& e = g.entrances[static_cast<size_t>(i)];
    const bool near = std::abs(wx - e.x) <= kGrabDistance && std::abs(wy - e.y) <= kGrabDistance;
    // A new grab needs the pointer near and no drag under way, while a dragged entrance follows
    // even when the pointer outruns the grab distance. Button 1 alone selects without moving.
    if (((near && over_world && g.dragged_entrance == 0) || i == g.dragged_entrance) && any_button) {
      g.selected_entrance = i;
      if (g.input.button(0)) {
        g.ui_state = 3;
        g.dragged_entrance = i;
        e.x = wx;
        e.y = wy;
      }
    }
  }
  for (int i = 0; i <= count; ++i) {
    TEntrance& e = g.entrances[static_cast<size_t>(i)];
    e.marker_phase += static_cast<float>(0.3 + 0.05 * g.random_real());
    if (e.marker_phase >= 30) e.marker_phase -= 30;
  }
  if (g.ui_state != 3) g.dragged_entrance = 0;
}

void eject_missing_characters(Game& g, int32_t index) {
  const int count = std::clamp(g.entrance_count, 0, kMaxEntrances);
  if (index < 0 || index > count) return;
  TEntrance& e = g.entrances[static_cast<size_t>(index)];
  for (int t = 0; t < 10; ++t) {
    if (!entrance_admits(e, index, t)) continue;
    const Tdruzyna& team = g.team(t);
    // At most the pool: a full pool stops the arrivals.
    const int missing = std::clamp(team.wanted_count - team.alive_count, 0, static_cast<int>(g.characters.size()));
    // The number is fixed before the loop: 12 wanted and 9 alive means three arrivals at once.
    for (int k = 0; k < missing; ++k) {
      if (index == 0)
        arrive_from_sky(g, t);
      else
        arrive_at_entrance(g, t, e);
    }
  }
}

void team_arrivals(Game& g) {
  for (int t = 0; t < 10; ++t) {
    Tdruzyna& team = g.team(t);
    // Zero wanted is handled apart to avoid dividing by zero. The cap keeps the value within a
    // byte: 30 alive of 10 wanted is 300 percent, stored as 255.
    const int percent = team.wanted_count == 0 ? 0 : team.alive_count * 100 / team.wanted_count;
    team.alive_percent = static_cast<uint8_t>(std::min(percent, 255));
  }

  const int count = std::clamp(g.entrance_count, 0, kMaxEntrances);
  if (count == 0) g.also_from_sky = 1;
  for (int i = 0; i <= count; ++i) {
    TEntrance& e = g.entrances[static_cast<size_t>(i)];
    if (e.countdown > 0) e.countdown -= 1;
    for (int t = 0; t < 10; ++t) {
      if (!entrance_admits(e, i, t)) continue;
      const Tdruzyna& team = g.team(t);
      uint8_t& open = e.open[static_cast<size_t>(t)];
      // With threshold 50 and 10 wanted, the slot opens at 5 alive, stays open from 6 to 9 and
      // closes at 10. Between the two limits the flag keeps its last value.
      if (e.threshold >= team.alive_percent)
        open = 1;
      else if (team.alive_count >= team.wanted_count)
        open = 0;
    }
  }

  for (int t = 0; t < 10; ++t) {
    const Tdruzyna& team = g.team(t);
    if (team.alive_count >= team.wanted_count) continue;
    int candidates[kEntranceSlots];
    int n = 0;
    const TEntrance& sky = g.entrances[0];
    if (g.also_from_sky && sky.countdown == 0 && sky.open[static_cast<size_t>(t)]) candidates[n++] = 0;
    for (int i = 1; i <= count; ++i) {
      const TEntrance& e = g.entrances[static_cast<size_t>(i)];
      if (e.admitted_teams[static_cast<size_t>(t)] && e.countdown == 0 && e.open[static_cast<size_t>(t)])
        candidates[n++] = i;
    }
    // Must come before the draw, which needs at least one candidate.
    if (n == 0) continue;
    // Every candidate has the same chance; the value drawn is a slot number, where 0 means the
    // sky.
    const int chosen = candidates[g.random(n)];
    if (chosen == 0)
      arrive_from_sky(g, t);
    else
      arrive_at_entrance(g, t, g.entrances[static_cast<size_t>(chosen)]);
  }
}
