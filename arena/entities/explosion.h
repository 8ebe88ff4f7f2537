// Explosion entries: fireballs, smoke and rocket flames, light glows, flashes and blood
// sprays, animated pattern by pattern in one pool.
#pragma once
#include <cstdint>

struct Game;
class Device;
struct TSprite;

enum ExplosionType : uint8_t {
  kExplosionFireball = 0,
  kExplosionSmoke = 1,
  kExplosionGlow = 2,
  kExplosionFlash = 3,
  kExplosionBlood = 4,
};
constexpr int kExplosionTypes = 5;     // types 0..4
constexpr int kExplosionImageSets = 6;  // image sets 0..5
constexpr int kUnderwaterFireballSet = 4;

struct TExplosion {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t image_set = 0;    // picture of the entry's type, 0..5
  uint8_t type = 0;         // ExplosionType
  uint8_t frame = 0;        // current pattern
  uint8_t frame_ticks = 0;  // ticks per pattern
  uint8_t tick_count = 0;   // ticks spent on the current pattern
  int16_t opacity = 0;      // alpha 1..255; 0 = opaque until half the animation, then 240
  int32_t size = 256;       // 1/256 of the pattern size; a flash's side in pixels
  int16_t rotation = 0;     // 0..255, 256 steps per turn
  int32_t colour = 0;       // drawing colour multiplied into the picture
  uint8_t drifts = 0;       // smoke only: pushed by the wind
};

// Patterns of the animation of (type, image set); 0 for a cell without a picture, whose
// entries die at their first pattern change.
int explosion_frame_count(int type, int image_set);

// The picture of (type, image set), or null for a cell without one.
TSprite* explosion_sprite(Game& g, int type, int image_set);

// Adds an entry; a full pool overwrites a random one. A type above 4 or an image set
// above 5 is dropped, and below detail level 5 a share 1/(level + 1) of requests. A size
// of 0 means 256; the colour 0x00FFFF means white for types 0..2. Returns the slot or -1.
int spawn_explosion(Game& g, int image_set, int type, int frame_ticks, double x, double y, double vx,
                    double vy, int opacity, int size, int32_t colour, bool drifts, int start_frame);

// One tick of the pool (not while paused): option switches, motion, smoke and blood
// spray rules, animation, fading, and the liquids' rule (bubbles under water, no smoke in
// lava).
void update_explosions(Game& g);

// Draws the entries the options allow; large fireballs queue a lens-flare light.
void draw_explosions(Game& g, Device& d);
