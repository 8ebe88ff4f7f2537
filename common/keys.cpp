/*
 * Translates between the key codes of several systems by scanning one constant table in which each
 * row describes one physical key. A lookup compares a single column and returns a pointer to the
 * matching row, so the caller can read the key's other codes from it. Qt and Windows codes take
 * more work: by_qt tries several tables in turn and by_windows_scan first rebuilds a DirectInput
 * code. Nothing here changes at run time, so there is no set-up call and the returned pointers
 * stay valid for the whole program.
 */
#include "common/keys.h"

#include <cctype>

namespace keys {
namespace {
// DirectInput code, name, SDL scancode, Qt key (with the keypad flag; 0 where Qt reports
// no distinct key), X11 key code (Linux evdev code + 8).
constexpr KeyInfo kKeys[] = {
    {0x01, "Escape", 41, 0x1000000, false, 9},
    {0x02, "1", 30, 0x31, false, 10},
    {0x03, "2", 31, 0x32, false, 11},
    {0x04, "3", 32, 0x33, false, 12},
    {0x05, "4", 33, 0x34, false, 13},
    {0x06, "5", 34, 0x35, false, 14},
    {0x07, "6", 35, 0x36, false, 15},
    {0x08, "7", 36, 0x37, false, 16},
    {0x09, "8", 37, 0x38, false, 17},
    {0x0A, "9", 38, 0x39, false, 18},
    {0x0B, "0", 39, 0x30, false, 19},
    {0x0C, "Minus", 45, 0x2D, false, 20},
    {0x0D, "Equals", 46, 0x3D, false, 21},
    {0x0E, "Backspace", 42, 0x1000003, false, 22},
    {0x0F, "Tab", 43, 0x1000001, false, 23},
    {0x10, "Q", 20, 0x51, false, 24},
    {0x11, "W", 26, 0x57, false, 25},
    {0x12, "E", 8, 0x45, false, 26},
    {0x13, "R", 21, 0x52, false, 27},
    {0x14, "T", 23, 0x54, false, 28},
    {0x15, "Y", 28, 0x59, false, 29},
    {0x16, "U", 24, 0x55, false, 30},
    {0x17, "I", 12, 0x49, false, 31},
    {0x18, "O", 18, 0x4F, false, 32},
    {0x19, "P", 19, 0x50, false, 33},
    {0x1A, "LBracket", 47, 0x5B, false, 34},
    {0x1B, "RBracket", 48, 0x5D, false, 35},
    {0x1C, "Return", 40, 0x1000004, false, 36},
    {0x1D, "LCtrl", 224, 0x1000021, false, 37},
    {0x1E, "A", 4, 0x41, false, 38},
    {0x1F, "S", 22, 0x53, false, 39},
    {0x20, "D", 7, 0x44, false, 40},
    {0x21, "F", 9, 0x46, false, 41},
    {0x22, "G", 10, 0x47, false, 42},
    {0x23, "H", 11, 0x48, false, 43},
    {0x24, "J", 13, 0x4A, false, 44},
    {0x25, "K", 14, 0x4B, false, 45},
    {0x26, "L", 15, 0x4C, false, 46},
    {0x27, "Semicolon", 51, 0x3B, false, 47},
    {0x28, "Apostrophe", 52, 0x27, false, 48},
    {0x29, "Grave", 53, 0x60, false, 49},
    {0x2A, "LShift", 225, 0x1000020, false, 50},
    {0x2B, "Backslash", 49, 0x5C, false, 51},
    {0x2C, "Z", 29, 0x5A, false, 52},
    {0x2D, "X", 27, 0x58, false, 53},
    {0x2E, "C", 6, 0x43, false, 54},
    {0x2F, "V", 25, 0x56, false, 55},
    {0x30, "B", 5, 0x42, false, 56},
    {0x31, "N", 17, 0x4E, false, 57},
    {0x32, "M", 16, 0x4D, false, 58},
    {0x33, "Comma", 54, 0x2C, false, 59},
    {0x34, "Period", 55, 0x2E, false, 60},
    {0x35, "Slash", 56, 0x2F, false, 61},
    {0x36, "RShift", 229, 0x0, false, 62},
    {0x37, "KPMultiply", 85, 0x2A, true, 63},
    {0x38, "LAlt", 226, 0x1000023, false, 64},
    {0x39, "Space", 44, 0x20, false, 65},
    {0x3A, "CapsLock", 57, 0x1000024, false, 66},
    {0x3B, "F1", 58, 0x1000030, false, 67},
    {0x3C, "F2", 59, 0x1000031, false, 68},
    {0x3D, "F3", 60, 0x1000032, false, 69},
    {0x3E, "F4", 61, 0x1000033, false, 70},
    {0x3F, "F5", 62, 0x1000034, false, 71},
    {0x40, "F6", 63, 0x1000035, false, 72},
    {0x41, "F7", 64, 0x1000036, false, 73},
    {0x42, "F8", 65, 0x1000037, false, 74},
    {0x43, "F9", 66, 0x1000038, false, 75},
    {0x44, "F10", 67, 0x1000039, false, 76},
    {0x45, "NumLock", 83, 0x1000025, false, 77},
    {0x46, "ScrollLock", 71, 0x1000026, false, 78},
    {0x47, "KP7", 95, 0x37, true, 79},
    {0x48, "KP8", 96, 0x38, true, 80},
    {0x49, "KP9", 97, 0x39, true, 81},
    {0x4A, "KPMinus", 86, 0x2D, true, 82},
    {0x4B, "KP4", 92, 0x34, true, 83},
    {0x4C, "KP5", 93, 0x35, true, 84},
    {0x4D, "KP6", 94, 0x36, true, 85},
    {0x4E, "KPPlus", 87, 0x2B, true, 86},
    {0x4F, "KP1", 89, 0x31, true, 87},
    {0x50, "KP2", 90, 0x32, true, 88},
    {0x51, "KP3", 91, 0x33, true, 89},
    {0x52, "KP0", 98, 0x30, true, 90},
    {0x53, "KPPeriod", 99, 0x2E, true, 91},
    {0x56, "NonUSBackslash", 100, 0x3C, false, 94},
    {0x57, "F11", 68, 0x100003A, false, 95},
    {0x58, "F12", 69, 0x100003B, false, 96},
    {0x9C, "KPEnter", 88, 0x1000005, true, 104},
    {0x9D, "RCtrl", 228, 0x0, false, 105},
    {0xB5, "KPDivide", 84, 0x2F, true, 106},
    {0xB7, "PrintScreen", 70, 0x1000009, false, 107},
    {0xB8, "RAlt", 230, 0x1001103, false, 108},
    {0xC5, "Pause", 72, 0x1000008, false, 127},
    {0xC7, "Home", 74, 0x1000010, false, 110},
    {0xC8, "Up", 82, 0x1000013, false, 111},
    {0xC9, "PageUp", 75, 0x1000016, false, 112},
    {0xCB, "Left", 80, 0x1000012, false, 113},
    {0xCD, "Right", 79, 0x1000014, false, 114},
    {0xCF, "End", 77, 0x1000011, false, 115},
    {0xD0, "Down", 81, 0x1000015, false, 116},
    {0xD1, "PageDown", 78, 0x1000017, false, 117},
    {0xD2, "Insert", 73, 0x1000006, false, 118},
    {0xD3, "Delete", 76, 0x1000007, false, 119},
    {0xDB, "LGui", 227, 0x1000053, false, 133},
    {0xDC, "RGui", 231, 0x1000054, false, 134},
    {0xDD, "Menu", 101, 0x1000055, false, 135},
};
// Derived from the array, so a new row needs no second edit. The table has no end marker, so
// callers that walk it need this count.
constexpr int kCount = sizeof(kKeys) / sizeof(kKeys[0]);

// Compares a view, which need not end in a zero byte, with a C string. The casts to unsigned char
// matter because std::tolower is undefined for negative values other than EOF.
bool iequal(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both strings must end together: "F1" against "F10" leaves the loop at i = 2 with '0' still to
  // come, so it does not match.
  return i == a.size() && b[i] == 0;
}
}  // namespace

// The count may be skipped by passing null; the rows belong to this file and must not be freed.
const KeyInfo* table(int* count) {
  if (count) *count = kCount;
  return kKeys;
}
const KeyInfo* by_dik(uint8_t dik) {
  for (const KeyInfo& k : kKeys)
    if (k.dik == dik) return &k;
  // The codes have gaps, for example 0x54 and 0x55 between KPPeriod and NonUSBackslash; those end
  // here.
  return nullptr;
}
// An empty name matches nothing, because no row has an empty name.
const KeyInfo* by_name(std::string_view name) {
  for (const KeyInfo& k : kKeys)
    if (iequal(name, k.name)) return &k;
  return nullptr;
}
const KeyInfo* by_x11(int keycode) {
  if (keycode <= 0) return nullptr;
  // Up to 0x58 the X11 code is the DirectInput code plus 8 (A: 0x1E = 30, giving 38), but the
  // later rows break that pattern (RCtrl: 0x9D, giving 105), so the column is searched rather than
  // computed.
  for (const KeyInfo& k : kKeys)
    if (k.x11_keycode == keycode) return &k;
  return nullptr;
}

// The order of the searches decides the result, since one Qt value can belong to two keys: 0x31 is
// KP1 with the keypad flag and the "1" of the main block without it.
const KeyInfo* by_qt(int qt_key, bool keypad) {
  // Rows without a Qt key of their own store 0, so without this test an unknown key would be found
  // as RShift.
  if (qt_key == 0) return nullptr;
  if (keypad) {
    // Num Lock off: the keypad sends navigation keys; some layouts send a comma for the point.
    static constexpr struct { int qt; uint8_t dik; } kPadNav[] = {
        {0x01000010, 0x47}, {0x01000013, 0x48}, {0x01000016, 0x49}, {0x01000012, 0x4B},
        {0x0100000B, 0x4C}, {0x01000014, 0x4D}, {0x01000011, 0x4F}, {0x01000015, 0x50},
        {0x01000017, 0x51}, {0x01000006, 0x52}, {0x01000007, 0x53}, {0x2C, 0x53}};
    // Digits and operators of the keypad come first; 0x2A with the flag is KPMultiply, while
    // without it the shifted table below makes it the "8" key.
    for (const KeyInfo& k : kKeys)
      if (k.qt_keypad && k.qt_key == qt_key) return &k;
    // Home (0x01000010) with the flag becomes KP7 here instead of reaching the separate Home key
    // in the loop below.
    for (const auto& n : kPadNav)
      if (n.qt == qt_key) return by_dik(n.dik);
  }
  // Also reached with the keypad flag set when neither search above matched, so such a key can
  // still be found among the ordinary rows.
  for (const KeyInfo& k : kKeys)
    if (!k.qt_keypad && k.qt_key == qt_key) return &k;
  // Keys Qt reports as the character they type with Shift held on a US layout.
  static constexpr struct { int qt; uint8_t dik; } kShifted[] = {
      {0x21, 0x02}, {0x40, 0x03}, {0x23, 0x04}, {0x24, 0x05}, {0x25, 0x06}, {0x5E, 0x07},
      {0x26, 0x08}, {0x2A, 0x09}, {0x28, 0x0A}, {0x29, 0x0B}, {0x5F, 0x0C}, {0x2B, 0x0D},
      {0x7B, 0x1A}, {0x7D, 0x1B}, {0x3A, 0x27}, {0x22, 0x28}, {0x7E, 0x29}, {0x7C, 0x2B},
      {0x3E, 0x34}, {0x3F, 0x35}, {0x01000002, 0x0F},  // Backtab is Shift+Tab
      {0x01001103, 0xB8}, {0x01000022, 0xDB}};
  // Tried last, so a key with its own row wins over a shifted symbol. For example 0x21 has no row
  // and leads to code 0x02, the "1" key.
  for (const auto& n : kShifted)
    if (n.qt == qt_key) return by_dik(n.dik);
  return nullptr;
}

const KeyInfo* by_windows_scan(int scan_code) {
  // The upper limit keeps the value to the low byte plus the extended bit, which is all the next
  // step looks at.
  if (scan_code <= 0 || scan_code > 0x1FF) return nullptr;
  // The extended bit 0x100 moves to 0x80, where DirectInput keeps it: 0x1D stays LCtrl, while
  // 0x11D becomes 0x9D, RCtrl.
  int dik = (scan_code & 0xFF) | ((scan_code & 0x100) ? 0x80 : 0);
  return by_dik(static_cast<uint8_t>(dik));
}

std::string display_name(uint8_t dik) {
  if (const KeyInfo* k = by_dik(dik)) return k->name;
  // The number is decimal: the unlisted code 0x54 is shown as "#84".
  return "#" + std::to_string(dik);
}

// No row holds scancode 0, so that value gives nullptr without a separate test.
const KeyInfo* by_sdl(int sc) {
  for (const KeyInfo& k : kKeys)
    if (k.sdl_scancode == sc) return &k;
  return nullptr;
}
}  // namespace keys
