// PENDING: the mine pool is built with the world entities. Until then the mine tools (10,
// 18, 19, 57) act, cool down and sound, but no mine appears.
#include "entities/mine.h"

void spawn_mine(Game&, bool, int, int, int32_t, int32_t, int, Vec2, double, double) {}

// PENDING: these two move to the mines' own file when the mine pool lands; they act on
// the pool records only, which is all the buttons need.
#include "app/game.h"

void remove_damaged_mines(Game& g) {
  for (int i = 0; i < g.mines.size(); ++i) {
    TMine& m = g.mines[i];
    if (m.alive && m.damaged) m.alive = 0;
  }
}

void detonate_working_mines(Game& g) {
  for (int i = 0; i < g.mines.size(); ++i) {
    TMine& m = g.mines[i];
    if (!m.alive || m.damaged) continue;
    m.countdown = g.random(4);
    m.triggered = 1;
  }
}
