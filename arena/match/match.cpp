#include "match/match.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game.h"
#include "app/log.h"
#include "characters/arrivals.h"
#include "characters/behaviour.h"
#include "characters/character.h"
#include "gfx/graphics.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "common/paths.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/particle.h"
#include "weapons/flung.h"
#include "weapons/melee.h"
#include "world/light.h"
#include "world/liquid.h"
#include "world/terrain.h"
#include "world/terrain_io.h"
#include "world/weather.h"
#include "match/tool_use.h"
#include "menus/ingame_menu.h"
#include "missions/mission.h"

namespace {

constexpr const char* kSnapshotName = "temp.tmp";
constexpr int kLastTick = 179;  // the tick counters run 0..179
constexpr int kScrollMax = 20;

const std::string& unlocked_prefix() {
  static const std::string s = cp1250::from_utf8("ODBLOKOWANA BROŃ!: ");
  return s;
}

int cursor_world_x(const Game& g) { return g.mouse_x + g.camera_x; }
int cursor_world_y(const Game& g) { return g.mouse_y + g.camera_y; }

bool allowed(Game& g, MissionPermission p) { return mission_allows(g, p); }

int toward_zero(int v) { return v > 0 ? v - 1 : (v < 0 ? v + 1 : 0); }

// Every 180 world ticks a package may fall; 20000 new points force the player's.
void consider_package_drop(Game& g) {
  MatchState& m = g.match;
  // Rates above the menu's range would make the random range empty (or negative).
  const int rate = std::clamp(g.world.package_rate, 0, kMaxPackageRate);
  const bool random_drop = rate > 0 && g.random(84 - 8 * rate) == 0;
  const bool player_drop = g.stats.points >= m.last_package_points + kPackagePointsStep;
  if (!random_drop && !player_drop) return;
  int kind;
  if (player_drop) {
    kind = 7;
    m.last_package_points = g.stats.points;
  } else {
    kind = g.random(7);
  }
  if (g.terrain.width <= 0 || g.terrain.height <= 0) return;
  const int x = g.random(g.terrain.width);
  int y = g.world.packages_anywhere ? g.random(g.terrain.height) : 0;
  if (terrain_mask_at(g.terrain, x, y) != 0) return;
  if (y == 0) y = -30;
  const double vx = g.random_real() - 0.5;
  const double vy = -g.random_real();
  spawn_item(g, false, kind, -1, 0, Vec2{static_cast<double>(x), static_cast<double>(y)}, vx, vy);
  if (y >= 0) {
    // A green flash where it appears.
    const int opacity = 200 + g.random(50);
    spawn_explosion(g, 0, kExplosionFlash, 1, x, y, 0, 0, opacity, 80, 0x50E050, true, 0);
  }
}

void update_floating_texts(Game& g) {
  for (FloatingText& t : g.match.texts)
    if (t.life > 0) --t.life;
}

// The message and the tooltip count down once a tick, paused or not; counting here and
// not while drawing keeps their life the same however many frames are drawn. The count
// of the last tick's text stays until the next tick, so each is drawn for its full count.
void count_down_hud_texts(MatchState& m) {
  if (m.message_ticks > 0) --m.message_ticks;
  if (m.tooltip_ticks > 0) --m.tooltip_ticks;
  if (m.message_ticks == 0 && !m.notices.empty()) {
    m.message = m.notices.front();
    m.message_ticks = kNoticeTicks;
    m.notices.erase(m.notices.begin());
  }
}

// The statistics lines show again whenever a value changed, and are never hidden while
// hiding idle statistics is off.
void update_statistics_display(Game& g) {
  MatchState& m = g.match;
  const Statistics& s = g.stats;
  if (s.points != m.shown_points || s.corpses != m.shown_corpses || s.packages != m.shown_packages) {
    m.stats_display_ticks = 0;
    m.shown_points = s.points;
    m.shown_corpses = s.corpses;
    m.shown_packages = s.packages;
  }
  if (!g.hide_idle_statistics) m.stats_display_ticks = 0;
}

// Screen shake (not while paused).
void update_shake(Game& g) {
  if (g.screen_shake_on && g.shake_time >= 1) {
    const int t = g.shake_time;
    const int a = static_cast<int>(delphi::trunc(30.0 * t));
    g.shake_x = static_cast<int32_t>(delphi::trunc(sin_table(a) * t * g.shake_strength));
    g.shake_y = static_cast<int32_t>(delphi::trunc(cos_table(a) * t * g.shake_strength));
    g.shake_time -= 1;
  } else {
    g.shake_x = 0;
    g.shake_y = 0;
  }
}

// A finished combo is scored.
void update_combo(Game& g) {
  Statistics& s = g.stats;
  if (s.combo_timer <= 0) return;
  s.combo_timer -= 1;
  if (s.combo_timer != 0) return;
  const int n = s.combo_count;
  g.match.best_combo = std::max(g.match.best_combo, n);
  s.points += combo_points(n);
  if (n > 1) {
    add_floating_text(g, s.combo_x, s.combo_y - 20, std::to_string(n) + "xKOMBO", 0);
    if (g.evil_voice) {
      int voice;
      if (n <= 3) {
        voice = g.random(3);  // 0, 1, 2
      } else if (n <= 5) {
        voice = g.random(2) == 0 ? 1 : 4;
      } else if (n <= 8) {
        voice = g.random(2) == 0 ? 2 : 5;
      } else {
        static constexpr int kBig[3] = {2, 3, 6};
        voice = kBig[g.random(3)];
      }
      graj(g, snd_voice, voice, 5000, 1.0, Vec2{static_cast<double>(cursor_world_x(g)),
                                                static_cast<double>(cursor_world_y(g))});
    }
  }
  s.combo_count = 0;
}

// The bottom menu's height moves 10 pixels a tick toward its target.
void update_menu_height(Game& g) {
  if (g.menu_size > 0) {
    // A size above 3 from a damaged settings file must not drive the height negative.
    const int target = std::max(0, g.menu_full_height - 23 * (std::min<int>(g.menu_size, 3) - 1));
    if (g.menu_height < target)
      g.menu_height = std::min(target, g.menu_height + 10);
    else if (g.menu_height > target)
      g.menu_height = std::max(target, g.menu_height - 10);
  } else {
    g.menu_height = std::max(0, g.menu_height - 10);
  }
}

// The cursor picture for this tick.
void update_cursor_shape(Game& g) {
  if (g.mouse_y >= g.screen_h - g.menu_height || (g.ui_state >= 2 && g.ui_state <= 6)) {
    g.cursor_shape = 10;
  } else if (g.ui_state == 1) {
    g.cursor_shape = 1;
  } else {
    switch (g.current_tool) {
      case 49: g.cursor_shape = -1; break;
      case 50: g.cursor_shape = -2; break;
      case 0: g.cursor_shape = -3; break;
      default: g.cursor_shape = 0; break;
    }
  }
}

// Scrolling with the keys and with the cursor at the screen's edges.
void update_scrolling(Game& g) {
  const bool edge_row = g.mouse_y < g.screen_h - g.menu_height || g.mouse_y == g.screen_h - 1;
  int dx = 0, dy = 0;
  if (binding_down(g, kBindScrollLeft) || (g.mouse_x == 0 && edge_row)) {
    dx = -1;
    if (g.scroll_vx >= -(kScrollMax - 1) && g.camera_x > 0) g.scroll_vx -= 1;
  } else if (binding_down(g, kBindScrollRight) || (g.mouse_x == g.screen_w - 1 && edge_row)) {
    dx = 1;
    if (g.scroll_vx < kScrollMax && g.camera_x < g.terrain.width - g.screen_w) g.scroll_vx += 1;
  } else {
    g.scroll_vx = toward_zero(g.scroll_vx);
  }
  if (binding_down(g, kBindScrollUp) || g.mouse_y == 0) {
    dy = -1;
    if (g.scroll_vy >= -(kScrollMax - 1) && g.camera_y > 0) g.scroll_vy -= 1;
  } else if (binding_down(g, kBindScrollDown) || g.mouse_y >= g.mouse_max_y) {
    dy = 1;
    if (g.scroll_vy < kScrollMax && g.camera_y < g.terrain.height + g.menu_height - g.screen_h)
      g.scroll_vy += 1;
  } else {
    g.scroll_vy = toward_zero(g.scroll_vy);
  }
  // Arrow pictures of "kursor.tga" by direction (dx, dy).
  static constexpr int16_t kArrow[3][3] = {{7, 6, 5}, {8, 0, 4}, {9, 2, 3}};
  if (dx != 0 || dy != 0) g.cursor_shape = kArrow[dx + 1][dy + 1];
  g.camera_x += g.scroll_vx;
  g.camera_y += g.scroll_vy;
}

// The liquid level keys.
void update_liquid_keys(Game& g) {
  if (!allowed(g, MissionPermission::kWeather)) return;
  TWorld& w = g.world;
  const int h = g.terrain.height;
  auto apply = [&] {
    w.liquid_rest_y = h - w.liquid_level;
    w.liquid_y = h - w.liquid_level;
  };
  if (binding_down(g, kBindLiquidUp) && w.liquid_level < h - 2) {
    w.liquid_level += 1;
    apply();
  }
  if (binding_down(g, kBindLiquidDown) && w.liquid_level > 1) {
    w.liquid_level -= 1;
    apply();
  }
}

template <class P, class F>
void for_grabbed(P& pool, F f) {
  for (auto& r : pool)
    if (r.alive && r.grabbed) f(r);
}

// The grab tool lets go (throwing or dropping) or takes hold.
void update_grab(Game& g) {
  if (binding_pressed(g, kBindThrow) && g.grab_active) {
    const int a = g.throw_angle;
    const double s = g.throw_strength;
    const double vx = sin_table(a) * s / 4, vy = -cos_table(a) * s / 4;
    auto thr = [&](auto& r) {
      r.grabbed = 0;
      r.vx = vx;
      r.vy = vy;
    };
    for_grabbed(g.characters, thr);
    for_grabbed(g.mines, thr);
    for_grabbed(g.items, thr);
    for_grabbed(g.animals, thr);
    for_grabbed(g.heavy_objects, [&](THeavyObject& r) {
      r.grabbed = 0;
      r.vx = sin_table(a) * s / 10;
      r.vy = -cos_table(a) * s / 10;
    });
    g.grab_active = 0;
  }
  if (binding_released(g, kBindGrab) && g.grab_active && allowed(g, MissionPermission::kMoving)) {
    auto drop = [](auto& r) { r.grabbed = 0; };
    for_grabbed(g.characters, drop);
    for_grabbed(g.mines, drop);
    for_grabbed(g.items, drop);
    for_grabbed(g.animals, drop);
    for_grabbed(g.heavy_objects, drop);
    g.grab_active = 0;
  }
  if (binding_pressed(g, kBindGrab) && allowed(g, MissionPermission::kMoving) &&
      allowed(g, MissionPermission::kCursor)) {
    g.grab_active = 1;
  }
}

// Choose the character under the cursor.
void update_follow_choice(Game& g) {
  if (!binding_pressed(g, kBindFollow)) return;
  const double wx = cursor_world_x(g), wy = cursor_world_y(g);
  g.followed_character = -1;
  for (int i = 0; i < g.characters.size(); ++i) {
    const TCharacter& c = g.characters[i];
    if (c.alive && std::abs(c.x - wx) <= 15 && std::abs(c.y - wy) <= 15) {
      g.followed_character = i;
      return;
    }
  }
}

// The camera keeps the followed character in the middle half of the view; the
// character code applies the keys.
void update_following(Game& g) {
  const int f = g.followed_character;
  if (!g.characters.valid(f) || !g.characters[f].alive) return;
  const TCharacter& c = g.characters[f];
  const int cx = static_cast<int>(delphi::trunc(c.x)), cy = static_cast<int>(delphi::trunc(c.y));
  const int qw = g.screen_w / 4;
  if (cx < g.camera_x + qw) g.camera_x = cx - qw;
  if (cx > g.camera_x + g.screen_w - qw) g.camera_x = cx - (g.screen_w - qw);
  const int view_h = g.screen_h - g.menu_height;
  const int qh = view_h / 4;
  if (cy < g.camera_y + qh) g.camera_y = cy - qh;
  if (cy > g.camera_y + view_h - qh) g.camera_y = cy - (view_h - qh);
  clamp_camera(g);
  control_character(g);
}

// The digit keys choose the tools of the ten weapon slots.
void update_weapon_keys(Game& g) {
  if (g.mouse_y >= g.screen_h - g.menu_height) return;
  static constexpr uint8_t kDigitKeys[10] = {0x02, 0x03, 0x04, 0x05, 0x06,
                                             0x07, 0x08, 0x09, 0x0A, 0x0B};
  for (int i = 0; i < 10; ++i) {
    if (!g.input.down(kDigitKeys[i])) continue;
    const int tool = g.weapon_slots[static_cast<size_t>(i)];
    // A slot read from a file may hold any number: only real tools are selected.
    if (tool < 0 || !tool_in_range(tool) || tool == kToolWithoutUse) continue;
    g.current_tool = tool;
    zmienobrazkiikonbroni(g);
  }
}

// The mine removal key.
void update_mine_removal(Game& g) {
  if (!binding_down(g, kBindRemoveMines) || !allowed(g, MissionPermission::kCursor)) return;
  const double wx = cursor_world_x(g), wy = cursor_world_y(g);
  for (int i = 0; i < g.mines.size(); ++i) {
    const TMine& m = g.mines[i];
    if (m.alive && std::abs(m.x - wx) <= 4 && std::abs(m.y - wy) <= 4)
      remove_mine(g, i);
  }
}

// An animal appears at an edge now and then.
void update_animal_appearance(Game& g) {
  if (!g.world.animals_appear || g.random(70) != 0) return;
  const int w = g.terrain.width, h = g.terrain.height;
  if (w <= 0 || h <= 0) return;
  const uint8_t lk = g.world.liquid_kind;
  int x = 0, y = 0;
  switch (g.random(4)) {
    case 0:
      x = g.random(w);
      y = 0;
      break;
    case 1:
      if (lk != 1 && lk != 4 && lk != 5) return;  // fish come up only through these
      x = g.random(w);
      y = h - 1;
      break;
    case 2:
      x = 0;
      y = g.random(h);
      break;
    default:
      x = w - 1;
      y = g.random(h);
      break;
  }
  if (terrain_mask_at(g.terrain, x, y) != 0) return;
  int kind;
  if (lk != 0 && y >= g.world.liquid_y) {
    kind = g.random(2) == 0 ? 1 : 3;
  } else {
    static constexpr int kAir[3] = {0, 2, 4};
    kind = kAir[g.random(3)];
    if (kind == 0 && g.world.time_of_day >= 900 && g.world.time_of_day <= 1900) kind = 4;
  }
  const double vx = g.random_real() - 0.5;
  const double vy = g.random_real() - 0.5;
  spawn_animal(g, kind, Vec2{static_cast<double>(x), static_cast<double>(y)}, vx, vy);
}

// Dust blown in from the upwind edge.
void update_wind_dust(Game& g) {
  const float wind = g.world.wind;
  if (!(std::fabs(wind) > 0.2f) || g.random(10) != 0) return;
  if (g.terrain.width <= 0 || g.terrain.height <= 0) return;
  const int x = wind >= 0 ? 0 : g.terrain.width - 1;
  const int y = g.random(g.terrain.height);
  if (terrain_mask_at(g.terrain, x, y) != 0) return;
  if (g.world.liquid_kind != 0 && y >= g.world.liquid_y) return;
  const int size = g.random(5);
  const double r = g.random_real();
  const double r2 = g.random_real();
  spawn_particle(g, false, size, false, x, y, (50 * r + 30) * wind, 5 * r2 - 3.5, kParticleDirt, false, 0,
                 kPresetNone, 0xDF8030);
}

// Pause, menu size, menu page and the page's sub-selection.
void update_pressed_keys(Game& g) {
  if (binding_pressed(g, kBindPause)) g.world.paused = g.world.paused ? 0 : 1;
  if (binding_pressed(g, kBindMenuSize)) g.menu_size = static_cast<uint8_t>((g.menu_size + 1) % 4);
  if (binding_pressed(g, kBindMenuPage)) {
    g.menu_page = (g.menu_page + 1) % 5;
    ingame_menu::refresh_page(g);
  }
  if (binding_pressed(g, kBindSubSelect)) {
    switch (g.menu_page) {
      case 1:
        // The state follows the sub-mode: painting, or the light editor in the lights.
        g.edit_mode = static_cast<uint8_t>((g.edit_mode + 1) % 5);
        ingame_menu::refresh_page(g);
        break;
      // Values from files outside their ranges start again at 0.
      case 3:
        g.selected_team = (g.selected_team < 0 || g.selected_team >= 9) ? 0 : g.selected_team + 1;
        break;
      case 4:
        g.selected_entrance = (g.selected_entrance < 0 || g.selected_entrance >= g.entrance_count)
                                  ? 0
                                  : g.selected_entrance + 1;
        break;
      default: break;
    }
  }
}

}  // namespace

const std::string& tool_name(int tool) {
  static const std::array<std::string, kToolCount> names = [] {
    std::array<std::string, kToolCount> a;
    for (int i = 0; i < kToolCount; ++i)
      a[static_cast<size_t>(i)] = cp1250::from_utf8(kToolNamesUtf8[static_cast<size_t>(i)]);
    return a;
  }();
  static const std::string empty;
  return tool_in_range(tool) ? names[static_cast<size_t>(tool)] : empty;
}

bool binding_down(const Game& g, int b) {
  if (b < 0 || b >= static_cast<int>(g.general.key_bindings.size())) return false;
  const uint8_t k = g.general.key_bindings[static_cast<size_t>(b)];
  return k != 0 && g.input.down(k);
}
bool binding_pressed(const Game& g, int b) {
  if (b < 0 || b >= static_cast<int>(g.general.key_bindings.size())) return false;
  const uint8_t k = g.general.key_bindings[static_cast<size_t>(b)];
  return k != 0 && g.input.pressed(k);
}
bool binding_released(const Game& g, int b) {
  if (b < 0 || b >= static_cast<int>(g.general.key_bindings.size())) return false;
  const uint8_t k = g.general.key_bindings[static_cast<size_t>(b)];
  return k != 0 && g.input.released(k);
}

void clamp_camera(Game& g) {
  const int w = g.terrain.width, h = g.terrain.height;
  const int max_x = w - g.screen_w;
  const int max_y = h + g.menu_height - g.screen_h;
  g.camera_x = std::clamp(g.camera_x, 0, std::max(0, max_x));
  g.camera_y = std::clamp(g.camera_y, 0, std::max(0, max_y));
  if (max_x < 0) g.camera_x = max_x / 2;
  if (max_y < 0) g.camera_y = max_y / 2;
}

bool tool_unlocked(const Game& g, int tool) {
  return tool_in_range(tool) && g.match.unlocked[static_cast<size_t>(tool)] != 0;
}

void unlock_check(Game& g) {
  MatchState& m = g.match;
  const Statistics& s = g.stats;
  if (s.points == m.last_points && s.corpses == m.last_corpses && s.packages == m.last_packages)
    return;
  const int64_t tp = lifetime_points(s);
  const int64_t tc = lifetime_corpses(s);
  const int64_t tk = lifetime_packages(s);
  for (int t = 0; t < kToolCount; ++t) {
    if (t == kToolWithoutUse) continue;
    const UnlockNeed& n = m.unlock_needs[static_cast<size_t>(t)];
    const bool now = tp >= n.points && tc >= n.corpses && tk >= n.packages;
    uint8_t& flag = m.unlocked[static_cast<size_t>(t)];
    if (now && !flag) {
      const std::string text = unlocked_prefix() + tool_name(t);
      add_floating_text(g, cursor_world_x(g), cursor_world_y(g), text, 0);
      show_message(g, text, 300);
    }
    flag = now ? 1 : 0;
  }
  m.last_points = s.points;
  m.last_corpses = s.corpses;
  m.last_packages = s.packages;
}

void unlock_all_tools(Game& g) {
  for (UnlockNeed& n : g.match.unlock_needs) n = UnlockNeed{};
  g.match.last_points = g.match.last_corpses = g.match.last_packages = -1;
  unlock_check(g);
  show_message(g, cp1250::from_utf8("WSZYSTKIE BRONIE ZOSTAŁY ODBLOKOWANE!"), 400);
}

void add_floating_text(Game& g, int32_t x, int32_t y, std::string_view text, uint8_t style) {
  for (FloatingText& t : g.match.texts) {
    if (t.life != 0) continue;
    t.x = x;
    t.y = y;
    t.life = kFloatingTextLife;
    t.text.assign(text);
    t.style = style;
    return;
  }
}

void clear_floating_texts(Game& g) {
  for (FloatingText& t : g.match.texts) t = FloatingText{};
}

void show_message(Game& g, std::string_view text, int32_t ticks) {
  g.match.message.assign(text);
  g.match.message_ticks = ticks;
}

void post_notice(Game& g, std::string_view text) { g.match.notices.emplace_back(text); }

void show_tooltip(Game& g, int32_t x, int32_t y, std::string_view text, int32_t ticks) {
  g.match.tooltip.assign(text);
  g.match.tooltip_x = x;
  g.match.tooltip_y = y;
  g.match.tooltip_ticks = ticks;
}

bool line_of_sight(const Game& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const TTerrain& t = g.terrain;
  auto solid = [&](int x, int y) {
    // The sight line ignores the mask's last row under the terrain, as the rule gives it.
    if (y > t.height + 29) return false;
    return terrain_solid_at(t, x, y);
  };
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  for (;;) {
    if (solid(x, y)) return false;
    if (x == x2 && y == y2) return true;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void start_match(Game& g) {
  log_line(g, "Rozpoczynanie gry");
  if (g.match.snapshot_stale) {
    // The last leaving could not save the snapshot: the terrain in memory is the current
    // one, and an older snapshot on disk must not replace it.
    g.match.snapshot_stale = false;
    log_line(g, "Teren z pamieci zamiast nieaktualnego pliku temp.tmp");
    post_notice(g, cp1250::from_utf8("Nie udało się zapisać terenu do pliku temp.tmp - gra toczy się na terenie z pamięci."));
  } else if (paths::exists(g.game_dir, "Terrains\\temp.tmp") && !load_terrain_fast(g, kSnapshotName)) {
    // A damaged snapshot is not applied: the terrain in memory stays.
    log_line(g, "Blad: teren z pliku temp.tmp nie zostal wczytany, gra toczy sie na terenie z pamieci");
    post_notice(g, cp1250::from_utf8("Nie udało się wczytać terenu z pliku temp.tmp - gra toczy się na terenie z pamięci."));
  }
  g.screen_mode = 1;
  unlock_check(g);
  g.rendering_enabled = true;
  g.processing_enabled = true;
  g.clock_enabled = true;
  // The music stops and, when it is on, a random in-game track starts.
  if (!g.general.music_disabled) music_start_match(g);
}

void end_match(Game& g) {
  log_line(g, "Zakanczanie gry");
  g.clock_enabled = false;
  g.rendering_enabled = false;
  g.processing_enabled = false;
  if (!g.general.sound_disabled) stop_looping_sounds(g);
  if (!save_terrain_fast(g, kSnapshotName)) {
    // An older snapshot would bring back an old terrain: it goes, and the next start keeps
    // the terrain in memory whether or not it could be removed.
    g.match.snapshot_stale = true;
    const std::string old = paths::resolve(g.game_dir, "Terrains\\temp.tmp");
    if (!old.empty()) std::remove(old.c_str());
    log_line(g, "Blad: nie mozna zapisac terenu do pliku temp.tmp");
  }
  stop_all_sources(g);
  silence_all_sources(g);
}

void game_tick(Game& g) {
  MatchState& m = g.match;

  count_down_hud_texts(m);
  refresh_sources(g);

  // Counters.
  g.tick_counter += 1;
  if (g.tick_counter > kLastTick) {
    g.tick_counter -= 180;
    unlock_check(g);
  }
  if (g.tick_counter % 10 == 0) g.anim_phase = static_cast<uint8_t>((g.anim_phase + 1) % 20);

  // The listener at the centre of the view.
  place_listener(g);

  // Recoil.
  if (g.mouse_kick_x != 0 || g.mouse_kick_y != 0) {
    // A blow on the pointer never throws it off the screen.
    g.mouse_x = std::clamp<int32_t>(g.mouse_x + g.mouse_kick_x, 0, std::max(0, g.screen_w - 1));
    g.mouse_y = std::clamp<int32_t>(g.mouse_y + g.mouse_kick_y, 0, std::max(0, g.screen_h - 1));
  }
  if (g.tick_counter % 2 == 0) {
    g.mouse_kick_x = toward_zero(g.mouse_kick_x);
    g.mouse_kick_y = toward_zero(g.mouse_kick_y);
  }

  const bool paused = g.world.paused != 0;
  if (paused) {
    // Only what the grab tool and the liquid need.
    update_characters_paused(g);
    update_mines_paused(g);
    update_items_paused(g);
    update_animals_paused(g);
    update_heavy_paused(g);
    clamp_liquid(g);
  } else {
    update_weather(g);
    g.world_ticks += 1;
    if (g.world_ticks > kLastTick) {
      g.world_ticks -= 180;
      consider_package_drop(g);
    }
    if (g.world.liquid_kind != 0) liquid_ambience(g);
    if (g.mission_active) update_mission_flags(g);
    update_characters(g);
    update_projectiles(g);
    update_mines(g);
    update_particles(g);
    update_explosions(g);
    update_items(g);
    update_gore(g);
    update_heavy(g);
    update_animals(g);
    update_bubbles(g);
    update_flung_bodies(g);
    update_precipitation(g);
    update_floating_texts(g);
    update_liquid(g);
  }

  m.pointer_in_world = (g.current_tool != 0 || g.grab_active) && g.ui_state == 0;

  // The current tool.
  if (!mission_screen_shown(g)) use_tools(g);

  // The bottom menu and its page.
  ingame_menu::menu_tick(g);

  if (!paused) {
    update_shake(g);
    if (g.weapons.ray_active) ray_tick(g);
  }

  update_combo(g);
  update_menu_height(g);
  update_cursor_shape(g);
  update_scrolling(g);

  update_liquid_keys(g);
  update_grab(g);
  update_follow_choice(g);
  update_following(g);
  clamp_camera(g);
  update_weapon_keys(g);
  update_mine_removal(g);

  if (!paused) {
    update_animal_appearance(g);
    update_wind_dust(g);
    team_arrivals(g);
  }

  update_pressed_keys(g);
  if (g.mission_active) check_mission_end(g);
  if (g.hide_idle_statistics && binding_pressed(g, kBindShowStats)) m.stats_display_ticks = 0;
  if (g.show_statistics && m.stats_display_ticks < kStatsShowTicks) m.stats_display_ticks += 1;
  if (g.show_statistics) update_statistics_display(g);
  day_clock(g);
}
