#include "app/loop.h"

#include <algorithm>

#include "app/game.h"
#include "app/keyboard.h"
#include "app/steps.h"
#include "common/cp1250.h"
#include "common/keys.h"
#include "match/match.h"
#include "menus/credits.h"
#include "menus/main_menu.h"
#include "missions/mission.h"
#include "platform/device.h"

void choose_mouse_range(Game& g) {
  bool held = g.input.button(0) || g.input.button(1);
  int32_t menu_top = g.screen_h - g.menu_height;
  if (held && g.screen_mode == 1 && g.mouse_y < menu_top) {
    g.mouse_min_y = 0;
    g.mouse_max_y = menu_top - 1;
  } else if (held && g.screen_mode == 1) {
    g.mouse_min_y = menu_top;
    g.mouse_max_y = g.screen_h - 1;
  } else {
    g.mouse_min_y = 0;
    g.mouse_max_y = g.screen_h - 1;
  }
}

void apply_mouse_motion(Game& g) {
  int32_t width = g.device ? g.device->width() : g.screen_w;
  g.mouse_x = std::clamp(g.mouse_x + g.input.mouse_dx, 0, std::max(0, width - 1));
  g.mouse_y = g.mouse_y + g.input.mouse_dy;
  // Not std::clamp: a menu taller than the screen must not make an inverted range undefined.
  if (g.mouse_y > g.mouse_max_y) g.mouse_y = g.mouse_max_y;
  if (g.mouse_y < g.mouse_min_y) g.mouse_y = g.mouse_min_y;
}

void process_callback(Game& g) {
  if (g.loop_suspended) return;
  // The input of this tick first: the events timed for it reach the form's key handlers
  // and the key, button and mouse state the tick reads. So every event of tick T acts
  // before tick T and after the frame (screenshot, dump) of tick T - 1, whichever handler
  // takes it.
  input_poll(g);
  choose_mouse_range(g);
  apply_mouse_motion(g);
  switch (g.screen_mode) {
    case 0: main_menu_tick(g); break;
    case 1:
      reset_sound_count(g);
      game_tick(g);
      break;
    case 2: credits_tick(g); break;
    default: break;
  }
  g.mouse_prev_x = g.mouse_x;
  g.mouse_prev_y = g.mouse_y;
  music_tick(g);
}

void render_callback(Game& g) {
  if (g.loop_suspended) return;
  switch (g.screen_mode) {
    case 0: main_menu_draw(g); break;
    case 1: game_render(g); break;
    case 2: credits_draw(g); break;
    default: break;
  }
}

void clock_after_tick(Game& g) {
  if (!g.clock_enabled) return;
  if (++g.clock_ticks >= kTicksPerSecond) {
    g.clock_ticks = 0;
    zegarek_timer(g);
  }
}

void zegarek_timer(Game& g) {
  if (g.loop_suspended) return;
  g.stats.play_seconds += 1;
  mission_second(g);
}

void app_activate(Game& g) {
  g.processing_enabled = true;
  g.rendering_enabled = true;
  g.clock_enabled = g.match_exists && g.screen_mode == 1;
  if (g.show_system_cursor) g.show_system_cursor(false);
}

void app_deactivate(Game& g) {
  g.processing_enabled = false;
  g.rendering_enabled = false;
  g.clock_enabled = false;
  if (g.show_system_cursor) g.show_system_cursor(true);
}

void apply_input_event(Game& g, const InputEvent& ev) {
  InputLive& live = g.input_live;
  switch (ev.kind) {
    case InputKind::KeyDown:
      live.keys[ev.dik] = 1;
      form_key_down(g, ev.dik);
      // The form also sees Backspace and Enter as typed characters.
      if (ev.dik == keys::kBack) form_key_press(g, kCharBackspace);
      if (ev.dik == keys::kReturn || ev.dik == 0x9C) form_key_press(g, kCharEnter);
      break;
    case InputKind::KeyUp:
      live.keys[ev.dik] = 0;
      break;
    case InputKind::MouseMove:
      live.mouse_dx += ev.x;
      live.mouse_dy += ev.y;
      break;
    case InputKind::MouseTo:
      live.mouse_dx = ev.x - g.mouse_x;
      live.mouse_dy = ev.y - g.mouse_y;
      break;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
      if (ev.button == 0 || ev.button == 1) live.buttons[ev.button] = ev.kind == InputKind::ButtonDown;
      break;
    case InputKind::Text:
      for (char c : cp1250::from_utf8(ev.text)) form_key_press(g, static_cast<uint8_t>(c));
      break;
  }
}

void input_poll(Game& g) {
  const int64_t next = g.tick;  // the tick about to be processed
  if (g.input_source) g.input_source(g, next);
  // Handlers may queue nothing here, but take the queue first so they could.
  std::vector<InputEvent> events;
  events.swap(g.input_queue);
  for (InputEvent& ev : events) {
    ev.tick = next;
    apply_input_event(g, ev);
    if (g.input_recorder) g.input_recorder(ev);
  }
  InputState& in = g.input;
  in.prev_keys = in.keys;
  in.keys = g.input_live.keys;
  in.buttons[0] = g.input_live.buttons[0];
  in.buttons[1] = g.input_live.buttons[1];
  in.mouse_dx = g.input_live.mouse_dx;
  in.mouse_dy = g.input_live.mouse_dy;
  g.input_live.mouse_dx = 0;
  g.input_live.mouse_dy = 0;
}
