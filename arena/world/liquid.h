// The liquid that may flood the battlefield from the bottom: its surface of damped,
// coupled spring columns, the queries and disturbances everything that swims uses, its
// ambient effects, its drawing, and the world side of explosions (crater, scorch, screen
// shake, destroyed lights, splash).
#pragma once
#include <cstdint>
#include "common/mathutil.h"

struct Game;
class Device;

struct LiquidProps {
  double h_drag;       // horizontal drag divisor
  double v_drag;       // vertical drag divisor
  double h_threshold;  // horizontal speed threshold
  double v_threshold;  // vertical speed threshold
  float refraction;    // divides a beam's horizontal step at the surface
};

// Indexed by the liquid kind 0..5; row 0 serves when there is no liquid.
inline constexpr LiquidProps liquid_props[6] = {
    {1.1, 1.2, 0.02, 1.0, 1.0f},  {1.1, 1.2, 0.02, 1.0, 2.0f},  {2.0, 2.0, 0.006, 0.4, 3.0f},
    {1.2, 1.3, 0.02, 0.9, 2.4f},  {1.3, 1.4, 0.02, 0.8, 2.7f},  {1.7, 1.8, 0.01, 0.5, 3.5f},
};

inline const LiquidProps& liquid_props_of(int kind) {
  return liquid_props[(kind >= 0 && kind <= 5) ? kind : 0];
}

// --- The surface ----------------------------------------------------------------------

constexpr int LIQUID_COLUMN_WIDTH = 5;
constexpr double kLiquidReach = 30;  // a column stays within this many pixels of the level

// One surface column: x from 5i to 5i + 4.
struct TLiquidColumn {
  double height = 0;    // y of the surface in this column
  double velocity = 0;  // pixels per tick, positive downward
};

// Spring behaviour of each kind (row 0 unused).
struct LiquidSpring {
  double damping;  // D: velocity and offset from the level are multiplied by it each step
  double divisor;  // K: the neighbours' height difference is divided by it
};
inline constexpr LiquidSpring liquid_springs[6] = {
    {1.0, 40}, {0.9857, 40}, {0.96, 70}, {0.981, 43}, {0.979, 45}, {0.975, 63},
};

// The columns become count + 1, each at the level (world.liquid_y) and at rest. Terrain
// creation calls it with width div 5 + 1. A negative count is taken as 0.
void init_liquid_columns(Game& g, int count);

// y of the liquid surface above world x: the level outside the terrain (x < 0, x >= width,
// NaN) and where no column exists yet, else the truncated height of column x div 5.
int32_t liquid_level_at(const Game& g, double x);

// Adds velocity to the columns under a span of the given width in pixels centred on x.
// A velocity below 1 in size becomes +-1 with chance 1/5 first.
void disturb_liquid(Game& g, int32_t span, double strength, double velocity, double x);

// Random jitter of the surface (beam weapons, lightning).
void stir_liquid(Game& g);

// The per-tick step of the surface, then the wind's and the kind's agitation. Nothing
// without a liquid.
void update_liquid(Game& g);

// Only the limits of the step: every column is brought back within 30 pixels of the
// level, its velocity capped at 0.3 towards the limit it crossed (the paused match).
void clamp_liquid(Game& g);

// Droplets and a wave where a blast of radius r at (x, y) reaches the surface. factor
// divides the droplet count.
void liquid_splash(Game& g, double factor, double r, Vec2 at);

// The liquid's own activity each unpaused tick: the level back to its rest height, the
// colour phase, bubbles from the bottom and, by kind, steam, flames and sparks of lava,
// fizzing and poison clouds of acid, spatters of blood.
void liquid_ambience(Game& g);

// --- Drawing --------------------------------------------------------------------------

// Drawing colours (alpha, blue, green, red from the top byte down).
uint32_t liquid_surface_colour(int kind, int lava_phase);
uint32_t liquid_band_colour(int kind, int band, int lava_phase);

// The surface strip and the 20 coloured bands of the body, for the current camera.
void draw_liquid(Game& g, Device& d);

// --- Explosions -----------------------------------------------------------------------

// The world effect of an explosion of radius r at (x, y): crater and scorch (destroy,
// scorch), the entity blast (push; points, single_target, owner and flames go through to
// it), and for a destroying push blast larger than 10 the screen shake, the destroyable
// lights within r / 2 and the splash of the liquid.
void blast_terrain(Game& g, int destroy, int scorch, int push, int points, int single_target, int owner,
                   int flames, double r, Vec2 at);

// The crater and scorch of a disc of radius R at (cx, cy): hardness steps lost in the hot
// core, last-hit pixels and decorations burned away, the rest darkened.
void burn_disc(Game& g, int cx, int cy, int radius, bool destroy);
