// The weapon menus: for each of the 59 tools the eleven items of its page in the in-game
// weapons menu. An item's value is one of the tool's settings (setting 0 is the first item,
// setting 1 the second, ...); the table is the one home of every setting's range and
// initial value: the settings file is clamped to it, the defaults come from it, and the
// weapons page draws and edits the same items.
#pragma once
#include <array>
#include <cstdint>

constexpr int kWeaponMenuTools = 59;
constexpr int kWeaponMenuItemCount = 11;

enum WeaponItemKind : uint8_t {
  kItemNone = 0,      // the tool has no item here; its value stays 0
  kItemSlider = 1,    // a slider over min..max
  kItemSwitch = 2,    // a switch (cycles min..max) or a button (min = max = 0)
  kItemCheckBox = 3,  // a switch drawn as a check box
  kItemIconButton = 4,
  kItemSpacer = 10,
  // A row of buttons 0..max that sets the value to the button's number: the kinds of the
  // items, animal and heavy-object tools, the teams of the character and meat tools, the
  // colours of the blood tool. 0 means "random", i >= 1 the kind or team i - 1.
  kItemChoiceRow = 20,
};

struct WeaponMenuItem {
  uint8_t kind = kItemNone;
  int32_t min = 0, max = 0;
  int32_t value = 0;          // initial value
  uint8_t icon = 0;           // pattern of the page's icon picture drawn before the item, 0 none
  uint16_t width = 0;         // slider width in pixels, 0 = the default (150)
  const char* label = "";     // UTF-8, shown after the icon
};

using WeaponMenu = std::array<WeaponMenuItem, kWeaponMenuItemCount>;

// The items of tool `tool` (0..58); an empty menu for numbers outside that range.
const WeaponMenu& weapon_menu(int tool);

// Brings one stored value into its item's range (0 for an item that does not exist).
int32_t clamp_weapon_setting(int tool, int item, int32_t value);
