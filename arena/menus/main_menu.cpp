// The main menu's place in the loop. The menu itself (screens, buttons, the camera over
// the menu picture, typing, leaving for a match) is built by the main-menu subsystem
// into these three functions; until then the menu is an empty screen that shows where
// the mouse is, so the loop, the device and the input can be seen working.
#include "menus/main_menu.h"

#include "app/game.h"
#include "app/log.h"
#include "platform/device.h"

void enter_main_menu(Game& g, int screen) {
  g.loading_tip = 0;
  log_line(g, "Rozpoczecie menu");
  g.screen_mode = 0;
  g.typing = TextEntry{};
  g.clock_enabled = false;
  g.processing_enabled = true;
  g.rendering_enabled = true;
  (void)screen;  // the menu screen to open: used by the main-menu subsystem
}

void main_menu_tick(Game& g) {}

void main_menu_draw(Game& g) {
  Device* d = g.device;
  if (!d) return;
  d->begin_scene();
  d->clear(0xFF201810u);
  // Mouse position marker: a small cross, drawn until the menu's own cursor exists.
  float x = static_cast<float>(g.mouse_x), y = static_cast<float>(g.mouse_y);
  d->line(x - 6, y, x + 6, y, 0xFFFFFFFFu, 0xFFFFFFFFu, kEffectOpaque);
  d->line(x, y - 6, x, y + 6, 0xFFFFFFFFu, 0xFFFFFFFFu, kEffectOpaque);
  d->end_scene();
  d->present();
}
