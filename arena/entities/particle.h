// Particles: blood drops, bits of dirt, liquid droplets and sparks in one pool. Blood that
// lands on the ground becomes a stain record that is painted into the terrain picture at
// the end of the particle update, so the picture only changes in the tick.
#pragma once
#include <cstdint>

struct Game;
class Device;

enum ParticleKind : uint8_t { kParticleBlood = 0, kParticleDirt = 1, kParticleDroplet = 2, kParticleSpark = 3 };

// Presets of spawn_particle: 0 takes the request as given, 1..5 are the liquid kinds.
enum ParticlePreset : int { kPresetNone = 0, kPresetWater, kPresetLava, kPresetAcid, kPresetBlood, kPresetMud };

struct TParticle {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t size = 0;      // 0..3: picture size; larger falls slower
  uint8_t trailing = 0;  // blood: trail of small drops; dirt: smokes; both bounce while set
  uint8_t variant = 0;   // pattern of the picture (blood 0..3)
  float spin = 0;        // 0..256, 256 steps per turn
  uint8_t kind = 0;      // ParticleKind
  uint8_t alpha = 0;
  int32_t colour = 0;    // drawing colour of droplets, sparks and blood outside the teams
  int8_t team = 0;       // team whose blood colour is used: -1..9 (255 as a byte is -1)
  uint8_t burning = 0;   // dirt: drawn on fire
  uint8_t stain = 0;     // landed blood waiting to be painted; the slot counts as occupied
};

// Adds a particle and returns its slot, or -1 when the request was dropped. With polar,
// a is the direction in degrees (truncated) and b the speed (a third of it per tick);
// otherwise a and b are the velocity. Unforced requests give up when the last update
// counted a full pool; below detail level 5 a share 1/(level + 1) of all requests is
// dropped. team is a team byte (255 = none, drawn in the neutral team's blood).
int spawn_particle(Game& g, bool polar, int size, bool trailing, double x, double y, double a, double b,
                   int kind, bool forced, int team, int preset, int32_t colour);

// One tick of every record in index order: motion, wind, liquids, landing and bouncing,
// trails; particle_count is recounted. Pending stains are stamped at its end.
void update_particles(Game& g);

// Paints the landed blood into the terrain picture with the team's blood stamps and frees
// the stain records. With traces off nothing is painted and the records are freed.
void stamp_stains(Game& g);

// Every record freed, pending stains dropped (terrain clearing).
void clear_particles(Game& g);

// Draws the live particles near the view (the render's own generator for the flicker).
void draw_particles(Game& g, Device& d);
