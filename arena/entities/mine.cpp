// Mines: spawning, the per-tick update, going off, the menu's two buttons and drawing.
#include "entities/mine.h"

#include <algorithm>
#include <cmath>

#include "entities/explosion.h"
#include "entities/mine_shared.h"
#include "entities/near_grid.h"
#include "entities/projectile.h"
#include "gfx/sprite.h"

using ents::one_in;
using ents::rf;
using ents::solid;
using ents::ti;

namespace {

// These numbers are stored in TMine::kind, which terrain files carry too, so renumbering them
// would change the mines already saved.
constexpr int kLandMine = 0, kWaterMine = 1, kBarrel = 2;

// The countdown a mine of the kind starts with.
int32_t default_countdown(Game& g, int kind) {
  // Land mines get 150 to 159 ticks, water mines 10 to 19, barrels 4 to 23. The result must stay
  // at 1 or more: step 19 of update_one sets off a working mine whose countdown is below 1,
  // triggered or not.
  switch (kind) {
    case kLandMine: return 150 + g.random(10);
    case kWaterMine: return 10 + g.random(10);
    default: return 4 + g.random(20);
  }
}

// Step 6: turning.
void turn(Game& g, TMine& m, int L) {
  // The blink phase doubles as a rocking motion: phase 0 turns the mine by about -0.22 patterns a
  // tick, phase 15 by about +0.28.
  if (m.kind == kWaterMine) {
    m.frame += static_cast<float>((m.phase + 1) / 30.0 - 0.25);
    // The phase wanders by -1, 0 or 1 while the mine is idle. Once triggered it is left alone
    // here, because step 9 then advances it for the blinking.
    if (!m.triggered && one_in(g, 2)) m.phase = static_cast<int8_t>(std::clamp(m.phase + g.random(3) - 1, 0, 15));
  } else {
    // y grows downward, so L > m.y means above the surface. There the mine rolls with its sideways
    // speed; in liquid it turns with about half its vertical speed.
    double t = (!ents::has_liquid(g) || L > m.y) ? m.vx : m.vy / (rf(g) / 5 + 2);
    const double limit = m.kind == kBarrel ? 3 : 4;
    // Creeping speeds are cut to a standstill, slightly larger ones raised to a visible 0.1, and
    // fast ones capped: a land mine at vx 0.05 turns by 0.1, at vx 6 by 4.
    if (std::fabs(t) < 0.02)
      t = 0;
    else if (std::fabs(t) < 0.1)
      t = 0.1 * ents::sign1(t);
    else if (std::fabs(t) > limit)
      t = limit * ents::sign1(t);
    m.frame += static_cast<float>(t);
  }
  m.frame = ents::wrap_frame(m.frame, kMineFrames);
}

// Step 7: bouncing off the terrain.
void collide(Game& g, TMine& m) {
  const int H = g.terrain.height;
  const double s = ents::speed(m.vx, m.vy);
  if (m.kind != kBarrel) {
    // Land and water mines look one step ahead and return early when nothing is there; the tests
    // below then find out which axis is blocked.
    if (!(solid(g, ti(m.x + m.vx), ti(m.y + m.vy)) || m.y + m.vy >= H + 31)) return;
    // Each blocked axis steps back by its velocity, then reverses at half speed: with vx 4 the
    // mine goes back 4 px and leaves at -2. The vertical test below already uses the corrected x.
    if (solid(g, ti(m.x + ents::sign1(m.vx)), ti(m.y))) {
      m.x -= m.vx;
      m.vx = -0.5 * m.vx;
    }
    if (solid(g, ti(m.x), ti(m.y + ents::sign1(m.vy)))) {
      m.y -= m.vy;
      m.vy = -0.5 * m.vy;
    }
    // Speeds are those left after the bounce, so a mine settling on the ground makes no noise and
    // a water mine is not set off by lying there.
    if (std::fabs(m.vx) >= 0.3 || std::fabs(m.vy) >= 0.3) {
      const double v = ents::speed(m.vx, m.vy);
      graj(g, snd_objects, 1, 1300, std::clamp(v / 3, 0.02, 1.0), Vec2{m.x, m.y});
      if (m.kind == kWaterMine && one_in(g, 5)) m.triggered = 1;
    }
    return;
  }
  double px, py;
  // A moving barrel is probed 7 px from its centre in the direction of travel, where 0 degrees is
  // up: falling straight down gives 180 and a point at y + 7. A slow one has no useful direction
  // and is probed 8 px below the centre.
  if (s >= 0.5) {
    const int d = angle_to(m.vx, m.vy);
    px = m.x + 7 * sin_table(d);
    py = m.y - 7 * cos_table(d);
  } else {
    px = m.x;
    py = m.y + 8;
  }
  const int ix = ti(px), iy = ti(py);
  if (solid(g, ix, iy) || py >= H + 31) {
    const int sx = m.vx >= 0 ? 1 : -1, sy = m.vy >= 0 ? 1 : -1;
    // The two probes sit on either side of the contact point. Moving right and down, the first is
    // one pixel right and up, which finds a wall; the second is one pixel left and down, which
    // finds a floor.
    if (solid(g, ix + sx, iy - sy)) {
      m.x -= m.vx;
      m.vx = -0.5 * m.vx;
    }
    if (solid(g, ix - sx, iy + sy)) {
      m.y -= m.vy;
      m.vy = -0.5 * m.vy;
    }
    if (std::fabs(m.vx) >= 0.3 || std::fabs(m.vy) >= 0.3) {
      const double v = ents::speed(m.vx, m.vy);
      graj(g, snd_objects, 12, 10000, std::clamp(v / 3, 0.02, 1.0), Vec2{m.x, m.y});
    }
    if (std::fabs(m.vx) < 0.1) {
      // Tips toward the nearest upright or upside-down position.
      const int r = static_cast<int>(delphi::mod(delphi::round(m.frame), 15));
      // 15 patterns are a quarter turn, and r is how far the barrel has gone past the last one. At
      // frame 20 r is 5 and it tips back toward 15; at frame 25 r is 10 and it tips on toward 30.
      // With r 0 or 14 it is left in peace.
      if (r >= 1 && r <= 7) {
        m.vx -= 0.2;
        m.frame -= static_cast<float>(3 * rf(g));
        m.vy -= 0.4;
      } else if (r >= 8 && r <= 13) {
        m.vx += 0.2;
        m.frame += static_cast<float>(3 * rf(g));
        m.vy -= 0.4;
      }
      // Tipping can take up to 3 off a frame of 1, which would leave a negative pattern.
      m.frame = ents::wrap_frame(m.frame, kMineFrames);
    }
  }
}

// What a mine meets, by position: built anew for every pass over the mines.
struct MeetGrids {
  NearGrid characters, gore, animals;
  void reset() {
    characters.reset();
    gore.reset();
    animals.reset();
  }
};
// Shared by the character, gore and animal steps of one pass. update_mines must reset it before
// the first mine, or candidates would be looked up from the positions of the previous tick.
thread_local MeetGrids grids;
// The reach of the characters' rules around a mine (see meet_character), and how far a
// mine may be pushed during one pass before its candidates no longer cover it.
constexpr double kReachX = 130, kReachAbove = 60, kReachBelow = 100, kSlack = 8;

void meet_character(Game& g, TMine& m, int L, bool liquid, int i);

// Step 14: characters touching the mine, and keeping clear of it.
void meet_characters(Game& g, TMine& m, int L) {
  const bool liquid = ents::has_liquid(g);
  // Every rule below needs the mine within 130 px across and from 60 px above the
  // character to 100 px below it; the mine is pushed back as it touches.
  visit_near(grids.characters, g.characters, g.terrain.width, g.terrain.height, m.x, m.y, kReachX, kReachAbove,
             kReachX, kReachBelow, kSlack, [&](int i) {
    // The grid only proposes candidates; the exact distances are tested inside. The reach comes
    // from the running rule, which accepts a mine up to 100 px above the character or 60 px below,
    // hence characters up to 60 px above the mine and 100 px below.
    meet_character(g, m, L, liquid, i);
    return true;
  });
}

// One character against the mine.
void meet_character(Game& g, TMine& m, int L, bool liquid, int i) {
  TCharacter& c = g.characters[i];
  if (!c.alive) return;
  const double cx = c.x, cy = c.y;
  const double top = m.kind == kLandMine ? 10 : 15;
  if (m.x >= cx - 10 && m.x <= cx + 10 && m.y >= cy - top && m.y <= cy + 17) {
    // The character's old velocity is kept because its new one is computed first and the mine's
    // share must come from the old. A land mine at vx 4 hitting a standing character leaves it at
    // 1 and goes on at -2.
    const double ovx = c.vx, ovy = c.vy;
    if (std::fabs(ovx) > 1 || std::fabs(ovy) > 1 || std::fabs(m.vx) > 1.5 || std::fabs(m.vy) > 1.5) {
      const double h = m.kind == kLandMine ? 4 : 3;
      c.vx = -0.5 * c.vx + m.vx / h;
      c.vy = -0.5 * c.vy + m.vy / h;
      m.vx = -0.5 * m.vx + ovx / 6;
      m.vy = -0.5 * m.vy + ovy / 6;
    }
    if (m.kind == kLandMine) {
      // Any touch is enough, however slow, and a dud is triggered as well; it then counts down to
      // a fizzle.
      m.triggered = 1;
    } else if (m.kind == kWaterMine) {
      if ((std::fabs(m.vx) >= 0.3 || std::fabs(m.vy) >= 0.3 || std::fabs(c.vx) >= 0.3 || std::fabs(c.vy) >= 0.3) &&
          one_in(g, 3))
        m.triggered = 1;
    }
    if (std::fabs(c.vx) > 1 || std::fabs(c.vy) > 1 || std::fabs(m.vx) > 1 || std::fabs(m.vy) > 1) {
      const double S = ents::speed(m.vx, m.vy), U = ents::speed(c.vx, c.vy);
      // S and U are the speeds after the exchange. With both at 4 the character loses 2 strength
      // and 5 to 7 drops of blood fly; with S 3 and U 0.5 the loss truncates to 0, yet it still
      // bleeds and panics.
      if (S >= 3 || U >= 3) {
        const int n = g.random(3) + ti((S + U) / 2) + 1;
        for (int k = 0; k < n; ++k) {
          const double bx = cx - 5 + g.random(10), by = cy - 7 + g.random(14);
          const double bvx = rf(g) * (m.vx - c.vx) / 2, bvy = rf(g) * (m.vy - c.vy) / 2;
          ents::blood(g, c.team, bx, by, bvx, bvy, one_in(g, 10));
        }
        const int hurt = ti((S + U) / 4);
        c.strength -= hurt;
        g.stats.points += hurt;
        ents::cry(g, c.team, Vec2{cx, cy}, L);
        c.state = kPanic;
      }
      m.x -= m.vx;
      m.y -= m.vy;
    }
  }

  // The followed character takes the contact above but none of the avoidance below, so the rules
  // do not steer it.
  if (i == g.followed_character) return;
  // Read again because the contact may have changed them; a character just knocked away is usually
  // not calm and is left to fly. The rules are tried in order and the first that applies ends the
  // call.
  const double cvx = c.vx, cvy = c.vy;
  const bool calm = std::fabs(cvx) <= 1 && std::fabs(cvy) <= 1;
  const int8_t away = static_cast<int8_t>(cx > m.x ? 1 : -1);
  // 1. Running away from a land mine counting down.
  if (m.kind == kLandMine && m.triggered && m.x >= cx - 130 && m.x <= cx + 130 && m.y >= cy - 100 &&
      m.y <= cy + 60 && calm && (c.state < 3 || c.state == kSwim) && one_in(g, 15)) {
    // A swimmer keeps its state and only changes direction. The chance of one in 15 per tick
    // spreads the reactions out, while a countdown of 150 ticks still leaves about ten chances to
    // start running.
    if (c.state != kSwim) c.state = kRun;
    c.direction = away;
    if (one_in(g, 10)) c.jump_request = 1;
    return;
  }
  // 2. Swimming away from a mine under the surface.
  if ((c.state == kStand || c.state == kPanic) && liquid && m.y > L + 3 && m.x >= cx - 17 && m.x <= cx + 17 &&
      m.y >= cy - 15 && m.y <= cy + 40 && std::fabs(cvx) <= 1 && std::fabs(cvy) <= 2 && one_in(g, 4)) {
    c.direction = away;
    c.state = kSwim;
    return;
  }
  // 3. Turning away from a mine close by.
  if ((c.state == kWalk || c.state == kRun || c.state == kSwim) && m.x >= cx - 25 && m.x <= cx + 25 &&
      m.y >= cy - 20 && m.y <= cy + 20 && calm) {
    // Turning has no random chance, so the character faces away every tick while it stays this
    // close; stopping is the rare outcome.
    c.direction = away;
    if (one_in(g, 30)) {
      c.state = kStand;
      c.vy = 1.3 + rf(g) / 3;
    }
    return;
  }
  // 4. A swimmer keeps its depth away from the mine.
  if (c.state == kSwim && m.x >= cx - 60 && m.x <= cx + 60 && m.y >= cy - 50 && m.y <= cy + 50 && calm) {
    // Pushes the swimmer down when it is level with or below the mine and up when above, in tiny
    // steps until its vertical speed reaches 0.8.
    if (std::fabs(c.vy) < 0.8) c.vy += cy >= m.y ? 0.013 : -0.013;
    return;
  }
  // 5. Jumping over a mine lying ahead.
  if (!m.triggered && m.x >= cx - 30 && m.x <= cx + 30 && m.y >= cy + 5 && m.y <= cy + 23 && calm &&
      (c.state == kWalk || c.state == kRun || c.state == kPanic) &&
      ((c.direction == 1 && m.x + 10 >= cx) || (c.direction == -1 && m.x - 10 <= cx)) && one_in(g, 5))
    c.jump_request = 1;
}

// Setting off by a gore chunk or an animal that ran into the mine.
void touched(Game& g, TMine& m, double ovx, double ovy, double limit) {
  // Barrels match neither branch, so gore and animals cannot set them off. For a water mine ovx
  // and ovy are the other body's speed before the exchange, while the mine's own speed is the one
  // after it.
  if (m.kind == kLandMine) {
    m.triggered = 1;
  } else if (m.kind == kWaterMine) {
    if ((std::fabs(m.vx) >= 0.3 || std::fabs(m.vy) >= 0.3 || std::fabs(ovx) >= limit || std::fabs(ovy) >= limit) &&
        one_in(g, 3))
      m.triggered = 1;
  }
}

// Steps 15 and 16: gore chunks and animals.
void meet_gore_and_animals(Game& g, TMine& m, int L) {
  const int W = g.terrain.width, H = g.terrain.height;
  visit_near(grids.gore, g.gore, W, H, m.x, m.y, 10, 10, 10, 10, kSlack, [&](int i) {
    TGoreChunk& k = g.gore[i];
    if (!k.alive || std::fabs(k.x - m.x) > 10 || std::fabs(k.y - m.y) > 10) return true;
    const double ogx = k.vx, ogy = k.vy, mvx = m.vx, mvy = m.vy;
    // The largest velocity component before contact decides both steps: above 2 the bodies
    // exchange speed, above 1 the mine is also displaced.
    const double most = std::max({std::fabs(ogx), std::fabs(ogy), std::fabs(mvx), std::fabs(mvy)});
    if (most > 2) {
      const double kk = m.kind == kLandMine ? 3 : 2;
      // The random part minus 0.1 is a jitter of at most 0.1 either way. A chunk at vx 6 hitting a
      // still land mine leaves at about -3 and gives the mine about 0.75.
      k.vx = rf(g) / 5 + (-0.5 * ogx + mvx / kk) - 0.1;
      k.vy = rf(g) / 5 + (-0.5 * ogy + mvy / kk) - 0.1;
      m.vx = rf(g) / 5 + (-mvx / 1.2 + ogx / 8) - 0.1;
      m.vy = rf(g) / 5 + (-mvy / 1.2 + ogy / 8) - 0.1;
    }
    touched(g, m, ogx, ogy, 0.4);
    if (most > 1) {
      m.x -= m.vx;
      m.y -= m.vy;
    }
    return true;
  });
  const bool liquid = ents::has_liquid(g);
  // Animals touch within 10 px and keep away within 30.
  visit_near(grids.animals, g.animals, W, H, m.x, m.y, 30, 30, 30, 30, kSlack, [&](int i) {
    TAnimal& a = g.animals[i];
    if (!a.alive) return true;
    // When both are nearly still nothing happens, so an animal standing beside a mine neither sets
    // it off nor edges away.
    if (std::fabs(a.vx) < 0.3 && std::fabs(a.vy) < 0.3 && std::fabs(m.vx) < 0.3 && std::fabs(m.vy) < 0.3) return true;
    if (std::fabs(a.x - m.x) <= 10 && std::fabs(a.y - m.y) <= 10) {
      const double oax = a.vx, oay = a.vy, mvx = m.vx, mvy = m.vy;
      const double most = std::max({std::fabs(oax), std::fabs(oay), std::fabs(mvx), std::fabs(mvy)});
      if (most > 2) {
        a.vx = rf(g) / 5 + (-0.5 * oax + mvx / 3) - 0.1;
        a.vy = rf(g) / 5 + (-0.5 * oay + mvy / 3) - 0.1;
        m.vx = rf(g) / 5 + (-mvx / 1.2 + oax / 9) - 0.1;
        m.vy = rf(g) / 5 + (-mvy / 1.2 + oay / 9) - 0.1;
      }
      touched(g, m, oax, oay, 0.4);
      if (most > 1) {
        m.x -= m.vx;
        m.y -= m.vy;
      }
      return true;
    }
    const int la = liquid ? liquid_level_at(g, a.x) : 0;
    // An animal of habitat 0 avoids mines above the surface, the others at least 5 px below it, so
    // the nudges do not act on one outside its own element.
    const bool keeps_away = a.habitat == 0 ? (!liquid || la > a.y) : (liquid && a.y >= la + 5);
    if (!keeps_away || std::fabs(a.x - m.x) > 30 || std::fabs(a.y - m.y) > 30) return true;
    // Each nudge stops once the speed away from the mine reaches 1, so the push cannot build up
    // over many ticks.
    if (a.y < m.y && a.vy > -1) a.vy -= 0.2;
    if (a.y > m.y && a.vy < 1) a.vy += 0.2;
    if (a.x < m.x && a.vx > -1) a.vx -= 0.2;
    if (a.x > m.x && a.vx < 1) a.vx += 0.2;
    return true;
  });
  (void)L;
}

// Step 19: the explosion of a working mine.
void explode(Game& g, TMine& m) {
  // Freed before the effects, and update_mines tests alive again before offering the mine to the
  // mouse. The record's position is still read below.
  m.alive = 0;
  m.grabbed = 0;
  const Vec2 at{m.x, m.y};
  graj(g, snd_explosions, g.random(5), 10000, 1.0, at);
  blast_terrain(g, 1, 1, 1, 1, 0, -2, 0, 45 + g.random(30), at);
  const int smoke = 13 + g.random(6);
  for (int k = 0; k < smoke; ++k) {
    // Random values go into named constants before the call because C++ leaves the order of
    // argument evaluation open; drawn inside the call, they could come out in a different order on
    // another compiler.
    const int ticks = 2 + g.random(4), size = 170 + g.random(250), opacity = 140 + g.random(100);
    const double vx = rf(g) - 0.5, vy = rf(g) - 0.5;
    spawn_explosion(g, 2, kExplosionSmoke, ticks, m.x, m.y, vx, vy, opacity, size, 0x00FFFF, true, 0);
  }
  {
    const int set = g.random(3), ticks = 1 + g.random(4);
    const int opacity = one_in(g, 2) ? 0 : 220 + g.random(35);
    spawn_explosion(g, set, kExplosionFireball, ticks, m.x, m.y, 0, 0, opacity, 256, 0x00FFFF, true, 0);
  }
  if (one_in(g, 4)) spawn_explosion(g, 0, kExplosionGlow, 1, m.x, m.y, 0, 0, 80, 256, 0x00FFFF, true, 0);
  const int puffs = 2 + g.random(8);
  for (int k = 0; k < puffs; ++k) {
    const int ticks = 2 + g.random(6), size = 150 + g.random(130), opacity = 200 + g.random(50);
    const double vx = rf(g) / 2 - 0.25, vy = -0.2 - rf(g);
    spawn_explosion(g, 0, kExplosionSmoke, ticks, m.x, m.y, vx, vy, opacity, size, 0x00FFFF, true, 0);
  }
  const int dirt = 3 + g.random(3);
  for (int k = 0; k < dirt; ++k) {
    const int size = g.random(5);
    const bool trail = one_in(g, 10);
    const int dir = g.random(360);
    const double v = 2 + 3 * rf(g);
    spawn_particle(g, true, size, trail, m.x - m.vx, m.y - m.vy, dir, v, kParticleDirt, false, 0, kPresetNone,
                   0xDF8030);
  }
  // A barrel adds a flash and throws 16 to 30 projectiles in random directions at speeds from 2 to
  // 13.
  if (m.kind != kBarrel) return;
  spawn_explosion(g, 0, kExplosionFlash, 1, m.x, m.y, 0, 0, 60 + g.random(40), 250, 0x00FFFF, true, 0);
  const int blobs = 16 + g.random(15);
  for (int k = 0; k < blobs; ++k) {
    const int power = 10 + g.random(4), fuse = 300 + g.random(150), dir = g.random(360);
    const double v = 2 + 11 * rf(g);
    spawn_projectile(g, true, -2, power, m.x - m.vx, m.y - m.vy, dir, v, 4, 40, 110, 4, 1, fuse, 0, 0, 0, 0);
  }
}

// Step 19 for a dud: a few puffs of smoke, and it stays, inert.
void fizzle(Game& g, TMine& m) {
  m.triggered = 0;
  // This value lies below the -9 that step 19 accepts for a dud, and mend_loaded_mine recognises a
  // spent dud by it after loading.
  m.countdown = kFizzledCountdown;
  m.fizzled = 1;
  const int n = 3 + g.random(6);
  for (int k = 0; k < n; ++k) {
    const int ticks = 2 + g.random(8), size = 50 + g.random(200), opacity = 50 + g.random(200);
    const double vx = rf(g) / 2 - 0.25, vy = -0.2 - rf(g);
    spawn_explosion(g, 0, kExplosionSmoke, ticks, m.x, m.y, vx, vy, opacity, size, 0x00FFFF, true, 0);
  }
}

void update_one(Game& g, TMine& m) {
  const TTerrain& t = g.terrain;
  const int W = t.width, H = t.height;
  const bool liquid = ents::has_liquid(g);
  const float wind = g.world.wind;

  // A fizzled dud stays inert whatever set it off since.
  if (m.fizzled) {
    // Contacts set triggered without looking at fizzled, so both values are restored at the start
    // of every tick.
    m.triggered = 0;
    m.countdown = kFizzledCountdown;
  }

  // 1. Move.
  m.x += m.vx;
  m.y += m.vy;
  // Taken at the new x, and used for every later step of this tick.
  const int L = liquid_level_at(g, m.x);

  // 2. Resting.
  bool ground;
  if (m.kind == kBarrel)
    ground = m.y <= H + 20 && solid(g, ti(m.x), ti(m.y) + 9);
  else
    ground = m.y <= H + 26 && solid(g, ti(m.x), ti(m.y) + 1);
  // Resting switches gravity off, lets a land or water mine right itself and makes it shake with
  // the ground when drawn. It is derived from the speed and the pixel probe each tick, so digging
  // the ground away makes the mine fall.
  m.resting = (std::fabs(m.vx) <= 0.1 && std::fabs(m.vy) <= 0.1 && m.x >= 0 && m.y >= 0 && m.x <= W - 1 && ground);

  // 3. Wind.
  if (m.kind == kBarrel && m.resting && one_in(g, 100) && std::fabs(wind) > 0.5) m.resting = 0;
  // Wind 1 adds 0.1 a tick to a land mine and 0.05 to a barrel. Liquid shields the mine, and a
  // resting one is moved only by wind stronger than 0.5.
  if ((std::fabs(wind) > 0.5 || !m.resting) && (!liquid || L > m.y)) m.vx += wind / (m.kind == kBarrel ? 20.0 : 10.0);

  // 4. Friction.
  if (one_in(g, 2)) m.vx *= 0.995;
  if (one_in(g, 2)) m.vy *= 0.999;

  // 5. Leaving the world.
  const bool gone = m.on_rope ? (m.x < -200 || m.x > W + 200) : (m.x < 0 || m.x > W);
  // A roped mine may swing 200 px past either side before it is lost. Falling below the bottom
  // removes any mine, while the top has no limit.
  if (gone || m.y >= H + 31) {
    m.alive = 0;
    return;
  }

  // 6, 7. Turning and bouncing.
  turn(g, m, L);
  // Comes after the move because a bounce steps back by the velocity to leave the terrain.
  collide(g, m);

  // 8. The rope's anchor sinks through air.
  if (m.on_rope && m.anchor_x >= 0 && m.anchor_x <= W - 1 && m.anchor_y >= 0 && m.anchor_y <= H &&
      !solid(g, m.anchor_x, m.anchor_y))
    m.anchor_y += (liquid && m.anchor_y >= L) ? 1 : 2;

  // 9. Countdown, blinking and beeping.
  if (m.triggered && m.countdown > 0) {
    m.countdown -= 1;
    // The phase runs 0 to 29 and beeps at 20, once every 30 ticks: a land mine with 150 ticks left
    // beeps five times.
    m.phase = static_cast<int8_t>(m.phase + 1 >= 30 ? 0 : m.phase + 1);
    if (m.phase == 20) graj(g, snd_objects, 3, 500, 1.0, Vec2{m.x, m.y});
  } else if (!m.triggered && m.phase > 18 && one_in(g, 150)) {
    m.phase = 0;
  }

  // 10. Gravity; a land or water mine lying still rights itself.
  if (!m.resting) {
    m.vy += g.world.gravity * 0.1;
  } else if (m.kind != kBarrel) {
    // Turns one pattern a tick toward 0 by the shorter way: frame 12 goes down, frame 40 climbs to
    // 60 and wraps to 0 after 20 ticks.
    float f = m.frame;
    if (f > 1 && f <= 30)
      f -= 1;
    else if (f > 30 && f <= 59)
      f += 1;
    else
      f = 0;
    m.frame = ents::wrap_frame(f, kMineFrames);
  }

  // 11. Under the liquid.
  if (liquid && m.y >= L) {
    const LiquidProps& p = liquid_props_of(g.world.liquid_kind);
    if (std::fabs(m.vx) > p.h_threshold) m.vx /= p.h_drag;
    if (std::fabs(m.vy) > p.v_threshold) m.vy /= p.v_drag;
    // Buoyancy: cancels the gravity added in step 10 and leaves 0.01 a tick upward, until the mine
    // rises at a fifth of the threshold speed.
    if (m.kind == kWaterMine && std::fabs(m.vy) <= p.v_threshold && m.vy > -p.v_threshold / 5) {
      m.vy -= g.world.gravity * 0.1 + 0.01;
      const double dx = m.x + m.vx - m.anchor_x, dy = m.y + m.vy - m.anchor_y;
      // While the rope is slack the mine drifts until it floats right above its anchor; comparing
      // rounded positions stops it from jittering there.
      if (m.on_rope && m.rope_length > std::sqrt(dx * dx + dy * dy) && ents::ri(m.x) != ents::ri(m.anchor_x)) {
        if (m.x < m.anchor_x) m.vx += 0.01;
        if (m.x > m.anchor_x) m.vx -= 0.01;
      }
    }
    // The new countdown is 3 to 9, which the test for more than 9 then rejects, so the liquid
    // shortens it once and does not keep restarting it.
    if (g.world.liquid_kind == 2 && one_in(g, 20) && !m.damaged && m.countdown > 9) {
      m.triggered = 1;
      m.countdown = 3 + g.random(7);
    }
  }

  // 12. Splash.
  if (liquid && ents::crossed(m.y - m.vy, m.y, L - 2) && (std::fabs(m.vx) > 0.8 || std::fabs(m.vy) > 1))
    ents::splash(g, m.x, m.y, L, m.vx, m.vy, 6 + g.random(15), 12, 1.8);

  // 13. The rope pulls it back toward the anchor.
  if (m.on_rope) {
    const double dx = m.x + m.vx - m.anchor_x, dy = m.y + m.vy - m.anchor_y;
    const int D = ti(std::sqrt(dx * dx + dy * dy));
    if (D > m.rope_length) {
      // The pull is half the excess length, at most 3: 4 px too far gives 2, 10 px gives 3. The
      // cap keeps a mine far from its anchor from being flung back.
      const double s = std::min(3.0, (D - m.rope_length) / 2.0);
      const double a = angle_to(m.x - m.anchor_x, m.y - m.anchor_y) * M_PI / 180;
      m.vx -= std::sin(a) * s;
      m.vy += std::cos(a) * s;
    }
  }

  // 14 to 16. Characters, gore and animals.
  meet_characters(g, m, L);
  meet_gore_and_animals(g, m, L);

  // 17, 18. Lying still, and the shake.
  if (m.resting) {
    // Must come before the shake, whose kicks of up to 0.05 would otherwise be erased at once.
    if (std::fabs(m.vx) < 0.1) m.vx = 0;
    if (std::fabs(m.vy) < 0.1) m.vy = 0;
  }
  if (g.shake_time > 2 && (m.resting || m.on_rope)) {
    m.vx += rf(g) / 10 - 0.05;
    m.vy += rf(g) / 10 - 0.05;
  }

  // 19. Going off.
  if (m.countdown < 1) {
    // A working mine goes off on the countdown alone, so setting it to 0 is enough. A dud must
    // also be triggered, and fizzles once.
    if (!m.damaged)
      explode(g, m);
    else if (m.triggered && m.countdown >= -9 && !m.fizzled)
      fizzle(g, m);
  }
}

}  // namespace

void spawn_mine(Game& g, bool polar, int damaged, int kind, int32_t anchor_x, int32_t anchor_y, int on_rope, Vec2 at,
                double a, double b) {
  if (kind < 0 || kind >= kMineKinds) return;
  double vx = a, vy = b;
  if (polar) {
    // The direction is cut to whole degrees for the tables: a 90 with b 6 gives vx 2 and vy 0.
    const int d = ents::ti(a);
    vx = sin_table(d) * b / 3;
    vy = -cos_table(d) * b / 3;
  }
  if (!effects::finite_motion(at.x, at.y, vx, vy)) return;
  const int n = g.mines.max();
  const int i = effects::find_slot(g.mines, g.mines.cursor, n, [](const TMine& m) { return !m.alive; });
  if (i < 0) return;
  ++g.mines.spawns;
  // Built from the defaults and copied over the whole slot, so nothing of the mine that used it
  // before remains, such as its fizzled flag.
  TMine m;
  m.x = at.x;
  m.y = at.y;
  m.vx = vx;
  m.vy = vy;
  m.alive = 1;
  m.kind = static_cast<uint8_t>(kind);
  m.countdown = default_countdown(g, kind);
  // A barrel starts at pattern 0 or 30, both of which collide treats as stable; the other kinds
  // start at any angle.
  m.frame = kind == kBarrel ? static_cast<float>(30 * g.random(2)) : static_cast<float>(g.random(60));
  m.triggered = 0;
  m.damaged = damaged ? 1 : 0;
  m.phase = static_cast<int8_t>(g.random(15));
  m.resting = 0;
  m.on_rope = on_rope ? 1 : 0;
  m.anchor_x = anchor_x;
  m.anchor_y = anchor_y;
  const double dx = at.x - anchor_x, dy = at.y - anchor_y;
  // The rope is as long as the starting distance in whole pixels, so a new mine hangs without
  // being pulled. It is stored for every mine but read only when on_rope is set.
  m.rope_length = ti(std::sqrt(dx * dx + dy * dy));
  m.grabbed = 0;
  g.mines[i] = m;
}

void update_mines(Game& g) {
  grids.reset();  // everything moved since the last pass
  g.mine_count = 0;
  for (TMine& m : g.mines) {
    if (!m.alive) continue;
    // Counted before the update, so a mine that explodes in this tick is still included.
    g.mine_count += 1;
    update_one(g, m);
    if (m.alive) ents::grab(g, m, 6, 6, 6, 6, 2);
  }
}

void update_mines_paused(Game& g) {
  for (TMine& m : g.mines)
    if (m.alive) ents::grab(g, m, 6, 6, 6, 6, 2);
}

void remove_damaged_mines(Game& g) {
  for (TMine& m : g.mines)
    if (m.alive && m.damaged) {
      m.alive = 0;
      m.grabbed = 0;
    }
}

void detonate_working_mines(Game& g) {
  for (TMine& m : g.mines)
    if (m.alive && !m.damaged) {
      // Random values from 0 to 3 spread the explosions over the next three updates.
      m.countdown = g.random(4);
      m.triggered = 1;
    }
}

void remove_mine(Game& g, int index) {
  if (!g.mines.valid(index)) return;
  g.mines[index].alive = 0;
  g.mines[index].grabbed = 0;
}

void clear_mines(Game& g) {
  for (TMine& m : g.mines) m = TMine{};
  g.mines.cursor = 0;
  g.mine_count = 0;
}

bool mend_loaded_mine(Game& g, TMine& m) {
  if (!m.alive) return false;
  if (m.kind >= kMineKinds || !effects::finite_motion(m.x, m.y, 0, 0)) {
    m = TMine{};
    return false;
  }
  m.alive = 1;
  if (!std::isfinite(m.frame)) m.frame = 0;  // the update wraps finite frames
  // Without this a saved working mine with a spent countdown would explode on the first update
  // after loading.
  if (!m.damaged && m.countdown < 1) m.countdown = default_countdown(g, m.kind);
  m.fizzled = (m.damaged && m.countdown <= kFizzledCountdown) ? 1 : 0;
  return true;
}

void draw_mines(Game& g) {
  Graphics& gfx = g.gfx;
  for (const TMine& m : g.mines) {
    if (!m.alive) continue;
    // Only a resting mine follows the screen shake, together with the ground it lies on; the
    // anchor is always drawn with it.
    const int dx = m.resting ? g.shake_x : 0, dy = m.resting ? g.shake_y : 0;
    const int p = ti(m.frame);
    const TSprite* s;
    if (m.kind == kLandMine) {
      // The lit sprite shows for phases 19 to 29, while an idle land mine starts at 14 or less and
      // stays dark.
      s = &gfx.mines[m.phase > 18 ? 1 : 0];
    } else if (m.kind == kWaterMine) {
      if (m.on_rope) {
        const TSprite& hook = gfx.mines[3];
        const int ax = m.anchor_x + g.shake_x - g.camera_x, ay = m.anchor_y + g.shake_y - g.camera_y;
        drawsprajt(g, hook, ax - hook.half_w, ay - hook.half_h, 0);
        linia(g, ax, ay, ti(m.x) + dx - g.camera_x, ti(m.y) + dy - g.camera_y, 0xFF808080u);
      }
      s = &gfx.mines[2];
    } else {
      s = &gfx.mines[4];
    }
    drawsprajt(g, *s, ti(m.x - s->half_w) + dx - g.camera_x, ti(m.y - s->half_h) + dy - g.camera_y, p);
  }
}
