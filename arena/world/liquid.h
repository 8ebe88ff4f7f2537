// Liquid queries shared by everything that swims, floats, sinks or splashes.
#pragma once
#include <cstdint>

struct Game;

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

// y of the liquid surface above world x. Until the moving surface exists this is the
// rest level (world.liquid_y) everywhere, which is also its value outside the terrain.
int32_t liquid_level_at(const Game& g, double x);

// Adds velocity to the surface columns under a span centred on x (the moving surface
// plugs in here; without it the call changes nothing).
void disturb_liquid(Game& g, int32_t span, double strength, double velocity, double x);
