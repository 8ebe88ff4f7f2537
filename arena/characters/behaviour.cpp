#include "characters/behaviour.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "app/game.h"
#include "sound/sound.h"
#include "characters/character.h"
#include "characters/physics_util.h"
#include "characters/speech.h"
#include "match/match.h"
#include "world/liquid.h"

namespace {

// The states a chase or an approach never interrupts: throwing, swimming, blows and
// tumbling or falling.
bool busy_state(uint8_t s) { return in_states(s, {kThrow, kSwim, kKick, kPunch, kTumble, kFall, kHeadButt}); }

int8_t facing(double from_x, double to_x) { return static_cast<int8_t>(from_x > to_x ? -1 : 1); }

// The speech bubble setting, 0 (off) .. 2; a value from a damaged settings file counts
// as its nearest end.
int bubble_setting(const Game& g) { return std::min<int>(g.speech_bubbles, 2); }

bool live_gore(const Game& g, int32_t index) { return g.gore.valid(index) && g.gore[index].alive; }
bool live_item(const Game& g, int32_t index) { return g.items.valid(index) && g.items[index].alive; }
bool live_character(const Game& g, int32_t index) {
  return g.characters.valid(index) && g.characters[index].alive;
}

// The character's feet are over nothing (the probe under the centre at y + 14 is empty).
bool in_air(const Game& g, const TCharacter& c) {
  return !char_probe(g.terrain, static_cast<int>(delphi::trunc(c.x)), static_cast<int>(delphi::trunc(c.y)) + 14);
}

// 1. Moods: a rare change of mind, and calming down after a panic.
void mood(Game& g, TCharacter& c, bool under) {
  if (c.state != kTumble && g.random(500) == 0) {
    if (c.state != kSwim) c.state = static_cast<uint8_t>(g.random(3));
    c.animation = 0;
    if (in_states(c.state, {kWalk, kRun, kSwim})) c.direction = static_cast<int8_t>(g.random(2) == 0 ? -1 : 1);
  }
  if (c.state == kPanic && !c.burning && !under && g.random(70) == 0) c.state = kWalk;
}

// 2. Walking to an object to carry.
void walk_to_pickup(Game& g, TCharacter& c) {
  if (c.pickup_target < 0) return;
  if (!live_gore(g, c.pickup_target)) {
    c.pickup_target = -1;
    return;
  }
  const TGoreChunk& o = g.gore[c.pickup_target];
  const double dx = o.x - c.x;
  if (c.target >= 0 || c.burning || std::fabs(dx) > 300 || o.y < c.y - 200 || o.y > c.y + 100 ||
      std::fabs(c.vx) > 2.5 || std::fabs(c.vy) > 2.5 || c.state > kRun) {
    c.pickup_target = -1;
    return;
  }
  if (c.pickup_target == c.held_object || g.random(8) != 0) return;
  if (std::fabs(dx) <= 10 && std::fabs(o.y - c.y) <= 10 && o.holder < 0) {
    c.state = kStand;  // wait for it to be picked up
    return;
  }
  c.state = std::fabs(dx) > 40 ? kRun : kWalk;
  c.direction = facing(c.x, o.x);
  if (o.y >= c.y - 30 && o.y <= c.y + 8 && g.random(6) == 0) c.jump_request = 1;
}

// 3. Walking to an item. Returns true while the item is being sought.
bool walk_to_item(Game& g, TCharacter& c) {
  if (c.item_target < 0) return false;
  if (!live_item(g, c.item_target)) {
    c.item_target = -1;
    c.item_tries = 0;
    return false;
  }
  if (c.item_tries > 1000) return false;  // given up; kept until the item disappears
  c.item_tries += 1;
  const TItem& it = g.items[c.item_target];
  const bool swimmer = c.state == kSwim;
  const double dx = it.x - c.x;
  const bool in_reach = std::fabs(dx) <= 200 && it.y >= c.y - 90 && it.y <= c.y + (swimmer ? 150 : 50);
  if (in_reach && std::fabs(c.vx) <= 1 && std::fabs(c.vy) <= 1 && in_states(c.state, {kStand, kWalk, kRun, kSwim}) &&
      g.random(40) == 0) {
    if (swimmer) {
      if (c.y < it.y && c.oxygen > 40 && in_air(g, c) && c.vy < 1.5) c.vy += 0.35;  // dive
    } else {
      c.state = kRun;
    }
    c.direction = facing(c.x, it.x);
    if (it.y < c.y - 5 && g.random(5) == 0) c.jump_request = 1;
  }
  return true;
}

// 4. Approaching the enemy.
void approach(Game& g, TCharacter& c) {
  if (!live_character(g, c.target) || c.strength <= 6 || busy_state(c.state)) return;
  const int a = std::clamp<int32_t>(g.world.aggression, 0, 9);
  if (g.random(20 - a) != 0) return;
  const double dx = g.characters[c.target].x - c.x;
  if (dx < -40) {
    c.state = kRun;
    c.direction = -1;
  } else if (dx > 40) {
    c.state = kRun;
    c.direction = 1;
  } else if (dx != 0) {
    c.state = kWalk;
    c.direction = static_cast<int8_t>(dx < 0 ? -1 : 1);
  }
}

// 5. A weak enemy runs away from its chaser (the followed character too).
void chase_away(Game& g, int i) {
  TCharacter& c = g.characters[i];
  if (c.target == i || !live_character(g, c.target)) return;
  TCharacter& t = g.characters[c.target];
  if (t.strength > 6 || std::fabs(t.y - c.y) > 100 || !in_states(c.state, {kStand, kWalk, kRun, kSwim, kPanic})) return;
  const double d = t.x - c.x;
  if (d < -100 || d > 100) return;
  if (!busy_state(t.state)) t.state = kRun;
  t.direction = static_cast<int8_t>(d >= 0 ? 1 : -1);
  if (c.state != kSwim && std::fabs(d) <= 50 && g.random(70) == 0) c.jump_request = 1;
}

// Speech bubbles of the standing and panicking states.
void state_bubbles(Game& g, int i, int32_t L) {
  TCharacter& c = g.characters[i];
  const int b = bubble_setting(g);
  if (b <= 0 || c.bubble_timer > 0) return;
  if (c.state == kPanic) {
    const bool above = g.world.liquid_kind == 0 || c.y < L;
    if (above && g.random(200 - 70 * b) == 0 && (!c.burning || g.random(5) == 0)) say(g, i, kPanic);
  } else if (c.state == kStand) {
    if (g.random(5000 - 700 * b) == 0) say(g, i, kStand);
  }
}

// Back to the state before the one-shot action.
void leave_action(TCharacter& c) {
  c.state = c.saved_state == 255 ? static_cast<uint8_t>(kStand) : c.saved_state;
  c.saved_state = 255;
}

// Frames of one of the pictures a carried object can show.
int object_frames(Game& g, const TGoreChunk& o) { return gore_patterns(g, o); }

void keep_in_hands(TGoreChunk& o, const TCharacter& c) {
  o.x = c.x;
  o.y = c.y;
  o.vx = 0;
  o.vy = 0;
}

void throw_object(Game& g, TCharacter& c) {
  if (live_gore(g, c.held_object)) {
    TGoreChunk& o = g.gore[c.held_object];
    const double r = g.random_real(), r2 = g.random_real();
    o.x = c.x;
    o.y = c.y - 13;
    o.vx = 3 * r - 1.5;
    o.vy = -3 * r2 - 1;
    o.holder = -1;
  }
  c.held_object = -1;
}

}  // namespace

bool submerged(const Game& g, const TCharacter& c, int32_t L) { return g.world.liquid_kind > 0 && c.y >= L + 5; }

void behave(Game& g, int i) {
  TCharacter& c = g.characters[i];
  const int32_t L = liquid_level_at(g, c.x);
  if (i != g.followed_character) {
    mood(g, c, submerged(g, c, L));
    walk_to_pickup(g, c);
    if (!walk_to_item(g, c)) approach(g, c);
    chase_away(g, i);
  } else if (c.item_target >= 0 && !live_item(g, c.item_target)) {
    // The followed character is not steered, but a stale index must not outlive its item.
    c.item_target = -1;
    c.item_tries = 0;
  }
  state_bubbles(g, i, L);
}

void rejoice_or_throw_away(Game& g, int i) {
  TCharacter& c = g.characters[i];
  if (std::fabs(c.vy) > 1.5 || std::fabs(c.vx) > 1) {
    leave_action(c);
    return;
  }
  if (c.animation == 0 && c.frame_countdown == 0) {
    if (c.state == kRejoice) graj_team(g, c.team, 5, 15000, 1.0, Vec2{c.x, c.y});
    const int b = bubble_setting(g);
    if (b > 0 && g.random(3 - b) == 0) say(g, i, c.state);
  }
  const Tdruzyna& team = g.team(c.team);
  c.animation = c.state;
  const int action = team.anim_points[static_cast<size_t>(c.state)].action_frame;
  const bool throwing = c.state == kThrowAway;
  if (throwing && c.frame <= action && live_gore(g, c.held_object)) keep_in_hands(g.gore[c.held_object], c);

  // Frames step at the animation's own pace, however weak the character is.
  c.frame_delay = team.anim_delays[static_cast<size_t>(c.state)];
  c.frame_countdown -= 1;
  if (c.frame_countdown >= 1) return;
  c.frame_countdown = c.frame_delay;
  if (throwing && c.frame == action) throw_object(g, c);
  c.frame += 1;
  if (c.frame >= team_anim_frames(g, c, c.state)) {
    // An action frame past the strip's end still lets the object go.
    if (throwing && c.held_object >= 0) throw_object(g, c);
    leave_action(c);
    c.animation = 0;
    c.frame = 0;
  }
}

void hold_object(Game& g, int i) {
  TCharacter& c = g.characters[i];
  if (std::fabs(c.vy) <= 0.4 && std::fabs(c.vx) > 0.1 && std::fabs(c.vx) <= 1) c.vx = toward_zero(c.vx, 0.1);
  c.animation = kHold;
  const int frames = team_anim_frames(g, c, kHold);
  if (g.random(30) == 0) {
    c.frame = frames > 0 ? g.random(frames) : 0;
    if (g.random(100) == 0) graj_team(g, c.team, 5, 15000, 1.0, Vec2{c.x, c.y});
  }
  if (c.frame < 0 || c.frame >= frames) c.frame = 0;
  if (!live_gore(g, c.held_object)) {
    c.state = kStand;
    c.animation = 0;
    c.frame = 0;
    c.held_object = -1;
    return;
  }
  TGoreChunk& o = g.gore[c.held_object];
  keep_in_hands(o, c);
  o.parent = -1;  // a carried body part no longer hangs on the rest
  if (g.random(20) == 0) {
    const int n = object_frames(g, o);
    if (n > 0) o.frame = static_cast<float>(g.random(n));
  }
  if (g.random(100) == 0) {
    c.state = kThrowAway;
    c.frame = 0;
    c.frame_countdown = 0;
  }
  const int b = bubble_setting(g);
  // A holding line is not cut short by the next one.
  if (b > 0 && (c.bubble_timer == 0 || c.bubble_slot != kHold) && g.random(200 - 70 * b) == 0) say(g, i, kHold);
}

void control_character(Game& g) {
  const int f = g.followed_character;
  if (!live_character(g, f)) return;
  TCharacter& c = g.characters[f];
  if (c.state == kTumble || c.state == kFall) return;
  const bool under = submerged(g, c, liquid_level_at(g, c.x));

  if (binding_down(g, kBindJump) && in_states(c.state, {kStand, kWalk, kRun}) && !under)
    c.jump_request = 1;
  else if (binding_down(g, kBindSwimUp) && under && c.vy > -0.5)
    c.vy -= 0.3;
  else if (binding_down(g, kBindSwimDown) && under && c.vy < 0.5)
    c.vy += 0.3;

  auto go = [&](int8_t dir) {
    c.direction = dir;
    if (c.state == kSwim) return;
    if (under)
      c.state = kSwim;
    else
      c.state = binding_down(g, kBindRun) ? kRun : kWalk;
  };
  // A blow or a throw starts from its first frame and returns to what the character did.
  auto act = [&](uint8_t state) {
    if (c.state == state) return;
    c.saved_state = in_states(c.state, {kWalk, kRun, kSwim}) ? static_cast<uint8_t>(kStand) : c.state;
    c.state = state;
    c.frame = 0;
    c.frame_countdown = 0;
  };
  auto blow = [&](uint8_t state) {
    if (c.state == state) return;
    act(state);
    c.victim_kind = 3;
    c.victim = -1;
  };
  if (binding_down(g, kBindGoLeft)) {
    go(-1);
  } else if (binding_down(g, kBindGoRight)) {
    go(1);
  } else if (binding_down(g, kBindAction1)) {
    blow(kHeadButt);
  } else if (binding_down(g, kBindAction2)) {
    blow(kPunch);
  } else if (binding_down(g, kBindAction3)) {
    blow(kKick);
  } else if (binding_down(g, kBindUseItem)) {
    if (c.held_count > 0) act(kThrow);
  } else if (in_states(c.state, {kWalk, kRun, kSwim})) {
    c.state = kStand;
  }
}
