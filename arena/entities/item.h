// Items: pick-ups lying in the world or falling from the sky. Characters walk to the
// items they want and take them on touch; the player's package is worth points only when
// the player grabs it with the mouse. A blast or a heavy object makes an item burst.
#pragma once
#include <cstdint>

#include "common/mathutil.h"

struct TItem {
  double x = 0, y = 0;  // centre
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t kind = 0;         // 0..7
  float frame = 0;          // animation pattern, 0 <= frame < 6
  float rotation = 0;       // 0 <= rotation < 256, 256 steps per turn
  uint8_t destroyed = 0;    // set by blasts and heavy objects: bursts at its next update
  uint8_t resting = 0;      // recomputed every update: lies still on ground
  uint8_t grabbed = 0;      // held by the mouse grab tool
  int32_t count = 0;        // rounds an ammunition item gives
  int32_t pickup_delay = 0; // ticks before characters may take it
};

struct Game;

constexpr int kItemKinds = 8;
constexpr int kItemFrames = 6;
enum ItemKind : uint8_t {
  kItemFirstAid = 0, kItemGrenades, kItemBombs, kItemRifle, kItemDynamite, kItemOxygen, kItemInvisibility,
  kItemPackage,
};
// The count an ammunition kind gives by default; 0 for the other kinds.
int item_default_count(int kind);

// Adds an item (nothing when no record is free or the kind is unknown). With `polar`, a
// is the direction in degrees and b the speed; otherwise the velocity. count -1 is the
// kind's default; characters may take it after pickup_delay ticks.
void spawn_item(Game& g, bool polar, int kind, int32_t count, int32_t pickup_delay, Vec2 at, double a, double b);
// A character's large stock of ammunition becomes an item nobody may take for 60 ticks; in
// every case the character holds nothing afterwards.
void drop_stock(Game& g, int character);

// A dead character's large stock becomes an item nobody may take for 60 ticks.
void drop_pickup(Game& g, double x, double y, int held_kind, int held_count);
// The player grabbed a package: points, the package count and a floating text.
void collect_package(Game& g, int item);
void update_items(Game& g);
// While the match is paused: only the mouse grab.
void update_items_paused(Game& g);
void draw_items(Game& g);
// Every record freed (terrain clearing).
void clear_items(Game& g);
// An item record read from a terrain file made safe: an unknown kind or a non-finite
// position drops it; a non-finite frame or rotation becomes 0; ammunition gets its kind's
// default count.
bool mend_loaded_item(TItem& it);
