#include "menus/ingame_menu_weapons.h"

#include "app/game.h"
#include "common/weapon_menus.h"

namespace ingame_menu {

bool is_mine_tool(int tool) { return tool == 10 || tool == 18 || tool == 19 || tool == 57; }

std::vector<ChoiceRow> choice_rows(int tool) {
  std::vector<ChoiceRow> rows;
  const WeaponMenu& menu = weapon_menu(tool);
  // Meat and junk keep their first row for the burning switch; their kinds (and the
  // meat's teams) lie in rows of their own below the groups.
  const bool low = tool == 9 || tool == 30;
  int low_y = 106;
  for (int i = 0; i < kWeaponMenuItemCount; ++i) {
    const WeaponMenuItem& it = menu[static_cast<size_t>(i)];
    if (it.kind != kItemChoiceRow) continue;
    const int count = it.max - it.min + 1;
    if (low) {
      rows.push_back({i, count, low_y});
      low_y += kRowStep;
    } else {
      rows.push_back({i, count, 7});
    }
  }
  return rows;
}

WeaponPage weapon_page(const Game&, int tool, int y0) {
  WeaponPage page;
  const WeaponMenu& menu = weapon_menu(tool);
  for (int i = 0; i < kWeaponMenuItemCount; ++i) {
    const WeaponMenuItem& w = menu[static_cast<size_t>(i)];
    if (w.kind == kItemNone || w.kind == kItemChoiceRow) continue;
    TmenuukladI it;
    it.kind = w.kind;
    it.min = w.min;
    it.max = w.max;
    it.value = w.value;
    it.icon = w.icon;
    it.slider_width = w.width;
    it.label = w.label;
    it.bind = static_cast<int16_t>(i);
    // The burning switch of meat and junk sits at x 60.
    if ((tool == 9 || tool == 30) && w.kind == kItemCheckBox) it.gap = 10;
    page.items.push_back(it);
  }
  page.placed = layout_items(page.items, y0, page_rows(kPageWeapons));
  return page;
}

}  // namespace ingame_menu
