// The one key table: DirectInput scan codes (how key bindings are stored in the
// configuration), key names (the harness's input files, the interface) and SDL
// scancodes (what the game's input reads). Other key-code columns belong here too,
// so a key bound in one program works in every other.
#pragma once
#include <cstdint>
#include <string_view>

namespace keys {

struct KeyInfo {
  uint8_t dik;             // DirectInput scan code
  const char* name;        // name used in input files and shown to users
  int sdl_scancode;        // SDL_Scancode value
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

}  // namespace keys
