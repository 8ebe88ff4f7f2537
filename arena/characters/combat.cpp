/*
 * Runs the fighting of the characters: it checks the enemy target, decides by chance to throw,
 * strike or point, and plays the chosen action until its effect falls due. Starting an action
 * keeps the old state in saved_state; the state's own function then advances the frames through
 * step_action on each call, and end_action returns to the kept state. target is the lasting enemy,
 * while victim and victim_kind describe what the current blow is meant to hit. Higher aggression
 * improves most of the odds. Random numbers come from the match's generator, so adding or
 * reordering draws changes what follows.
 */
#include "characters/combat.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "sound/sound.h"
#include "characters/physics_util.h"
#include "characters/speech.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "entities/gore.h"
#include "entities/particle.h"
#include "entities/projectile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Marks that no state is kept; an action that ends then falls back to standing.
constexpr uint8_t kNoSavedState = 255;
constexpr int kPointerKickLimit = 20;

int trunc_i(double v) { return static_cast<int>(delphi::trunc(v)); }

// True once in n calls on average. The floor of 1 makes an n of 1 or less a certainty and keeps
// the generator from being asked for a range of zero.
bool chance(Game& g, int n) { return g.random(std::max(1, n)) == 0; }

bool live_character(const Game& g, int32_t i) { return g.characters.valid(i) && g.characters[i].alive; }

// Equal positions count as right. The result must not be 0, because offsets and speeds are
// multiplied by the direction.
int8_t facing(double from_x, double to_x) { return static_cast<int8_t>(to_x >= from_x ? 1 : -1); }

// The cap of 2 keeps the odds built on it in range: 50 - 10 * b stays at 30 or more and 3 - b at 1
// or more.
int bubble_setting(const Game& g) { return std::min<int>(g.speech_bubbles, 2); }

const TeamAnimPoints& anim_points(const Game& g, const TCharacter& c, int anim) {
  return g.team(c.team).anim_points[static_cast<size_t>(std::clamp(anim, 0, kTeamAnimCount - 1))];
}

// The blow point of animation `anim`, mirrored with the facing.
Vec2 blow_point(const Game& g, const TCharacter& c, int anim) {
  const TeamAnimPoints& p = anim_points(g, c, anim);
  return Vec2{c.x + c.direction * p.hit_dx, c.y + p.hit_dy};
}

// The test is a box with its edges included, not a circle, so width and height can have different
// reach.
bool near(const Vec2& p, double x, double y, double rx, double ry) {
  return std::fabs(x - p.x) <= rx && std::fabs(y - p.y) <= ry;
}

Vec2 pointer_world(const Game& g) { return Vec2{double(g.mouse_x + g.camera_x), double(g.mouse_y + g.camera_y)}; }

// Characters may hit the mouse pointer: the main menu's option, and a cursor that is not the
// plain one.
bool may_hit_pointer(const Game& g) { return g.world.teams_fight_cursor && g.cursor_kind != 1; }

// The state an action returns to.
void end_action(TCharacter& c) {
  // The kept state is used once and then cleared. Frame and countdown both go back to 0, which the
  // action states read as the sign of a first tick.
  c.state = c.saved_state == kNoSavedState ? static_cast<uint8_t>(kStand) : c.saved_state;
  c.saved_state = kNoSavedState;
  c.animation = 0;
  c.frame = 0;
  c.frame_countdown = 0;
}

// There is room for one kept state only, and an earlier one is overwritten. The animation is left
// alone until the state function sets it, which pointing_state relies on.
void begin_action(TCharacter& c, uint8_t state) {
  c.saved_state = c.state;
  c.state = state;
  c.frame = 0;
  c.frame_countdown = 0;
}

uint8_t random_blow(Game& g) {
  static constexpr uint8_t kBlows[3] = {kKick, kPunch, kHeadButt};
  return kBlows[g.random(3)];
}

// Frame delay of the animation shown, slower for a weak character when asked.
int frame_delay(const Game& g, const TCharacter& c, bool weak_slows) {
  // A delay of 4 ticks becomes 6 at a strength of 7 or less and 5 at a strength of 8 to 15.
  double d = g.team(c.team).anim_delays[static_cast<size_t>(std::clamp(c.animation, 0, kTeamAnimCount - 1))];
  if (weak_slows) {
    if (c.strength <= 7)
      d *= 1.5;
    else if (c.strength <= 15)
      d *= 1.25;
  }
  return static_cast<int>(delphi::round(d));
}

// One tick of an action's frames. Returns the frame that just ended (-1 when none did);
// *last is set when that was the animation's last frame (the caller ends the action). A
// strip without patterns, or an action frame beyond it, ends the action at once (*last and
// -1).
int step_action(Game& g, TCharacter& c, bool weak_slows, bool* last) {
  *last = false;
  const int n = team_anim_frames(g, c, c.animation);
  const int action = anim_points(g, c, c.animation).action_frame;
  if (n <= 0 || action >= n) {
    *last = true;
    return -1;
  }
  c.frame_delay = frame_delay(g, c, weak_slows);
  // An action starts with countdown 0, so its first tick already ends frame 0 and returns 0. After
  // that each frame lasts frame_delay ticks: with a delay of 3, two calls return -1 and the third
  // ends frame 1.
  c.frame_countdown -= 1;
  if (c.frame_countdown >= 1) return -1;
  c.frame_countdown = c.frame_delay;
  const int ending = c.frame;
  c.frame += 1;
  // The last frame's number is still returned together with *last, so a caller can act on that
  // frame before it ends the action.
  if (c.frame >= n) *last = true;
  return ending;
}

void spray_blood(Game& g, double x, double y, int8_t dir, double speed, int team) {
  // Sprays 6 to 15 drops in the direction of the blow, each with its own speed forwards and
  // upwards.
  const int n = g.random(10) + 6;
  for (int k = 0; k < n; ++k) {
    const double r = g.random_real(), r2 = g.random_real();
    spawn_particle(g, false, g.random(5), g.random(10) == 0, x - 5 + g.random(10), y - 7 + g.random(14),
                   (speed * r + 1) * dir, -speed * r2, kParticleBlood, true, team, 0, 0xDF8030);
  }
}

// Is the kept victim of a blow still there? 1 in reach, 0 out of reach, -1 gone.
int victim_there(Game& g, int ci, const Vec2& p) {
  const TCharacter& c = g.characters[ci];
  const int v = c.victim;
  switch (c.victim_kind) {
    case kVictimCharacter:
      if (v < 0) return 0;
      if (!live_character(g, v) || v == ci) return -1;
      return near(p, g.characters[v].x, g.characters[v].y, 20, 15) ? 1 : 0;
    case kVictimGore:
      if (v < 0) return 0;
      if (!g.gore.valid(v) || !g.gore[v].alive) return -1;
      return near(p, g.gore[v].x, g.gore[v].y, 6, 6) ? 1 : 0;
    case kVictimProjectile:
      if (v < 0) return 0;
      if (!g.projectiles.valid(v) || !g.projectiles[v].alive) return -1;
      return near(p, g.projectiles[v].x, g.projectiles[v].y, 6, 6) ? 1 : 0;
    case kVictimAnimal:
      if (v < 0) return 0;
      if (!g.animals.valid(v) || !g.animals[v].alive) return -1;
      return near(p, g.animals[v].x, g.animals[v].y, 6, 6) ? 1 : 0;
    case kVictimPointer: {
      if (!may_hit_pointer(g)) return 0;
      const Vec2 m = pointer_world(g);
      return near(p, m.x, m.y, 16, 16) ? 1 : 0;
    }
    default: return 0;
  }
}

// Takes the lowest index within reach, not the closest one.
template <class P>
int first_near(const P& pool, const Vec2& p, double r) {
  for (int i = 0; i < pool.size(); ++i)
    if (pool[i].alive && near(p, pool[i].x, pool[i].y, r, r)) return i;
  return -1;
}

// Looks for something to hit around p; sets (victim_kind, victim), victim -1 for nothing.
void find_victim(Game& g, int ci, const Vec2& p) {
  // The order sets the priority: characters, gore, projectiles, animals, then the pointer.
  // Characters are left out at aggression 0, and the team is not checked, so a swing can hit a
  // friend. When nothing is found victim_kind keeps its old value, so callers must look at victim
  // first.
  TCharacter& c = g.characters[ci];
  c.victim = -1;
  if (aggression(g) > 0) {
    for (int i = 0; i < g.characters.size(); ++i) {
      const TCharacter& o = g.characters[i];
      if (i != ci && o.alive && near(p, o.x, o.y, 20, 15)) {
        c.victim_kind = kVictimCharacter;
        c.victim = i;
        return;
      }
    }
  }
  int i;
  if ((i = first_near(g.gore, p, 6)) >= 0) {
    c.victim_kind = kVictimGore;
  } else if ((i = first_near(g.projectiles, p, 6)) >= 0) {
    c.victim_kind = kVictimProjectile;
  } else if ((i = first_near(g.animals, p, 6)) >= 0) {
    c.victim_kind = kVictimAnimal;
  } else if (may_hit_pointer(g) && near(p, pointer_world(g).x, pointer_world(g).y, 16, 16)) {
    c.victim_kind = kVictimPointer;
    // The pointer has no pool index; 0 merely makes the victim count as found.
    i = 0;
  }
  // If nothing matched, i still holds the -1 of the last pool search.
  c.victim = i;
}

int blow_sound(uint8_t state) { return state == kKick ? 7 : state == kPunch ? 10 : 12; }

// Needs a valid victim of the kind in victim_kind, which settle_and_strike has just made sure of.
void strike(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  const TeamAnimPoints& ap = anim_points(g, c, c.state);
  const Vec2 at{c.x, c.y};
  const double r = g.random_real(), r2 = g.random_real();
  // The push belongs to the blow's animation and follows the facing, with up to 1 added or taken
  // away on each axis. A push_dx of 3 facing left gives a speed between -4 and -2.
  const double vx = 2 * r - 1 + c.direction * ap.push_dx, vy = 2 * r2 - 1 + ap.push_dy;
  const double punch = g.team(c.team).punch;
  const int sound = blow_sound(c.state);
  switch (c.victim_kind) {
    case kVictimCharacter: {
      TCharacter& v = g.characters[c.victim];
      v.vx = vx;
      v.vy = vy;
      // The one struck turns on the attacker once in 6 blows at aggression 0 and once in 2 at
      // aggression 9.
      if (chance(g, 6 - aggression(g) / 2)) v.target = ci;
      // With a punch of 1 the damage is 3 to 9, cut to a whole number after the punch factor is
      // applied.
      v.strength -= trunc_i((7 * g.random_real() + 3) * punch);
      // A blow from an attacker who is invisible sends the victim into panic half of the time.
      if (c.invisible_timer > 0 && g.random(2) == 0) v.state = kPanic;
      graj_team(g, c.team, sound, 8000, 1.0, at);
      spray_blood(g, v.x, v.y, c.direction, 4, v.team);
      graj_team(g, v.team, g.random(3), 10000, 1.0, Vec2{v.x, v.y});
      break;
    }
    case kVictimGore: {
      // The chunk record keeps no owner to clear: only its motion changes.
      TGoreChunk& o = g.gore[c.victim];
      o.vx = vx;
      o.vy = vy;
      graj_team(g, c.team, sound, 8000, 1.0, at);
      break;
    }
    case kVictimProjectile: {
      TProjectile& p = g.projectiles[c.victim];
      p.vx = vx;
      p.vy = vy;
      // A projectile within 10 pixels is set down 11 pixels ahead of the character: at x 100
      // facing left it goes to 89.
      if (std::fabs(c.x - p.x) <= 10) p.x = c.x + 11 * c.direction;
      graj_team(g, c.team, sound, 8000, 1.0, at);
      const ProjectileKind& k = projectile_kind(p.kind);
      if (k.bounce_sound == 0) graj(g, snd_objects, 0, 1000, 1.0, Vec2{p.x, p.y});
      if (k.bounce_sound == 1) graj(g, snd_objects, 1, 1300, 1.0, Vec2{p.x, p.y});
      break;
    }
    case kVictimAnimal: {
      TAnimal& a = g.animals[c.victim];
      a.vx = vx;
      a.vy = vy;
      graj_team(g, c.team, sound, 8000, 1.0, at);
      const int hurt = trunc_i((15 * g.random_real() + 3) * punch);
      // Health is stored in 16 bits, so the result is limited before the cast; a very strong punch
      // would otherwise wrap round.
      a.health = static_cast<int16_t>(std::clamp(a.health - hurt, -32768, 32767));
      spray_blood(g, a.x, a.y, c.direction, 2, 255);
      break;
    }
    case kVictimPointer:
      // The push is multiplied by 4 and held within the limit: a vx of 3 moves by 12, a vx of 6
      // would give 24 and is cut to 20.
      g.mouse_kick_x = std::clamp(static_cast<int>(delphi::round(vx * 4)), -kPointerKickLimit, kPointerKickLimit);
      g.mouse_kick_y = std::clamp(static_cast<int>(delphi::round(vy * 4)), -kPointerKickLimit, kPointerKickLimit);
      graj_team(g, c.team, sound, 8000, 1.0, at);
      break;
    default: break;
  }
  // The victim is used up by one strike; victim_kind stays as it was.
  c.victim = -1;
}

void settle_and_strike(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  const Vec2 p = blow_point(g, c, c.state);
  // A blow begun without a kind of victim counts as out of reach, so it looks for something to hit
  // at this moment.
  const int there = c.victim_kind == kVictimNone ? 0 : victim_there(g, ci, p);
  if (there < 0) {
    c.victim = -1;
    return;
  }
  if (there == 0) find_victim(g, ci, p);
  if (c.victim >= 0) strike(g, ci);
}

void throw_decisions(Game& g, int ci, int a) {
  TCharacter& c = g.characters[ci];
  // Throwing needs a character that is almost at rest, with something in hand and no throw under
  // way.
  if (!(std::fabs(c.vy) < 1 && std::fabs(c.vx) <= 1.5 && c.held_kind != 0 && c.held_count >= 1 && c.state != kThrow))
    return;
  const Throwable* t = throwable_of(c.held_kind);
  if (!t) return;
  // A throw without an enemy: once in 1210 ticks at aggression 1, once in 250 at 9, and not at all
  // at 0 or with kind 4. The aim of -1 tells throw_held to use the speed it is given.
  if (c.held_kind != 4 && a > 0 && chance(g, 1330 - 120 * a)) {
    begin_action(c, kThrow);
    c.aim_x = c.aim_y = -1;
    return;
  }
  if (c.target < 0) return;
  // The odds per tick are 1 in n. At aggression 5 that is 25 for the rifle, 105 for kind 4 and 55
  // for the others; a burning enemy gives 30 whatever is held.
  int n;
  if (live_character(g, c.target) && g.characters[c.target].burning)
    n = 30;
  else if (c.held_kind == 3)
    n = 50 - 5 * a;
  else if (c.held_kind == 4)
    n = 200 - 19 * a;
  else
    n = 100 - 9 * a;
  if (!chance(g, n)) return;
  if (!live_character(g, c.target) || c.target == ci) return;
  const TCharacter& e = g.characters[c.target];
  if (std::fabs(e.x - c.x) > t->reach || std::fabs(e.y - c.y) > 150) return;
  c.direction = facing(c.x, e.x);
  // The aim is fixed now, but the throw happens only at the action frame, so an enemy that moves
  // on in between can be missed.
  c.aim_x = static_cast<int32_t>(delphi::round(e.x));
  c.aim_y = static_cast<int32_t>(delphi::round(e.y));
  c.aim_angle = angle_to(c.aim_x - c.x, c.aim_y - c.y);
  begin_action(c, kThrow);
}

void blow_decisions(Game& g, int ci, int a) {
  TCharacter& c = g.characters[ci];
  // The kick's blow point serves as the reach for all three blows, since the blow itself is drawn
  // only afterwards.
  const Vec2 p = blow_point(g, c, kKick);
  if (live_character(g, c.target) && c.target != ci && c.state <= kRun) {
    const TCharacter& e = g.characters[c.target];
    if (near(p, e.x, e.y, 20, 15) && chance(g, e.burning ? 5 : 50 - 5 * a)) {
      c.direction = facing(c.x, e.x);
      // The victim is chosen at the start; settle_and_strike hits it if it is still in reach at
      // the action frame and otherwise searches again.
      c.victim = c.target;
      c.victim_kind = kVictimCharacter;
      begin_action(c, random_blow(g));
      return;
    }
  }
  if (may_hit_pointer(g) && !c.burning && in_states(c.state, {kStand, kWalk, kRun, kHold, kSwim})) {
    const Vec2 m = pointer_world(g);
    if (near(p, m.x, m.y, 16, 16) && chance(g, 50 - 5 * a)) {
      c.direction = facing(c.x, m.x);
      c.victim = 0;
      c.victim_kind = kVictimPointer;
      begin_action(c, random_blow(g));
    }
  }
}

void pointing_decision(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  if (!live_character(g, c.target) || c.target == ci || c.state > kRun) return;
  const TCharacter& e = g.characters[c.target];
  const double dx = std::fabs(e.x - c.x);
  if (std::fabs(e.y - c.y) > 100) return;
  // A character with strength 15 or more points only at an enemy more than 100 and up to 120
  // pixels away; a weaker one points at any distance up to 120, but with odds of 1 in 30 instead
  // of 1 in 10.
  const bool go = c.strength >= 15 ? (dx > 100 && dx <= 120 && chance(g, 10))
                                   : (c.strength <= 14 && dx <= 120 && chance(g, 30));
  if (!go) return;
  c.direction = facing(c.x, e.x);
  begin_action(c, kPoint);
}

}  // namespace

// The range 0 to 9 is what keeps the odds formulas positive: 50 - 5 * a, for example, ends at 5.
int aggression(const Game& g) { return std::clamp<int>(g.world.aggression, 0, 9); }

void start_blow_at(Game& g, int ci, uint8_t victim_kind, int32_t victim, double x, double y) {
  TCharacter& c = g.characters[ci];
  c.saved_state = c.state;
  // The blow follows the height of the thing to hit. For a character at y 100, a target at 102 or
  // lower on the screen is kicked, one from 94 up to 102 is punched, and one above 94 gets the
  // head.
  c.state = c.y + 2 <= y ? kKick : (c.y - 6 <= y ? kPunch : kHeadButt);
  c.frame = 0;
  c.frame_countdown = 0;
  c.victim_kind = victim_kind;
  c.victim = victim;
  c.direction = facing(c.x, x);
}

void throw_held(Game& g, int ci, double vx, double vy) {
  TCharacter& c = g.characters[ci];
  if (c.held_kind == 0 || c.held_count <= 0) return;
  const int kind = c.held_kind;
  if (!throwable_of(kind)) return;
  double ox, oy;
  if (kind == 3) {
    ox = c.direction * (kRifleW - kRifleW / 2);
    oy = 3 - kRifleH / 2;
  } else {
    const TeamAnimPoints& p = anim_points(g, c, kAnimThrow);
    ox = c.direction * p.hit_dx;
    oy = p.hit_dy;
  }
  // A negative aim_x marks a throw without aim, which uses vx and vy; an aimed one passes the
  // angle and leaves the speed at 0.
  if (c.aim_x < 0) {
    launch_throwable(g, ci, kind, Vec2{c.x + ox, c.y + oy}, false, 0, vx, vy);
  } else {
    Vec2 from{c.x + ox, c.y + oy};
    if (kind == 3) {
      // An angle of 0 points up and 90 points right, so at 90 the shot starts half a rifle length
      // to the right at the character's own height.
      const double a = c.aim_angle * kPi / 180, hw = kRifleW / 2;
      from = Vec2{c.x + std::sin(a) * hw, c.y - std::cos(a) * hw};
    }
    launch_throwable(g, ci, kind, from, true, c.aim_angle, 0, 0);
    if (kind == 1 || kind == 2) c.direction = facing(c.x, c.aim_x);
  }
  // Whoever throws kind 4, except the followed character, turns round and runs, with a jump half
  // of the time. The kept state is cleared because throwing_state returns at once when the state
  // has changed and does not reach end_action.
  if (kind == 4 && ci != g.followed_character) {
    c.state = kRun;
    c.saved_state = kNoSavedState;
    c.direction = static_cast<int8_t>(-c.direction);
    if (g.random(2) == 0) c.jump_request = 1;
  }
  c.held_count -= 1;
  // Kind and count are emptied together, since other code tests either of them. A used-up rifle
  // also leaves a piece of junk behind.
  if (c.held_count < 1) {
    if (kind == 3) {
      const double r = g.random_real(), r2 = g.random_real();
      spawn_gore(g, kRifleJunk, 254, c.burning != 0, c.x, c.y, r - 0.5, -r2 / 1.7 - 0.4, g.random(60), -1, -1, 255);
    }
    c.held_kind = 0;
    c.held_count = 0;
  }
}

void keep_target(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  if (c.target == ci) c.target = -1;
  if (c.target < 0) return;
  if (!live_character(g, c.target)) {
    c.target = -1;
    return;
  }
  const TCharacter& e = g.characters[c.target];
  const int a = aggression(g);
  // Unless own-team fights are on, a friend is dropped as target once in 4 * a + 6 ticks: 6 at
  // aggression 0, 42 at 9. A burning friend stays a target. Team numbers above 9 share the last
  // entry of the list.
  if (!g.world.fight_own_team && g.team(c.team).friends[std::min<size_t>(e.team, 9)] != 0 && !e.burning &&
      chance(g, 4 * a + 6)) {
    c.target = -1;
    return;
  }
  // Peaceful settings and invisible enemies end the pursuit at once.
  if (a == 0 || e.invisible_timer > 0) c.target = -1;
}

void combat_decisions(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  // The followed character only has its aim led to the mouse pointer; its throws and blows are not
  // decided here.
  if (ci == g.followed_character) {
    const Vec2 m = pointer_world(g);
    c.aim_x = static_cast<int32_t>(m.x);
    c.aim_y = static_cast<int32_t>(m.y);
    c.aim_angle = angle_to(c.aim_x - c.x, c.aim_y - c.y);
    return;
  }
  const int a = aggression(g);
  throw_decisions(g, ci, a);
  // A throw that has just begun must not be overlaid by a blow, which would overwrite the kept
  // state.
  if (c.state == kThrow) return;
  blow_decisions(g, ci, a);
  pointing_decision(g, ci);
}

void throwing_state(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  // Movement breaks off the throw before anything leaves the hand, so the held count is unchanged.
  if (std::fabs(c.vy) > 1 || std::fabs(c.vx) > 0.3) {
    c.state = c.saved_state == kNoSavedState ? static_cast<uint8_t>(kStand) : c.saved_state;
    c.saved_state = kNoSavedState;
    return;
  }
  c.animation = c.held_kind == 3 ? kAnimRifle : kAnimThrow;
  const int b = bubble_setting(g);
  // Frame and countdown are both 0 only on the first tick, so the remark is considered once per
  // throw: 1 in 40 at setting 1, 1 in 30 at 2.
  if (c.animation == kAnimThrow && c.frame == 0 && c.frame_countdown == 0 && live_character(g, c.target) && b > 0 &&
      chance(g, 50 - 10 * b))
    say(g, ci, kThrow);
  const int action = anim_points(g, c, c.animation).action_frame;
  bool last = false;
  const int ending = step_action(g, c, true, &last);
  // The object leaves the hand when the action frame ends. An unaimed one flies forwards at 1 to 3
  // and slightly upwards.
  if (ending >= 0 && ending == action) {
    const double r = g.random_real(), r2 = g.random_real();
    throw_held(g, ci, (2 * r + 1) * c.direction, -r2 - 0.04);
    if (c.state != kThrow) return;  // the dynamite thrower runs away
  }
  if (last) end_action(c);
}

void blow_state(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  c.animation = c.state;
  const int action = anim_points(g, c, c.animation).action_frame;
  const bool first = c.frame == 0 && c.frame_countdown == 0;
  bool last = false;
  const int ending = step_action(g, c, true, &last);
  if (last) {
    end_action(c);
    c.victim = -1;
    return;
  }
  // The blow lands as the action frame begins, unlike a throw. Frame 0 is never entered by
  // stepping, so an action frame of 0 is served on the first tick instead.
  if ((ending >= 0 && c.frame == action) || (first && action == 0)) settle_and_strike(g, ci);
}

void pointing_state(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  if (c.frame == 0 && c.frame_countdown == 0) {
    const int b = bubble_setting(g);
    // On the first tick the animation is still that of the state before, as it is replaced only
    // further down. Someone who was standing may speak, with odds of 1 in 2 at setting 1 and
    // certainty at 2; someone who was walking calls out instead.
    if (c.animation == 0 && b > 0 && (c.bubble_timer == 0 || c.bubble_slot != kPoint) && chance(g, 3 - b))
      say(g, ci, kPoint);
    else if (c.animation == kAnimWalk)
      graj_team(g, c.team, 13, 7000, 1.0, Vec2{c.x, c.y});
  }
  c.animation = kPoint;
  const int action = anim_points(g, c, c.animation).action_frame;
  bool last = false;
  const int ending = step_action(g, c, false, &last);
  if (last) {
    end_action(c);
    return;
  }
  // The call takes effect once, as the action frame begins, and only if the target is still alive.
  if (ending < 0 || c.frame != action || !live_character(g, c.target)) return;
  const TCharacter& e = g.characters[c.target];
  for (int i = 0; i < g.characters.size(); ++i) {
    TCharacter& o = g.characters[i];
    // Only team mates without a target of their own are won over, so nobody is pulled away from a
    // fight.
    if (i == ci || !o.alive || o.team != c.team || o.target != -1 || i == c.target) continue;
    // Being near either the one pointing or the enemy is enough.
    const bool close = (std::fabs(o.x - c.x) <= 150 && std::fabs(o.y - c.y) <= 100) ||
                       (std::fabs(o.x - e.x) <= 150 && std::fabs(o.y - e.y) <= 100);
    if (!close) continue;
    if (!g.world.fight_own_team && o.team == e.team) continue;
    o.target = c.target;
  }
}

void pick_targets(Game& g, int ci) {
  TCharacter& c = g.characters[ci];
  const int a = aggression(g);
  if (g.world.fight_without_reason && c.target < 0 && chance(g, 2000 - 200 * a)) {
    int found = -1;
    for (int i = 0; i < g.characters.size(); ++i) {
      const TCharacter& o = g.characters[i];
      if (i == ci || !o.alive || (o.team == c.team && !g.world.fight_own_team)) continue;
      // The loop runs on to the end, so of several candidates the one with the highest index is
      // taken.
      if (std::fabs(o.x - c.x) <= 80 && std::fabs(o.y - c.y) <= 40) found = i;
    }
    if (found >= 0) c.target = found;
  }
  if (c.burning && chance(g, 400 - 40 * a)) {
    for (int i = 0; i < g.characters.size(); ++i) {
      TCharacter& o = g.characters[i];
      if (i == ci || !o.alive || std::fabs(o.x - c.x) > 80 || std::fabs(o.y - c.y) > 40) continue;
      // Each character nearby has a chance of 1 in 10 to turn on the burning one, whatever its
      // team, and it loses any target it had.
      if (g.random(10) == 0) o.target = ci;
    }
  }
}
