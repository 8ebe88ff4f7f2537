// Projectiles: everything fired, thrown or dropped that flies under its own rules until it
// goes off. The pool record, the table of kinds (what the tools and other subsystems pass
// when they fire one), the characters' throwables, and the entry points of the pool.
#pragma once
#include <cstdint>

#include "common/mathutil.h"
#include "gfx/graphics.h"

struct Game;

struct TProjectile {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  int32_t owner = -1;  // character index, -1 the world, -2 the player
  uint8_t alive = 0;
  uint8_t power = 0;
  uint8_t flight = 0;            // flight class 0..20
  int16_t wind_resistance = 1;   // divides the wind push; /30 is the splash strength
  int16_t gravity = 0;           // thousandths of the world's gravity per tick
  uint8_t bounces = 0;
  int32_t fuse = -1;             // ticks until it goes off, -1 none
  float frame = 0;
  uint8_t kind = 0;              // 255 is the bullet
  uint8_t resting = 0;
  int32_t param_a = 0, param_b = 0, param_c = 0;
  uint8_t no_hit_ticks = 0;
};

constexpr uint8_t kBulletKind = 255;
constexpr int kProjectileKinds = 30;  // kinds 0..29 (22 is unused), then the bullet

// Flight classes.
enum ProjectileFlight : uint8_t {
  kFlightRocket = 0, kFlightTumble = 1, kFlightBullet = 2, kFlightFragment = 3, kFlightNapalm = 4,
  kFlightFlame = 5, kFlightBorer = 6, kFlightHoming = 7, kFlightFireball = 8, kFlightDynamite = 9,
  kFlightBall = 10, kFlightNapalmRocket = 11, kFlightPhoton = 12, kFlightProton = 13, kFlightFlamer = 14,
  kFlightSaw = 15, kFlightCloud = 16, kFlightGasRocket = 17, kFlightBodyBomb = 18, kFlightRoller = 19,
  kFlightAtomic = 20,
};

// What a kind is fired with by default and how it looks. Tools read their power, fuse and
// speed from their settings and take the rest from here.
struct ProjectileKind {
  const char* name;
  uint8_t flight;
  int16_t gravity;
  int16_t wind_resistance;
  uint8_t bounces;
  bool timed;            // the fuse comes from the firing tool's setting
  int8_t bounce_sound;   // object sound played when it bounces off the ground, -1 none
  int16_t bounce_spread; // its pitch spread
  TSprite Graphics::*picture;
};

// Kinds 0..29 by index; kBulletKind and unused kinds map to their own rows.
const ProjectileKind& projectile_kind(int kind);

// Adds one projectile (dropped silently when the pool is full). With `polar`, a is the
// direction in degrees (0 up, 90 right) and b the speed (vx = sin(a) b / 3, vy = -cos(a) b / 3);
// otherwise a and b are the velocity. Returns the slot, or -1.
int spawn_projectile(Game& g, bool polar, int owner, int power, double x, double y, double a, double b,
                     int flight, int wind_resistance, int gravity, int kind, int bounces, int fuse,
                     int param_a, int param_b, int param_c, int no_hit_ticks);

// A projectile of `kind` with the flight, gravity, wind resistance and bouncing of the kinds
// table: what a table-driven caller (the player's tools) uses.
struct ProjectileShot {
  int kind = 0;
  int owner = -2;
  int power = 0;
  Vec2 at;
  bool polar = true;
  double a = 0, b = 0;  // direction and speed, or the velocity
  int fuse = -1;
  int param_a = 0, param_b = 0, param_c = 0;
  int no_hit_ticks = 0;
};
int spawn_projectile_of_kind(Game& g, const ProjectileShot& shot);

// A projectile of `kind` fired by the player from `at` with the velocity (vx, vy), with the
// fuse and parameters a tool would give it at its default settings.
int fire_sample_projectile(Game& g, int kind, Vec2 at, double vx, double vy, int power);

// One tick of the whole pool (the match calls it when not paused). Projectiles spawned
// during the pass wait for the next tick before they move.
void update_projectiles(Game& g);

// Ends a projectile. Every projectile ends here: the pool remembers that it is full until a
// record is freed, and a projectile ended any other way would leave that memory wrong.
void end_projectile(Game& g, TProjectile& p);

// The effect of the live projectile at `index` going off, by its kind; for the atomic bomb
// one step of its long explosion per call (it stays live until its count passes 339).
void explode_projectile(Game& g, int index);

// Draws the pool (also while paused).
void draw_projectiles(Game& g);

// The throwables characters carry (held_kind 1..4), and what each launches.
struct Throwable {
  uint8_t power;
  uint8_t flight;
  int16_t wind_resistance;
  int16_t gravity;
  uint8_t kind;
  uint8_t bounces;
  int32_t fuse;
  uint8_t no_hit_ticks;
  double aimed_speed;
  double unaimed_vx, unaimed_vy;  // factors of the thrower's (vx, vy) when throwing at nothing
  int32_t reach;                  // horizontal reach of a computer-controlled throw
  int8_t weapon_sound;            // weapons sound played at the throw
};
// held_kind 1..4; anything else gives null.
const Throwable* throwable_of(int held_kind);
// Launches one throwable of `held_kind` from `from` for character `owner`: aimed at
// `angle` degrees with the table's speed, or unaimed with the table's factors of (vx, vy).
// Plays the throw's sound. Returns the projectile's slot or -1.
int launch_throwable(Game& g, int owner, int held_kind, Vec2 from, bool aimed, int angle, double vx, double vy);

// Releases every body bomb stuck to character `c` (its death): they fall off.
void release_body_bombs(Game& g, int c);
