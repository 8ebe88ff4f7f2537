// Bodies flung toward the viewer by strong blasts: pool record and spawn.
#pragma once
#include <cstdint>

#include "common/mathutil.h"

struct Game;
class Device;

struct TFlungBody {
  uint8_t alive = 0;
  double x = 0, y = 0;
  double depth = 0;        // how far it has come toward the viewer: 0 at the start, gone at 10
  double vx = 0, vy = 0;
  double depth_speed = 0;  // increase of depth per tick
  double frame = 0;        // frame of the team's tumbling animation
  double frame_speed = 0;  // increase of frame per tick
  uint8_t team = 0;
  uint8_t burning = 0;
  uint8_t mirrored = 0;    // the character faced right
};

// Starts a flight in the first free record of 0..max_characters_copy - 1; with none free
// nothing happens. Returns the slot or -1.
int spawn_flung_body(Game& g, int mirrored, int team, int burning, Vec2 at, Vec2 velocity, double depth_speed);
// One tick of every flight (not while paused): motion, the fall that quickens as the body
// nears, the tumbling frames; gone at depth 10 or well outside the terrain.
void update_flung_bodies(Game& g);
// The flying bodies in front of the world, growing with their depth; burning ones in fire.
void draw_flung_bodies(Game& g, Device& d);
