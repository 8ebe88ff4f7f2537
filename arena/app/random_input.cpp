#include "app/random_input.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "common/keys.h"
#include "match/match.h"
#include "menus/menu_layout.h"

namespace {

// The digit keys 1..9, 0 (the weapon slots).
constexpr uint8_t kDigitKeys[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};
// Keys of the match's own (not rebindable): next group, next tool, liquid kind, cursor
// kind, the mission's key, statistics.
constexpr uint8_t kMatchFKeys[6] = {keys::kF1, keys::kF2, keys::kF3, keys::kF7, keys::kF8, keys::kF12};

// A key the input files can name (a binding read from a file may hold any byte; an
// event that could not be written back would break the replay).
bool nameable(uint8_t dik) { return dik != 0 && keys::by_dik(dik) != nullptr; }

uint8_t binding_key(const Game& g, int b) {
  if (b < 0 || b >= static_cast<int>(g.general.key_bindings.size())) return 0;
  const uint8_t k = g.general.key_bindings[static_cast<size_t>(b)];
  return nameable(k) ? k : 0;
}

InputEvent key_event(InputKind kind, uint8_t dik) {
  InputEvent e;
  e.kind = kind;
  e.dik = dik;
  return e;
}

}  // namespace

RandomInput::RandomInput(uint64_t seed) : state_(seed) {}

// splitmix64: small, fast and the same on every platform and library.
uint32_t RandomInput::below(uint32_t n) {
  state_ += 0x9E3779B97F4A7C15ULL;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return n == 0 ? 0 : static_cast<uint32_t>((z >> 32) % n);
}

void RandomInput::at(int64_t tick, InputEvent ev) {
  ev.tick = tick;
  pending_.emplace(tick, std::move(ev));
}

void RandomInput::key_tap(int64_t tick, uint8_t dik, int64_t hold) {
  if (!nameable(dik)) return;
  at(tick, key_event(InputKind::KeyDown, dik));
  at(tick + std::max<int64_t>(1, hold), key_event(InputKind::KeyUp, dik));
}

void RandomInput::mouse_to(int64_t tick, int x, int y) {
  InputEvent e;
  e.kind = InputKind::MouseTo;
  e.x = x;
  e.y = y;
  at(tick, e);
}

void RandomInput::drag(int64_t tick, int button, int64_t hold, int dx, int dy) {
  InputEvent down;
  down.kind = InputKind::ButtonDown;
  down.button = button;
  at(tick, down);
  hold = std::max<int64_t>(1, hold);
  for (int64_t t = 1; t < hold && (dx != 0 || dy != 0); ++t) {
    InputEvent m;
    m.kind = InputKind::MouseMove;
    // A hand is never quite steady.
    m.x = dx + static_cast<int>(below(3)) - 1;
    m.y = dy + static_cast<int>(below(3)) - 1;
    at(tick + t, m);
  }
  InputEvent up = down;
  up.kind = InputKind::ButtonUp;
  at(tick + hold, up);
}

int64_t RandomInput::last_scheduled(int64_t tick) const {
  return pending_.empty() ? tick : std::max(tick, std::prev(pending_.end())->first);
}

void RandomInput::next(const Game& g, int64_t tick, std::vector<InputEvent>& out) {
  if (g.screen_mode != last_mode_) {
    last_mode_ = g.screen_mode;
    mode_since_ = tick;
    menu_wait_ = 60 + below(400);
  }
  // A pause lasts a few seconds (one chance in 250 each tick, whatever else is going on):
  // the world must go on for most of the run.
  if (g.screen_mode == 1 && g.world.paused && tick >= unpause_after_ && below(250) == 0) {
    key_tap(tick, binding_key(g, kBindPause), 1);
    unpause_after_ = tick + 2;
    busy_until_ = std::max(busy_until_, tick + 2);
  }
  if (tick >= busy_until_ && (pending_.empty() || pending_.begin()->first > tick)) {
    switch (g.screen_mode) {
      case 1: choose_in_match(g, tick); break;
      case 0: choose_in_main_menu(g, tick); break;
      default:
        // The credits: a while to read them, then Esc.
        if (tick - mode_since_ >= menu_wait_) key_tap(tick, keys::kEscape, 1);
        busy_until_ = last_scheduled(tick) + 1;
        break;
    }
  }
  while (!pending_.empty() && pending_.begin()->first <= tick) {
    InputEvent ev = std::move(pending_.begin()->second);
    pending_.erase(pending_.begin());
    ev.tick = tick;
    out.push_back(std::move(ev));
  }
}

void RandomInput::choose_in_match(const Game& g, int64_t tick) {
  const int w = std::max(1, static_cast<int>(g.screen_w));
  const int h = std::max(1, static_cast<int>(g.screen_h));
  const int bar_top = std::clamp(h - g.menu_height, 0, h);
  const int view_h = std::max(1, bar_top);  // the world above the bar
  auto world_x = [&] { return static_cast<int>(below(static_cast<uint32_t>(w))); };
  auto world_y = [&] { return static_cast<int>(below(static_cast<uint32_t>(view_h))); };
  auto step = [&](int most) { return static_cast<int>(below(static_cast<uint32_t>(2 * most + 1))) - most; };

  // Weights of the actions; the rare Esc leaves the match for the main menu.
  enum Action { kIdle, kMove, kWorldDrag, kAim, kTool, kSlot, kBar, kTab, kBinding, kFKey, kLiquid,
                kPause, kFollow, kScroll, kEdge, kMenuSize, kLeave, kActionCount };
  static constexpr int kWeight[kActionCount] = {60, 60, 90, 30, 40, 15, 60, 20, 50, 15, 12,
                                                4, 15, 15, 8, 6, 1};
  int total = 0;
  for (int wgt : kWeight) total += wgt;
  int r = static_cast<int>(below(static_cast<uint32_t>(total)));
  int action = 0;
  while (r >= kWeight[action]) r -= kWeight[action++];

  int64_t t = tick;
  switch (action) {
    case kIdle:
      t += 5 + below(120);
      break;
    case kMove:
      if (below(2) == 0) {
        mouse_to(t, world_x(), world_y());
      } else {
        // A slow sweep of relative moves.
        const int dx = step(8), dy = step(8);
        for (int i = 0, n = 3 + static_cast<int>(below(30)); i < n; ++i) {
          InputEvent m;
          m.kind = InputKind::MouseMove;
          m.x = dx;
          m.y = dy;
          at(t + i, m);
        }
      }
      break;
    case kWorldDrag: {
      // A click (short) or a drag (long) in the world, mostly with the left button.
      mouse_to(t, world_x(), world_y());
      const int button = below(4) == 0 ? 1 : 0;
      const bool click = below(3) == 0;
      const int64_t hold = click ? 1 + below(3) : 2 + below(90);
      const bool still = below(4) == 0;
      drag(t + 1, button, hold, still ? 0 : step(6), still ? 0 : step(6));
      break;
    }
    case kAim:
      // The right button held and the mouse moved turns the aim and the strength.
      mouse_to(t, world_x(), world_y());
      drag(t + 1, 1, 5 + below(60), step(4), step(4));
      break;
    case kTool: {
      // Through the weapon groups (F1) and along a group's tools (F2): every tool in
      // time, the strongest weapons too.
      const int groups = static_cast<int>(below(10));
      const int tools = 1 + static_cast<int>(below(11));
      for (int i = 0; i < groups; ++i, t += 2) key_tap(t, keys::kF1, 1);
      for (int i = 0; i < tools; ++i, t += 2) key_tap(t, keys::kF2, 1);
      break;
    }
    case kSlot:
      // A weapon slot by its digit.
      key_tap(t, kDigitKeys[below(10)], 1 + below(20));
      break;
    case kBar:
    case kTab: {
      if (g.menu_height <= 0) {
        key_tap(t, binding_key(g, kBindMenuSize), 1);  // bring the bar back
        break;
      }
      // The bar's items (switches, sliders, icons) or the page tabs in its right column.
      const int x = action == kTab ? 600 + static_cast<int>(below(static_cast<uint32_t>(std::max(1, w - 600))))
                                   : static_cast<int>(below(static_cast<uint32_t>(w)));
      const int y = bar_top + static_cast<int>(below(static_cast<uint32_t>(std::max(1, h - bar_top))));
      mouse_to(t, x, y);
      const int button = below(5) == 0 ? 1 : 0;
      if (below(3) == 0)
        drag(t + 1, button, 3 + below(40), step(5), 0);  // along a slider
      else
        drag(t + 1, button, 1 + below(3), 0, 0);
      break;
    }
    case kBinding: {
      // Any bound key: walking, jumping, swimming, the actions, the grab and throw, mine
      // removal, statistics, the bar's page and sub-selection ...
      const int b = static_cast<int>(below(static_cast<uint32_t>(g.general.key_bindings.size())));
      key_tap(t, binding_key(g, b), 1 + below(60));
      break;
    }
    case kFKey:
      key_tap(t, kMatchFKeys[below(6)], 1);
      break;
    case kLiquid:
      // Down twice as often as up: a world drowned to the top has little left to soak.
      key_tap(t, binding_key(g, below(3) == 0 ? kBindLiquidUp : kBindLiquidDown), 5 + below(150));
      break;
    case kPause:
      key_tap(t, binding_key(g, kBindPause), 1);
      break;
    case kFollow: {
      // A living character in view under the cursor, then the follow key (on nobody
      // when none is in view: that stops following).
      std::vector<std::pair<int, int>> seen;
      for (int i = 0; i < g.characters.size(); ++i) {
        const TCharacter& c = g.characters[i];
        if (!c.alive || !std::isfinite(c.x) || !std::isfinite(c.y)) continue;
        const double sx = c.x - g.camera_x, sy = c.y - g.camera_y;
        if (sx >= 0 && sx < w && sy >= 0 && sy < view_h) seen.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
      }
      if (!seen.empty()) {
        const auto& p = seen[below(static_cast<uint32_t>(seen.size()))];
        mouse_to(t, p.first, p.second);
      } else {
        mouse_to(t, world_x(), world_y());
      }
      key_tap(t + 1, binding_key(g, kBindFollow), 1 + below(3));
      break;
    }
    case kScroll: {
      static constexpr int kScrollBinds[4] = {kBindScrollLeft, kBindScrollRight, kBindScrollUp, kBindScrollDown};
      key_tap(t, binding_key(g, kScrollBinds[below(4)]), 5 + below(150));
      break;
    }
    case kEdge: {
      // The cursor at an edge of the screen scrolls too.
      const int side = static_cast<int>(below(3));
      mouse_to(t, side == 0 ? 0 : side == 1 ? w - 1 : world_x(), side == 2 ? 0 : world_y());
      mouse_to(t + 10 + below(100), w / 2, view_h / 2);
      break;
    }
    case kMenuSize:
      key_tap(t, binding_key(g, kBindMenuSize), 1);
      break;
    case kLeave:
      key_tap(t, keys::kEscape, 1);
      break;
    default:
      break;
  }
  busy_until_ = std::max(t, last_scheduled(tick)) + 1 + below(25);
}

void RandomInput::choose_in_main_menu(const Game& g, int64_t tick) {
  // A while to look at the menu, then back: Esc returns to a match that still exists;
  // without one the random game button starts a new match.
  busy_until_ = tick + 1;
  if (tick - mode_since_ < menu_wait_ || g.typing.active) {
    if (g.typing.active) key_tap(tick, keys::kEscape, 1);  // a text entry is dropped
    return;
  }
  if (g.match_exists) {
    key_tap(tick, keys::kEscape, 1);
    busy_until_ = tick + 30;
    return;
  }
  const MainMenuState& m = g.main_menu;
  const bool arrived = m.screen >= 0 && m.screen < menu_layout::kScreenCount &&
                       m.view_x == menu_layout::view_of(m.screen).x &&
                       m.view_y == menu_layout::view_of(m.screen).y && m.zoom == menu_layout::view_of(m.screen).zoom;
  if (!arrived) return;
  // On the main screen the random game; on any other its way back (toward screen 0).
  const menu_layout::Button* target = nullptr;
  for (const menu_layout::Button& b : menu_layout::kButtons) {
    if (b.screen != m.screen) continue;
    if (m.screen == 0 && b.action == -menu_layout::kCmdRandomGame) target = &b;
    if (m.screen != 0 && b.action >= 0 && b.action < m.screen && (!target || b.action < target->action)) target = &b;
  }
  if (!target) {
    key_tap(tick, keys::kEscape, 1);
    busy_until_ = tick + 30;
    return;
  }
  const double px = (target->rect.left + target->rect.right) / 2.0;
  const double py = (target->rect.top + target->rect.bottom) / 2.0;
  const int x = static_cast<int>(std::lround((px - m.view_x) * m.zoom * m.scale_x + g.screen_w / 2.0));
  const int y = static_cast<int>(std::lround((py - m.view_y) * m.zoom * m.scale_y + g.screen_h / 2.0));
  mouse_to(tick, x, y);
  drag(tick + 2, 0, 2, 0, 0);
  busy_until_ = tick + 60;
}
