#include "match/tool_use.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/game.h"
#include "entities/blast.h"
#include "sound/sound.h"
#include "characters/arrivals.h"
#include "common/delphi.h"
#include "common/weapon_menus.h"
#include "entities/animal.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"
#include "match/match.h"
#include "missions/mission_ammo.h"
#include "missions/mission.h"
#include "platform/device.h"
#include "weapons/beam.h"
#include "weapons/lightning.h"
#include "weapons/melee.h"
#include "world/light.h"
#include "world/liquid.h"
#include "world/terrain.h"

namespace {

constexpr int kOwnerPlayer = -2;      // what the player's tools own
constexpr int kMaxStampSpacing = 200;  // the object stamp's "odległości"

// ---------------------------------------------------------------------------------------
// The table of the 59 tools

constexpr ToolNum S(int setting) { return ToolNum{static_cast<int8_t>(setting), 0, 0}; }
constexpr ToolNum N(int base, int random = 0) { return ToolNum{-1, base, random}; }
constexpr ToolNum kNoFuse = N(-1);

// A projectile: kind, flight, gravity, wind resistance, bouncing, power and fuse.
constexpr ToolShot shot(int kind, int flight, ToolNum gravity, int wind, ToolNum bounces, ToolNum power,
                        ToolNum fuse) {
  ToolShot s;
  s.kind = static_cast<uint8_t>(kind);
  s.flight = static_cast<uint8_t>(flight);
  s.gravity = gravity;
  s.wind_resistance = static_cast<int16_t>(wind);
  s.bounces = bounces;
  s.power = power;
  s.fuse = fuse;
  return s;
}
constexpr ToolShot params(ToolShot s, ToolNum a, ToolNum b = N(0), ToolNum c = N(0)) {
  s.param_a = a;
  s.param_b = b;
  s.param_c = c;
  return s;
}
constexpr ToolShot speed(ToolShot s, double v, double jitter = 0, int spread = 0) {
  s.speed = v;
  s.speed_jitter = jitter;
  s.spread = static_cast<int8_t>(spread);
  return s;
}
constexpr ToolShot spread(ToolShot s, int degrees) {
  s.spread = static_cast<int8_t>(degrees);
  return s;
}
constexpr ToolShot sticking(ToolShot s) {
  s.sticks = true;
  return s;
}
constexpr ToolShot mine(int kind) {
  ToolShot s;
  s.kind = static_cast<uint8_t>(kind);
  return s;
}

// Sounds of the weapons collection (and the world's arrival sound for the characters).
constexpr ToolSound kNoSound{};
constexpr ToolSound weapon(int index, int spread) {
  return ToolSound{static_cast<int8_t>(snd_weapons), static_cast<int8_t>(index), static_cast<int16_t>(spread)};
}
constexpr ToolSound kBazooka = weapon(0, 0);
constexpr ToolSound kThrow = weapon(1, 1000);
constexpr ToolSound kThrowQuiet = weapon(1, 0);
constexpr ToolSound kThrowWide = weapon(1, 3000);

constexpr ToolSpec tool(ToolAct act, int cooldown, ToolSound sound, ToolShot s = {}, ToolNum count = {}) {
  ToolSpec t;
  t.act = act;
  t.cooldown = static_cast<int16_t>(cooldown);
  t.sound = sound;
  t.shot = s;
  t.count = count;
  return t;
}
constexpr ToolSpec flames(ToolShot s, int cooldown) {
  ToolSpec t = tool(ToolAct::kShot, cooldown, kNoSound, s);
  t.flame_loop = true;
  return t;
}
constexpr ToolSpec beam(int growth, ToolNum reflect, ToolNum ignite) {
  ToolSpec t = tool(ToolAct::kBeam, 0, kNoSound);
  t.beam_growth = static_cast<int16_t>(growth);
  t.beam_power = S(0);
  t.beam_reach = S(1);
  t.beam_reflect = reflect;
  t.beam_ignite = ignite;
  return t;
}

using A = ToolAct;

// Projectile kinds, flight classes, gravity and wind resistance as each tool passes them;
// power, fuses and counts from the tool's settings (S) or fixed (N, with a random part).
const std::array<ToolSpec, kToolCount> kTools = {{
    /* 0 fan */ tool(A::kFan, 0, kNoSound),
    /* 1 bazooka */ tool(A::kShot, 15, kBazooka, shot(0, 0, N(60), 50, N(0), S(0), kNoFuse)),
    /* 2 grenade */ tool(A::kShot, 10, kThrow, shot(1, 1, N(80), 30, N(1), S(0), S(1))),
    /* 3 fragmentation bomb */ tool(A::kShot, 10, kThrow, shot(2, 1, N(80), 30, N(1), S(0), S(1))),
    /* 4 items */ tool(A::kItem, 10, kThrow),
    /* 5 minigun */
    tool(A::kShot, 5, weapon(2, 1000), speed(shot(255, 2, N(3), 60, N(0), S(0), kNoFuse), 20, 0, 2)),
    /* 6 machine gun */
    tool(A::kShot, 7, weapon(3, 1000), speed(shot(255, 2, N(2), 40, N(0), S(0), kNoFuse), 18)),
    /* 7 shotgun: setting 1 pellets in a cone */
    tool(A::kPellets, 60, weapon(4, 1000), speed(shot(255, 2, N(4), 40, N(0), S(0), kNoFuse), 16, 6, 6), S(1)),
    /* 8 fragments */ tool(A::kShot, 9, weapon(3, 1000), shot(3, 3, N(100), 30, N(0), S(0), N(200, 100))),
    /* 9 meat */ tool(A::kMeat, 15, kThrowQuiet),
    /* 10 land mine */ tool(A::kMine, 12, kThrow, mine(0)),
    /* 11 napalm */ flames(spread(shot(4, 4, N(110), 40, N(1), N(10), S(0)), 2), 2),
    /* 12 fire */ flames(spread(shot(5, 5, N(-20, -15), 10, N(0, 2), N(20), N(55, -10)), 3), 0),
    /* 13 nail bomb */ tool(A::kShot, 20, kThrowWide, shot(6, 1, N(90), 45, N(1), S(0), S(1))),
    /* 14 spike missile */ tool(A::kShot, 25, kBazooka, params(shot(26, 6, N(99), 50, N(0), S(0), kNoFuse), S(1))),
    /* 15 big grenade */
    tool(A::kShot, 20, kThrow, params(shot(7, 1, N(99), 60, N(0), S(0), kNoFuse), S(1), S(2))),
    /* 16 homing rocket */ tool(A::kShot, 17, kBazooka, shot(21, 7, N(60), 50, N(0), S(0), kNoFuse)),
    /* 17 fireball */ tool(A::kShot, 30, kNoSound, shot(8, 8, N(100), 140, N(0), S(0), kNoFuse)),
    /* 18 water mine */ tool(A::kMine, 20, kThrow, mine(1)),
    /* 19 rope mine */ tool(A::kRopeMine, 20, kThrow, mine(1)),
    /* 20 */ tool(A::kNothing, 0, kNoSound),
    /* 21 dynamite */ tool(A::kShot, 13, kThrow, shot(9, 9, N(60), 30, N(1), S(0), S(1))),
    /* 22 killer ball */ tool(A::kShot, 20, kThrow, shot(10, 10, N(50), 13, N(1), S(0), S(1))),
    /* 23 characters */
    tool(A::kCharacter, 20, ToolSound{static_cast<int8_t>(snd_world), static_cast<int8_t>(snd::world_arrival), 2000}),
    /* 24 air raid */ tool(A::kRaid, 100, kBazooka, shot(0, 0, N(60), 50, N(0), S(0), kNoFuse), S(1)),
    /* 25 homing raid */ tool(A::kRaid, 100, kBazooka, shot(21, 7, N(60), 50, N(0), S(0), kNoFuse), S(1)),
    /* 26 napalm missile */ tool(A::kShot, 30, kBazooka, shot(11, 11, N(90), 50, N(0), S(0), S(1))),
    /* 27 napalm raid */ tool(A::kRaid, 100, kBazooka, shot(11, 11, N(90), 50, N(0), S(0), S(2)), S(1)),
    /* 28 blood */ tool(A::kBlood, 0, kNoSound),
    /* 29 sniper */ tool(A::kSniper, 50, weapon(5, 2000)),
    /* 30 junk */ tool(A::kJunk, 15, kThrowQuiet),
    /* 31 megaphoton gun */ tool(A::kShot, 80, kBazooka, shot(12, 12, N(5), 80, N(0), S(0), kNoFuse)),
    /* 32 proton gun */ tool(A::kShot, 10, kBazooka, shot(13, 13, N(5), 80, N(0), S(0), kNoFuse)),
    /* 33 flamethrower */
    flames(speed(shot(14, 14, N(-10), 40, N(1), N(10), N(80, 20)), 0, 0, 4), 2),
    /* 34 circular saws */ tool(A::kShot, 5, kThrow, shot(15, 15, N(5), 10, N(1), N(10), S(0))),
    /* 35 animals */ tool(A::kAnimal, 20, kNoSound),
    /* 36 radioactive smoke */
    tool(A::kShot, 2, kNoSound, params(shot(16, 16, N(0), 14, N(1), N(20), S(0)), N(10, 60), N(0), N(0, 2048))),
    /* 37 gas canister */ tool(A::kShot, 20, kThrowWide, shot(17, 1, N(70), 45, N(1), S(0), S(1))),
    /* 38 gas bomb */ tool(A::kShot, 30, kBazooka, shot(18, 11, N(90), 50, N(0), S(0), S(1))),
    /* 39 heavy objects */ tool(A::kHeavy, 40, kThrowQuiet),
    /* 40 molotov cocktail */ tool(A::kShot, 40, kThrow, shot(19, 1, N(110), 30, N(0), S(0), kNoFuse)),
    /* 41 laser */ beam(200, S(2), S(3)),
    /* 42 electricity */ beam(30, N(0), S(2)),
    /* 43 railgun */ tool(A::kRailgun, 50, weapon(13, 2000)),
    /* 44 alien ray */ beam(10, N(0), N(0)),
    /* 45 explosive gas */
    tool(A::kShot, 2, kNoSound, params(shot(20, 16, N(0), 14, N(1), N(20), S(0)), N(10, 60), N(0), N(0, 2048))),
    /* 46 gas raid */ tool(A::kRaid, 100, kBazooka, shot(0, 17, N(60), 50, N(0), S(0), kNoFuse), S(1)),
    /* 47 gas rocket */ tool(A::kShot, 50, kBazooka, shot(0, 17, N(60), 50, N(0), S(0), kNoFuse)),
    /* 48 lightning */ tool(A::kLightning, 30, kNoSound),
    /* 49 chainsaw */ tool(A::kChainsaw, 0, kNoSound),
    /* 50 hammer */ tool(A::kHammer, 20, kNoSound),
    /* 51 explosive gas canister */
    tool(A::kShot, 20, kThrowWide, params(shot(28, 1, N(70), 45, N(1), S(0), S(1)), N(1))),
    /* 52 body bomb */
    tool(A::kShot, 70, kThrow, sticking(params(shot(23, 18, N(80), 50, N(1), S(0), S(1)), N(-1), S(2)))),
    /* 53 roller */ tool(A::kShot, 10, kThrow, shot(24, 19, N(110), 40, N(1), S(0), S(1))),
    /* 54 rocket */ tool(A::kShot, 20, kBazooka, shot(25, 0, N(15), 50, N(0), S(0), kNoFuse)),
    /* 55 ray of vengeance */ tool(A::kRay, kCooldownTerrainHeight, weapon(9, 5000)),
    /* 56 mud */ tool(A::kShot, 13, kBazooka, params(shot(27, 1, N(70), 50, N(0), S(0), kNoFuse), S(1))),
    /* 57 napalm barrel */ tool(A::kMine, 20, kThrow, mine(2)),
    /* 58 atomic bomb */ tool(A::kShot, 60, kBazooka, shot(29, 20, N(90), 80, N(0), S(0), kNoFuse)),
}};

// ---------------------------------------------------------------------------------------
// Helpers

int32_t value_of(Game& g, int tool, const ToolNum& n) {
  int32_t v = n.setting >= 0 ? tool_setting(g, tool, n.setting) : n.base;
  if (n.random > 0) v += g.random(n.random);
  if (n.random < 0) v -= g.random(-n.random);
  return v;
}

// A choice row's value: 0 is a random one of `count`, i >= 1 the (i - 1)-th.
int choice(Game& g, int tool, int item, int count) {
  const int v = tool_setting(g, tool, item);
  return v == 0 ? g.random(count) : v - 1;
}

// The kind a thrown-object tool places: setting 1..kinds is kind setting - 1; 0, or a value
// outside the kinds a damaged settings file may hold, is a random kind 0..random_count - 1.
int kind_choice(Game& g, int tool, int random_count, int kinds) {
  const int v = tool_setting(g, tool, 0);
  return (v >= 1 && v <= kinds) ? v - 1 : g.random(random_count);
}

bool paused(const Game& g) { return g.world.paused != 0; }

bool allowed(Game& g, MissionPermission p) {
  return mission_allows(g, p);
}

int wrap_angle(int a) { return ((a % 360) + 360) % 360; }

// The change from b to a across the 0/360 wrap, in -180..179.
int angle_change(int a, int b) { return wrap_angle(a - b + 180) - 180; }

Vec2 aim_step(const Game& g) { return Vec2{sin_table(g.throw_angle), -cos_table(g.throw_angle)}; }

// A throw at the aim's angle with a third of the given speed per tick, as the spawn
// routines' polar form computes it: (sin a, -cos a) * s / divisor.
Vec2 thrown(const Game& g, double divisor_x, double divisor_y) {
  const double s = g.throw_strength;
  return Vec2{sin_table(g.throw_angle) * s / divisor_x, -cos_table(g.throw_angle) * s / divisor_y};
}

// The first live character within 10 pixels (box) of a point, or -1.
int character_at(const Game& g, Vec2 at) {
  for (int i = 0; i < g.characters.size(); ++i) {
    const TCharacter& c = g.characters[i];
    if (c.alive && std::abs(c.x - at.x) <= 10 && std::abs(c.y - at.y) <= 10) return i;
  }
  return -1;
}

void fire(Game& g, int tool, const ToolShot& s, Vec2 at, double angle, double speed) {
  const int power = value_of(g, tool, s.power);
  const int fuse = value_of(g, tool, s.fuse);
  const int gravity = value_of(g, tool, s.gravity);
  const int bounces = value_of(g, tool, s.bounces);
  const int pa = s.sticks ? character_at(g, at) : value_of(g, tool, s.param_a);
  const int pb = value_of(g, tool, s.param_b);
  const int pc = value_of(g, tool, s.param_c);
  spawn_projectile(g, true, kOwnerPlayer, power, at.x, at.y, angle, speed, s.flight, s.wind_resistance, gravity,
                   s.kind, bounces, fuse, pa, pb, pc, 0);
}

// The angle and speed of one shot: the aim, varied by the shot's spread and jitter.
void aim_of(Game& g, const ToolShot& s, double& angle, double& speed) {
  angle = g.throw_angle;
  if (s.spread > 0) angle += g.random(2 * s.spread + 1) - s.spread;
  speed = s.speed > 0 ? s.speed : g.throw_strength / 2.0;
  if (s.speed_jitter > 0) speed += g.random_real() * s.speed_jitter - s.speed_jitter / 2;
}

// Bombs fall from above the terrain's top edge at the cursor's column, one after another
// further along the aim's sideways direction (and higher, so they land in turn); the
// aim's strength sets the spacing.
void air_raid(Game& g, int tool, const ToolSpec& t, Vec2 at) {
  const int n = value_of(g, tool, t.count);
  const double side = sin_table(g.throw_angle);
  const double spacing = 5 + g.throw_strength / 4.0;
  for (int k = 0; k < n; ++k) {
    const double spread = k * spacing + g.random(10);
    const Vec2 from{at.x + side * spread, -200 - spread};
    fire(g, tool, t.shot, from, 180, 1.6 + g.random_real() * 2.5);
  }
}

// Meat: a body part of a team, or the whole body laid out as the team's gore layout.
void throw_meat(Game& g, int tool, Vec2 at) {
  const int setting = tool_setting(g, tool, 0);  // 0 random part, 1..6 a part, 7 all six
  const int team = choice(g, tool, 1, 10);
  const bool burning = tool_setting(g, tool, 2) != 0;
  const Vec2 v = thrown(g, 10, 9);
  if (setting != 7) {
    const int part = setting == 0 ? g.random(6) : setting - 1;
    spawn_gore(g, part, team, burning, at.x, at.y, v.x, v.y, -1, -1, -1, 255);
    return;
  }
  // The torso first; the other parts hang on it.
  const auto& parts = g.team(team).gore_parts;
  auto place = [&](int part, int parent) {
    const TeamGorePart& p = parts[static_cast<size_t>(part)];
    return spawn_gore(g, part, team, burning, at.x - 15 + p.x, at.y - 15 + p.y, v.x, v.y, p.frame, parent, -1, 255);
  };
  const int torso = place(1, -1);
  for (int part : {0, 2, 3, 4, 5}) place(part, torso);
}

// A spray of blood drops along the aim.
void spray_blood(Game& g, int tool, Vec2 at) {
  // 0 a random team's blood, 1..10 a team's, 11 the neutral blood (team byte 255).
  const int c = tool_setting(g, tool, 0);
  const int pick = c == 0 ? 1 + g.random(11) : c;
  const int team = pick == 11 ? 255 : pick - 1;
  const double s = g.throw_strength;
  const int n = 2 + g.random(3);
  for (int i = 0; i < n; ++i) {
    const double angle = g.throw_angle - 5 + g.random(11);
    const double speed = s / 4 - 3 + g.random_real() * 6;
    spawn_particle(g, true, g.random(4), g.random(10) == 0, at.x, at.y, angle, speed, 0, true, team, 0, 0xDF8030);
  }
}

// The sniper's shot: small entity blasts at the cursor, a yellow flare, panic around.
void sniper_shot(Game& g, Vec2 at) {
  for (int i = 0; i < 11; ++i) {
    const double radius = i < 10 ? 12 : 15;
    blast_entities(g, 1, 1, 0, 1, 0, kOwnerPlayer, radius / 2, at);
  }
  spawn_explosion(g, 0, 3, 1, at.x, at.y, 0, 0, 60 + g.random(40), 90, 0x00FFFF, true, 0);
  for (TCharacter& c : g.characters) {
    if (!c.alive) continue;
    const double dx = c.x - at.x, dy = c.y - at.y;
    if (dx * dx + dy * dy <= 70.0 * 70.0) c.state = kPanic;
  }
}

// A beam tool's tick: the reach grows toward the setting, then the beam is traced.
void beam_tick(Game& g, int tool, const ToolSpec& t, Vec2 at) {
  SpecialWeaponsState& w = g.weapons;
  const int reach = value_of(g, tool, t.beam_reach);
  w.beam_length = std::min(reach, w.beam_length + t.beam_growth);
  if (tool == 44) w.alien_ray_phase += 1;
  trace_beam(g, value_of(g, tool, t.beam_power), value_of(g, tool, t.beam_reflect),
             value_of(g, tool, t.beam_ignite), aim_step(g), at);
}

// What the current tool does this tick; false when it did not act (nothing to do).
bool act(Game& g, int tool, const ToolSpec& t, Vec2 at) {
  ToolUse& u = g.tools;
  SpecialWeaponsState& w = g.weapons;
  switch (t.act) {
    case A::kNothing: return false;
    case A::kFan:
      if (paused(g)) return false;
      if (u.right_held)  // the right button wins when both are held
        u.fan_power = std::max(-90, u.fan_power - 1);
      else
        u.fan_power = std::min(90, u.fan_power + 1);
      return true;
    case A::kShot: {
      double angle, speed;
      aim_of(g, t.shot, angle, speed);
      fire(g, tool, t.shot, at, angle, speed);
      return true;
    }
    case A::kPellets: {
      const int n = value_of(g, tool, t.count);
      for (int i = 0; i < n; ++i) {
        double angle, speed;
        aim_of(g, t.shot, angle, speed);
        fire(g, tool, t.shot, at, angle, speed);
      }
      return true;
    }
    case A::kRaid: air_raid(g, tool, t, at); return true;
    case A::kItem:
      spawn_item(g, true, kind_choice(g, tool, 7, kItemKinds), -1, 0, at, g.throw_angle, g.throw_strength / 2.0);
      return true;
    case A::kMeat: throw_meat(g, tool, at); return true;
    case A::kJunk: {
      const Vec2 v = thrown(g, 10, 9);
      const bool burning = tool_setting(g, tool, 2) != 0;
      spawn_gore(g, choice(g, tool, 0, 8), -2, burning, at.x, at.y, v.x, v.y, -1, -1, -1, 255);
      return true;
    }
    case A::kMine:
      spawn_mine(g, true, tool_setting(g, tool, 1), t.shot.kind, 0, 0, 0, at, g.throw_angle,
                 g.throw_strength / 2.0);
      return true;
    case A::kRopeMine:
      // The first step: a press on solid ground sets the anchor; the release places it.
      if (!u.left_pressed) return false;
      if (!terrain_solid_at(g.terrain, static_cast<int>(delphi::trunc(at.x)), static_cast<int>(delphi::trunc(at.y))))
        return false;
      u.anchor_x = static_cast<int32_t>(delphi::trunc(at.x));
      u.anchor_y = static_cast<int32_t>(delphi::trunc(at.y));
      u.anchor_set = kAnchorRope;
      return false;  // nothing placed yet: no cooldown, no sound, no ammunition
    case A::kCharacter: {
      const Vec2 v = thrown(g, 5, 5);
      spawn_character(g, -1, static_cast<uint8_t>(choice(g, tool, 0, 10)), at.x, at.y, v.x, v.y);
      return true;
    }
    case A::kBlood: spray_blood(g, tool, at); return true;
    case A::kSniper: sniper_shot(g, at); return true;
    case A::kAnimal: {
      const Vec2 v = thrown(g, 10, 9);
      spawn_animal(g, kind_choice(g, tool, 6, kAnimalKinds), at, v.x, v.y);
      return true;
    }
    case A::kHeavy: {
      const Vec2 v = thrown(g, 10, 9);
      spawn_heavy(g, kind_choice(g, tool, 3, kHeavyKinds), at, v.x, v.y);
      return true;
    }
    case A::kBeam:
      if (paused(g)) return false;
      beam_tick(g, tool, t, at);
      return true;
    case A::kRailgun:
      w.beam_length = 5000;
      trace_beam(g, 40, 0, 0, aim_step(g), at);
      return true;
    case A::kLightning:
      w.lightning_timer = 30;
      strike_lightning(g, tool_setting(g, tool, 0), 1, g.throw_angle, at);
      return true;
    case A::kChainsaw:
      if (paused(g)) return false;
      w.chainsaw_running = 1;
      chainsaw_tick(g);
      return true;
    case A::kHammer:
      if (u.left_held) {
        w.hammer_phase = 20;
        return true;
      }
      // Turning the aim with the right button swings the head.
      if (const int d = angle_change(g.throw_angle, u.previous_angle); d != 0) {
        hammer_strike(g, -d / 6.0);
        return true;
      }
      return false;
    case A::kRay:
      start_ray(g, static_cast<int32_t>(delphi::trunc(at.x)), tool_setting(g, tool, 0));
      return true;
  }
  return false;
}

// Which button a tool acts with: the fan and the hammer both, the others the left one.
bool acts_with(const ToolSpec& t, const ToolUse& u) {
  if (t.act == A::kFan || t.act == A::kHammer) return u.left_held || u.right_held;
  return u.left_held;
}

int cooldown_of(const Game& g, const ToolSpec& t) {
  if (t.cooldown == kCooldownTerrainHeight) return std::max(0, g.terrain.height);
  if (t.act == A::kHammer && !g.tools.left_held) return 0;  // turning blows come every tick
  return t.cooldown;
}

// ---------------------------------------------------------------------------------------
// The sub-steps

// 1. Which buttons count this tick.
void read_buttons(Game& g) {
  ToolUse& u = g.tools;
  const bool raw_left = g.input.button(0), raw_right = g.input.button(1);
  bool left = false, right = false;
  if (u.menu_click_guard) {
    if (!raw_left && !raw_right) u.menu_click_guard = 0;
  } else {
    const bool above_menu = g.mouse_y < g.screen_h - g.menu_height;
    left = raw_left && above_menu;
    right = raw_right && above_menu;
  }
  u.left_pressed = left && !u.left_held;
  u.left_released = !left && u.left_held;
  u.right_pressed = right && !u.right_held;
  u.right_released = !right && u.right_held;
  u.left_held = left;
  u.right_held = right;
}

// The cursor stays where it was while the mouse turns something.
void hold_cursor(Game& g) {
  g.mouse_x = g.mouse_prev_x;
  g.mouse_y = g.mouse_prev_y;
}

// 2. Aiming with the right button.
void aim(Game& g) {
  ToolUse& u = g.tools;
  // Every tick, so that a chainsaw or hammer held still measures no swing.
  u.previous_angle = g.throw_angle;
  if (!u.right_held || !g.match.pointer_in_world) return;
  const int dx = g.input.mouse_dx, dy = g.input.mouse_dy;
  if (g.control_kind == 0) {
    g.throw_angle = wrap_angle(g.throw_angle + dx);
    g.throw_strength = std::clamp(g.throw_strength - dy, 0, 99);
  } else {
    // The aim as a vector from the cursor; the mouse moves its end.
    const double s = g.throw_strength;
    const double vx = dx + sin_table(g.throw_angle) * s;
    const double vy = dy - cos_table(g.throw_angle) * s;
    g.throw_strength = static_cast<int32_t>(std::clamp<int64_t>(delphi::round(std::sqrt(vx * vx + vy * vy)), 0, 99));
    g.throw_angle = wrap_angle(angle_to(vx, vy));
  }
  hold_cursor(g);
  if (u.anchor_set == kAnchorRope) u.anchor_set = 0;  // a rope being laid is dropped
}

// 3. The object stamp's angle and spacing with the right button on the editing page.
void turn_object(Game& g) {
  ToolUse& u = g.tools;
  if (u.right_pressed) u.right_dragged = 0;
  if (g.menu_page != 1 || g.ui_state != 1 || g.edit_mode != 2 || !u.right_held) return;
  const int dx = g.input.mouse_dx, dy = g.input.mouse_dy;
  EditSettings& p = g.edit_settings;
  if (dx != 0 || dy != 0) u.right_dragged = 1;
  p.object_angle = wrap_angle(p.object_angle + dx);
  p.object_distance = std::clamp(p.object_distance - dy, 0, kMaxStampSpacing);
  hold_cursor(g);
}

// 4. The current tool acts.
void act_with_tool(Game& g, Vec2 at) {
  ToolUse& u = g.tools;
  g.weapons.chainsaw_running = 0;
  g.weapons.chainsaw_cutting = 0;
  if (g.ui_state != 0 || u.tool_cooldown != 0) return;
  const int tool = g.current_tool;
  const ToolSpec& t = tool_spec(tool);
  if (!acts_with(t, u) || !tool_available(g, tool)) return;
  if (!act(g, tool, t, at)) return;
  u.tool_cooldown = cooldown_of(g, t);
  if (t.sound.set >= 0) graj(g, t.sound.set, t.sound.index, t.sound.spread, 1.0, at);
  if (g.mission_active) spend_mission_ammo(g, tool);
}

// 5. The rope mine's second step: releasing the button places the mine on its rope.
void place_rope_mine(Game& g, Vec2 at) {
  ToolUse& u = g.tools;
  if (u.anchor_set != kAnchorRope || u.left_held) return;
  u.anchor_set = 0;
  const int tool = g.current_tool;
  const ToolSpec& t = tool_spec(tool);
  if (t.act != A::kRopeMine || !tool_available(g, tool)) return;  // another tool now: dropped
  const double angle = g.throw_angle - 2 + g.random(5);
  spawn_mine(g, true, tool_setting(g, tool, 1), t.shot.kind, u.anchor_x, u.anchor_y, 1, at, angle,
             g.throw_strength / 2.0);
  u.tool_cooldown = t.cooldown;
  graj(g, t.sound.set, t.sound.index, t.sound.spread, 1.0, at);
  if (g.mission_active) spend_mission_ammo(g, tool);
}

// 6. Cooldown and the lightning's visible time.
void count_down(Game& g) {
  ToolUse& u = g.tools;
  const bool railgun_paused = g.current_tool == 43 && paused(g);
  if (u.tool_cooldown > 0 && !railgun_paused) u.tool_cooldown -= 1;
  if (g.weapons.lightning_timer > 0 && !paused(g)) g.weapons.lightning_timer -= 1;
}

// 7. Beams end: the held beams when the button is let go, the railgun's with its cooldown,
// any beam when another tool is chosen.
void end_beams(Game& g) {
  SpecialWeaponsState& w = g.weapons;
  if (w.beam_length <= 0 || paused(g)) return;
  const int tool = g.current_tool;
  if (tool == 41 || tool == 42 || tool == 44) {
    if (!g.tools.left_held) w.beam_length = 0;
  } else if (tool == 43) {
    if (g.tools.tool_cooldown <= 1) w.beam_length = 0;
  } else {
    w.beam_length = 0;
  }
}

// 8. The hammer's swing: the back of the swing at 13..10, the return at 4..1.
void swing_hammer(Game& g) {
  SpecialWeaponsState& w = g.weapons;
  if (g.current_tool != 50) {
    w.hammer_phase = 0;
    return;
  }
  if (w.hammer_phase <= 0) return;
  if (w.hammer_phase >= 10 && w.hammer_phase <= 13) hammer_strike(g, -7 - 5 * g.random_real());
  if (w.hammer_phase >= 1 && w.hammer_phase <= 4) hammer_strike(g, 7 + 5 * g.random_real());
  w.hammer_phase -= 1;
}

// 9. The fan: it spins down by itself, and while it turns it blows or sucks at the cursor.
void run_fan(Game& g, Vec2 at) {
  ToolUse& u = g.tools;
  const bool driven = g.current_tool == 0 && (u.left_held || u.right_held) && g.ui_state == 0;
  if (!driven && u.fan_power != 0) u.fan_power += u.fan_power > 0 ? -1 : 1;
  if (g.current_tool != 0 || u.fan_power == 0) return;
  // The picture's patterns are the rotation's range (a fan without a picture still works).
  const double patterns = std::max(1, g.gfx.fan.pattern_count);
  u.fan_rotation = std::fmod(u.fan_rotation + u.fan_power / 30.0, patterns);
  if (u.fan_rotation < 0) u.fan_rotation += patterns;
  if (paused(g)) return;
  const int direction = u.fan_power > 0 ? 1 : -1;
  blast_entities(g, direction, 0, 0, 0, 0, kOwnerPlayer, std::abs(u.fan_power) / 2.0, at);
  // The surface under the cursor ripples when it lies within the fan's reach.
  const double reach = 3 * std::abs(u.fan_power) / 2.0;
  if (g.random(5) == 0 && g.world.liquid_kind != 0 && std::abs(liquid_level_at(g, at.x) - at.y) <= reach)
    disturb_liquid(g, static_cast<int32_t>(reach), std::abs(u.fan_power) / 3.0, direction, at.x);
}

// 10. The tools' looping sounds follow the cursor while their tool works.
void tool_loops(Game& g, Vec2 at) {
  ToolUse& u = g.tools;
  int want = -1;
  const bool sounds = !g.general.sound_disabled && g.sounds_on;
  const int tool = g.current_tool;
  if (sounds && g.ui_state == 0) {
    if (tool_spec(tool).flame_loop && u.left_held && tool_available(g, tool)) {
      want = snd::weapon_flamer;
    } else if (tool == 49) {
      const SpecialWeaponsState& w = g.weapons;
      want = !w.chainsaw_running   ? snd::weapon_chainsaw_idle
             : w.chainsaw_cutting ? snd::weapon_chainsaw_cut
                                  : snd::weapon_chainsaw_free;
    }
  }
  if (u.tool_loop >= 0 && u.tool_loop != want) {
    stop_sound(g, snd_weapons, u.tool_loop);
    u.tool_loop = -1;
  }
  if (want < 0) return;
  // Started once; started again only if it was cut (every source was busy).
  if (u.tool_loop != want || !sound_playing(g, snd_weapons, want)) graj(g, snd_weapons, want, 0, 1.0, at);
  u.tool_loop = static_cast<int8_t>(want);
  move_sound(g, snd_weapons, want, at.x, at.y, 1.0, 1.0);
}

// The k-th of `count` stamps along the line through the cursor at the stamp angle.
Vec2 stamp_centre(const EditSettings& p, Vec2 at, int k) {
  const double t = k - (p.object_count - 1) / 2.0;
  return Vec2{at.x - delphi::trunc(sin_table(p.object_angle) * t * p.object_distance),
              at.y + delphi::trunc(cos_table(p.object_angle) * t * p.object_distance)};
}

// 11. Terrain painting on the editing page.
void paint(Game& g, Vec2 at) {
  ToolUse& u = g.tools;
  if (g.ui_state != 1 || u.tool_cooldown != 0 || !allowed(g, MissionPermission::kDrawing)) return;
  EditSettings& p = g.edit_settings;
  const int x = static_cast<int>(delphi::trunc(at.x)), y = static_cast<int>(delphi::trunc(at.y));
  const int size = std::clamp(static_cast<int>(p.brush_size), 1, 60);
  switch (g.edit_mode) {
    case 0:  // colour
      if (u.left_held) paint_disc_coloured(g, x, y, size, p.brush_hardness, p.brush_colour | 0xFF000000u);
      else if (u.right_held) paint_disc_coloured(g, x, y, size, 0, 0);
      break;
    case 1:  // texture
      if (u.left_held) paint_disc_textured(g, x, y, size, p.brush_hardness);
      else if (u.right_held) paint_disc_coloured(g, x, y, size, 0, 0);
      break;
    case 2: {  // objects
      if (u.left_held && g.gfx.object_pixels.width > 0) {
        const int count = std::clamp(static_cast<int>(p.object_count), 1, 30);
        const int w = g.gfx.object_pixels.width, h = g.gfx.object_pixels.height;
        for (int k = 0; k < count; ++k) {
          const Vec2 c = stamp_centre(p, at, k);
          stamp_object(g, static_cast<int>(c.x) - w / 2, static_cast<int>(c.y) - h / 2, p.brush_hardness);
        }
        u.tool_cooldown = 20;
      } else if (u.right_released && !u.right_dragged) {
        p.object_mirrored = p.object_mirrored ? 0 : 1;
        u.tool_cooldown = 10;
      }
      break;
    }
    case 3:  // shading: the press sets a corner, the release shades up to the cursor
      if (u.right_pressed) {
        u.anchor_set = 0;
      } else if (u.left_pressed) {
        u.anchor_x = x;
        u.anchor_y = y;
        u.anchor_set = kAnchorShading;
      } else if (u.left_released && u.anchor_set == kAnchorShading) {
        const EditSettings& e = g.edit_settings;
        shade_terrain_rect(g, u.anchor_x, u.anchor_y, x, y, false, e.bottom_edge_effect, e.top_edge_effect,
                           e.bottom_edge_colour, e.top_edge_colour);
        u.anchor_set = 0;
      }
      break;
    default: break;
  }
}

// 12 and 13. Placing an entrance or a light: a left press places it, a right press cancels.
void place_marker(Game& g, Vec2 at) {
  ToolUse& u = g.tools;
  if (!u.left_pressed && !u.right_pressed) return;
  const int x = static_cast<int>(delphi::trunc(at.x)), y = static_cast<int>(delphi::trunc(at.y));
  if (g.ui_state == 2 && g.menu_page == 4 && allowed(g, MissionPermission::kEntrances)) {
    if (u.left_pressed) add_entrance(g, x, y);
    u.tool_cooldown = 100;
    g.ui_state = 0;
  } else if (g.ui_state == 4 && g.menu_page == 1 && allowed(g, MissionPermission::kDrawing)) {
    if (u.left_pressed) add_light_from_tool(g, at);
    u.tool_cooldown = 100;
    g.ui_state = 6;
  }
}

}  // namespace

const ToolSpec& tool_spec(int tool) {
  static const ToolSpec none{};
  return tool_in_range(tool) ? kTools[static_cast<size_t>(tool)] : none;
}

int32_t tool_setting(const Game& g, int tool, int item) {
  if (!tool_in_range(tool) || item < 0 || item >= kWeaponMenuItemCount) return 0;
  return clamp_weapon_setting(tool, item, g.weapon_settings[static_cast<size_t>(tool)][static_cast<size_t>(item)]);
}

bool tool_available(const Game& g, int tool) {
  if (!tool_in_range(tool) || tool == kToolWithoutUse) return false;
  if (g.mission_active) return mission_ammo(g, tool) != 0;
  return tool_unlocked(g, tool);
}

Vec2 cursor_world(const Game& g) {
  return Vec2{static_cast<double>(g.mouse_x + g.camera_x), static_cast<double>(g.mouse_y + g.camera_y)};
}

void use_tools(Game& g) {
  read_buttons(g);
  aim(g);
  turn_object(g);
  const Vec2 at = cursor_world(g);
  act_with_tool(g, at);
  place_rope_mine(g, at);
  count_down(g);
  end_beams(g);
  swing_hammer(g);
  run_fan(g, at);
  tool_loops(g, at);
  paint(g, at);
  place_marker(g, at);
}

void clear_tool_state(Game& g) {
  ToolUse& u = g.tools;
  if (u.tool_loop >= 0) stop_sound(g, snd_weapons, u.tool_loop);
  u.tool_loop = -1;
  u.anchor_set = 0;
  u.fan_power = 0;
  g.weapons = SpecialWeaponsState{};
}

void draw_rope_preview(Game& g) {
  if (!g.device || g.tools.anchor_set != kAnchorRope || g.current_tool != 19) return;
  Device& d = *g.device;
  const float ax = static_cast<float>(g.tools.anchor_x + g.shake_x - g.camera_x);
  const float ay = static_cast<float>(g.tools.anchor_y + g.shake_y - g.camera_y);
  d.line(ax, ay, static_cast<float>(g.mouse_x), static_cast<float>(g.mouse_y), 0xFF808080u, 0xFF808080u,
         kEffectOpaque);
  const TSprite& hook = g.gfx.mines[3];
  if (hook.image)
    d.draw_pattern_color(*hook.image, ax - hook.half_w, ay - hook.half_h, 0, 0xFFFFFFFFu, kEffectBlendDiffuse);
}

void draw_scope_overlay(Game& g) {
  const TSprite& scope = g.gfx.sniper;
  if (!g.device || !scope.image) return;
  const int half = g.input.button(1) ? 210 : 70;
  PointF p[4];
  Device::box(static_cast<float>(g.mouse_x - half), static_cast<float>(g.mouse_y - half),
              static_cast<float>(2 * half), static_cast<float>(2 * half), p);
  const uint32_t c[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  g.device->texture_map(*scope.image, p, c, 0, kEffectBlendDiffuse);
}

namespace {

// The outline of the brush: a circle of the brush's radius or the square the square brush
// fills, centred on the cursor.
void brush_outline(Device& d, float x, float y, int radius, bool square, uint32_t colour) {
  const float r = static_cast<float>(radius);
  if (square) {
    d.line(x - r, y - r, x + r, y - r, colour, colour, kEffectBlend);
    d.line(x + r, y - r, x + r, y + r, colour, colour, kEffectBlend);
    d.line(x + r, y + r, x - r, y + r, colour, colour, kEffectBlend);
    d.line(x - r, y + r, x - r, y - r, colour, colour, kEffectBlend);
    return;
  }
  const int steps = std::clamp(radius * 2, 12, 64);
  for (int i = 0; i < steps; ++i) {
    const double a1 = 2 * std::numbers::pi * i / steps, a2 = 2 * std::numbers::pi * (i + 1) / steps;
    d.line(x + r * static_cast<float>(std::cos(a1)), y + r * static_cast<float>(std::sin(a1)),
           x + r * static_cast<float>(std::cos(a2)), y + r * static_cast<float>(std::sin(a2)), colour, colour,
           kEffectBlend);
  }
}

}  // namespace

void draw_edit_previews(Game& g) {
  if (!g.device || g.ui_state != 1 || g.mouse_y >= g.screen_h - g.menu_height) return;
  Device& d = *g.device;
  const EditSettings& p = g.edit_settings;
  const float mx = static_cast<float>(g.mouse_x), my = static_cast<float>(g.mouse_y);
  const int size = std::clamp(static_cast<int>(p.brush_size), 1, 60);
  switch (g.edit_mode) {
    case 0:  // the colour brush in its own colour, with a dark rim so it shows on any ground
      brush_outline(d, mx, my, size + 1, p.brush_shape != 0, 0x80000000u);
      brush_outline(d, mx, my, size, p.brush_shape != 0, 0xE0000000u | (swap_rb(p.brush_colour) & 0xFFFFFFu));
      break;
    case 1:  // the texture brush: its outline in white
      brush_outline(d, mx, my, size + 1, p.brush_shape != 0, 0x80000000u);
      brush_outline(d, mx, my, size, p.brush_shape != 0, 0xC0FFFFFFu);
      break;
    case 2: {  // the stamps where a click would put them, faint, mirrored as they would be
      const TSprite& obj = g.gfx.object_sprite;
      const int count = std::clamp(static_cast<int>(p.object_count), 1, 30);
      const Vec2 at{mx, my};
      for (int k = 0; k < count; ++k) {
        const Vec2 c = stamp_centre(p, at, k);
        if (obj.image) {
          const float w = static_cast<float>(obj.image->pattern_width()),
                      h = static_cast<float>(obj.image->pattern_height());
          PointF q[4];
          const float x0 = static_cast<float>(c.x) - std::floor(w / 2), y0 = static_cast<float>(c.y) - std::floor(h / 2);
          if (p.object_mirrored)
            Device::box_mirrored(x0, y0, w, h, q);
          else
            Device::box(x0, y0, w, h, q);
          const uint32_t col[4] = {0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu};
          d.texture_map(*obj.image, q, col, 0, kEffectBlendDiffuse);
        }
        d.line(static_cast<float>(c.x) - 3, static_cast<float>(c.y), static_cast<float>(c.x) + 3,
               static_cast<float>(c.y), 0xC0FFFFFFu, 0xC0FFFFFFu, kEffectBlend);
        d.line(static_cast<float>(c.x), static_cast<float>(c.y) - 3, static_cast<float>(c.x),
               static_cast<float>(c.y) + 3, 0xC0FFFFFFu, 0xC0FFFFFFu, kEffectBlend);
      }
      break;
    }
    case 3: {  // the rectangle the release would shade, top edge colour above, bottom below
      if (g.tools.anchor_set != kAnchorShading) {
        brush_outline(d, mx, my, 4, true, 0xC0FFFFFFu);
        break;
      }
      const float ax = static_cast<float>(g.tools.anchor_x - g.camera_x);
      const float ay = static_cast<float>(g.tools.anchor_y - g.camera_y);
      const float x1 = std::min(ax, mx), x2 = std::max(ax, mx), y1 = std::min(ay, my), y2 = std::max(ay, my);
      const uint32_t top = 0x50000000u | (swap_rb(p.top_edge_colour) & 0xFFFFFFu);
      const uint32_t bottom = 0x50000000u | (swap_rb(p.bottom_edge_colour) & 0xFFFFFFu);
      const PointF q[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
      const uint32_t col[4] = {top, top, bottom, bottom};
      d.quad(q, col, kEffectBlend);
      d.line(x1, y1, x2, y1, 0xC0FFFFFFu, 0xC0FFFFFFu, kEffectBlend);
      d.line(x2, y1, x2, y2, 0xC0FFFFFFu, 0xC0FFFFFFu, kEffectBlend);
      d.line(x2, y2, x1, y2, 0xC0FFFFFFu, 0xC0FFFFFFu, kEffectBlend);
      d.line(x1, y2, x1, y1, 0xC0FFFFFFu, 0xC0FFFFFFu, kEffectBlend);
      break;
    }
    default: break;
  }
}
