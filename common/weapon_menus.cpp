/*
 * Holds the settings page of each weapon tool as a table and limits setting values to what that
 * table allows. Small constructors describe the items, menus() arranges the rows into an array
 * indexed by tool number, and weapon_menu hands out one page. clamp_weapon_setting looks an item
 * up through weapon_menu, so displayed ranges and accepted values share one source. An item is
 * identified by its position on the page, so reordering a row changes which setting an index
 * means.
 */
#include "common/weapon_menus.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Shorthands for the table below.
constexpr WeaponMenuItem slider(int32_t min, int32_t max, int32_t value, uint8_t icon, uint16_t width = 0) {
  // The arguments must satisfy min <= max, which the clamping below relies on. Width 0 is passed
  // on when a row gives none.
  return {kItemSlider, min, max, value, icon, width, ""};
}
constexpr WeaponMenuItem check(int32_t value, uint8_t icon, const char* label = "") {
  return {kItemCheckBox, 0, 1, value, icon, 0, label};
}
// Both limits are 0, so a button has no setting to keep: any value clamps to 0.
constexpr WeaponMenuItem button(const char* label) { return {kItemSwitch, 0, 0, 0, 0, 0, label}; }
// The count includes the first, "random" choice, so choices(8) allows 0 to 7 and starts at 0.
constexpr WeaponMenuItem choices(int32_t count) { return {kItemChoiceRow, 0, count - 1, 0, 0, 0, ""}; }
// Takes up a position without holding a value. On the mine page it makes the check box item 1 and
// the buttons items 2 and 3.
constexpr WeaponMenuItem spacer() { return {kItemSpacer, 0, 0, 0, 0, 0, ""}; }

// Icons of the weapons page: 1 strength, 2 time, 3 count; the beams' length (35),
// reflection (36) and igniting (25); the mud's size (11) and hardness (10).
constexpr uint8_t kPower = 1, kTime = 2, kCount = 3;

// The tool number is used directly as an array index and the items are stored by position. The
// fill loop checks neither, so a new row must stay within kWeaponMenuTools and
// kWeaponMenuItemCount.
struct Entry {
  int tool;
  std::initializer_list<WeaponMenuItem> items;
};

// The mine tools and the napalm barrel share their page.
#define MINE_ITEMS                                                                              \
  {spacer(), check(0, 0, "Działająca/uszkodzona"), button("Zbierz wszystkie uszkodzone miny/beczki"), \
   button("Wysadź wszystkie działające miny/beczki")}

// The table is built on the first call and kept for the rest of the run, so references into it
// stay valid.
const std::array<WeaponMenu, kWeaponMenuTools>& menus() {
  static const std::array<WeaponMenu, kWeaponMenuTools> table = [] {
    const Entry entries[] = {
        {1, {slider(15, 100, 50, kPower)}},
        {2, {slider(15, 100, 35, kPower), slider(5, 1500, 200, kTime)}},
        {3, {slider(15, 100, 45, kPower), slider(5, 1500, 200, kTime)}},
        {4, {choices(8)}},  // random, then the seven kinds of pick-up
        {5, {slider(7, 40, 20, kPower)}},
        {6, {slider(7, 40, 14, kPower)}},
        {7, {slider(7, 40, 16, kPower), slider(2, 20, 9, kCount)}},
        {8, {slider(7, 30, 10, kPower)}},
        // Body part (random, six parts, the whole body), team (random, ten), burning.
        {9, {choices(8), choices(11), check(0, 0)}},
        {10, MINE_ITEMS},
        {11, {slider(50, 700, 380, kTime)}},
        {13, {slider(15, 100, 40, kPower), slider(5, 1500, 200, kTime)}},
        {14, {slider(15, 100, 50, kPower), slider(10, 60, 15, kTime)}},
        {15, {slider(7, 50, 30, kPower, 120), slider(1, 15, 4, kCount, 120), slider(1, 1000, 100, kTime, 120)}},
        {16, {slider(15, 100, 50, kPower)}},
        {17, {slider(15, 100, 60, kPower)}},
        {18, MINE_ITEMS},
        {19, MINE_ITEMS},
        {21, {slider(15, 100, 50, kPower), slider(5, 1500, 200, kTime)}},
        {22, {slider(7, 60, 15, kPower), slider(5, 1500, 500, kTime)}},
        {23, {choices(11)}},  // random, then the ten teams
        {24, {slider(15, 100, 50, kPower), slider(3, 20, 10, kCount)}},
        {25, {slider(15, 100, 50, kPower), slider(3, 20, 10, kCount)}},
        {26, {slider(15, 70, 50, kPower), slider(10, 500, 200, kTime)}},
        {27, {slider(15, 40, 30, kPower, 120), slider(3, 14, 10, kCount, 120), slider(10, 500, 200, kTime, 120)}},
        {28, {choices(12)}},  // random, the ten teams' blood, the neutral blood
        // Kind (random, eight objects), no team, burning.
        {30, {choices(9), WeaponMenuItem{}, check(0, 0)}},
        {31, {slider(25, 100, 70, kPower)}},
        {32, {slider(10, 40, 20, kPower)}},
        {34, {slider(20, 1500, 200, kTime)}},
        {35, {choices(7)}},  // random, then the six animals
        {36, {slider(120, 1500, 600, kTime)}},
        {37, {slider(1, 20, 15, kPower), slider(5, 500, 200, kTime)}},
        {38, {slider(15, 70, 50, kPower), slider(10, 500, 200, kTime)}},
        {39, {choices(5)}},  // random, then anvil, stone, safe, piano
        {40, {slider(10, 50, 15, kPower)}},
        {41, {slider(1, 10, 1, kPower), slider(50, 5000, 4000, 35), check(1, 36), check(0, 25)}},
        {42, {slider(1, 10, 1, kPower), slider(50, 5000, 4000, 35), check(0, 25)}},
        {44, {slider(1, 10, 1, kPower), slider(50, 5000, 4000, 35)}},
        {45, {slider(120, 1500, 600, kTime)}},
        {46, {slider(20, 100, 50, kPower), slider(2, 10, 6, kCount)}},
        {47, {slider(15, 100, 50, kPower)}},
        {48, {slider(10, 60, 40, kPower)}},
        {51, {slider(1, 20, 15, kPower), slider(5, 500, 200, kTime)}},
        {52, {slider(15, 100, 60, kPower), slider(5, 1500, 600, kTime), check(1, 25)}},
        {53, {slider(15, 100, 35, kPower), slider(5, 1500, 400, kTime)}},
        {54, {slider(15, 100, 60, kPower)}},
        {55, {slider(30, 100, 70, kPower)}},
        {56, {slider(3, 20, 8, 11), slider(1, 10, 1, 10)}},
        {57, MINE_ITEMS},
        {58, {slider(50, 200, 80, kPower)}},
    };
    // Tools without a row, such as 0, 12 and 20, keep value-initialised items. The items are
    // copied out of the rows because the initializer lists' storage lasts only as long as entries.
    std::array<WeaponMenu, kWeaponMenuTools> t{};
    for (const Entry& e : entries) {
      size_t i = 0;
      // The place in the row becomes the item index. That is why tool 30 has an empty item in the
      // middle: its check box stays at index 2, as for tool 9.
      for (const WeaponMenuItem& item : e.items) t[static_cast<size_t>(e.tool)][i++] = item;
    }
    return t;
  }();
  return table;
}

#undef MINE_ITEMS

}  // namespace

// An unknown tool number gets a shared empty page, so callers need no range check of their own.
const WeaponMenu& weapon_menu(int tool) {
  static const WeaponMenu empty{};
  if (tool < 0 || tool >= kWeaponMenuTools) return empty;
  return menus()[static_cast<size_t>(tool)];
}

// For tool 1, item 0, with the range 15 to 100, a value of 7 becomes 15 and 250 becomes 100. An
// item index off the page gives 0.
int32_t clamp_weapon_setting(int tool, int item, int32_t value) {
  if (item < 0 || item >= kWeaponMenuItemCount) return 0;
  const WeaponMenuItem& it = weapon_menu(tool)[static_cast<size_t>(item)];
  // Empty places and spacers hold no setting, so the result is 0 whatever value came in.
  if (it.kind == kItemNone || it.kind == kItemSpacer) return 0;
  return std::clamp(value, it.min, it.max);
}
