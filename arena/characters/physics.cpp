// Character spawning and the per-tick physics: probes of the terrain mask, walls,
// collisions and impact damage, wind, gravity, liquids, oxygen, lava and acid, splashes,
// burning, locomotion, jumping, tumbling and falling, death, bleeding and the mouse grab.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/game.h"
#include "entities/item.h"
#include "sound/sound.h"
#include "characters/character.h"
#include "characters/character_steps.h"
#include "characters/physics_util.h"
#include "common/cp1250.h"
#include "match/match.h"
#include "missions/mission.h"
#include "world/liquid.h"

namespace {

using delphi::trunc;

// Advances the living characters by one tick: each is moved, tested against the terrain mask,
// pushed by wind, gravity and liquid, then stepped according to its state and finally checked for
// death. update_characters clears the tick's counters, runs update_one on each living record and
// then works out the team percentages. Inside update_one the terrain is probed once, and the later
// steps, including the locomotion functions, share those counts, so the numbered order matters.
// Other steps change only state, speed or strength, and the state switch and the death check near
// the end act on the result. While the game is paused, only the mouse hover and the mouse grab
// still run.
constexpr int32_t kBloodColour = 0xDF8030;

// The probe counts of one tick, and each probe by row 0..29.
struct Probes {
  // Numbers of solid pixels: top and bottom run over 16 columns, the others over 30 rows. The
  // thresholds in the steps below are compared with these, so "top > 9" means more than 9 of 16
  // pixels are blocked.
  int top = 0, bottom = 0, right = 0, left = 0, centre = 0, below_left = 0, below_right = 0;
  bool right_row[30]{}, left_row[30]{}, centre_row[30]{}, below_left_row[30]{}, below_right_row[30]{};

  // Row 29 of the centre column lies 14 pixels below the centre. A single solid pixel there counts
  // as standing on ground; the rows above it are not asked.
  bool in_air() const { return !centre_row[29]; }
  int side(int direction) const { return direction >= 0 ? right : left; }
  // These rows belong to a column only 2 pixels from the centre on the side faced, not to the edge
  // of the picture. A direction of 0 counts as right.
  const bool* side_rows(int direction) const { return direction >= 0 ? right_row : left_row; }
  const bool* below_rows(int direction) const { return direction >= 0 ? below_right_row : below_left_row; }
};

// Samples the mask around the truncated centre. The two horizontal lines lie 13 pixels above and
// 12 below it; the upright columns cover cy - 15 to cy + 14, and the two lower ones start at cy +
// 14 and reach cy + 43. The sums are added to p, so it has to be passed in zeroed.
void take_probes(const TTerrain& t, int cx, int cy, Probes& p) {
  for (int dx = -8; dx <= 7; ++dx) {
    p.top += char_probe(t, cx + dx, cy - 13);
    p.bottom += char_probe(t, cx + dx, cy + 12);
  }
  for (int r = 0; r < 30; ++r) {
    p.right_row[r] = char_probe(t, cx + 2, cy - 15 + r);
    p.left_row[r] = char_probe(t, cx - 2, cy - 15 + r);
    p.centre_row[r] = char_probe(t, cx, cy - 15 + r);
    p.below_left_row[r] = char_probe(t, cx - 2, cy + 14 + r);
    p.below_right_row[r] = char_probe(t, cx + 2, cy + 14 + r);
    p.right += p.right_row[r];
    p.left += p.left_row[r];
    p.centre += p.centre_row[r];
    p.below_left += p.below_left_row[r];
    p.below_right += p.below_right_row[r];
  }
}


// Lets go of the carried object: it no longer has a holder.
void release_held_object(Game& g, TCharacter& c) {
  // The link is stored at both ends, so the object's holder is cleared together with the
  // character's index; clearing only one would leave the other pointing at a partner that no
  // longer knows of it.
  if (g.gore.valid(c.held_object)) g.gore[c.held_object].holder = -1;
  c.held_object = -1;
}

void turn_around(TCharacter& c) { c.direction = static_cast<int8_t>(c.direction >= 0 ? -1 : 1); }

// Ground following: scans the centre column from row 29 upwards while solid and above
// `limit`; the first empty row k > limit moves the character by 27 - k. Under a liquid's
// surface it only lifts (over the bottom and over steps): with no ground below, row 29 is
// empty and 27 - 29 would lower a swimmer by 2 pixels every tick, against its buoyancy,
// until it drowned or left through the open bottom of the world.
void follow_ground(TCharacter& c, const Probes& p, int limit, bool lift_only) {
  // At rest rows 28 and 29 are solid and row 27 is the first empty one, which gives a lift of 0. A
  // step up of 3 pixels makes row 24 the first empty one and lifts by 3; an empty row 29 gives -2
  // and lowers the body by 2.
  int k = 29;
  while (k > limit && p.centre_row[k]) --k;
  // Solid all the way up to the limit: the step is too high to climb, so the height stays as it
  // is.
  if (k <= limit) return;
  const int lift = 27 - k;
  if (lift_only && lift < 0) return;
  c.y -= lift;
}

// The character's centre is below the liquid's surface (L, the level at its column).
bool under_surface(const Game& g, const TCharacter& c, int L) { return g.world.liquid_kind > 0 && c.y > L; }

double weakness(const TCharacter& c) {
  if (c.strength <= 7) return 0.4;
  if (c.strength <= 15) return 0.7;
  return 1.0;
}

// Walking, running (states 1 and 2) and panicking (7).
void locomotion_walk(Game& g, int i, const Probes& p, int L) {
  TCharacter& c = g.characters[i];
  const Tdruzyna& team = g.team(c.team);
  const bool panic = c.state == kPanic;
  const bool liquid = g.world.liquid_kind > 0;
  c.animation = panic ? kAnimPanic : (c.state == kWalk ? kAnimWalk : kAnimRun);
  if (c.climb_timer > 0) c.animation = kAnimClimb;

  // Legs only work while the body is nearly at rest. A faster one is carried by its speed alone,
  // and just its animation goes on.
  if (std::fabs(c.vy) <= 1 && std::fabs(c.vx) <= 0.3) {
    const bool above = !liquid || c.y < L + (panic ? 4 : 10);
    double f;
    if (above)
      f = c.state == kWalk ? 0.5 : 0.8;
    else
      f = c.state == kWalk ? 0.1 : 0.13;
    // The pace combines the team's speed, the gait and the remaining strength; deep in liquid the
    // gait factor falls to 0.1 or 0.13.
    double step = team.speed * f * weakness(c);

    const int side = p.side(c.direction);
    if (p.centre <= (panic ? 7 : 10)) {
      follow_ground(c, p, panic ? 24 : 21, under_surface(g, c, L));
      if (panic || side <= 9) {
        const bool* rows = p.side_rows(c.direction);
        const int limit = panic ? 25 : 22;
        // Looks for the first empty row on the side faced, which tells how high the ground ahead
        // rises above the feet.
        int k = 29;
        while (k > limit && rows[k]) --k;
        if (k <= 23 && !panic) {
          c.animation = kAnimClimb;
          c.climb_timer = 8;
        }
        // Slows the step on a rise: k = 26 divides it by 1.4, and k = 22, the steepest a calm
        // walker reaches here, divides it by 3.
        if (k <= 26) step /= (27 - k + 2.5) / 2.5;
      }
    }
    if (side <= (panic ? 9 : 10)) c.x += step * c.direction;
    // A panicking character turns at a lower count than the one that stops it, so with 8 or 9
    // solid rows it still takes the step and then turns. A calm one either steps or turns.
    if (side > (panic ? 7 : 10)) {
      turn_around(c);
    } else if (!panic) {
      // Never walk over a drop deeper than 15 pixels.
      const bool* below = p.below_rows(c.direction);
      bool drop = true;
      // Rows 0 to 14 start at foot level, so one solid pixel in the 15 below is enough to go on. A
      // panicking character skips this test and may run over an edge.
      for (int r = 0; r < 15; ++r)
        if (below[r]) drop = false;
      if (drop) turn_around(c);
    }
    // Sets only the request; start_jump decides later in the same tick whether the jump is
    // possible. The followed character gets no such random jumps.
    if (!panic && i != g.followed_character && g.random(500) == 0) c.jump_request = 1;
    if (panic && g.random(100) == 0) {
      turn_around(c);
      if (!liquid || c.y < L + 15) graj_team(g, c.team, 6, 15000, 1.0, Vec2{c.x, c.y});
    }
  }
  step_character_frame(g, c);
}

// Lets a slow slide run out and plays the team's idle sequences while the body is on land or in
// shallow liquid; deeper down it treads instead. A new sequence is considered only when the
// current one stands at its first frame with a full countdown, or when the index does not fit the
// team's list.
void locomotion_stand(Game& g, TCharacter& c, int L) {
  const Tdruzyna& team = g.team(c.team);
  const bool liquid = g.world.liquid_kind > 0;
  c.animation = kAnimStand;
  if (std::fabs(c.vy) <= 0.4 && std::fabs(c.vx) > 0.1 && std::fabs(c.vx) <= 1) c.vx = toward_zero(c.vx, 0.1);
  if (!liquid || c.y < L + 5) {
    const int n = static_cast<int>(team.idle_anims.size());
    bool choose = c.idle_index < 0 || c.idle_index >= n;
    if (!choose) {
      const TeamIdleAnim& e = team.idle_anims[static_cast<size_t>(c.idle_index)];
      if (c.frame == e.first_frame && c.frame_countdown >= e.delay)
        choose = e.play_once || g.random(3) == 0;
    }
    if (choose && n > 0) {
      // Half of the draws take entry 0 outright and the other half pick among all n, so with 4
      // entries the first comes up in 5 of 8 cases.
      c.idle_index = g.random(2) == 0 ? g.random(n) : 0;
      const TeamIdleAnim& e = team.idle_anims[static_cast<size_t>(c.idle_index)];
      c.frame_delay = e.delay;
      c.frame_countdown = e.delay;
      c.frame = e.first_frame;
      if (g.random(5) == 0) turn_around(c);
    } else if (n > 0) {
      const TeamIdleAnim& e = team.idle_anims[static_cast<size_t>(c.idle_index)];
      c.frame_countdown -= 1;
      if (c.frame_countdown < 1) {
        c.frame_countdown = e.delay;
        c.frame += 1;
        if (c.frame >= e.first_frame + e.frame_count || c.frame < e.first_frame) c.frame = e.first_frame;
      }
    }
  } else {
    c.animation = kAnimTread;
    step_character_frame(g, c);
  }
  // The frame may come from another animation with more frames, so it is brought back into the
  // range of the current one.
  int frames = team_anim_frames(g, c, c.animation);
  if (c.frame < 0 || c.frame >= frames) c.frame = 0;
}

// Moves a swimmer by a partly random step and lets it follow the bottom. It goes back to land
// states where it finds ground near the surface, and to panic when weak or out of the liquid.
void locomotion_swim(Game& g, TCharacter& c, const Probes& p, int L) {
  const LiquidProps& lp = liquid_props_of(g.world.liquid_kind);
  const bool liquid = g.world.liquid_kind > 0;
  c.animation = kAnimSwim;
  step_character_frame(g, c);
  double step = 0;
  const int side = p.side(c.direction);
  if (std::fabs(c.vy) <= 2 && std::fabs(c.vx) <= 0.6) {
    step = (g.random_real() / 5 + lp.h_threshold * 20) * g.team(c.team).speed * weakness(c);
    if (side <= 11) c.x += step * c.direction;
  }
  if (p.centre <= 7) follow_ground(c, p, 22, under_surface(g, c, L));
  if (side > 11) turn_around(c);
  // Shallow enough to stand: less than 5 pixels under the surface and with ground below the feet.
  // One of three land states is drawn with equal chance.
  if ((!liquid || c.y < L + 5) && !p.in_air()) {
    const uint8_t choices[3] = {kStand, kWalk, kRun};
    c.state = choices[g.random(3)];
  }
  if (c.strength <= 5 && g.random(5) == 0) c.state = kPanic;
  if (liquid && std::fabs(c.y - L) <= 10 && g.random(6) == 0) {
    disturb_liquid(g, 7, 1, -g.random_real(), c.x);
    int n = 1 + g.random(2);
    for (int k = 0; k < n; ++k) {
      double r = g.random_real(), r2 = g.random_real();
      spawn_particle(g, false, g.random(5), false, c.x - 10 + g.random(21), L - 1,
                     r / 2 - 0.25 - c.vx - step / 1.4, -r2 / 2 - std::fabs(c.vy), 2, true, 0,
                     g.world.liquid_kind, kBloodColour);
    }
  }
  // Comes last, so a body more than 7 pixels above the surface ends the step in panic, whatever
  // state was chosen above.
  if (!liquid || c.y < L - 7) c.state = kPanic;
}

// Ends a jump in one of three ways: too much speed turns it into a tumble, deep liquid into panic,
// and ground under the feet brings back the state saved at take-off.
void locomotion_jump(Game& g, TCharacter& c, const Probes& p, int L) {
  c.animation = kAnimJump;
  if (std::fabs(c.vy) > 4 || std::fabs(c.vx) > 4) {
    c.state = kTumble;
    return;
  }
  if (g.world.liquid_kind > 0 && c.y > L + 10) {
    c.state = kPanic;
    return;
  }
  if (p.centre <= 9) follow_ground(c, p, 20, under_surface(g, c, L));
  if (p.side(c.direction) > 9) turn_around(c);
  // 255 marks that no state was saved, in which case the character lands standing.
  if (!p.in_air()) c.state = c.saved_state == 255 ? static_cast<uint8_t>(kStand) : c.saved_state;
}

// Turns the body by its speed instead of by time: the faster axis is taken off the frame
// countdown, so positive speeds play the frames backwards and negative ones forwards.
void locomotion_tumble(Game& g, TCharacter& c) {
  c.vx = toward_zero(c.vx, 0.005);
  c.animation = kAnimTumble;
  int n = team_anim_frames(g, c, kAnimTumble);
  // One full turn costs about 100 units whatever the number of frames. With 10 frames each costs
  // 10, so at speed 4 a turn takes 25 ticks; below speed 1 the truncated value is 0 and the
  // picture stands still.
  c.frame_delay = n > 0 ? 100 / n : 100;
  double v = std::fabs(c.vx) > std::fabs(c.vy) ? c.vx : c.vy;
  c.frame_countdown -= static_cast<int32_t>(trunc(v));
  if (c.frame_countdown < 0) {
    c.frame_countdown += c.frame_delay;
    c.frame -= 1;
    if (c.frame < 0) c.frame = n > 0 ? n - 1 : 0;
  } else if (c.frame_countdown >= c.frame_delay) {
    c.frame_countdown -= c.frame_delay;
    c.frame += 1;
    if (n <= 0 || c.frame >= n) c.frame = 0;
  }
  if (std::fabs(c.vx) < 2 && std::fabs(c.vy) < 2 && g.random(20) == 0) c.state = kFall;
}

// Brakes a controlled fall. Above the limit each tick takes 0.18 / weight off the speed, so a
// lighter team is slowed more; a weight of 0 skips the brake and so avoids the division.
void locomotion_fall(Game& g, TCharacter& c, const Probes& p) {
  c.vx = toward_zero(c.vx, 0.01);
  // The weaker the character, the faster it falls before the brake sets in.
  double limit = c.strength > 15 ? 1.4 : (c.strength >= 8 ? 1.7 : 2.0);
  double w = g.team(c.team).weight;
  if (c.vy > limit && w != 0) c.vy -= 0.18 / w;
  c.animation = kAnimFall;
  step_character_frame(g, c);
  // Getting up takes 10 ticks on average after landing or nearly coming to rest.
  if ((!p.in_air() || (std::fabs(c.vx) < 1 && std::fabs(c.vy) < 1)) && g.random(10) == 0) c.state = kStand;
}

// Carries out a pending jump request if the character stands, walks or runs on the ground, hardly
// moves and has room above its head. It is called after the state switch, so the first step of the
// jump state comes in the next tick, after the new speed has moved the body.
void start_jump(Game& g, TCharacter& c, const Probes& p) {
  if (c.jump_request && in_states(c.state, {kStand, kWalk, kRun}) && !p.in_air() && std::fabs(c.vx) < 0.5 &&
      std::fabs(c.vy) < 0.5 && p.top <= 9) {
    const int s = c.strength;
    const int col = s > 15 ? 0 : (s >= 8 ? 1 : 2);
    static constexpr double kVy[3][3] = {{-3.0, -2.0, -1.0}, {-3.0, -2.2, -1.5}, {-3.5, -2.7, -1.8}};
    static constexpr double kVx[3][3] = {{0, 0, 0}, {1.5, 1.1, 0.8}, {1.8, 1.5, 1.0}};
    // The state itself is the row of both tables, so this relies on standing, walking and running
    // having the values 0, 1 and 2. A runner of strength 10 facing left uses row 2, column 1: vy =
    // -2.7 and vx = -1.5.
    const int row = c.state;
    c.vy = kVy[row][col];
    if (row > 0) c.vx = kVx[row][col] * c.direction;
    c.saved_state = c.state;
    c.state = kJump;
    if (g.random(3) == 0) graj_team(g, c.team, 11, 10000, 1.0, Vec2{c.x, c.y});
    return;
  }
  // A request that cannot be met yet stays pending and lapses after 40 ticks on average; one that
  // led to a jump is cleared while the jump runs.
  if (c.jump_request && (c.state == kJump || g.random(40) == 0)) c.jump_request = 0;
}

// Does the visible and counted part of a death: the sound, the body parts, the points, the combo
// and the mission's count. What others still hold against this character, and what it carried, is
// left to clean_up_after_death, which must follow because the test of held_kind here needs the old
// value.
void die(Game& g, int i, int L) {
  TCharacter& c = g.characters[i];
  const Tdruzyna& team = g.team(c.team);
  const bool liquid = g.world.liquid_kind > 0;
  if (!liquid || c.y < L + 15) {
    graj_team(g, c.team, 4, 15000, 1.0, Vec2{c.x, c.y});
  } else {
    if (g.world.liquid_kind != 2)
      for (int k = 0; k < 3; ++k) graj(g, snd_world, 10 + g.random(2), 8000, 1.0, Vec2{c.x, c.y});
    graj_team(g, c.team, 9, 7000, 1.0, Vec2{c.x, c.y});
  }
  if (!c.no_gore) {
    // Part positions are frame coordinates (0..29): the frame's corner is the centre - 15.
    const TeamGorePart& torso = team.gore_parts[1];
    // The torso comes first because its index is handed to the other five parts as their parent.
    int parent = spawn_gore(g, 1, c.team, c.burning, c.x - 15 + torso.x, c.y - 15 + torso.y, c.vx, c.vy,
                            torso.frame, -1, c.tint, c.char_level);
    for (int part : {0, 2, 3, 4, 5}) {
      const TeamGorePart& gp = team.gore_parts[static_cast<size_t>(part)];
      spawn_gore(g, part, c.team, c.burning, c.x - 15 + gp.x, c.y - 15 + gp.y, c.vx, c.vy, gp.frame, parent,
                 c.tint, c.char_level);
    }
  }
  if (c.held_kind == 3 && c.held_count > 0) {
    double r = g.random_real(), r2 = g.random_real();
    spawn_gore(g, 7, 254, c.burning, c.x, c.y, 3 * r + c.vx / 3 - 1.5, c.vy / 3 - 2.3 * r2, g.random(60), -1, -1,
               255);
  }
  // A bonus for a body driven far below zero: strength -150 brings 150 + 100 = 250 points.
  if (c.strength < -99) {
    static const std::string kMega = cp1250::from_utf8("MEGAŚMIERĆ!");
    add_floating_text(g, static_cast<int32_t>(trunc(c.x)), static_cast<int32_t>(trunc(c.y)), kMega, 0);
    g.stats.points += std::abs(static_cast<int64_t>(c.strength)) + 100;
  }
  c.alive = 0;
  g.stats.corpses += 1;
  g.stats.combo_timer = 10;
  g.stats.combo_count += 1;
  g.stats.combo_x = static_cast<int32_t>(trunc(c.x));
  g.stats.combo_y = static_cast<int32_t>(trunc(c.y));
  if (g.mission_active) count_mission_death(g, c.team);
}

// Bleeding starts at strength 15 and grows as strength falls: a drop comes in 1 of 21 ticks at 15,
// in 1 of 6 at 0, and in each tick at -5.
void bleed(Game& g, TCharacter& c) {
  if (c.strength > 15) return;
  const int n = c.strength + 6;
  if (n <= 0) return;  // no drop from a body already far below zero
  if (g.random(n) != 0) return;
  double r = g.random_real(), r2 = g.random_real();
  // The spread grows with the loss too: 0 at strength 15, so the drop starts without speed, and
  // 2.5 at strength 0.
  const double f = (15 - c.strength) / 6.0;
  spawn_particle(g, false, g.random(2), g.random(10) == 0, c.x - 3 + g.random(7), c.y - 5 + g.random(11),
                 (2 * r - 1) * f, (2 * r2 - 1) * f, 0, false, c.team, 0, kBloodColour);
}

// Catches a character within 15 pixels of the pointer. Once caught it follows for as long as the
// grab is active, even if the pointer jumps further than that in one tick.
void mouse_grab(Game& g, TCharacter& c) {
  if (!g.grab_active) return;
  if (!c.grabbed && std::abs(g.mouse_x - (c.x - g.camera_x)) <= 15 && std::abs(g.mouse_y - (c.y - g.camera_y)) <= 15)
    c.grabbed = 1;
  if (c.grabbed) {
    c.x = g.mouse_x + g.camera_x;
    c.y = g.mouse_y + g.camera_y;
    // Half of the pointer's last movement becomes the speed, so a character let go in mid-swing
    // flies on.
    c.vx = (g.mouse_x - g.mouse_prev_x) / 2.0;
    c.vy = (g.mouse_y - g.mouse_prev_y) / 2.0;
  }
}

void hover(Game& g, int i) {
  const TCharacter& c = g.characters[i];
  // The first match wins, so of several overlapping characters the one with the lowest index is
  // shown. This needs hud_character to be set to -1 before the loop.
  if (g.hud_character == -1 && std::abs(g.mouse_x - (c.x - g.camera_x)) <= 15 &&
      std::abs(g.mouse_y - (c.y - g.camera_y)) <= 15)
    g.hud_character = i;
}

// Unties a dead character from the rest of the game: those aiming at it lose their target, its
// bombs and carried object come loose, and a good supply may be left behind as a pickup. The
// target index must go because spawn_character can give the same slot to somebody else.
void clean_up_after_death(Game& g, int i) {
  TCharacter& c = g.characters[i];
  for (int k = 0; k < g.characters.size(); ++k) {
    TCharacter& o = g.characters[k];
    if (!o.alive || o.target != i) continue;
    o.target = -1;
    // Only those who are calm and nearly at rest celebrate; somebody tumbling, swimming or
    // panicking just loses the target. The state is saved before it is replaced.
    if (std::fabs(o.vy) < 2 && std::fabs(o.vx) <= 2.5 && in_states(o.state, {kStand, kWalk, kRun, kHold, kThrowAway, kPoint})) {
      o.saved_state = o.state;
      o.state = kRejoice;
      o.animation = 0;
      o.frame_countdown = 0;
      o.frame = 0;
    }
  }
  // Bombs stuck to the body fall off.
  release_body_bombs(g, i);
  release_held_object(g, c);
  if (g.followed_character == i) g.followed_character = -1;
  // A body driven below -10 leaves nothing, and small supplies are lost as well: 4 pieces of kind
  // 1 vanish, 5 are dropped.
  if (c.strength >= -10) {
    const bool plenty = (c.held_kind == 1 && c.held_count > 4) || (c.held_kind == 2 && c.held_count > 4) ||
                        (c.held_kind == 3 && c.held_count > 9) || (c.held_kind == 4 && c.held_count > 2);
    if (plenty) drop_pickup(g, c.x, c.y, c.held_kind, c.held_count);
  }
  c.held_kind = 0;
  c.held_count = 0;
}

// Runs one character through the tick. Strength may fall below 1 in several of the steps, but the
// character still acts until the death check near the end, so it dies at most once per tick.
void update_one(Game& g, int i) {
  TCharacter& c = g.characters[i];
  const TTerrain& t = g.terrain;
  const TWorld& w = g.world;
  const bool liquid = w.liquid_kind > 0;
  const Tdruzyna& team = g.team(c.team);

  hover(g, i);
  // Counted before anything can kill it, so a character that dies in this tick is still included
  // in the team's percentage.
  g.alive_characters += 1;
  g.team(c.team).alive_count += 1;

  // 3. Move.
  c.x += c.vx;
  c.y += c.vy;
  // Read after the move, since the level belongs to the column; the later steps go on using this
  // value even if a collision shifts x.
  const int L = liquid_level_at(g, c.x);

  // 4. Damping.
  if (g.random(2) == 0) c.vx *= 0.95;
  // Each axis loses 5 percent in half of the ticks, about 2.5 percent per tick on average.
  if (g.random(2) == 0) c.vy *= 0.95;

  // 5. Side walls.
  const bool walking = in_states(c.state, {kWalk, kRun, kSwim, kPanic});
  if (c.x < 15) {
    c.x = 15;
    // Taking the absolute value makes the speed point inwards whatever it was before, so a body
    // put back at the wall does not press against it again.
    c.vx = std::fabs(c.vx) * 0.95;
    if (walking && c.direction < 0) c.direction = 1;
  }
  if (c.x > t.width - 15) {
    c.x = t.width - 15;
    c.vx = -std::fabs(c.vx) * 0.95;
    if (walking && c.direction > 0) c.direction = -1;
  }

  // 6. Falling out of the world.
  if (c.y > t.height + 150 || (!liquid && c.y >= t.height + 15)) c.strength = 0;

  // 7. Timers.
  if (c.invisible_timer > 0) c.invisible_timer -= 1;
  if (g.speech_bubbles && c.bubble_timer > 0) c.bubble_timer -= 1;

  // 8. Probes.
  Probes p;
  // Taken after the move and not repeated: the collision step shifts the body, but the later steps
  // still judge by these counts.
  take_probes(t, static_cast<int>(trunc(c.x)), static_cast<int>(trunc(c.y)), p);
  const bool in_air = p.in_air();
  const bool above_liquid = !liquid || c.y < L;

  // 9. Wind.
  if ((std::fabs(w.wind) > 0.4 || in_air) && above_liquid) c.vx += w.wind / (in_air ? 17.0 : 30.0);

  // 10. Collisions and impact damage.
  {
    // The speed before the impact is kept because the branches below halve it, while the damage
    // has to follow from the full value.
    const double ovx = c.vx, ovy = c.vy;
    bool hit = false;
    if (p.top > 9) {
      if (std::fabs(c.vy) > 2) hit = true;
      // Takes the move back, then sends the body away from the obstacle at half speed; the extra
      // pixel is added only if the opposite side is free.
      c.y -= c.vy;
      c.vy = std::fabs(c.vy) / 2;
      if (p.bottom <= 7) c.y += 1;
    }
    if (p.bottom > 7) {
      if (std::fabs(c.vy) > 2) hit = true;
      c.y -= c.vy;
      if (std::fabs(c.vy) <= 0.3) {
        // Small speeds are cut to 0 so that a body comes to rest on the floor; a swimmer keeps its
        // slow sinking or rising.
        if (c.state != kSwim) c.vy = 0;
      } else {
        c.vy = -std::fabs(c.vy) / 2;
      }
    }
    if (p.right > 9) {
      if (std::fabs(c.vx) > 2) hit = true;
      c.x -= c.vx;
      c.vx = -std::fabs(c.vx) / 2;
      if (p.left <= 9) c.x -= 1;
    }
    if (p.left > 9) {
      if (std::fabs(c.vx) > 2) hit = true;
      c.x -= c.vx;
      c.vx = std::fabs(c.vx) / 2;
      if (p.right <= 9) c.x += 1;
    }
    if (hit && (std::fabs(ovy) > 2 || std::fabs(ovx) > 2)) {
      const double s = std::sqrt(ovx * ovx + ovy * ovy) / 2;
      if (s >= 1) {
        const int n = g.random(5) + static_cast<int>(trunc(s)) + 1;
        for (int k = 0; k < n; ++k) {
          const int size = g.random(5);
          const bool trailing = g.random(10) == 0;
          const double px = c.x - 5 + g.random(10), py = c.y - 7 + g.random(14);
          const double r1 = g.random_real(), r2 = g.random_real();
          spawn_particle(g, false, size, trailing, px, py, (r1 - 0.5) * s, (r2 - 0.5) * s, 0, true, c.team, 0,
                         kBloodColour);
        }
        // An impact at speed 10 gives s = 5 and costs 2 strength; below speed 4 the loss truncates
        // to 0, so there are only particles. The loss also counts as points.
        const int loss = static_cast<int>(trunc(s / 2));
        c.strength -= loss;
        g.stats.points += loss;
        if (g.random(10) == 0) graj_team(g, c.team, g.random(3), 10000, 1.0, Vec2{c.x, c.y});
      }
    }
  }

  // 11. Gravity.
  if (in_air)
    c.vy += above_liquid ? team.weight * 0.1 * w.gravity : team.weight * 0.1;
  else
    c.vy = -std::fabs(c.vy) * 0.5;

  // 12. Liquid.
  if (liquid && w.liquid_kind <= 5 && c.y >= L + 5) {
    const LiquidProps& lp = liquid_props_of(w.liquid_kind);
    if (std::fabs(c.vx) > 1.5 * lp.h_threshold) c.vx = c.vx / lp.h_drag * 1.09;
    const double r = g.random_real();
    if (c.state != kSwim || c.vy <= r / 20 - 0.275) {
      if (std::fabs(c.vy) <= 0.4 * lp.v_threshold) {
        const double r2 = g.random_real();
        // The lift of 0.103 slightly beats the 0.1 of gravity, so an idle body drifts up slowly.
        // It stops once the body rises at about 0.05 to 0.1, and it is left out under a ceiling.
        if (c.vy > r2 / 20 - 0.1 && p.top <= 9) c.vy -= team.weight * 0.103;
      }
      if (std::fabs(c.vy) > 0.4 * lp.v_threshold) c.vy = c.vy / (lp.v_drag / 1.12);
    } else if (p.top <= 9) {
      // A swimmer is lifted a little more, and with less than 20 oxygen more again: 0.112 against
      // 0.1 brings it up faster for air.
      c.vy -= team.weight * (c.oxygen < 20 ? 0.112 : 0.105);
    }
    if (g.random(6) == 0) {
      if (c.y > L + 15) {
        double mx = c.x, my = c.y - 6;
        if (c.state == kSwim) {
          const TeamAnimPoints& ap = team.anim_points[kAnimSwim];
          // The bubble leaves at the swim picture's point, mirrored by the direction faced.
          mx = c.x + c.direction * ap.hit_dx;
          my = c.y + ap.hit_dy;
        }
        const int opacity = 155 + g.random(100);
        spawn_bubble(g, opacity, 20 + g.random(156), mx, my, 0, 0);
        if (g.random(15) == 0) graj(g, snd_world, 10 + g.random(2), 8000, 1.0, Vec2{c.x, c.y});
      }
      // Inside the 1-in-6 branch, so a calm character starts swimming after about 60 ticks. A
      // burning one in panic does not.
      if (i != g.followed_character && g.random(10) == 0 &&
          (in_states(c.state, {kStand, kWalk, kRun, kHold}) || (c.state == kPanic && !c.burning))) {
        c.state = kSwim;
        if (c.direction == 0) c.direction = g.random(2) == 0 ? -1 : 1;
      }
    }
    // Liquids other than kind 2 put the fire out with a puff; kind 2 sets the body alight in each
    // tick instead.
    if (w.liquid_kind != 2 && c.burning) {
      c.burning = 0;
      graj(g, snd_world, 3 + g.random(2), 7000, 1.0, Vec2{c.x, c.y});
      const double r1 = g.random_real(), r2 = g.random_real();
      int opacity = 170 + g.random(80);
      if (g.random(2) == 0) opacity = 0;
      spawn_explosion(g, 0, 1, 1 + g.random(3), c.x, c.y - 15, r1 / 2 - 0.25, -0.4 - r2 / 1.6, opacity,
                      90 + g.random(170), 0x00FFFF, true, 0);
    } else if (w.liquid_kind == 2) {
      c.burning = 1;
      if (g.random(5) == 0) c.strength -= 1;
    }
    if (w.liquid_kind == 3 && g.random(10) == 0)
      {
      const double bx = c.x - 6 + g.random(13), by = c.y - 13 + g.random(27);
      const int opacity = 55 + g.random(200);
      spawn_bubble(g, opacity, 10 + g.random(110), bx, by, 0, 0);
    }
  }

  // 13. Oxygen.
  {
    // The breathing point lies 6 pixels above the centre; solid terrain there means buried, with
    // or without liquid.
    const int hx = static_cast<int>(trunc(c.x)), hy = static_cast<int>(trunc(c.y - 6));
    const bool buried = terrain_solid_at(t, hx, hy);
    const bool breathing = (!liquid || c.y <= L + 15) && !buried;
    if (breathing) {
      // Air comes back far faster than it goes: 100 units last about 1700 ticks and refill in
      // about 200. Only at 0 does strength begin to fall, by 1 in 8 ticks on average.
      if (c.oxygen < team.max_oxygen && g.random(2) == 0) c.oxygen += 1;
    } else if (c.oxygen > 0) {
      if (g.random(17) == 0) c.oxygen -= 1;
    } else if (g.random(8) == 0) {
      c.strength -= 1;
      if (buried) {
        if (g.random(5) == 0) c.state = kPanic;
      } else if (g.random(10) == 0) {
        graj_team(g, c.team, 8, 7000, 1.0, Vec2{c.x, c.y});
      }
    }
  }

  // 14. Lava and acid.
  if ((w.liquid_kind == 2 || w.liquid_kind == 3) && c.y >= L - 10 && g.random(5) == 0) {
    c.strength -= 1;
    if (g.random(4) == 0) c.state = kPanic;
    if (g.random(30) == 0) {
      if (c.y < L + 8)
        graj_team(g, c.team, g.random(3), 10000, 1.0, Vec2{c.x, c.y});
      else
        graj_team(g, c.team, 8, 8000, 1.0, Vec2{c.x, c.y});
    }
    if (c.y < L + 14) {
      const double r1 = g.random_real(), r2 = g.random_real();
      spawn_explosion(g, 1, 1, g.random(3), c.x - 8 + g.random(17), L - 2, r1 / 2 - 0.25, -r2, 100 + g.random(150),
                      200 + g.random(100), 0x00FFFF, true, 0);
    }
  }

  // 15. Splash and wading.
  if (liquid) {
    const double line = L - 2;
    // The height before the move is worked back from the current speed, since no earlier position
    // is kept. The speed test below it keeps a body that merely bobs at the surface from
    // splashing.
    const double prev = c.y - c.vy;
    const bool crossed = (prev < line) != (c.y < line);
    if (crossed && (std::fabs(c.vx) > 0.8 || std::fabs(c.vy) > 0.7)) {
      graj(g, snd_world, 5, 7000, 1.0, Vec2{c.x, c.y});
      const int n = g.random(15) + 6;
      for (int k = 0; k < n; ++k) {
        const double r = g.random_real(), r2 = g.random_real();
        spawn_particle(g, false, g.random(5), false, c.x - 8 + g.random(16), L - 1, 2 * r - 1 + c.vx / 2,
                       -std::fabs(r2 * c.vy / 1.5), 2, true, c.team, w.liquid_kind, kBloodColour);
      }
      disturb_liquid(g, 14, team.weight * 3, c.vy, c.x);
    }
    if (in_states(c.state, {kWalk, kRun, kPanic}) && c.y >= L - 13 && c.y <= L + 14 && g.random(3) == 0) {
      const double r = g.random_real(), r2 = g.random_real();
      spawn_particle(g, false, g.random(5), false, c.x - 8 + g.random(16), L - 1, -r * c.direction, -r2 / 2, 2, true,
                     c.team, w.liquid_kind, kBloodColour);
    }
  }

  // 16-17. Enemy target, combat decisions.
  character_keep_target(g, i);
  character_combat_decisions(g, i);

  // 18. Tumbling start and end, then moods and movement decisions.
  if (c.state != kJump && c.state != kTumble && (std::fabs(c.vx) >= 3 || std::fabs(c.vy) >= 3) && g.random(5) == 0)
    c.state = kTumble;
  if (c.state == kTumble) {
    // Ground ends a tumble at once, even one begun just above; in the air or in liquid it ends by
    // chance. This comes before the behaviour step, which therefore sees the settled state.
    const bool stop = !in_air || (std::fabs(c.vx) < 1 && std::fabs(c.vy) < 1 && g.random(20) == 0) ||
                      (liquid && c.y >= L && g.random(20) == 0);
    if (stop) {
      c.state = kStand;
      c.animation = 0;
      c.frame = 0;
    }
  }
  character_behaviour(g, i);

  // 19. Burning.
  if (c.burning) {
    if (g.random(5) == 0) {
      const double r = g.random_real(), r2 = g.random_real();
      // The flame is spawned with this character's index and starts near its head, drifting
      // upwards.
      spawn_projectile(g, false, i, 10, c.x, c.y - 10, 0.5 - r, -r2 / 1.6, 5, 10, -(20 + g.random(15)), 5,
                       g.random(2), 8 + g.random(20), 0, 0, 0, 0);
      c.state = kPanic;
    }
    if (g.random(10) == 0 && g.detail_level > 1) {
      const double r = g.random_real(), r2 = g.random_real();
      spawn_explosion(g, 0, 1, 1 + g.random(9), c.x - 4 + g.random(9), c.y + 4 - g.random(15), r / 2 - 0.25,
                      -0.1 - r2 / 1.2, 130 + g.random(120), 100 + g.random(150), 0x00FFFF, true, 0);
    }
    if (g.random(15) == 0) c.strength -= 1;
    // Chars the body step by step down to level 25. The lowest byte, red, is kept at twice the
    // level up to 255, so level 100 gives 200 red against 100 of the other two: a dark reddish
    // tint.
    if (c.char_level > 25 && g.random(3) == 0) {
      c.char_level -= 1;
      const uint32_t lv = c.char_level;
      const uint32_t red = lv >= 128 ? 255u : 2 * lv;
      c.tint = static_cast<int32_t>(0xFF000000u | (lv << 16) | (lv << 8) | red);
    }
  }

  // 20. A carried object is let go outside the holding and throwing-away states.
  if (c.held_object >= 0 && c.state != kHold && c.state != kThrowAway) release_held_object(g, c);

  // 21. Climb timer.
  if (c.climb_timer > 0) c.climb_timer -= 1;

  // 22. The state's own step.
  switch (c.state) {
    case kStand: locomotion_stand(g, c, L); break;
    case kWalk:
    case kRun:
    case kPanic: locomotion_walk(g, i, p, L); break;
    case kSwim: locomotion_swim(g, c, p, L); break;
    case kJump: locomotion_jump(g, c, p, L); break;
    case kTumble: locomotion_tumble(g, c); break;
    case kFall: locomotion_fall(g, c, p); break;
    default: character_action_state(g, i); break;
  }

  // 23. Jump start.
  start_jump(g, c, p);

  // 24. Targets picked without reason.
  character_pick_targets(g, i);

  // 25-28. Death, bleeding, mouse grab, clean-up.
  const bool died = c.strength < 1;
  if (died) die(g, i, L);
  bleed(g, c);
  mouse_grab(g, c);
  if (died) clean_up_after_death(g, i);
}

}  // namespace

// Puts a new character into a given slot, or for a negative slot into the first free one found
// going round from the pool's cursor. Returns its index, or -1 if the slot is invalid or taken or
// no record is free. Team numbers above 9 become 9.
int spawn_character(Game& g, int32_t slot, uint8_t team, double x, double y, double vx, double vy) {
  Pool<TCharacter>& pool = g.characters;
  if (team > 9) team = 9;
  int idx = -1;
  if (slot >= 0) {
    if (!pool.valid(slot) || pool[slot].alive) return -1;
    idx = slot;
  } else {
    // The last record is only reached by an explicit slot.
    const int n = pool.size() - 1;
    if (n <= 0) return -1;
    int start = pool.cursor >= 0 && pool.cursor < n ? pool.cursor : 0;
    for (int k = 0; k < n; ++k) {
      int s = (start + k) % n;
      if (!pool[s].alive) {
        idx = s;
        break;
      }
    }
    if (idx < 0) return -1;
  }
  const Tdruzyna& t = g.team(team);
  // Built as a fresh record and copied over the old one as a whole, so nothing of the slot's
  // former owner remains.
  TCharacter c;
  c.team = team;
  c.x = x;
  c.y = y;
  c.vx = vx;
  c.vy = vy;
  c.alive = 1;
  c.state = kTumble;
  c.saved_state = 255;
  c.direction = static_cast<int8_t>(g.random(2) == 0 ? -1 : 1);
  c.strength = t.initial_strength;
  // A team that starts with no pieces gets kind 0 too, so an empty hand has no kind.
  c.held_kind = t.start_count > 0 ? t.start_kind : 0;
  c.held_count = t.start_count;
  c.oxygen = t.max_oxygen;
  // A random grey from 206 to 255 makes the members of a team differ slightly in brightness.
  const uint32_t grey = static_cast<uint32_t>(255 - g.random(50));
  c.tint = static_cast<int32_t>(0xFF000000u | (grey << 16) | (grey << 8) | grey);
  pool[idx] = c;
  ++pool.spawns;
  return idx;
}

void update_characters(Game& g) {
  // The counters are reset before the terrain test, so without terrain they read 0, while the
  // percentages keep their last values.
  g.alive_characters = 0;
  for (int t = 0; t <= 9; ++t) g.team(t).alive_count = 0;
  g.hud_character = -1;
  if (g.terrain.width <= 0 || g.terrain.height <= 0) return;
  for (int i = 0; i < g.characters.size(); ++i)
    if (g.characters[i].alive) update_one(g, i);
  for (int t = 0; t <= 9; ++t) {
    Tdruzyna& team = g.team(t);
    // Capped at 255 to fit the byte: 30 alive of 10 wanted would give 300. A team that wants
    // nobody gets 0, which also avoids the division.
    team.alive_percent = static_cast<uint8_t>(team.wanted_count ? std::min(255, team.alive_count * 100 / team.wanted_count) : 0);
  }
}

// Leaves the alive counts and percentages as the last full tick set them; a dragged character
// still receives position and speed from the pointer.
void update_characters_paused(Game& g) {
  g.hud_character = -1;
  for (int i = 0; i < g.characters.size(); ++i) {
    TCharacter& c = g.characters[i];
    if (!c.alive) continue;
    hover(g, i);
    mouse_grab(g, c);
  }
}
