// Items: spawning, the per-tick update with taking and wanting by characters, the player's
// package, dropping a stock of ammunition, and drawing.
#include "entities/item.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/physics_util.h"
#include "characters/speech.h"
#include "entities/explosion.h"
#include "entities/mine_shared.h"
#include "entities/near_grid.h"
#include "match/match.h"

using ents::one_in;
using ents::rf;
using ents::solid;
using ents::ti;

namespace {

// Default counts by kind (only the ammunition kinds have one).
constexpr int kDefaultCount[kItemKinds] = {0, 5, 5, 10, 3, 0, 0, 0};
// The word of the floating text of each ammunition kind (1..4).
constexpr const char* kAmmoWord[5] = {"", "gran", "bomb", "pocsk", "dyn"};

// Relies on the four ammunition kinds being consecutive; they are also the values stored in
// held_kind.
bool is_ammo(int kind) { return kind >= kItemGrenades && kind <= kItemDynamite; }

// The team's maximum for an ammunition kind 1..4; 0 for anything else (held kind 0 holds
// nothing and has no row in the table).
int max_ammo(const Game& g, const TCharacter& c, int kind) {
  if (kind < 1 || kind > 4) return 0;
  return g.team(c.team).max_ammo[static_cast<size_t>(kind - 1)];
}

void small_text(Game& g, const TItem& it, const std::string& text) {
  add_floating_text(g, ti(it.x), ti(it.y), text, 1);
}

// The character takes the item: the sound, the kind's effect, the text, maybe rejoicing.
void take(Game& g, int ci, TItem& it) {
  // Called while the item is still alive, which matters when an old stock is dropped below: the
  // new item cannot land in this record. update_items later clears the targets that pointed here.
  TCharacter& c = g.characters[ci];
  const Tdruzyna& team = g.team(c.team);
  graj(g, snd_world, 0, 1000, 1.0, Vec2{c.x, c.y});
  switch (it.kind) {
    case kItemFirstAid:
      // Adds 30 up to the team's maximum but does not pull down a strength already above it: with
      // a maximum of 300, 290 becomes 300 and 350 stays 350.
      c.strength = std::min(c.strength + 30, std::max(c.strength, team.max_strength));
      if (c.char_level != 255) {
        // Raises the level by 70, at most to 255, and rebuilds the tint from it: blue and green
        // equal the level, red is twice it up to 255. A level of 30 becomes 100, giving red 200
        // with green and blue 100.
        const uint32_t lv = static_cast<uint32_t>(std::min(255, c.char_level + 70));
        c.char_level = static_cast<uint8_t>(lv);
        const uint32_t red = lv >= 128 ? 255u : 2 * lv;
        c.tint = static_cast<int32_t>(0xFF000000u | (lv << 16) | (lv << 8) | red);
      }
      small_text(g, it, "+30 si\xB3y");
      break;
    case kItemGrenades:
    case kItemBombs:
    case kItemRifle:
    case kItemDynamite: {
      if (c.held_kind == it.kind) {
        // The sum is made in 64 bits and limited before it is stored, as held_count has only 16
        // bits.
        c.held_count = static_cast<int16_t>(std::clamp<int64_t>(int64_t{c.held_count} + it.count, INT16_MIN, INT16_MAX));
      } else {
        // The old stock goes first, since drop_stock reads the held kind and count and then clears
        // both.
        drop_stock(g, ci);
        c.held_count = static_cast<int16_t>(std::clamp<int32_t>(it.count, INT16_MIN, INT16_MAX));
      }
      c.held_kind = it.kind;
      // Whatever exceeds the team's maximum is lost with the item: 8 grenades plus 5 with a
      // maximum of 10 leaves 10, though the text still says +5.
      c.held_count = static_cast<int16_t>(std::min<int32_t>(c.held_count, max_ammo(g, c, it.kind)));
      small_text(g, it, "+" + std::to_string(it.count) + " " + kAmmoWord[it.kind]);
      break;
    }
    case kItemOxygen: {
      const int32_t mo = team.max_oxygen;
      // Half the maximum, but at least 1 where halving would give 0. As with strength, the cap
      // does not lower a value already above the maximum.
      const int32_t add = mo / 2 + (mo <= 1 ? 1 : 0);
      c.oxygen = std::min(c.oxygen + add, std::max(c.oxygen, mo));
      small_text(g, it, "+" + std::to_string(mo / 2) + " tlen");
      break;
    }
    case kItemInvisibility:
      c.invisible_timer = 600;
      small_text(g, it, "oko");
      break;
    // A package taken by a character ends here with a remark only; its points come from
    // collect_package, through the player's grab.
    default: say(g, ci, 4); break;
  }
  it.alive = 0;
  it.grabbed = 0;
  // Rejoicing, one time in four, interrupts only these states, so somebody swimming or falling
  // carries on. The state is saved before it is replaced, and the animation starts from its
  // beginning.
  if (in_states(c.state, {kStand, kWalk, kRun, kHold, kThrowAway, kPoint}) && one_in(g, 4)) {
    c.saved_state = c.state;
    c.state = kRejoice;
    c.animation = 0;
    c.frame = 0;
    c.frame_countdown = 0;
  }
}

// Whether the character would like an item of this kind.
bool wants(const Game& g, const TCharacter& c, const TItem& it) {
  const int hk = c.held_kind, hc = c.held_count;
  // Stops one short of the maximum: with a maximum of 10, a character holding 8 wants more of the
  // same and one holding 9 does not. Empty hands give -1, but the tests for kind 0 decide that
  // case first.
  const int below_max = max_ammo(g, c, hk) - 1;
  const Tdruzyna& team = g.team(c.team);
  switch (it.kind) {
    // Refused only when both strength and level are high; a strong character with a low level
    // still wants it.
    case kItemFirstAid: return !(c.strength > 299 && c.char_level > 249);
    case kItemPackage: return true;
    // The ammunition kinds follow a ranking: a stock is given up for another kind if that kind
    // ranks above it, or if 2 or fewer are left. Somebody with 5 bombs passes grenades by, while
    // one with 5 grenades goes for bombs.
    case kItemGrenades: return hk == 0 || hk == 4 || (hk == 1 && hc < below_max) || hc <= 2;
    case kItemBombs: return hk == 0 || hk == 1 || hk == 4 || (hk == 2 && hc < below_max) || hc <= 2;
    case kItemRifle: return (hk >= 0 && hk <= 2) || hk == 4 || (hk == 3 && hc < below_max) || hc <= 2;
    // Dynamite ranks lowest: other stocks are given up for it only when nearly used up, and a
    // stock whose maximum is 2 or less does not count as nearly used up.
    case kItemDynamite: return hk == 0 || (hk == 4 && hc < below_max) || (hc <= 2 && max_ammo(g, c, hk) > 2);
    // Wanted below about two thirds of the maximum: under 600 of 900.
    case kItemOxygen: return c.oxygen < team.max_oxygen - team.max_oxygen / 3;
    case kItemInvisibility: return c.invisible_timer < 100;
    default: return false;
  }
}

// The characters by position, built anew for every pass over the items.
thread_local NearGrid character_grid;

// Step 14: taking and wanting.
void meet_characters(Game& g, int index, TItem& it) {
  // Every rule needs the character within 90 px of the item each way; the item stays put.
  visit_box(character_grid, g.characters, g.terrain.width, g.terrain.height, it.x - 90, it.y - 90, it.x + 90,
            it.y + 90, [&](int ci) {
    TCharacter& c = g.characters[ci];
    if (!c.alive) return true;
    const double cx = c.x, cy = c.y;
    // Touching distance: 10 px to either side, the item up to 13 px above or 17 px below the
    // character's position.
    if (it.x >= cx - 10 && it.x <= cx + 10 && it.y >= cy - 13 && it.y <= cy + 17) {
      // Touching is not enough: the character must be heading for this item or be the followed
      // one, or meet one of the exceptions below. Passers-by leave the item alone.
      bool may = c.item_target == index || ci == g.followed_character;
      if (!may && c.item_target != index && g.items.valid(c.item_target)) {
        const TItem& other = g.items[c.item_target];
        // Someone on the way to another live item of the same kind accepts this one instead.
        may = other.alive && other.kind == it.kind;
      }
      if (!may && it.kind == kItemFirstAid && c.strength < g.team(c.team).max_strength) may = true;
      if (may) {
        take(g, ci, it);
        // The item is gone, so the visit ends here and nobody else can take it.
        return false;
      }
      return true;
    }
    // A swimmer notices items up to 90 px above or below, others only 50. The search box reaches
    // 90 px, so a longer reach needs a larger box as well.
    const double reach_y = c.state == kSwim ? 90 : 50;
    if (!(it.x >= cx - 90 && it.x <= cx + 90 && it.y >= cy - reach_y && it.y <= cy + reach_y)) return true;
    if (std::fabs(c.vx) > 1 || std::fabs(c.vy) > 1 || !(c.state < 3 || c.state == kSwim)) return true;
    // Thins out the checks that follow, the line of sight among them, to one in 20 for each
    // candidate.
    if (!one_in(g, 20)) return true;
    const Tdruzyna& team = g.team(c.team);
    // A character already heading for something changes its mind only after more than 1000 tries,
    // or in need: first aid at strength 14 or less, oxygen below a third of the maximum.
    const bool open = c.item_target == -1 || c.item_tries > 1000 || (it.kind == kItemFirstAid && c.strength <= 14) ||
                      (it.kind == kItemOxygen && c.oxygen < team.max_oxygen / 3);
    // After more than 1000 tries for this very item it is not chosen again, or the character would
    // go on failing at the same place.
    if (!open || (c.item_tries > 1000 && c.item_target == index) || !wants(g, c, it)) return true;
    // Both ends of the line are jittered by a few pixels, so a single pixel of terrain in the way
    // does not block every attempt.
    const int x1 = ti(cx - 3 + g.random(7));
    const int y1 = ti(cy - 12 + g.random(3));
    const int x2 = ti(it.x - 7 + g.random(15));
    const int y2 = ti(it.y - 7 + g.random(8));
    if (line_of_sight(g, x1, y1, x2, y2)) {
      c.item_target = index;
      c.item_tries = 0;
    }
    return true;
  });
}

// Step 13: a destroyed item bursts in a small scorch blast.
void burst(Game& g, TItem& it) {
  // No longer alive, so once update_one returns, update_items skips the grab and clears the
  // targets that pointed here.
  it.alive = 0;
  it.grabbed = 0;
  const Vec2 at{it.x, it.y};
  blast_terrain(g, 0, 1, 1, 1, 0, -1, 0, 10 + g.random(15), at);
  const int set = g.random(2), ticks = 1 + g.random(2);
  const int opacity = one_in(g, 2) ? 0 : 120 + g.random(130);
  spawn_explosion(g, set, kExplosionFireball, ticks, it.x, it.y, 0, 0, opacity, 256, 0x00FFFF, true, 0);
  graj(g, snd_explosions, 1, 10000, 1.0, at);
}

// One tick of one item; index is its place in the pool, which characters store as their target.
// The item can die at three points, by leaving the world, bursting or being taken, and each
// returns at once so that no later step handles a dead record.
void update_one(Game& g, int index, TItem& it) {
  const int W = g.terrain.width, H = g.terrain.height;
  const bool liquid = ents::has_liquid(g);
  const float wind = g.world.wind;

  // 1. Move.
  it.x += it.vx;
  it.y += it.vy;
  const int L = liquid_level_at(g, it.x);
  // An item dropped with a delay of 60 is first offered to characters in its 60th update, so the
  // one who dropped it does not pick it straight up.
  if (it.pickup_delay > 0) it.pickup_delay -= 1;

  // 2. Resting.
  it.resting = std::fabs(it.vx) <= 0.1 && std::fabs(it.vy) <= 0.1 && it.x >= 0 && it.x <= W - 1 && it.y >= 0 &&
               it.y <= H + 30 && solid(g, ti(it.x), ti(it.y) + 1);

  // 3. Wind; 4. friction.
  if ((std::fabs(wind) > 0.5 || !it.resting) && (!liquid || L > it.y)) it.vx += wind / 10.0;
  // The two axes are rolled separately, each slowed in about half of the ticks.
  if (one_in(g, 2)) it.vx *= 0.985;
  if (one_in(g, 2)) it.vy *= 0.989;

  // 5. Leaving the world.
  if (it.x < 0 || it.x > W || it.y > H + 30) {
    // There is no limit at the top: an item thrown above the picture falls back in.
    it.alive = 0;
    return;
  }

  // 6. Turning.
  it.rotation = ents::wrap_frame(static_cast<float>(it.rotation + 5 * it.vx), 256);

  // 7. Bouncing.
  if (solid(g, ti(it.x + it.vx), ti(it.y + it.vy))) {
    // Each axis is tested with a single pixel step from the current place. The blocked one is
    // moved back and returns a third of its speed: vx 3 becomes -1.
    if (solid(g, ti(it.x + ents::sign1(it.vx)), ti(it.y))) {
      it.x -= it.vx;
      it.vx = -it.vx / 3;
    }
    if (solid(g, ti(it.x), ti(it.y + ents::sign1(it.vy)))) {
      it.y -= it.vy;
      it.vy = -it.vy / 3;
    }
    if ((std::fabs(it.vx) >= 0.4 || std::fabs(it.vy) >= 0.4) && one_in(g, 4))
      graj(g, snd_objects, 2, 1000, std::clamp(ents::speed(it.vx, it.vy) / 3, 0.02, 1.0), Vec2{it.x, it.y});
  }

  // 8. Lying flat: tips toward the nearest quarter turn.
  if (solid(g, ti(it.x), ti(it.y + 1)) && std::fabs(it.vx) < 0.1 && std::fabs(it.vy) < 0.1) {
    // A full turn is 256, so the remainder by 64 is the distance past the last quarter turn. At
    // rotation 70 it is 6, and the push to the left turns the item back toward 64; at 120 it is
    // 56, and the push to the right brings it on to 128. The small hop frees it from the ground.
    const int r = static_cast<int>(delphi::mod(ti(it.rotation), 64));
    if (r != 0) {
      it.vx += r < 32 ? -0.3 : 0.3;
      it.vy -= 0.2;
    }
  }

  // 9. Gravity; 10. under the liquid.
  if (!it.resting) it.vy += g.world.gravity * 0.15;
  if (liquid && it.y >= L) {
    const LiquidProps& p = liquid_props_of(g.world.liquid_kind);
    // Sideways drag is 9 percent stronger than the liquid's own figure.
    if (std::fabs(it.vx) > p.h_threshold) it.vx /= 1.09 * p.h_drag;
    if (std::fabs(it.vy) > p.v_threshold) it.vy /= p.v_drag;
    // In liquid kind 2 an item lasts about 20 ticks on average; the flag is acted on at step 13 of
    // this same update.
    if (g.world.liquid_kind == 2 && one_in(g, 20)) it.destroyed = 1;
  }

  // 11. Splash; 12. animation.
  if (liquid && ents::crossed(it.y - it.vy, it.y, L - 2) && (std::fabs(it.vx) > 0.8 || std::fabs(it.vy) > 0.7))
    ents::splash(g, it.x, it.y, L, it.vx, it.vy, 6 + g.random(10), 12, 1.5);
  it.frame = ents::wrap_frame(it.frame + 0.1f, kItemFrames);

  // 13. Bursting.
  if (it.destroyed) {
    // An item destroyed earlier in the tick, for instance by a heavy object, bursts before any
    // character gets the chance to take it.
    burst(g, it);
    return;
  }

  // 14. Taking and wanting.
  if (it.pickup_delay == 0) {
    meet_characters(g, index, it);
    if (!it.alive) return;
  }

  // 15. Lying still, and the shake.
  if (it.resting) {
    if (std::fabs(it.vx) < 0.1) it.vx = 0;
    if (std::fabs(it.vy) < 0.1) it.vy = 0;
    if (g.shake_time > 2) {
      it.vx += rf(g) / 10 - 0.05;
      it.vy += rf(g) / 10 - 0.05;
    }
  }
}

// Step 16: the grab; a grabbed package is collected at once.
void grab(Game& g, int index, TItem& it) {
  if (ents::grab(g, it, 7, 7, 8, 4, 2) && it.kind == kItemPackage) collect_package(g, index);
}

// Step 17: characters heading for an item that is gone look for another.
void forget(Game& g, int index) {
  // The record may be reused by the next spawn, and a target left standing would then silently
  // mean a different item.
  for (TCharacter& c : g.characters)
    if (c.item_target == index) c.item_target = -1;
}

}  // namespace

int item_default_count(int kind) { return kind >= 0 && kind < kItemKinds ? kDefaultCount[kind] : 0; }

void spawn_item(Game& g, bool polar, int kind, int32_t count, int32_t pickup_delay, Vec2 at, double a, double b) {
  if (kind < 0 || kind >= kItemKinds) return;
  double vx = a, vy = b;
  if (polar) {
    // In the polar form a is the angle, with 0 pointing up, and b three times the speed: a = 0 and
    // b = 3 give the velocity (0, -1).
    const int d = ti(a);
    vx = sin_table(d) * b / 3;
    vy = -cos_table(d) * b / 3;
  }
  if (!effects::finite_motion(at.x, at.y, vx, vy)) return;
  const int i = effects::find_slot(g.items, g.items.cursor, g.items.max(), [](const TItem& r) { return !r.alive; });
  // With the pool full the item is simply not made; callers are not told.
  if (i < 0) return;
  TItem& it = g.items[i];
  ++g.items.spawns;
  it.x = at.x;
  it.y = at.y;
  it.vx = vx;
  it.vy = vy;
  it.alive = 1;
  it.kind = static_cast<uint8_t>(kind);
  it.frame = static_cast<float>(6 * rf(g));
  it.rotation = static_cast<float>(256 * rf(g));
  // Rounding to float can turn a value just under the limit into the limit itself, so both are
  // wrapped back into range.
  it.frame = ents::wrap_frame(it.frame, kItemFrames);
  it.rotation = ents::wrap_frame(it.rotation, 256);
  it.destroyed = 0;
  it.resting = 0;
  it.grabbed = 0;
  // A negative delay would keep the item from being taken for good, since the update counts down
  // only positive values and offers the item only at exactly 0.
  it.pickup_delay = std::max(pickup_delay, 0);
  if (count != -1)
    it.count = count;
  else if (is_ammo(kind))
    it.count = kDefaultCount[kind];
}

void drop_stock(Game& g, int character) {
  if (!g.characters.valid(character)) return;
  TCharacter& c = g.characters[character];
  // The least amounts worth dropping, 5, 5, 10 and 3, equal the default counts of these kinds. A
  // smaller stock disappears when the hands are emptied below.
  const bool plenty = (c.held_kind == 1 && c.held_count > 4) || (c.held_kind == 2 && c.held_count > 4) ||
                      (c.held_kind == 3 && c.held_count > 9) || (c.held_kind == 4 && c.held_count > 2);
  if (plenty) {
    const double vx = rf(g) - 0.5, vy = -rf(g);
    spawn_item(g, false, c.held_kind, c.held_count, 60, Vec2{c.x, c.y}, vx, vy);
  }
  c.held_kind = 0;
  c.held_count = 0;
}

void collect_package(Game& g, int index) {
  if (!g.items.valid(index)) return;
  TItem& it = g.items[index];
  graj(g, snd_world, 0, 1000, 1.0, Vec2{it.x, it.y});
  const int64_t threshold = g.match.unlock_needs.back().packages;
  // The larger reward of 5000..9999 starts once the packages collected before this one exceed the
  // last entry's need; until then it is 500..5499. The list must not be empty, since back() reads
  // its last entry.
  const int64_t e = g.stats.packages > threshold ? 5000 + g.random(5000) : 500 + g.random(5000);
  small_text(g, it, "Paczka i " + std::to_string(e) + " pkt!");
  g.stats.packages += 1;
  g.stats.points += e;
  // Targets pointing at the package are not cleared here; both update loops do that when they find
  // the item dead after the grab.
  it.alive = 0;
  it.grabbed = 0;
}

void update_items(Game& g) {
  character_grid.reset();  // they moved since the last pass
  for (int i = 0; i < g.items.size(); ++i) {
    TItem& it = g.items[i];
    if (!it.alive) continue;
    update_one(g, i, it);
    if (it.alive) grab(g, i, it);
    if (!it.alive) forget(g, i);
  }
}

void update_items_paused(Game& g) {
  for (int i = 0; i < g.items.size(); ++i) {
    TItem& it = g.items[i];
    if (!it.alive) continue;
    grab(g, i, it);
    // A package can be collected even while paused, so targets have to be cleared here too.
    if (!it.alive) forget(g, i);
  }
}

void clear_items(Game& g) {
  for (TItem& it : g.items) it = TItem{};
  g.items.cursor = 0;
}

bool mend_loaded_item(TItem& it) {
  if (!it.alive) return false;
  // An unknown kind or a position that is not finite cannot be repaired, so the record is emptied
  // and false returned.
  if (it.kind >= kItemKinds || !effects::finite_motion(it.x, it.y, 0, 0)) {
    it = TItem{};
    return false;
  }
  it.alive = 1;
  if (!std::isfinite(it.frame)) it.frame = 0;  // the update wraps finite values
  if (!std::isfinite(it.rotation)) it.rotation = 0;
  // The loaded count is not kept: ammunition gets its default again, such as 10 for the rifle.
  if (is_ammo(it.kind)) it.count = kDefaultCount[it.kind];
  // A negative delay would never reach the 0 at which the update offers the item.
  it.pickup_delay = std::max(it.pickup_delay, 0);
  return true;
}

void draw_items(Game& g) {
  if (!g.device) return;
  Device& d = *g.device;
  for (const TItem& it : g.items) {
    if (!it.alive) continue;
    const TSprite& s = g.gfx.items[it.kind < kItemKinds ? it.kind : 0];
    // Resting items move with the shaking ground; those in the air do not.
    const int dx = it.resting ? g.shake_x : 0, dy = it.resting ? g.shake_y : 0;
    // Cut to whole pixels before the camera is subtracted, so the item does not jitter against the
    // terrain as the view scrolls.
    const float x = static_cast<float>(ti(it.x) + dx - g.camera_x);
    const float y = static_cast<float>(ti(it.y) + dy - g.camera_y);
    const float w = static_cast<float>(s.pattern_w), h = static_cast<float>(s.pattern_h);
    effects::sprite_quad(d, s, x, y, w, h, w / 2, h / 2, ti(it.rotation), ti(it.frame), 0xFFFFFFFFu, 4);
  }
}

void drop_pickup(Game& g, double x, double y, int held_kind, int held_count) {
  // The same toss as in drop_stock, up to 0.5 sideways and up to 1 upward, but with no least
  // amount and no change to any character.
  const double vx = g.random_real() - 0.5, vy = -g.random_real();
  spawn_item(g, false, held_kind, held_count, 60, Vec2{x, y}, vx, vy);
}
