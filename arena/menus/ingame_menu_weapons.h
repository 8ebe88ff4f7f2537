// Positions of the in-game menu's fixed rows (tools, groups, kind buttons, team and
// relation buttons) and the weapons page built from the tool's weapon menu; shared by
// the bar's input and its drawing.
#pragma once
#include <array>
#include <vector>

#include "menus/ingame_menu.h"

struct Game;

namespace ingame_menu {

constexpr int kToolRowY = 30, kGroupRowY = 53;     // below the menu's top
constexpr int kRelationRowY = 53, kRelationW = 42;
constexpr int kInfoX = 538;                         // the weapons page's information, right-aligned
inline int tool_row_x(int i) { return 15 + 23 * i; }
inline int choice_x(int i) { return 60 + 23 * i; }
inline int team_button_x(int t) { return 50 + 23 * t; }
inline int relation_x(int t) { return 50 + 50 * t; }
inline int entrance_team_x(int t) { return 105 + 23 * t; }

// The icon of each weapon group (the group's best-known tool).
constexpr std::array<int, 10> kGroupIcons = {1, 2, 5, 10, 11, 36, 42, 24, 39, 4};

// The mine tools' buttons: items 2 ("Zbierz wszystkie uszkodzone miny/beczki") and 3
// ("Wysadź wszystkie działające miny/beczki").
constexpr int kMineCollectItem = 2, kMineDetonateItem = 3;
bool is_mine_tool(int tool);

// A row of kind buttons: buttons 0..count-1 at x 60 + 23 i, y0 + y, each setting the
// tool's setting `item` to its number.
struct ChoiceRow {
  int item = 0, count = 0, y = 0;
};
std::vector<ChoiceRow> choice_rows(int tool);

// The tool's ordinary items (sliders, switches, buttons) as laid out on the page; `items`
// bind their item numbers.
struct WeaponPage {
  std::vector<TmenuukladI> items;
  std::vector<Placed> placed;
};
WeaponPage weapon_page(const Game& g, int tool, int y0);

}  // namespace ingame_menu
