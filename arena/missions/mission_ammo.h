// The mission's ammunition per tool: -1 unlimited, 0 none, n uses left. The mission sets
// it when it starts (its file holds one count per weapon); outside a mission the tools are
// limited by unlocking instead and these counts are not read.
#pragma once
#include <array>
#include <cstdint>

struct Game;

constexpr int kMissionAmmoTools = 59;
using MissionAmmo = std::array<int32_t, kMissionAmmoTools>;

inline MissionAmmo unlimited_mission_ammo() {
  MissionAmmo a{};
  a.fill(-1);
  return a;
}

// The count of tool 0..58 in the running mission (0 for other numbers).
int32_t mission_ammo(const Game& g, int tool);
// One use of the tool: a positive count drops by one; -1 (unlimited) and 0 stay.
void spend_mission_ammo(Game& g, int tool);
