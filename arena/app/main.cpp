// Entry point of the game program.
#include "app/game.h"

int main(int argc, char** argv) {
  Game g;
  create_pools(g);
  return 0;
}
