// The main window's keyboard events: key-downs by screen mode (weapon groups, liquid,
// cursor kind, mission screen, statistics, Esc) and typed characters for the menu's
// text entry.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct Game;

// Ten weapon groups of up to eleven tool numbers; unused places hold -1.
constexpr int kWeaponGroupCount = 10;
constexpr int kWeaponGroupSize = 11;
constexpr std::array<std::array<int32_t, kWeaponGroupSize>, kWeaponGroupCount> kWeaponGroups = {{
    {1, 16, 14, 54, 8, 17, 31, 32, 58, -1, -1},
    {2, 15, 3, 13, 21, 52, 22, 34, 53, -1, -1},
    {5, 6, 7, 29, -1, -1, -1, -1, -1, -1, -1},
    {10, 18, 19, 57, -1, -1, -1, -1, -1, -1, -1},
    {12, 33, 11, 26, 40, -1, -1, -1, -1, -1, -1},
    {36, 37, 38, 45, 51, 47, -1, -1, -1, -1, -1},
    {41, 42, 43, 44, 48, 55, -1, -1, -1, -1, -1},
    {24, 25, 27, 46, -1, -1, -1, -1, -1, -1, -1},
    {49, 50, 0, 39, 56, -1, -1, -1, -1, -1, -1},
    {23, 35, 4, 30, 9, 28, -1, -1, -1, -1, -1},
}};

// Windows-1250 codes of the 18 Polish letters of the fonts: A-ogonek, C-acute, E-ogonek,
// L-stroke, N-acute, O-acute, S-acute, Z-acute, Z-dot, then the lower-case ones.
constexpr std::array<uint8_t, 18> kPolishLetters = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                                                    0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};

constexpr uint8_t kCharBackspace = 8;
constexpr uint8_t kCharEnter = 13;

// F2: the tool after `current` in group `group`; the group's first tool when `current` is
// not in the group or is its last one. A group number outside 0..9 counts modulo 10.
int32_t next_tool_in_group(int32_t group, int32_t current);

// A character the text entry accepts: codes 32..122 and the Polish letters.
bool typable_char(uint8_t c);

// Key-down by DirectInput scan code (repeats included), in the current screen mode.
void form_key_down(Game& g, uint8_t dik);
// A typed character (Windows-1250; 8 backspace, 13 enter), in screen mode 0 while typing.
void form_key_press(Game& g, uint8_t ch);
// Starts typing into the text entry (Windows-1250 prompt and text).
void start_typing(Game& g, const std::string& prompt, const std::string& text, int32_t max_length,
                  int32_t field);
