// What each kind of projectile does when it goes off: blasts, fireballs and smoke,
// flashes, thrown dirt and sparks, and the projectiles it scatters; and the atomic bomb's
// explosion, one step per call over 340 steps.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "entities/projectile.h"
#include "world/terrain.h"

namespace {

// Copies an exploding projectile's fields into a Blast and lets effect choose by kind what to
// call: crater or scorch for the terrain, burst for the common smoke, fireball, light and dirt,
// and scatter for projectiles thrown out. Those go through spawn_projectile into the same pool and
// have effects of their own here, as a bomb's fragments do. For kind 29 one call does one step,
// with the count kept in the projectile's param_a between calls. Numbers come from g.random, so
// reordering draws changes the outcome for the same sequence.
constexpr int32_t kWhite = 0x00FFFF;  // white for fireballs, smoke and glows; yellow for flashes
constexpr int kDirtKind = 1, kSparkKind = 3;
constexpr int kMaxClusterExtra = 15;  // the big grenade's extra grenades, as its tool allows
constexpr int kAtomicSteps = 340;

enum ExplosionType { kFireball = 0, kSmoke = 1, kGlow = 2, kFlash = 3 };
constexpr int kRocketFlameSet = 2;

int trunc_i(double v) {
  if (!(v > -1e9 && v < 1e9)) return v > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(delphi::trunc(v));
}

// The explosion in progress: the projectile's values, copied so that spawning (which
// writes into the pool) never changes what the effect reads.
struct Blast {
  Game& g;
  int index;
  double x, y, vx, vy;
  int p;  // power
  int owner;
  int kind;
  int param_a, param_b;

  double rf() { return g.random_real(); }
  int rnd(int n) { return g.random(n); }
  Vec2 at() const { return Vec2{x, y}; }
  // Thrown things start one step back along the course.
  double bx() const { return x - vx; }
  double by() const { return y - vy; }

  void sound() { graj(g, snd_explosions, rnd(5), 10000, 1.0, at()); }
  int radius() { return rnd(5) + p - 2; }
  // The flags are passed on in another order than they are taken: flames comes fourth here but
  // after owner in blast_terrain, and a fixed 1 follows push.
  void blast(int destroy, int scorch, int push, int flames, int single, double r, Vec2 where) {
    blast_terrain(g, destroy, scorch, push, 1, single, owner, flames, r, where);
  }
  void crater(int flames = 0, int single = 0) { blast(1, 1, 1, flames, single, radius(), at()); }
  void scorch(int flames = 0) { blast(0, 1, 1, flames, 0, radius(), at()); }

  // Ticks and opacity are clamped here, so callers may pass sums such as 140 + 4 * p unchecked.
  void explosion(int set, int type, int ticks, double ex, double ey, double evx, double evy, int opacity, int size,
                 int32_t colour, bool drifts) {
    spawn_explosion(g, set, type, std::clamp(ticks, 0, 255), ex, ey, evx, evy, std::clamp(opacity, 0, 32767), size,
                    colour, drifts, 0);
  }
  void flash(int32_t colour, int ticks, int size, int opacity) {
    explosion(0, kFlash, ticks, x, y, 0, 0, opacity, size, colour, false);
  }
  // Half the time 0, otherwise base to base + spread - 1: (170, 80) gives 170 to 249. The second
  // number is drawn only in the latter case.
  int coin_opacity(int base, int spread) { return rnd(2) == 0 ? 0 : base + rnd(spread); }
  void smoke_entry() {
    // Drawn into locals first because C++ leaves the order of evaluating call arguments open;
    // inlined, the same random sequence could be dealt out differently by another compiler.
    const int ticks = 1 + rnd(5);
    const int size = rnd(100) + 5 * p;
    const int opacity = coin_opacity(170, 80);
    const double evx = rf() / 2 - 0.25, evy = -0.4 - rf() / 1.6;
    explosion(0, kSmoke, ticks, x, y, evx, evy, opacity, size, kWhite, true);
  }
  // Callers that pass op_base 0 and op_spread 1 without the coin get opacity 0, yet still use up a
  // random number per flame for it.
  void rocket_flames(int n, int size_base, int size_spread, bool coin, int op_base = 200, int op_spread = 45) {
    for (int k = 0; k < n; ++k) {
      const int ticks = 2 + rnd(4);
      const int size = size_base + rnd(size_spread);
      const int opacity = coin ? coin_opacity(op_base, op_spread) : op_base + rnd(op_spread);
      const double evx = rf() - 0.5, evy = rf() - 0.5;
      explosion(kRocketFlameSet, kSmoke, ticks, x, y, evx, evy, opacity, size, kWhite, false);
    }
  }
  void dirt(int n, double speed_base, double speed_per_rf, bool burning) {
    for (int k = 0; k < n; ++k) {
      const int size = rnd(5);
      const int dir = rnd(360);
      const double s = rf() * speed_per_rf + speed_base;
      spawn_particle(g, true, size, burning, x, y, dir, s, kDirtKind, false, 0, 0, 0);
    }
  }

  // Burst S and, with `large`, burst L.
  struct Burst {
    int smoke = -1;          // smoke entries; -1: 1 + Random(3) + Random(Trunc(p / 30))
    // Large bursts size their flash and glow straight from the power; of the flash fields below
    // they read only flash_colour.
    bool large = false;
    bool flash = true;       // S's flash (item 4)
    int flash_above = 19;    // S's flash needs a power above this
    int32_t flash_colour = kWhite;
    int flash_size_per_p = 3, flash_opacity = 40, flash_spread = 40;
    bool dirt = true;
  };
  void burst(const Burst& b) {
    const int smokes = b.smoke >= 0 ? b.smoke : 1 + rnd(3) + rnd(trunc_i(p / 30.0));
    for (int k = 0; k < smokes; ++k) smoke_entry();
    {
      const int set = rnd(4);
      const int ticks = 1 + rnd(4);
      const int size = rnd(100) + 5 * p + (b.large ? 60 : 0);
      const int opacity = coin_opacity(220, 35);
      explosion(set, kFireball, ticks, x, y, 0, 0, opacity, size, kWhite, false);
    }
    if (b.large) {
      flash(b.flash_colour, 1, 5 * p, 60 + rnd(40));
      explosion(rnd(2), kGlow, 2, x, y, 0, 0, 140 + 4 * p, 256, kWhite, false);
    } else {
      glow_and_flash(b);
    }
    // Integer division: power 60 throws 5 or 6 pieces, at speeds from 2 to 12.
    if (b.dirt) dirt(rnd(2) + p / 15 + 1, 2, p / 6.0, true);
  }
  // Items 3 and 4 of burst S.
  void glow_and_flash(const Burst& b) {
    // The dynamite case calls this too, for the light without the rest of burst. The tests run
    // left to right, so a weak blast may draw no number: power 25 skips the glow, then has one
    // chance in three of a flash, with size 75 by default.
    if (p > 29 && rnd(4) == 0) explosion(rnd(2), kGlow, 4 + rnd(5), x, y, 0, 0, 250, 256, kWhite, false);
    if (b.flash && p > b.flash_above && rnd(3) == 0)
      flash(b.flash_colour, 5, b.flash_size_per_p * p, b.flash_opacity + rnd(b.flash_spread));
  }

  // A projectile thrown out of the explosion in a random direction (or `dir`).
  void scatter(int kind, int flight, int dir, double speed, int power, int fuse, int bounces, int gravity,
               int wind_res, double from_x, double from_y, int param_a = 0) {
    // The owner passes on to what is thrown. Gravity and wind resistance come from the caller and
    // not from the kinds table: a bomb's fragments get 70 and 40, where the table has 100 and 30.
    // spawn_projectile divides the speed by 3, so 6 here becomes a velocity of 2.
    spawn_projectile(g, true, owner, std::clamp(power, 0, 255), from_x, from_y, dir, speed, flight, wind_res, gravity,
                     kind, bounces, fuse, param_a, 0, 0, 0);
  }

  void atomic_step(TProjectile& pr);
  void effect(TProjectile& pr);
};

// Cases read the copied values; pr is passed along just so that atomic_step can write its count
// and velocity back to the pool.
void Blast::effect(TProjectile& pr) {
  switch (kind) {
    case kBulletKind: {
      graj(g, snd_objects, 6 + rnd(3), 5000, 1.0, at());
      crater(0, 1);
      const int ticks = 1 + rnd(3);
      const int size = 20 + 4 * p + rnd(50);
      explosion(1, kFireball, ticks, x, y, 0, 0, 170 + rnd(80), size, kWhite, false);
      if (rnd(3) == 0) dirt(1, 2, p / 6.0, false);
      break;
    }
    case 3: {
      sound();
      crater();
      Burst b;
      b.flash = false;
      burst(b);
      rocket_flames(1 + rnd(5), 150, 140, true);
      if (p >= 10 && rnd(3) == 0) flash(0x4097FF, 2, 4 * p + 5, 50 + rnd(40));
      break;
    }
    case 2: {
      sound();
      crater();
      Burst b;
      b.flash_above = 9;
      b.flash_colour = 0x1067FF;
      b.flash_size_per_p = 4;
      b.flash_opacity = 60;
      b.flash_spread = 50;
      burst(b);
      // Power 70 gives 5 + 1 = 6 fragments, and 4 is the least.
      const int n = std::max(3, trunc_i(p / 13.0)) + 1;
      for (int k = 0; k < n; ++k) {
        const int dir = rnd(360);
        const double s = 5 + rf() * 6;
        const int power = 10 + rnd(10);
        const int fuse = 200 + rnd(100);
        scatter(3, kFlightFragment, dir, s, power, fuse, 0, 70, 40, bx(), by());
      }
      rocket_flames(11 + rnd(15), 170, 200, false, 0, 1);
      break;
    }
    case 4: case 16: case 22: break;
    case 5:
      // One time in seven a push with flames, of radius 5 to 9, with the destroy and scorch flags
      // left at 0.
      if (rnd(7) == 0) blast(0, 0, 1, 1, 0, 5 + rnd(5), at());
      break;
    case 6: {
      sound();
      crater();
      Burst b;
      b.smoke = 1 + rnd(4) + rnd(trunc_i(p / 50.0));
      b.flash = false;
      burst(b);
      // The loop runs to n inclusive: power 24 gives n = 15, so 16 bullets 24 degrees apart, the
      // last at 360 beside the first at 0.
      const int n = std::max(15, trunc_i(p / 1.6));
      for (int k = 0; k <= n; ++k) {
        const int dir = trunc_i(360.0 / n * k);
        const double s = 5 + rf() * 3;
        const int power = 10 + rnd(10);
        const int fuse = 200 + rnd(200);
        const int bounces = rnd(2) == 0 ? 1 : 0;
        scatter(kBulletKind, kFlightBullet, dir, s, power, fuse, bounces, 3, 60, bx(), by());
      }
      break;
    }
    case 7: {
      graj(g, snd_objects, 4, 5000, 1.0, at());
      flash(kWhite, 1, 3 * p, 40 + rnd(40));
      explosion(0, kGlow, 2, x, y, 0, 0, 250, 256, kWhite, false);
      // param_a is the extra count and param_b the fuse handed on. With 4 extra, n is 5 to 7; the
      // clamp bounds how many pool slots one explosion asks for.
      const int extra = std::clamp(param_a, 0, kMaxClusterExtra);
      const int n = rnd(3) + extra + 1;
      for (int k = 0; k < n; ++k) {
        const int dir = rnd(360);
        const double s = 10 + rf() * 10;
        const int power = p - 5 + rnd(10);
        scatter(1, kFlightTumble, dir, s, power, param_b, 1, 80, 30, bx(), by());
      }
      rocket_flames(6 + rnd(15) + extra, 170, 200, false, 0, 1);
      break;
    }
    case 8: {
      sound();
      crater(1);
      Burst b;
      b.large = true;
      burst(b);
      // Power 65 gives 5 + 26 = 31 flames, and 29 is the least.
      const int n = std::max(3, trunc_i(p / 13.0)) + 26;
      for (int k = 0; k < n; ++k) {
        const int dir = rnd(360);
        const double s = 3 + rf() * 6;
        const int power = 10 + rnd(10);
        const int fuse = 75 - rnd(10);
        const int bounces = rnd(2) == 0 ? 1 : 0;
        scatter(5, kFlightFlame, dir, s, power, fuse, bounces, -20, 10, bx(), by());
      }
      const int sparks = 1 + rnd(15) + p / 2;
      for (int k = 0; k < sparks; ++k) {
        const int dir = rnd(360);
        const double s = rf() * p / 4 + 3.5;
        // The middle byte of the colour runs from 64 to 253, so it never carries into the byte
        // above; the low byte stays 255.
        spawn_particle(g, true, 0, false, x, y, dir, s, kSparkKind, false, 0, 0, rnd(190) * 256 + 0x40FF);
      }
      break;
    }
    case 9: {
      sound();
      crater();
      // One further crater per 30 power, within p / 6 of the centre on both axes: power 60 gives
      // two, up to 10 pixels off.
      const int more = trunc_i(p / 30.0);
      for (int k = 0; k < more; ++k) {
        const double cx = x + rf() * p / 3 - p / 6.0, cy = y + rf() * p / 3 - p / 6.0;
        blast(1, 1, 1, 0, 0, radius(), Vec2{cx, cy});
      }
      if (g.detail_level > 1) {
        const int smokes = 1 + rnd(3) + rnd(trunc_i(p / 30.0));
        for (int k = 0; k < smokes; ++k) smoke_entry();
      }
      {
        const int set = rnd(4);
        const int size = rnd(100) + 5 * p;
        explosion(set, kFireball, 5 + p / 30, x, y, 0, 0, 0, size, kWhite, false);
      }
      const int moving = 3 + rnd(3) + p / 20;
      for (int k = 0; k < moving; ++k) {
        const int dir = rnd(360);
        const double s = (rf() * p / 23 + 3) / 7;
        const int set = rnd(4);
        const int ticks = 1 + rnd(4) + p / 30;
        const int size = rnd(50) + 2 * p;
        explosion(set, kFireball, ticks, x, y, sin_table(dir) * s, -cos_table(dir) * s, 0, size, kWhite, false);
      }
      const int around = 1 + rnd(2) + p / 20;
      for (int k = 0; k < around; ++k) {
        const double cx = x + rf() * p / 3 - p / 6.0, cy = y + rf() * p / 3 - p / 6.0;
        const int set = rnd(4);
        const int ticks = 1 + rnd(4) + p / 30;
        const int size = rnd(50) + 2 * p;
        explosion(set, kFireball, ticks, cx, cy, 0, 0, 0, size, kWhite, false);
      }
      Burst b;
      glow_and_flash(b);
      dirt(rnd(2) + p / 15 + 1, 2, p / 6.0, true);
      break;
    }
    case 10: {
      sound();
      crater();
      Burst b;
      b.large = true;
      burst(b);
      break;
    }
    case 11: {
      sound();
      crater(1);
      Burst b;
      b.large = true;
      b.dirt = false;
      burst(b);
      const int n = std::max(3, trunc_i(p / 2.0)) + 6;
      for (int k = 0; k < n; ++k) {
        // 70 to 289 degrees, 0 being up: sideways and downwards, with the upper sector left out.
        const int dir = 70 + rnd(220);
        const double s = 1 + rf() * 4;
        const int power = 10 + rnd(4);
        const int fuse = 300 + rnd(150);
        scatter(4, kFlightNapalm, dir, s, power, fuse, 1, 110, 40, bx(), by());
      }
      break;
    }
    case 12: {
      sound();
      crater();
      explosion(5, kFireball, 2 + rnd(4), x, y, 0, 0, 0, 60 + rnd(120) + 5 * p, kWhite, false);
      flash(0xFF8030, 4, 5 * p + 30, 120 + rnd(40));
      explosion(0, kGlow, 2, x, y, 0, 0, std::min(255, 140 + 4 * p), 256, kWhite, false);
      // Every creature within reach is scorched where it stands.
      const double reach = 4.0 * p;
      // Strength falls linearly with distance: at power 60 the reach is 240, so q is 40 at the
      // centre, 20 at 120 away and 0 at the edge. Terrain radius, fireball, flash and glow are
      // sized from it.
      auto strike = [&](double cx, double cy) {
        const double d = std::sqrt((cx - x) * (cx - x) + (cy - y) * (cy - y));
        if (d > reach) return;
        const double q = (reach - d) / 6;
        blast(0, 1, 1, 0, 0, rnd(5) + q - 2, Vec2{cx, cy});
        explosion(5, kFireball, 1, cx, cy, 0, 0, 255, trunc_i(rnd(70) + 8 * q + 100), kWhite, false);
        const int op = 60 + rnd(40);
        explosion(0, kFlash, 1, cx, cy, 0, 0, op, trunc_i(5 * q + 30), 0xFF6015, false);
        explosion(0, kGlow, 1, cx, cy, 0, 0, std::min(255, trunc_i(4 * q + 140)), 256, kWhite, false);
      };
      // alive is read as the loop arrives at a creature, so one killed by an earlier strike is
      // passed over. The owner is not left out.
      for (int i = 0; i < g.characters.size(); ++i)
        if (g.characters[i].alive) strike(g.characters[i].x, g.characters[i].y);
      for (int i = 0; i < g.animals.size(); ++i)
        if (g.animals[i].alive) strike(g.animals[i].x, g.animals[i].y);
      break;
    }
    case 13: {
      sound();
      scorch();
      explosion(5, kFireball, 1 + rnd(3), x, y, 0, 0, coin_opacity(175, 80), 30 + rnd(120) + 5 * p, kWhite, false);
      flash(0xFF8030, 1, 2 * p + 30, 60 + rnd(40));
      explosion(0, kGlow, 1 + rnd(2), x, y, 0, 0, std::min(255, 140 + 4 * p), 140 + 3 * p, kWhite, false);
      break;
    }
    case 14:
      if (rnd(3) == 0) blast(0, 1, 1, 1, 0, p, at());
      break;
    case 15: {
      sound();
      crater(0, 1);
      const int set = rnd(4);
      const int ticks = 1 + rnd(4);
      const int size = rnd(100) + 5 * p;
      explosion(set, kFireball, ticks, x, y, 0, 0, coin_opacity(220, 35), size, kWhite, false);
      if (rnd(5) == 0) flash(kWhite, 5, 3 * p, 40 + rnd(40));
      break;
    }
    case 17: case 28: {
      sound();
      // The param decides here, not the kind: with 1 the canister digs and pushes, otherwise it
      // just scorches, with push at 0 too.
      if (param_a == 1) crater();
      else blast(0, 1, 0, 0, 0, radius(), at());
      const int smokes = 4 + rnd(3);
      for (int k = 0; k < smokes; ++k) smoke_entry();
      const int size = 140 + rnd(80);
      flash(param_a == 1 ? 0xFF30C0 : 0x00FF00, 1, size, 60 + rnd(40));
      dirt(3 + rnd(3), 2, 2, true);
      break;
    }
    case 18: {
      sound();
      const int n = std::max(3, trunc_i(p / 2.0)) + 6;
      for (int k = 0; k < n; ++k) {
        const int dir = rnd(360);
        const double s = 1 + rf() * 15;
        // Becomes the cloud's param_a, which draw_cloud takes as opacity: 10 to 69.
        const int param = 10 + rnd(60);
        const int fuse = 120 + rnd(150);
        scatter(16, kFlightCloud, dir, s, 20, fuse, 1, 0, 14, bx(), by(), param);
      }
      crater();
      Burst b;
      b.large = true;
      b.flash_colour = 0x00FF00;
      burst(b);
      break;
    }
    case 19: {
      sound();
      scorch(1);
      flash(kWhite, 3, 3 * p + 180, 60 + rnd(40));
      // Used by both loops: power 15 gives 7 + 6 = 13 napalm blobs and as many flames.
      const int n = std::max(3, trunc_i(p / 2.0)) + 6;
      for (int k = 0; k < n; ++k) {
        const double ox = bx() + rnd(7) - 3, oy = by() + rnd(7) - 3;
        const int dir = rnd(360);
        const double s = 1 + rf() * 4;
        const int power = 10 + rnd(4);
        const int fuse = 50 + rnd(150);
        scatter(4, kFlightNapalm, dir, s, power, fuse, 1, 100, 40, ox, oy);
      }
      for (int k = 0; k < n; ++k) {
        const int dir = rnd(360);
        const double s = 0.7 + rf() * 2.5;
        const int power = 10 + rnd(4);
        const int fuse = 50 - rnd(15);
        const int bounces = rnd(2) == 0 ? 1 : 0;
        scatter(5, kFlightFlame, dir, s, power, fuse, bounces, -20, 10, bx(), by());
      }
      break;
    }
    case 20: {
      sound();
      const double r = 30 + rnd(25);
      if (rnd(2) == 0) blast(1, 1, 1, 0, 0, r, at());
      else blast(0, 1, 1, 0, 0, r, at());
      if (rnd(10) == 0) {
        const int ticks = 2 + rnd(7);
        const int size = 200 + rnd(200);
        const double evx = rf() - 0.5, evy = -1.4 * rf();
        explosion(0, kSmoke, ticks, x, y, evx, evy, 0, size, kWhite, true);
        const int set = rnd(4);
        const int fticks = 1 + rnd(4);
        const int fsize = 80 + rnd(200);
        explosion(set, kFireball, fticks, x, y, 0, 0, 100 + rnd(155), fsize, kWhite, false);
      }
      if (rnd(4) == 0) {
        // The low byte is 80 to 179 and the top one 156 to 255; the middle stays 0, as neither
        // term crosses a byte.
        const int32_t colour = 0xFF0050 + rnd(100) - rnd(100) * 65536;
        const int ticks = rnd(10);
        const int size = 100 + rnd(100);
        flash(colour, ticks, size, 10 + rnd(100));
      }
      break;
    }
    case 27: {
      graj(g, snd_objects, 4, 5000, 1.0, at());
      flash(0x154080, 2, 10 * p, 40 + rnd(40));
      rocket_flames(6 + rnd(5) + p / 2, 170, 200, false, 140, 80);
      const TTerrain& t = g.terrain;
      const int ix = trunc_i(x), iy = trunc_i(y);
      // The position is tested first, so the terrain lookup is skipped for mud beside the map,
      // above it or more than 10 below it.
      const bool grounded = x >= 0 && x <= t.width - 1 && y >= 0 && y <= t.height + 10 &&
                            terrain_solid_at(t, ix, iy + 1);
      if (grounded) {
        // Its own disc and colour noise, whatever the terrain brush is set to.
        EditSettings& ps = g.edit_settings;
        // A copy by value, since ps refers to the live settings. Code added before the restore
        // must not return early, or the brush would keep these values.
        const EditSettings saved = ps;
        ps.paint_target = 2;
        ps.paint_behind = 0;
        ps.brush_shape = 0;
        ps.brush_grain = 20;
        const uint32_t colour = 0x504015u + static_cast<uint32_t>(rnd(30)) * 65536u;
        paint_disc_coloured(g, ix, iy, p, std::clamp(param_a, 0, 10), colour);
        ps = saved;
        const int n = 4 + rnd(3) + p / 4;
        for (int k = 0; k < n; ++k) {
          const int dir = rnd(360);
          const double s = 2 + rf() * 2;
          // The dirt starts on a ring 2 pixels beyond the painted radius and flies outwards, away
          // from the new ground.
          const double dx = x + sin_table(dir) * (p + 2), dy = y - cos_table(dir) * (p + 2);
          spawn_particle(g, true, rnd(5), false, dx, dy, dir, s, kDirtKind, false, 0, 0, 0);
        }
      } else {
        blast(0, 0, 1, 0, 0, rnd(5) + p + 5, at());
        dirt(5 + rnd(3) + p, 2, 2, false);
      }
      break;
    }
    case 29:
      atomic_step(pr);
      break;
    default:
      // Kinds 30..254 vanish; every other listed kind is a plain crater and burst.
      if (kind >= 30 && kind <= 254) break;
      sound();
      crater(kind == 23 && param_b == 1 ? 1 : 0);
      burst(Burst{});
      break;
  }
}

// The atomic bomb: one step of its explosion; the count lives in param_a.
void Blast::atomic_step(TProjectile& pr) {
  // t comes from the copy taken at the start of this call; a negative param_a counts as step 0.
  const int t = std::max(0, param_a);
  pr.vx = pr.vy = 0;
  if (t == 0) {
    sound();
    blast(0, 0, 1, 1, 0, rnd(5) + 2 * p - 2, at());
    flash(0x90FFFF, 60, 4 * p + 170, 127);
  }
  // The divisor is 1, 3, then 6, so the craters shrink: about 130, 43 and 22 at power 130, the
  // widest at t = 2.
  if (t == 2 || t == 6 || t == 12) blast(1, 1, 1, 0, 0, (rnd(5) + p - 2) / (t / 2.0), at());
  const double third = p / 3.0;
  // A single volley of 41 puffs, spread up to p above the centre and about p / 6 to either side.
  if (t == 14) {
    for (int k = 0; k < 41; ++k) {
      const int ticks = 9 + rnd(4);
      const int size = trunc_i(800 + rf() * third);
      const double sx = x + rnd(p / 3) - p / 6.0, sy = y - rnd(p);
      explosion(0, kSmoke, ticks, sx, sy, 0, 0, 0, size, kWhite, false);
    }
  }
  if (t == 30) {
    explosion(1, kFireball, 4, x, y, 0, 0, 200 + rnd(35), 5 * p + 60, kWhite, false);
    explosion(2, kFireball, 10, x, y, 0, 0, 0, 5 * p + 100, kWhite, false);
  }
  // One puff a step from here on, over a height that grows with t: power 130 at t = 60 picks from
  // 0 to 104 above the centre.
  if (t > 13) {
    const int ticks = 7 + rnd(4);
    const int size = trunc_i(700 + rf() * third);
    const double sx = x + rnd(p / 3) - p / 6.0, sy = y - rnd(trunc_i(t / 1.5) + p / 2);
    explosion(0, kSmoke, ticks, sx, sy, 0, 0, 0, size, kWhite, false);
  }
  // The cap: it climbs 2 pixels every 3 steps while its puffs move off to both sides. Power 130 at
  // t = 300 puts them 223 to 265 above the centre.
  if (t > 24) {
    const int ticks = 3 + t / 40 + rnd(4);
    const int size = trunc_i(500 + rf() * third);
    const double svx = (rnd(2) == 0 ? 1 : -1) * rf() / 1.2;
    const double sy = y + rnd(p / 3) - t / 1.5 - p / 2;
    explosion(0, kSmoke, ticks, x, sy, svx, -0.3, 0, size, kWhite, false);
  }
  if (t > 2 && t < 280 && rnd(4) == 0) {
    const int ticks = 3 + t / 40 + rnd(4);
    const int size = trunc_i(500 + rf() * third);
    const int opacity = 200 - rnd(130);
    const double svx = rf() / 2 - 0.25, svy = -rf() / 4;
    const double sx = x + rf() * p / 2 - p / 4.0, sy = y + rf() * p / 2 - p / 4.0;
    explosion(3, kSmoke, ticks, sx, sy, svx, svy, opacity, size, kWhite, false);
  }
  // Fires at t = 0, 8 and so on to 56. The top byte loses 4 per step, so 255 falls to 31, while
  // opacity falls from 124 to 12.
  if (t < 60 && t % 8 == 0) flash(0xFFFFFF - (t % 64) * 0x40000, 10, 4 * p + 100, 124 - 2 * t);
  // Written to the pool, since the copy in this Blast is gone after the call; t = 339 is the last
  // step and ends the projectile.
  pr.param_a = t + 1;
  if (pr.param_a >= kAtomicSteps) end_projectile(g, pr);
}

}  // namespace

// An invalid index or a dead projectile does nothing. Except for kind 29, no case calls
// end_projectile, so ending the projectile stays with the caller; while it is alive, its slot
// cannot be given to something it scatters.
void explode_projectile(Game& g, int index) {
  if (!g.projectiles.valid(index) || !g.projectiles[index].alive) return;
  TProjectile& pr = g.projectiles[index];
  Blast b{g, index, pr.x, pr.y, pr.vx, pr.vy, pr.power, pr.owner, pr.kind, pr.param_a, pr.param_b};
  b.effect(pr);
}
