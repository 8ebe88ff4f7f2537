/*
 * Logs the chosen mission's name, then passes start_mission's result back unchanged.
 */
#include "missions/mission_start.h"

#include "app/game.h"
#include "app/log.h"
#include "missions/mission.h"

std::string start_mission_from_menu(Game& g, const std::string& name) {
  log_line(g, "Rozpoczynanie misji: " + name);
  return start_mission(g, name);
}
