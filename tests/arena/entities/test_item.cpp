// Items: spawning, who takes what, ammunition stock, the player's package, the liquids
// and bursting, loaded records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "test_mine_world.h"

using entworld::World;

namespace {

// An item lying at (x, y) on the ground of the fixture (solid from y + 1 down).
int lay(World& w, int kind, double x, double y, int32_t count = -1) {
  spawn_item(w.g, false, kind, count, 0, Vec2{x, y}, 0, 0);
  // spawn_item hands back no index here, so the slot is searched by exact position. This works
  // because the item was spawned at speed 0 and has not been updated. Two items laid on the same
  // spot would both yield the lower slot; -1 means nothing was spawned there.
  for (int i = 0; i < w.g.items.size(); ++i)
    if (w.g.items[i].alive && w.g.items[i].x == x && w.g.items[i].y == y) return i;
  return -1;
}

// Gives the live text that stands last in the array, which need not be the newest one; empty when
// no text has life left.
std::string last_text(const World& w) {
  std::string t;
  for (const FloatingText& f : w.g.match.texts)
    if (f.life > 0) t = f.text;
  return t;
}

}  // namespace

TEST(Items, SpawnCountsAndPolarVelocity) {
  struct Case {
    int kind;
    int32_t count;
    int32_t want;
  };
  // A count of -1 asks for the kind's own default (5, 5, 10 and 3 for kinds 1 to 4, none for 0 and
  // 7), while a given count such as 7 is kept.
  const Case cases[] = {{1, -1, 5}, {2, -1, 5}, {3, -1, 10}, {4, -1, 3}, {1, 7, 7}, {0, -1, 0}, {7, -1, 0}};
  for (const Case& c : cases) {
    World w;
    // With true as the second argument the last two numbers are a direction in degrees and a
    // speed, not vx and vy. The speed is scaled to a third: 3 becomes vy = 1.
    spawn_item(w.g, true, c.kind, c.count, 12, Vec2{50, 60}, 180, 3);
    const TItem& it = w.g.items[0];
    ASSERT_EQ(it.alive, 1);
    EXPECT_EQ(it.count, c.want) << c.kind;
    EXPECT_EQ(it.pickup_delay, 12);
    EXPECT_NEAR(it.vx, 0, 1e-9);
    EXPECT_NEAR(it.vy, 1, 1e-9);  // direction 180 (down) at speed 3
    EXPECT_GE(it.frame, 0);
    EXPECT_LT(it.frame, 6);
    EXPECT_GE(it.rotation, 0);
    EXPECT_LT(it.rotation, 256);
  }
  World w;
  // Kind 7 was accepted above; 8 is the first one refused, and it leaves no record.
  spawn_item(w.g, false, 8, -1, 0, Vec2{50, 60}, 0, 0);
  EXPECT_EQ(w.g.items.count_alive(), 0);
}

TEST(Items, WhoTakesAnItemOnTouch) {
  // How the character relates to the item; whether it takes it.
  enum Rel { kNone, kHeading, kSameKind, kOtherKind, kFollowed, kHurtFirstAid, kFitFirstAid };
  struct Case {
    Rel rel;
    bool taken;
  };
  // Touch alone is not enough. Heading for any item of the same kind counts as wanting this one,
  // and a first aid kit is taken without heading for it, but only by a hurt character.
  const Case cases[] = {{kNone, false},    {kHeading, true},      {kSameKind, true},   {kOtherKind, false},
                        {kFollowed, true}, {kHurtFirstAid, true}, {kFitFirstAid, false}};
  for (const Case& c : cases) {
    World w;
    w.solid(0, 101, 299, 199);
    const int kind = (c.rel == kHurtFirstAid || c.rel == kFitFirstAid) ? 0 : 1;
    const int i = lay(w, kind, 150, 100);
    // These two lie 120 and 90 px away from the character, out of touch, and serve only as targets
    // to head for.
    const int same = lay(w, kind, 30, 100);
    const int other = lay(w, 2, 60, 100);
    TCharacter& ch = w.character(0, 150, 95);
    ch.strength = c.rel == kHurtFirstAid ? 40 : 100;
    if (c.rel == kHeading) ch.item_target = i;
    if (c.rel == kSameKind) ch.item_target = same;
    if (c.rel == kOtherKind) ch.item_target = other;
    if (c.rel == kFollowed) w.g.followed_character = 0;
    update_items(w.g);
    EXPECT_EQ(w.g.items[i].alive, c.taken ? 0 : 1) << c.rel;
    if (c.taken && c.rel == kHeading) {
      EXPECT_EQ(ch.item_target, -1);  // gone: nothing to head for
    }
  }
}

TEST(Items, AmmunitionStock) {
  struct Case {
    int held_kind, held_count;
    int item_kind, item_count;
    int want_kind, want_count;
    bool dropped;  // the old stock left behind as an item
  };
  // The same kind adds up to a cap: 6 + 5 = 11 is cut to 8, 20 + 20 = 40 to 30. Another kind
  // replaces the stock.
  const Case cases[] = {
      {1, 3, 2, 5, 2, 5, false},  // three grenades are lost without a trace
      {1, 5, 2, 5, 2, 5, true},   // five grenades are left behind
      {1, 6, 1, 5, 1, 8, false},  // more of the same, up to the team's maximum of 8
      {0, 0, 4, -1, 4, 3, false}, // nothing held: the default dynamite
      {3, 20, 3, 20, 3, 30, false},
  };
  for (const Case& c : cases) {
    World w;
    w.solid(0, 101, 299, 199);
    const int i = lay(w, c.item_kind, 150, 100, c.item_count);
    TCharacter& ch = w.character(0, 150, 95);
    ch.item_target = i;
    ch.held_kind = static_cast<uint8_t>(c.held_kind);
    ch.held_count = static_cast<int16_t>(c.held_count);
    update_items(w.g);
    ASSERT_EQ(w.g.items[i].alive, 0);
    EXPECT_EQ(ch.held_kind, c.want_kind);
    EXPECT_EQ(ch.held_count, c.want_count);
    int left = 0;
    // The item taken is already dead, so a live item of the formerly held kind can only be the
    // stock left behind.
    for (const TItem& it : w.g.items)
      if (it.alive && it.kind == c.held_kind) {
        ++left;
        EXPECT_EQ(it.count, c.held_count);
        EXPECT_GE(it.pickup_delay, 59);  // 60, less one when its update came in the same pass
        EXPECT_LE(it.pickup_delay, 60);
      }
    EXPECT_EQ(left, c.dropped ? 1 : 0);
  }
}

TEST(Items, DroppedStockCannotBeTakenForSixtyTicks) {
  World w;
  w.solid(0, 101, 299, 199);
  TCharacter& ch = w.character(0, 150, 95);
  ch.held_kind = 2;
  ch.held_count = 6;
  drop_stock(w.g, 0);
  EXPECT_EQ(ch.held_kind, 0);
  EXPECT_EQ(ch.held_count, 0);
  ASSERT_EQ(w.g.items.count_alive(), 1);
  const TItem& it = w.g.items[0];
  w.g.followed_character = 0;  // would take anything it touches
  int taken_at = 0;
  // The character is put back on the item before every update, so only the pickup delay can hold
  // the taking off. It is taken in the same update that ends the delay, the 60th. If it were never
  // taken, taken_at would stay 0 and fail below.
  for (int t = 1; t <= 80 && !taken_at; ++t) {
    ch.x = it.x;
    ch.y = it.y - 5;
    update_items(w.g);
    if (!it.alive) taken_at = t;
  }
  EXPECT_EQ(taken_at, 60);
  EXPECT_EQ(ch.held_kind, 2);
  EXPECT_EQ(ch.held_count, 6);
}

TEST(Items, FirstAidKitHealsAndUnburns) {
  struct Case {
    int strength, level;
    int want_strength, want_level;
    int32_t want_tint;
  };
  // Strength gains 30 up to 100, the level 70 up to 255: 100 becomes 170, 200 would be 270 and
  // stops at 255. The two middle bytes of the tint repeat the new level, 170 being 0xAA.
  const Case cases[] = {
      {40, 255, 70, 255, 12345},  // unburnt: level and tint untouched
      {90, 100, 100, 170, static_cast<int32_t>(0xFFAAAAFFu)},
      {95, 200, 100, 255, static_cast<int32_t>(0xFFFFFFFFu)},
  };
  for (const Case& c : cases) {
    World w;
    w.solid(0, 101, 299, 199);
    const int i = lay(w, 0, 150, 100);
    TCharacter& ch = w.character(0, 150, 95);
    ch.strength = c.strength;
    ch.char_level = static_cast<uint8_t>(c.level);
    ch.tint = 12345;
    ch.item_target = i;
    update_items(w.g);
    EXPECT_EQ(ch.strength, c.want_strength);
    EXPECT_EQ(ch.char_level, c.want_level);
    EXPECT_EQ(ch.tint, c.want_tint);
    // The text says +30 even when the cap allowed only 5 (95 to 100). \xB3 is a single byte, and
    // the escape ends there because y is no hex digit.
    EXPECT_EQ(last_text(w), "+30 si\xB3y");
  }
}

TEST(Items, GrabbingThePackageGivesPoints) {
  struct Case {
    int64_t packages;
    int64_t lo, hi;
  };
  // The last unlock need is set to 10 packages below, so 0 lies under it and 1000 beyond it. Both
  // ranges span 5000 values, starting at 500 and at 5000.
  const Case cases[] = {{0, 500, 5499}, {1000, 5000, 9999}};
  for (const Case& c : cases) {
    World w;
    w.g.match.unlock_needs.back().packages = 10;
    w.g.stats.packages = c.packages;
    const int i = lay(w, 7, 150, 100);
    w.g.camera_x = 100;
    w.g.camera_y = 50;
    // The pointer is in screen coordinates: with the camera it stands at (50 + 100, 54 + 50) =
    // (150, 104). Equal previous values mean it is not moving.
    w.g.mouse_x = w.g.mouse_prev_x = 50;
    w.g.mouse_y = w.g.mouse_prev_y = 54;  // the item lies 4 px above the pointer
    w.g.grab_active = 1;
    update_items_paused(w.g);
    EXPECT_EQ(w.g.items[i].alive, 0);
    EXPECT_EQ(w.g.stats.packages, c.packages + 1);
    EXPECT_GE(w.g.stats.points, c.lo);
    EXPECT_LE(w.g.stats.points, c.hi);
    EXPECT_EQ(last_text(w), "Paczka i " + std::to_string(w.g.stats.points) + " pkt!");
  }
  // A character taking it gets no points.
  World w;
  w.solid(0, 101, 299, 199);
  const int i = lay(w, 7, 150, 100);
  w.character(0, 150, 95).item_target = i;
  update_items(w.g);
  EXPECT_EQ(w.g.items[i].alive, 0);
  EXPECT_EQ(w.g.stats.points, 0);
  EXPECT_EQ(w.g.stats.packages, 0);
}

TEST(Items, BurstInLava) {
  World w;
  w.liquid(2, 50);
  const int i = lay(w, 1, 150, 120);
  int burst = 0;
  // The moment of the burst is left open: any of the 400 ticks will do, and burst stays 0 if none
  // brings it.
  for (int t = 1; t <= 400 && !burst; ++t) {
    w.g.items[i].y = 120;  // kept under the surface
    w.g.items[i].vy = 0;
    update_items(w.g);
    if (!w.g.items[i].alive) burst = t;
  }
  EXPECT_GT(burst, 0);
  EXPECT_GT(w.g.explosions.count_alive(), 0);  // the fireball
}

TEST(Items, WantingSetsTheTargetWithinSight) {
  struct Case {
    int kind;
    int held_kind, held_count;
    bool wall;
    bool wants;
  };
  // Seven grenades, one short of the maximum of 8, also stop the character from wanting dynamite;
  // with two it still does. The last row differs from the one before only by the wall between
  // character and item.
  const Case cases[] = {
      {1, 0, 0, false, true},   {1, 1, 7, false, false},  // grenades at the maximum - 1
      {4, 0, 0, false, true},   {4, 1, 7, false, false},
      {4, 1, 2, false, true},   {6, 0, 0, false, true},   {6, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    World w;
    w.solid(0, 101, 299, 199);
    if (c.wall) w.solid(170, 40, 175, 100);
    const int i = lay(w, c.kind, 200, 100);
    TCharacter& ch = w.character(0, 150, 95);
    ch.held_kind = static_cast<uint8_t>(c.held_kind);
    ch.held_count = static_cast<int16_t>(c.held_count);
    bool set = false;
    // The target need not be set in the first update, so a wanting case gets up to 300 tries, and
    // a refusing case must get through all 300 without it.
    for (int t = 0; t < 300 && !set; ++t) {
      update_items(w.g);
      set = ch.item_target == i;
    }
    EXPECT_EQ(set, c.wants) << c.kind << " " << c.held_kind << " " << c.held_count;
  }
}

TEST(Items, LoadedRecordsAreMended) {
  struct Case {
    uint8_t kind;
    double x;
    float frame, rotation;
    bool kept;
    int32_t count;
  };
  // An unknown kind or a NaN position drops the record, while a NaN frame is only replaced. The
  // count is not set before the call, so the expected values are the defaults of the kinds.
  const Case cases[] = {{1, 5, 2, 30, true, 5},    {3, 5, 1, 1, true, 10},  {0, 5, 1, 1, true, 0},
                        {1, 5, NAN, 1, true, 5},   {8, 5, 1, 1, false, 0},  {1, NAN, 1, 1, false, 0}};
  for (const Case& c : cases) {
    TItem it;
    it.alive = 1;
    it.kind = c.kind;
    it.x = c.x;
    it.frame = c.frame;
    it.rotation = c.rotation;
    EXPECT_EQ(mend_loaded_item(it), c.kept);
    if (!c.kept) {
      EXPECT_EQ(it.alive, 0);
      continue;
    }
    EXPECT_TRUE(std::isfinite(it.frame));
    EXPECT_EQ(it.rotation, c.rotation);
    EXPECT_EQ(it.count, c.count);
  }
  // Out-of-range values read from a file come back into range at the first update.
  World w;
  spawn_item(w.g, false, 1, -1, 0, Vec2{100, 10}, 0, 0);
  // Both values are finite but just outside their ranges: frames run from 0 to below 6, rotation
  // from 0 to below 256.
  w.g.items[0].frame = 6.0f;
  w.g.items[0].rotation = -3.0f;
  update_items(w.g);
  EXPECT_GE(w.g.items[0].frame, 0);
  EXPECT_LT(w.g.items[0].frame, 6);
  EXPECT_GE(w.g.items[0].rotation, 0);
  EXPECT_LT(w.g.items[0].rotation, 256);
}
