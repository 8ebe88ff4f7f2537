// Gore chunks and thrown objects: the body parts of torn-apart characters (their team's
// six gore pictures, linked to each other like a loose skeleton), the remains of animals
// (the neutral team's pictures, part number = animal kind) and the objects the player's
// tools throw. They tumble, bounce, bleed, can be carried and kicked, and once at rest are
// painted into the terrain (in the tick) as a trace.
#pragma once
#include <array>
#include <cstdint>

#include "common/image_io.h"

struct Game;

struct TGoreChunk {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t kind = 0;     // body part 0..5 (7 invisible), or throwable kind 0..7
  int8_t team = -2;     // team 0..9 whose gore pictures it uses; -1 neutral; -2 a throwable object
  float frame = 0;      // pattern shown
  int32_t holder = -1;  // character carrying it, -1 none
  int32_t parent = -1;  // chunk this body part hangs on, -1 none
  uint8_t rest_ticks = 0;    // ticks it has lain still on the ground
  float spin = 0;            // frames per tick
  uint8_t stain = 0;         // waits to be painted into the terrain (slot occupied)
  uint8_t bleeding = 0;      // ticks of bleeding left
  uint8_t burning = 0;
  uint8_t char_level = 255;  // 255 unburnt .. lower = charred
  int32_t tint = -1;         // drawing colour multiplied into the picture
};

// Patterns of a throwable object's picture (its rotation frames).
constexpr int kThrowableFrames = 60;
constexpr int kThrowableKinds = 8;
constexpr int kRifleJunk = 7;  // the empty rifle a character drops

// The pixels of the throwables' pictures, kept for painting them into the terrain (the
// drawing copies live in the device).
struct GorePictures {
  std::array<Picture, kThrowableKinds> throwables;
  std::array<int32_t, kThrowableKinds> pattern_size{};  // square patterns
  uint8_t loaded = 0;
};

// What a throwable kind does in flight.
struct ThrowableObject {
  double gravity;  // share of the world's gravity
  double bounce;   // share of the speed kept in a bounce
  bool harmful;    // hurts characters it hits
};
// Kind 0..7; anything else gives the ball's row.
const ThrowableObject& throwable_object(int kind);

// The chunk is a thrown object (team -2; 254 as a byte), not a body part or remains.
inline bool gore_is_object(const TGoreChunk& c) { return c.team < -1; }

// Gravity factor of a chunk: the object kind's, or (3 - part) * 0.01 + 0.055 for body parts.
double gore_gravity_factor(const TGoreChunk& c);

// Patterns of the chunk's picture: 60 for objects, the team picture's count for body parts
// (0 for a missing picture or a part number without one).
int gore_patterns(const Game& g, const TGoreChunk& c);

// Adds a chunk: team is a team byte (0..9, 255 neutral, 254 a thrown object; -1 and -2 are
// taken the same), frame -1 a random pattern. Returns the slot, or -1 when no slot is free
// or the request names no picture table (kind above 7, team above 9).
int spawn_gore(Game& g, int kind, int team, bool burning, double x, double y, double vx, double vy, int frame,
               int parent, int32_t tint, int char_level);

// One tick of the pool (the match calls it after the items); chunks that came to rest are
// painted into the terrain at its end.
void update_gore(Game& g);

// Paints every chunk waiting as a stain into the terrain picture (and, on half the passes,
// into the mask) and frees it. With traces off nothing is painted.
void stamp_gore(Game& g);

// Every record and pending stain dropped (terrain clearing).
void clear_gore(Game& g);

// Loads the neutral team's remains pictures (animal kinds 0..5) and the throwables' pixels.
void load_gore_pictures(Game& g);

// Draws the live chunks and those waiting to be painted.
void draw_gore(Game& g);
