// The match's place in the loop; the match subsystem fills in the tick (in its fixed
// order), the drawing (back to front) and leaving the match. Until then a match screen
// is cleared to black.
#include "match/match.h"

#include "app/game.h"
#include "platform/device.h"

void match_tick(Game& g) {}

void match_draw(Game& g) {
  if (!g.device) return;
  g.device->begin_scene();
  g.device->clear(0xFF000000u);
  g.device->end_scene();
  g.device->present();
}

void end_match(Game& g) {}
