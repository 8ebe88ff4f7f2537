// The credits screen's place in the loop; the credits subsystem fills these in.
// Until then the screen is cleared to black.
#include "menus/credits.h"

#include "app/game.h"
#include "platform/device.h"

void credits_tick(Game& g) {}

void credits_draw(Game& g) {
  if (!g.device) return;
  g.device->begin_scene();
  g.device->clear(0xFF000000u);
  g.device->end_scene();
  g.device->present();
}

void end_credits(Game& g) {}
