#include "entities/blast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/game.h"
#include "sound/sound.h"
#include "characters/speech.h"
#include "common/delphi.h"
#include "entities/effects_common.h"
#include "missions/mission_flags.h"
#include "weapons/flung.h"

namespace {

constexpr double kMaxSpeed = 20;  // velocities the blast changes stay within +-20
constexpr int32_t kSprayColour = 0xDF8030;
// An entity exactly on the centre is nudged off it a few times at most; a generator that
// keeps landing on it cannot hold the blast.
constexpr int kMaxNudges = 8;

double clamp_speed(double v) { return std::clamp(v, -kMaxSpeed, kMaxSpeed); }

struct Blast {
  Game& g;
  int push, damage, flames, points, single_target, owner;
  double H;  // strength
  double cx, cy;
  double reach;  // 3H: half the side of the box

  bool in_box(double x, double y) const { return std::fabs(x - cx) <= reach && std::fabs(y - cy) <= reach; }

  // The player's points grow for the player's own blasts that count points.
  void score(int64_t n) {
    if (owner == -2 && points) g.stats.points += n;
  }
};

// What reaches one entity: its distance, the unit vector from the centre to it and Q.
struct Hit {
  double d = 0, ux = 0, uy = 0;
  int64_t Q = 0;
};

// An entity on the centre is first moved off it (its x and y change); then Q. Returns
// false when nothing reaches it.
bool hit_at(Blast& b, double& x, double& y, Hit& h) {
  for (int k = 0; x == b.cx && y == b.cy; ++k) {
    if (k == kMaxNudges) {
      x += 0.05;
      break;
    }
    x += b.g.random_real() / 5 - 0.1;
    y += b.g.random_real() / 5 - 0.1;
  }
  const double dx = x - b.cx, dy = y - b.cy;
  h.d = std::sqrt(dx * dx + dy * dy);
  if (!(h.d > 0)) return false;
  h.ux = dx / h.d;
  h.uy = dy / h.d;
  h.Q = delphi::trunc(b.reach - h.d);
  return h.Q > 0;
}

// Every live record of a pool inside the box that the blast reaches, in index order and
// unless `skip` says otherwise: f(record, hit, index).
template <class P, class Skip, class F>
void each_hit(Blast& b, P& pool, Skip skip, F f) {
  for (int i = 0; i < pool.size(); ++i) {
    auto& r = pool[i];
    Hit h;
    if (!r.alive || skip(r) || !b.in_box(r.x, r.y) || !hit_at(b, r.x, r.y, h)) continue;
    f(r, h, i);
  }
}
constexpr auto kNone = [](const auto&) { return false; };

// Pushes a record away from the centre (pulls it for a negative push): Q / kx across,
// Q / ky down.
template <class R>
void push_away(const Blast& b, R& r, const Hit& h, double kx, double ky) {
  const double Q = static_cast<double>(h.Q);
  r.vx = clamp_speed(r.vx + b.push * h.ux * Q / kx);
  r.vy = clamp_speed(r.vy + b.push * h.uy * Q / ky);
}

// The points of a hit that took `taken` and left `left`: what was taken, and what went
// below zero once more.
int64_t hurt_points(int64_t taken, int64_t left) { return taken + (left < 0 ? -left : 0); }

// How many blood particles one hit throws: more would only overwrite its own drops.
int64_t blood_count(const Game& g, int64_t n) { return std::clamp<int64_t>(n, 0, g.particles.size()); }

void bleed_from(Game& g, int64_t n, double x, double y, int team) {
  for (int64_t k = 0; k < blood_count(g, n); ++k) {
    const double px = x - 5 + g.random(10), py = y - 7 + g.random(14);
    const int size = g.random(5);
    const bool trailing = g.random(10) == 0;
    const double vx = 2 * g.random_real() - 1, vy = 2 * g.random_real() - 1;
    spawn_particle(g, false, size, trailing, px, py, vx, vy, kParticleBlood, true, team, kPresetNone, kSprayColour);
  }
}

// The six body parts of a torn character, the torso first and the others hanging on it,
// spreading from the body at (part offset - 15) / divisor on top of its velocity.
void tear_apart(Game& g, const TCharacter& c, double divisor) {
  const Tdruzyna& team = g.team(std::min<int>(c.team, 9));
  auto part = [&](int k, int parent) {
    const TeamGorePart& p = team.gore_parts[static_cast<size_t>(k)];
    return spawn_gore(g, k, c.team, c.burning, c.x - 15 + p.x, c.y - 15 + p.y, c.vx + (p.x - 15) / divisor,
                      c.vy + (p.y - 15) / divisor, p.frame, parent, c.tint, c.char_level);
  };
  const int torso = part(1, -1);
  for (int k : {0, 2, 3, 4, 5}) part(k, torso);
}

void hit_character(Blast& b, int i, const Hit& h) {
  Game& g = b.g;
  TCharacter& c = g.characters[i];
  const double Q = static_cast<double>(h.Q);
  push_away(b, c, h, 10, 15);
  if (b.flames && g.random(2) == 0) {
    c.burning = 1;
    b.score(60);
  }
  if (b.damage) {
    const int64_t before = c.strength;
    const int64_t after = std::max<int64_t>(before - h.Q, std::numeric_limits<int32_t>::min());
    c.strength = static_cast<int32_t>(after);
    b.score(hurt_points(before - after, after));
    bleed_from(g, g.random(10) + delphi::trunc(0.8 * Q) + 1, c.x, c.y, c.team);
    if (effects::detail(g) > 1) {
      const int ticks = g.random(3);
      const int size = static_cast<int>(std::min<int64_t>(350, delphi::round(7 * Q + 60)));
      const int opacity = g.random(2) == 0 ? 0 : 180 + g.random(70);
      spawn_explosion(g, 0, kExplosionBlood, ticks, c.x, c.y, b.push * h.ux * Q / 70, b.push * h.uy * Q / 80 - 0.5,
                      opacity, size, g.team(std::min<int>(c.team, 9)).blood_colour, false, 0);
    }
    if (before >= 1 && after < 1) {
      b.score(std::llabs(after / 2));
      c.no_gore = 1;  // the body parts are made here
      if (after < -99) {
        b.score(40);
        const int n = 5 + g.random(5);
        for (int k = 0; k < n; ++k) {
          const int ticks = 1 + g.random(6);
          const double x = c.x - 5 + g.random(11), y = c.y - 5 + g.random(11);
          const int size = 70 + g.random(250);
          const int opacity = 170 + g.random(80);
          const double vx = g.random_real() / 2 - 0.25, vy = -g.random_real();
          spawn_explosion(g, 0, kExplosionSmoke, ticks, x, y, vx, vy, opacity, size, 0x00FFFF, true, 0);
        }
      } else if (after < -10) {
        if (g.random(10) == 0)
          spawn_flung_body(g, c.direction == 1, c.team, c.burning, Vec2{c.x, c.y}, Vec2{c.vx / 3, c.vy / 3},
                           g.random_real() / 3);
        else
          tear_apart(g, c, 6);
      } else {
        tear_apart(g, c, 20);
      }
    }
  }
  // A cry of pain, or a gurgle under the surface.
  const bool above = !effects::world_has_liquid(g) || c.y < g.world.liquid_y + 15;
  if (above)
    graj_team(g, c.team, g.random(3), 10000, 1.0, Vec2{c.x, c.y});
  else
    graj_team(g, c.team, 8, 5000, 1.0, Vec2{c.x, c.y});
  // The attacker becomes the enemy; a teammate's blast earns a complaint.
  if (b.owner >= 0 && b.owner != i && g.characters.valid(b.owner) && g.characters[b.owner].alive) {
    const int aggression = std::clamp<int32_t>(g.world.aggression, 0, 9);
    if (g.random(6 - aggression / 2) == 0) c.target = b.owner;
    const int v = std::clamp<int>(g.speech_bubbles, 0, 2);
    if (v > 0 && c.bubble_timer == 0 && g.characters[b.owner].team == c.team && g.random(10 - 3 * v) == 0)
      say(g, i, 1);
  }
}

void blast_characters(Blast& b) {
  for (int i = 0; i < b.g.characters.size(); ++i) {
    TCharacter& c = b.g.characters[i];
    if (!c.alive || c.strength <= 0 || !b.in_box(c.x, c.y)) continue;
    Hit h;
    if (hit_at(b, c.x, c.y, h)) hit_character(b, i, h);
    if (b.single_target) break;
  }
}

bool fuse_kept_by_flight(int flight) {
  switch (flight) {
    case 2: case 3: case 4: case 5: case 8: case 10: case 14: case 15: case 16: return true;
    default: return false;
  }
}

void blast_projectiles(Blast& b) {
  each_hit(b, b.g.projectiles, kNone, [&](TProjectile& p, const Hit& h, int) {
    const double wr = p.wind_resistance > 0 ? p.wind_resistance : 1;  // 0 or less would divide by nothing
    push_away(b, p, h, 7 * wr, 10 * wr);
    if (b.damage && h.Q >= 1.5 * b.H && p.fuse > 0 && !fuse_kept_by_flight(p.flight)) p.fuse = 4;
    if (b.damage && p.kind == 20 && p.fuse > 4) p.fuse = 4;  // an explosive gas cloud catches
  });
}

void blast_mines(Blast& b) {
  each_hit(b, b.g.mines, kNone, [&](TMine& m, const Hit& h, int) {
    push_away(b, m, h, 50, 50);
    if (b.damage && h.Q >= 1.5 * b.H) {
      m.triggered = 1;
      if (m.countdown <= 3 || b.H >= 90) m.countdown = 3;
    }
  });
}

void blast_items(Blast& b) {
  each_hit(b, b.g.items, kNone, [&](TItem& it, const Hit& h, int) {
    push_away(b, it, h, 20, 20);
    if (b.damage && h.Q >= 1.5 * b.H) {
      const bool chance = b.g.random(3) == 0;
      if (chance || (3 * b.H > 20 && h.d < b.H / 3)) it.destroyed = 1;
    }
  });
}

// The character carrying chunk i lets go of it.
void let_go(Game& g, int i) {
  TGoreChunk& k = g.gore[i];
  if (g.characters.valid(k.holder) && g.characters[k.holder].held_object == i) g.characters[k.holder].held_object = -1;
  k.holder = -1;
}

void blast_gore(Blast& b) {
  Game& g = b.g;
  each_hit(b, g.gore, kNone, [&](TGoreChunk& k, const Hit& h, int i) {
    if (b.damage && h.Q >= 25 && g.random(50) == 0) {
      // Torn apart: a burst of its blood (with the push it got), and it is gone.
      const double Q = static_cast<double>(h.Q);
      const double pvx = b.push * h.ux * Q / 28, pvy = b.push * h.uy * Q / 40;
      const int n = 11 + g.random(10);
      for (int j = 0; j < n; ++j) {
        const int size = g.random(5);
        const double vx = k.vx + pvx + g.random_real() - 0.5, vy = k.vy + pvy + g.random_real() - 0.5;
        spawn_particle(g, false, size, false, k.x, k.y, vx, vy, kParticleBlood, true, static_cast<uint8_t>(k.team),
                       kPresetNone, kSprayColour);
      }
      let_go(g, i);
      k.alive = 0;
      return;
    }
    if (b.flames && g.random(2) == 0) k.burning = 1;
    push_away(b, k, h, 28, 40);
    if (b.damage && b.H >= 6 && k.holder >= 0 && g.random(10) == 0) let_go(g, i);
  });
}

void blast_animals(Blast& b) {
  Game& g = b.g;
  auto remains_made = [](const TAnimal& a) { return a.remains_made != 0; };
  each_hit(b, g.animals, remains_made, [&](TAnimal& a, const Hit& h, int) {
    if (b.flames && g.random(2) == 0) {
      a.burning = 1;
      b.score(30);
    }
    if (!b.damage) {
      push_away(b, a, h, 28, 40);
      return;
    }
    const int64_t before = a.health;
    const int64_t after = std::max<int64_t>(before - h.Q, std::numeric_limits<int16_t>::min());
    a.health = static_cast<int16_t>(after);
    b.score(hurt_points(before - after, after));
    bleed_from(g, g.random(10) + h.Q + 1, a.x, a.y, 255);
    if (a.health <= 0) {
      const double vx = 2 * g.random_real() - 1, vy = 2 * g.random_real() - 1;
      spawn_gore(g, a.kind, 255, a.burning != 0, a.x, a.y, vx, vy, g.random(60), -1, -1, 255);
      a.remains_made = 1;  // it dies at its next update
    }
  });
}

void blast_particles(Blast& b) {
  each_hit(b, b.g.particles, kNone, [&](TParticle& p, const Hit& h, int) { push_away(b, p, h, 42, 60); });
}

// Characters that fight the pointer feel the blast in the mouse: a recoil of the cursor.
// A pointer exactly on the centre has no direction and is left alone.
void blast_mouse(Blast& b) {
  Game& g = b.g;
  if (!g.world.teams_fight_cursor || b.owner < 0) return;
  const double x = g.mouse_x + g.camera_x, y = g.mouse_y + g.camera_y;
  if (!b.in_box(x, y) || (x == b.cx && y == b.cy)) return;
  double mx = x, my = y;
  Hit h;
  if (!hit_at(b, mx, my, h)) return;
  const double Q = static_cast<double>(h.Q);
  auto kick = [&](int32_t k, double u) {
    const double v = std::clamp(static_cast<double>(delphi::round(k + b.push * u * Q / 2)), -kMaxSpeed, kMaxSpeed);
    return static_cast<int32_t>(v);
  };
  g.mouse_kick_x = kick(g.mouse_kick_x, h.ux);
  g.mouse_kick_y = kick(g.mouse_kick_y, h.uy);
}

}  // namespace

void blast_entities(Game& g, int push, int damage, int flames, int points, int single_target, int owner,
                    double strength, Vec2 at) {
  if (!std::isfinite(strength) || !std::isfinite(at.x) || !std::isfinite(at.y) || !(strength > 0)) return;
  // Beyond any terrain: keeps 3H - d inside the numbers Q is counted in.
  strength = std::min(strength, 1e6);
  Blast b{g, push, damage, flames, points, single_target, owner, strength, at.x, at.y, 3 * strength};
  blast_characters(b);
  blast_projectiles(b);
  blast_mines(b);
  blast_items(b);
  blast_gore(b);
  blast_animals(b);
  if (damage && g.mission_active) destroy_mission_flags(g, at, strength);
  blast_particles(b);
  blast_mouse(b);
}
