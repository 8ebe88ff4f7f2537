#include <gtest/gtest.h>

#include <set>

#include "common/config.h"
#include "common/keys.h"

namespace {
int dik_of_qt(int key, bool keypad = false) {
  const keys::KeyInfo* k = keys::by_qt(key, keypad);
  return k ? k->dik : -1;
}
}  // namespace

TEST(KeyTable, EveryColumnMapsBackToItsKey) {
  int n = 0;
  const keys::KeyInfo* t = keys::table(&n);
  std::set<int> x11;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(t[i].name);
    EXPECT_EQ(keys::by_dik(t[i].dik), &t[i]);
    EXPECT_EQ(keys::by_x11(t[i].x11_keycode), &t[i]);
    EXPECT_TRUE(x11.insert(t[i].x11_keycode).second);
    if (t[i].qt_key) {
      EXPECT_EQ(keys::by_qt(t[i].qt_key, t[i].qt_keypad), &t[i]);
    }
    if (i) {
      EXPECT_LT(t[i - 1].dik, t[i].dik);
    }
  }
  // Every default binding is a key of the table.
  for (uint8_t k : kDefaultKeyBindings) EXPECT_NE(keys::by_dik(k), nullptr) << int(k);
}

TEST(KeyTable, QtKeyEventsGiveTheScanCodeOfThePhysicalKey) {
  struct Case {
    int qt_key;
    bool keypad;
    int dik;
  } cases[] = {
      {0x51, false, 0x10},         // Q
      {0x01000001, false, 0x0F},   // Tab
      {0x01000002, false, 0x0F},   // Backtab (Shift+Tab)
      {0x01000023, false, 0x38},   // Alt
      {0x01001103, false, 0xB8},   // AltGr
      {0x01000021, false, 0x1D},   // Control
      {0x01000013, false, 0xC8},   // Up
      {0x38, true, 0x48},          // keypad 8
      {0x01000013, true, 0x48},    // keypad 8 with Num Lock off
      {0x0100000B, true, 0x4C},    // keypad 5 with Num Lock off (Clear)
      {0x01000005, true, 0x9C},    // keypad Enter
      {0x2F, true, 0xB5},          // keypad divide
      {0x2F, false, 0x35},         // slash
      {0x21, false, 0x02},         // '!' is Shift+1
      {0x60, false, 0x29},         // grave accent
      {0x5C, false, 0x2B},         // backslash
      {0x01000000, false, 0x01},   // Escape
      {0x0100003B, false, 0x58},   // F12
      {0x7FFFFF, false, -1},       // unknown
      {0, false, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(dik_of_qt(c.qt_key, c.keypad), c.dik) << std::hex << c.qt_key;
}

TEST(KeyTable, NativeCodesTellLeftAndRightApart) {
  EXPECT_EQ(keys::by_x11(24)->dik, 0x10);     // Q
  EXPECT_EQ(keys::by_x11(105)->dik, 0x9D);    // right Ctrl
  EXPECT_EQ(keys::by_x11(62)->dik, 0x36);     // right Shift
  EXPECT_EQ(keys::by_x11(80)->dik, 0x48);     // keypad 8
  EXPECT_EQ(keys::by_x11(0), nullptr);
  EXPECT_EQ(keys::by_windows_scan(0x11D)->dik, 0x9D);
  EXPECT_EQ(keys::by_windows_scan(0x1D)->dik, 0x1D);
  EXPECT_EQ(keys::by_windows_scan(0x1000), nullptr);
  EXPECT_EQ(keys::display_name(0xC8), "Up");
  EXPECT_EQ(keys::display_name(0xFF), "#255");
}
