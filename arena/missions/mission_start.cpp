// Missions are not read by the game yet (the mission file and its goals come with the
// missions themselves): a listed mission is refused here, before anything of the running
// match is touched, and the menu says so. The missions fill this in: create the mission's
// terrain (nowyteren_wczytaj_misja), reload the textures, set menu_return_screen to 6 and
// start the match.
#include "missions/mission_start.h"

#include "app/game.h"
#include "app/log.h"

bool start_mission_from_menu(Game& g, const std::string& name) {
  log_line(g, "Rozpoczynanie misji: " + name);
  log_line(g, "  Misje nie sa jeszcze obslugiwane, misja nie zostala wczytana");
  return false;
}
