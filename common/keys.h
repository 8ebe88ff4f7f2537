// The one key table: DirectInput scan codes (how key bindings are stored in the
// configuration), key names (the harness's input files, the interface), SDL scancodes
// (what the game's input reads), and the codes the Qt tools see (Qt key values and X11
// key codes), so a key bound in Setup works in the game.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace keys {

struct KeyInfo {
  uint8_t dik;             // DirectInput scan code
  const char* name;        // name used in input files and shown to users
  int sdl_scancode;        // SDL_Scancode value
  int qt_key;              // Qt::Key value, 0 when Qt reports none of its own (RShift, RCtrl)
  bool qt_keypad;          // Qt reports the key with the keypad modifier
  int x11_keycode;         // X11 key code (evdev code + 8), what Qt's nativeScanCode gives on X11
};

// Common codes used by name in the game.
enum Dik : uint8_t {
  kEscape = 0x01, kTab = 0x0F, kReturn = 0x1C, kLCtrl = 0x1D, kLShift = 0x2A, kRShift = 0x36,
  kLAlt = 0x38, kSpace = 0x39, kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kF4 = 0x3E, kF5 = 0x3F,
  kF6 = 0x40, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43, kF10 = 0x44, kF11 = 0x57, kF12 = 0x58,
  kBack = 0x0E, kRCtrl = 0x9D, kRAlt = 0xB8, kHome = 0xC7, kUp = 0xC8, kPrior = 0xC9,
  kLeft = 0xCB, kRight = 0xCD, kEnd = 0xCF, kDown = 0xD0, kNext = 0xD1, kInsert = 0xD2,
  kDelete = 0xD3,
};

// All known keys, in ascending DirectInput order.
const KeyInfo* table(int* count);
// Lookups; nullptr when unknown. Names compare without regard to case.
const KeyInfo* by_dik(uint8_t dik);
const KeyInfo* by_name(std::string_view name);
const KeyInfo* by_sdl(int sdl_scancode);
const KeyInfo* by_x11(int x11_keycode);
// A Qt key event's key and whether it carried the keypad modifier. Understands the keypad's
// navigation keys (Num Lock off), Backtab and the shifted symbols of a US layout, so the key
// found is the physical key pressed. Left modifiers stand for both sides (Qt does not tell
// them apart); the native key code tells them apart where the platform gives one.
const KeyInfo* by_qt(int qt_key, bool keypad);
// A Windows keyboard scan code as Qt's nativeScanCode reports it there (0x100 set for the
// extended keys).
const KeyInfo* by_windows_scan(int scan_code);
// Name of a scan code for display: the table's name, or "#" and the number when unknown.
std::string display_name(uint8_t dik);

}  // namespace keys
