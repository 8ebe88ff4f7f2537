// Air bubbles rising through the liquid.
#pragma once
#include <cstdint>

struct Game;
class Device;

struct TBubble {
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  uint8_t alive = 0;
  uint8_t opacity = 0;
  int32_t size = 256;  // scale in 1/256 of the picture
};

// Adds a bubble in the first free record searched from index 0; a full pool overwrites a
// random one. A size of 0 means 256. Returns the slot.
int spawn_bubble(Game& g, int opacity, int size, double x, double y, double vx, double vy);

// Bubbles drift, turn upward toward the liquid's rising speed, wobble and burst at the
// surface; without a liquid, or in lava, they are gone.
void update_bubbles(Game& g);

// "bombel.tga" centred and scaled, flickering between its two patterns.
void draw_bubbles(Game& g, Device& d);
