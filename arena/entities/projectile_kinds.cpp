// The kinds table, spawning, and the characters' throwables.
#include <algorithm>

#include "app/game.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "entities/projectile.h"
#include "entities/near_grid.h"

namespace {

using G = Graphics;

// kind: name, flight, gravity, wind resistance, bounces, timed, bounce sound, spread, picture
constexpr ProjectileKind kKinds[kProjectileKinds] = {
    {"rocket", kFlightRocket, 60, 50, 0, false, -1, 0, &G::rocket},
    {"grenade", kFlightTumble, 80, 30, 1, true, 0, 1000, &G::grenade},
    {"fragmentation bomb", kFlightTumble, 80, 30, 1, true, 1, 1300, &G::frag_bomb},
    {"fragment", kFlightFragment, 100, 30, 0, true, -1, 0, &G::fragment},
    {"napalm blob", kFlightNapalm, 110, 40, 1, true, -1, 0, &G::fireball},
    {"flame", kFlightFlame, -20, 10, 0, true, -1, 0, &G::flame},
    {"nail bomb", kFlightTumble, 90, 45, 1, true, 1, 3000, &G::nail_bomb},
    {"cluster grenade", kFlightTumble, 99, 60, 0, false, -1, 0, &G::cluster_grenade},
    {"fireball", kFlightFireball, 100, 140, 0, false, -1, 0, &G::fireball},
    {"dynamite", kFlightDynamite, 60, 30, 1, true, 0, 1300, &G::dynamite},
    {"killer ball", kFlightBall, 50, 13, 1, true, 0, 1300, &G::killer_ball},
    {"napalm rocket", kFlightNapalmRocket, 90, 50, 0, false, -1, 0, &G::rocket},
    {"photon bolt", kFlightPhoton, 5, 80, 0, false, -1, 0, &G::photon},
    {"proton bolt", kFlightProton, 5, 80, 0, false, -1, 0, &G::photon},
    {"flamethrower flame", kFlightFlamer, -10, 40, 0, false, -1, 0, &G::fireball},
    {"circular saw", kFlightSaw, 5, 10, 1, true, -1, 0, &G::saw_disc},
    {"poison cloud", kFlightCloud, 0, 14, 1, true, -1, 0, &G::poison_cloud},
    {"gas canister", kFlightTumble, 70, 45, 1, true, 1, 3000, &G::gas_canister},
    {"gas rocket", kFlightNapalmRocket, 90, 50, 0, true, -1, 0, &G::rocket},
    {"molotov cocktail", kFlightTumble, 110, 30, 0, false, -1, 0, &G::molotov},
    {"explosive gas cloud", kFlightCloud, 0, 14, 1, true, -1, 0, &G::gas_cloud},
    {"homing rocket", kFlightHoming, 60, 50, 0, false, -1, 0, &G::homing_rocket},
    {"unused", kFlightTumble, 80, 30, 0, false, -1, 0, nullptr},
    {"body bomb", kFlightBodyBomb, 80, 50, 1, true, -1, 0, &G::body_bomb},
    {"roller", kFlightRoller, 110, 40, 1, true, -1, 0, &G::roller},
    {"straight rocket", kFlightRocket, 15, 50, 0, false, -1, 0, &G::straight_rocket},
    {"borer", kFlightBorer, 99, 50, 0, false, -1, 0, &G::borer},
    {"mud bomb", kFlightTumble, 70, 50, 0, false, -1, 0, &G::mud_bomb},
    {"explosive gas canister", kFlightTumble, 70, 45, 1, true, 1, 3000, &G::explosive_canister},
    {"atomic bomb", kFlightAtomic, 90, 80, 0, false, -1, 0, &G::atomic_bomb},
};
// Bullets sit outside the table because kBulletKind is not one of its indices; projectile_kind
// tests for that number separately.
constexpr ProjectileKind kBullet = {"bullet", kFlightBullet, 3, 40, 0, false, -1, 0, &G::bullet};
// Answers for numbers outside the table, so projectile_kind can return a reference in every case;
// with no picture, draw_one shows nothing for it.
constexpr ProjectileKind kUnknown = {"unused", kFlightTumble, 80, 30, 0, false, -1, 0, nullptr};

// held_kind 1..4: grenade, bomb, rifle bullet, dynamite.
constexpr Throwable kThrowables[4] = {
    {30, kFlightTumble, 10, 15, 1, 1, 150, 15, 5.0, 1.0, 1.0, 300, 1},
    {34, kFlightTumble, 30, 70, 2, 1, 150, 15, 5.0, 1.0, 1.0, 300, 1},
    {12, kFlightBullet, 40, 0, kBulletKind, 0, -1, 0, 7.0, 3.0, 0.25, 400, 3},
    {60, kFlightDynamite, 30, 60, 9, 1, 300, 15, 3.5, 0.5, 0.5, 200, 1},
};

uint8_t byte_of(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

const ProjectileKind& projectile_kind(int kind) {
  if (kind >= 0 && kind < kProjectileKinds) return kKinds[kind];
  return kind == kBulletKind ? kBullet : kUnknown;
}

// Returns the slot, or -1 when there is none to give. With polar set, a is a direction in degrees
// and b a speed in thirds; otherwise a and b are the velocity itself. The kinds table is not
// consulted here, so flight, gravity and the rest have to come from the caller.
int spawn_projectile(Game& g, bool polar, int owner, int power, double x, double y, double a, double b, int flight,
                     int wind_resistance, int gravity, int kind, int bounces, int fuse, int param_a, int param_b,
                     int param_c, int no_hit_ticks) {
  Pool<TProjectile>& pool = g.projectiles;
  // The last record is never used: the search covers max slots from the cursor.
  const int n = pool.max();
  if (n <= 0) return -1;
  // A full pool refuses at once until a projectile ends (end_projectile forgets that it was
  // full); without the position grids every request searches, as the checks compare.
  if (pool.none_free && !NearGrid::plain()) return -1;
  int slot = -1;
  // A cursor outside 0 to n - 1 falls back to 0. It is read and not moved here; the search wraps
  // at n and looks at a slot at most once.
  int k = (pool.cursor >= 0 && pool.cursor < n) ? pool.cursor : 0;
  for (int tries = 0; tries < n; ++tries) {
    if (!pool[k].alive) {
      slot = k;
      break;
    }
    if (++k >= n) k = 0;
  }
  // Set when the search fails and cleared when it succeeds, so that the next request can refuse
  // without searching.
  pool.none_free = slot < 0;
  if (slot < 0) return -1;

  TProjectile& p = pool[slot];
  // Wipes what the slot's last user left, since fields not assigned below would otherwise carry
  // over.
  p = TProjectile{};
  p.x = x;
  p.y = y;
  if (polar) {
    const int32_t d = static_cast<int32_t>(std::clamp<int64_t>(delphi::trunc(a), -(1 << 30), 1 << 30));
    // Direction 90 with speed 6 gives vx 2 and vy 0; the minus on the cosine makes 0 point up.
    p.vx = sin_table(d) * b / 3;
    p.vy = -cos_table(d) * b / 3;
  } else {
    p.vx = a;
    p.vy = b;
  }
  p.owner = owner;
  p.power = byte_of(power);
  p.flight = byte_of(flight);
  // The wind push divides by it: nothing at or below 0.
  p.wind_resistance = static_cast<int16_t>(std::clamp(wind_resistance, 1, 32767));
  p.gravity = static_cast<int16_t>(std::clamp(gravity, -32768, 32767));
  p.bounces = byte_of(bounces);
  p.fuse = fuse;
  // Keeps the low byte, so -1 is stored as 255, which draw_projectiles lets through.
  p.kind = static_cast<uint8_t>(kind & 0xFF);
  p.param_a = param_a;
  p.param_b = param_b;
  p.param_c = param_c;
  p.no_hit_ticks = byte_of(no_hit_ticks);
  // A random first frame keeps projectiles spawned together from animating in step; its range
  // follows the flight, not the kind. Flames also lose the caller's param_b just after this, as it
  // picks their look in draw_one.
  switch (p.flight) {
    case kFlightNapalm: case kFlightFlame: case kFlightFireball: case kFlightFlamer:
      p.frame = static_cast<float>(g.random(26));
      break;
    case kFlightPhoton: p.frame = static_cast<float>(g.random(20)); break;
    case kFlightCloud: p.frame = static_cast<float>(g.random_real() * 10); break;
    default: p.frame = static_cast<float>(g.random(60)); break;
  }
  // One of two ways of drawing the flame.
  if (p.flight == kFlightFlame) p.param_b = g.random(2);
  p.resting = 0;
  p.alive = 1;
  return slot;
}

// Takes flight, gravity, wind resistance and bounces from the table, so a shot carries just what
// varies from one launch to the next.
int spawn_projectile_of_kind(Game& g, const ProjectileShot& s) {
  const ProjectileKind& k = projectile_kind(s.kind);
  return spawn_projectile(g, s.polar, s.owner, s.power, s.at.x, s.at.y, s.a, s.b, k.flight, k.wind_resistance,
                          k.gravity, s.kind, k.bounces, s.fuse, s.param_a, s.param_b, s.param_c, s.no_hit_ticks);
}

int fire_sample_projectile(Game& g, int kind, Vec2 at, double vx, double vy, int power) {
  ProjectileShot s;
  s.kind = kind;
  s.owner = -2;
  s.power = power;
  s.at = at;
  s.polar = false;
  s.a = vx;
  s.b = vy;
  // The default by the table's timed flag. The switch has to come after it, as kinds 5, 14, 16 and
  // 20 replace the fuse.
  s.fuse = projectile_kind(kind).timed ? 200 : -1;
  switch (kind) {
    case 5: s.fuse = 55 - g.random(10); break;
    case 7: s.param_a = 4; s.param_b = 100; break;            // extra grenades and their fuse
    case 14: s.fuse = 80 + g.random(20); break;
    // An opacity of 120 is below draw_cloud's limit of 245, so it is used as it stands until the
    // fuse drops to 60. param_c / 8 there spreads the angle over 0 to 255.
    case 16: case 20: s.param_a = 120; s.param_c = g.random(2048); s.fuse = 600; break;
    case 23: s.param_a = -1; s.param_b = 1; break;             // not stuck to anyone, igniting
    case 26: s.param_a = 15; break;                            // fuse once in the ground
    case 27: s.param_a = 1; break;                             // hardness of the mud
    case 28: s.param_a = 1; break;                             // explosive gas
    default: break;
  }
  return spawn_projectile_of_kind(g, s);
}

// The numbering starts at 1 and the table at 0, so held_kind 1 reads entry 0. Callers have to
// check for null.
const Throwable* throwable_of(int held_kind) {
  if (held_kind < 1 || held_kind > 4) return nullptr;
  return &kThrowables[held_kind - 1];
}

// Aimed, the angle and the table's own speed go in as polar values. Unaimed, the given vx and vy
// are scaled per throwable and go in as a velocity, so a throw from rest starts with none. An
// unknown held_kind gives -1 and no sound.
int launch_throwable(Game& g, int owner, int held_kind, Vec2 from, bool aimed, int angle, double vx, double vy) {
  const Throwable* t = throwable_of(held_kind);
  if (!t) return -1;
  const double a = aimed ? angle : vx * t->unaimed_vx;
  const double b = aimed ? t->aimed_speed : vy * t->unaimed_vy;
  const int slot = spawn_projectile(g, aimed, owner, t->power, from.x, from.y, a, b, t->flight, t->wind_resistance,
                                    t->gravity, t->kind, t->bounces, t->fuse, 0, 0, 0, t->no_hit_ticks);
  graj(g, snd_weapons, t->weapon_sound, 1000, 1.0, from);
  return slot;
}

// A body bomb keeps the number of the character it is stuck to in param_a. Bombs stuck to c are
// set to -1, stuck to nobody, and stay alive. They are found by flight, not by kind.
void release_body_bombs(Game& g, int c) {
  for (TProjectile& p : g.projectiles)
    if (p.alive && p.flight == kFlightBodyBomb && p.param_a == c) p.param_a = -1;
}
