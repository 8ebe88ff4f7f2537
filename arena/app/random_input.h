// Seeded random input for long unattended runs (the harness's --random-input SEED): a
// restless player who moves, clicks and drags in the world with both buttons, aims,
// goes through every weapon group and tool, clicks the bottom menu's tabs and items,
// pauses, raises and lowers the liquid, follows characters, scrolls, and now and then
// leaves for the main menu and comes back (or starts a random game when no match is
// left). Mostly it stays in the match.
//
// The events go into the game's input queue like a script's, so --record writes them and
// the recording replays to the same state. The generator has its own numbers (never the
// simulation's generator, never the clock) and reads the game only to aim: the screen
// mode, the bar's height, the key bindings, the characters, the menu's camera.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/input.h"

struct Game;

class RandomInput {
 public:
  explicit RandomInput(uint64_t seed);

  // Appends the events for the input update before tick `tick` (ticks come in order).
  void next(const Game& g, int64_t tick, std::vector<InputEvent>& out);

  // 0..n-1 from the generator's own sequence (0 when n is 0).
  uint32_t below(uint32_t n);

 private:
  void choose_in_match(const Game& g, int64_t tick);
  void choose_in_main_menu(const Game& g, int64_t tick);

  // Scheduling: events wait in tick order; those of one tick keep their order.
  void at(int64_t tick, InputEvent ev);
  void key_tap(int64_t tick, uint8_t dik, int64_t hold);
  void mouse_to(int64_t tick, int x, int y);
  // Presses button b at tick, moves (dx, dy) each tick while held, releases after `hold`.
  void drag(int64_t tick, int button, int64_t hold, int dx, int dy);
  // The last tick with an event waiting (or `tick` when none).
  int64_t last_scheduled(int64_t tick) const;

  uint64_t state_;
  std::multimap<int64_t, InputEvent> pending_;
  int64_t busy_until_ = 0;   // no new action is chosen before this tick
  int64_t unpause_after_ = 0;  // the pause key is not tapped again before this tick
  int32_t last_mode_ = -1;   // the screen mode at the previous tick
  int64_t mode_since_ = 0;   // the tick the current screen mode was first seen
  int64_t menu_wait_ = 0;    // how long to look at the main menu before acting
};
