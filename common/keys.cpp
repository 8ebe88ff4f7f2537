#include "common/keys.h"

#include <cctype>

namespace keys {
namespace {
constexpr KeyInfo kKeys[] = {
    {0x01, "Escape", 41},     {0x02, "1", 30},           {0x03, "2", 31},
    {0x04, "3", 32},          {0x05, "4", 33},           {0x06, "5", 34},
    {0x07, "6", 35},          {0x08, "7", 36},           {0x09, "8", 37},
    {0x0A, "9", 38},          {0x0B, "0", 39},           {0x0C, "Minus", 45},
    {0x0D, "Equals", 46},     {0x0E, "Backspace", 42},   {0x0F, "Tab", 43},
    {0x10, "Q", 20},          {0x11, "W", 26},           {0x12, "E", 8},
    {0x13, "R", 21},          {0x14, "T", 23},           {0x15, "Y", 28},
    {0x16, "U", 24},          {0x17, "I", 12},           {0x18, "O", 18},
    {0x19, "P", 19},          {0x1A, "LBracket", 47},    {0x1B, "RBracket", 48},
    {0x1C, "Return", 40},     {0x1D, "LCtrl", 224},      {0x1E, "A", 4},
    {0x1F, "S", 22},          {0x20, "D", 7},            {0x21, "F", 9},
    {0x22, "G", 10},          {0x23, "H", 11},           {0x24, "J", 13},
    {0x25, "K", 14},          {0x26, "L", 15},           {0x27, "Semicolon", 51},
    {0x28, "Apostrophe", 52}, {0x29, "Grave", 53},       {0x2A, "LShift", 225},
    {0x2B, "Backslash", 49},  {0x2C, "Z", 29},           {0x2D, "X", 27},
    {0x2E, "C", 6},           {0x2F, "V", 25},           {0x30, "B", 5},
    {0x31, "N", 17},          {0x32, "M", 16},           {0x33, "Comma", 54},
    {0x34, "Period", 55},     {0x35, "Slash", 56},       {0x36, "RShift", 229},
    {0x37, "KPMultiply", 85}, {0x38, "LAlt", 226},       {0x39, "Space", 44},
    {0x3A, "CapsLock", 57},   {0x3B, "F1", 58},          {0x3C, "F2", 59},
    {0x3D, "F3", 60},         {0x3E, "F4", 61},          {0x3F, "F5", 62},
    {0x40, "F6", 63},         {0x41, "F7", 64},          {0x42, "F8", 65},
    {0x43, "F9", 66},         {0x44, "F10", 67},         {0x45, "NumLock", 83},
    {0x46, "ScrollLock", 71}, {0x47, "KP7", 95},         {0x48, "KP8", 96},
    {0x49, "KP9", 97},        {0x4A, "KPMinus", 86},     {0x4B, "KP4", 92},
    {0x4C, "KP5", 93},        {0x4D, "KP6", 94},         {0x4E, "KPPlus", 87},
    {0x4F, "KP1", 89},        {0x50, "KP2", 90},         {0x51, "KP3", 91},
    {0x52, "KP0", 98},        {0x53, "KPPeriod", 99},    {0x56, "NonUSBackslash", 100},
    {0x57, "F11", 68},        {0x58, "F12", 69},         {0x9C, "KPEnter", 88},
    {0x9D, "RCtrl", 228},     {0xB5, "KPDivide", 84},    {0xB7, "PrintScreen", 70},
    {0xB8, "RAlt", 230},      {0xC5, "Pause", 72},       {0xC7, "Home", 74},
    {0xC8, "Up", 82},         {0xC9, "PageUp", 75},      {0xCB, "Left", 80},
    {0xCD, "Right", 79},      {0xCF, "End", 77},         {0xD0, "Down", 81},
    {0xD1, "PageDown", 78},   {0xD2, "Insert", 73},      {0xD3, "Delete", 76},
    {0xDB, "LGui", 227},      {0xDC, "RGui", 231},       {0xDD, "Menu", 101},
};
constexpr int kCount = sizeof(kKeys) / sizeof(kKeys[0]);

bool iequal(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == 0;
}
}  // namespace

const KeyInfo* table(int* count) {
  if (count) *count = kCount;
  return kKeys;
}
const KeyInfo* by_dik(uint8_t dik) {
  for (const KeyInfo& k : kKeys)
    if (k.dik == dik) return &k;
  return nullptr;
}
const KeyInfo* by_name(std::string_view name) {
  for (const KeyInfo& k : kKeys)
    if (iequal(name, k.name)) return &k;
  return nullptr;
}
const KeyInfo* by_sdl(int sc) {
  for (const KeyInfo& k : kKeys)
    if (k.sdl_scancode == sc) return &k;
  return nullptr;
}
}  // namespace keys
