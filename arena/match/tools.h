// The tools the player uses with the mouse: their names and what unlocks them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Gives each tool number from 0 to 58 a name and an unlock price by position: the number is the
// index into both constexpr arrays. Code that looks up a tool checks the number with the inline
// range test before using it as an index. Both arrays take their length from this constant, so an
// extra row stops compilation, while a forgotten last row is silently filled in as an empty name
// or a need of nothing.
constexpr int kToolCount = 59;
// Number 20 keeps its row in both tables so that later tools keep their index. It passes
// tool_in_range() and its row of zeros looks like a free tool's, so only a comparison with this
// constant or the empty name tells it apart.
constexpr int kToolWithoutUse = 20;  // no name, never offered

// Names as UTF-8 literals; tool_name() gives them in Windows-1250.
// clang-format off
constexpr std::array<std::string_view, kToolCount> kToolNamesUtf8 = {
    "wentylator", "bazuka", "granat ręczny", "bomba odłamkowa", "przedmioty",
    "minigan", "karabin maszynowy", "strzelba", "odłamki", "mięso",
    "mina naziemna", "napalm", "ogień", "bomba z gwoździami", "pocisk wbijany",
    "wielki granat", "rakieta naprowadzana", "ognista kula", "mina wodna pływajaca",
    "mina podwodna na linie", "", "dynamit", "piłka", "kolesie",
    "nalot bombowy", "nalot naprowadzany", "pocisk napalmowy", "nalot napalmowy",
    "krew", "snajperka", "śmieci", "działo megafotonowe", "działko protonowe",
    "miotacz ognia", "piły tarczowe", "zwierzaki", "radioaktywny dym",
    "gaz w puszkach", "bomba gazowa", "ciężkie obiekty", "koktajl molotov", "laser",
    "prąd", "rejlgan", "promień ufoków", "gaz wybuchający", "nalot gazowy",
    "rakieta z gazem", "piorun", "piła łańcuchowa", "młotek",
    "gaz wybuchający w puszkach", "bomba na ciało", "roller", "rakieta",
    "promień zemsty", "błoto", "beczka z napalmem", "bomba atomowa",
};
// clang-format on

// Lifetime totals a tool needs; all three must be reached. Free tools need nothing.
struct UnlockNeed {
  // The rows below fill these fields by position, so changing their order would change every price
  // without a compile error.
  int64_t points = 0, corpses = 0, packages = 0;
};

// Position decides which tool a row belongs to; the trailing numbers are only labels. Row 24, for
// example, asks for 300000 points, 2000 corpses and 15 packages together. Prices do not rise
// steadily with the number, so a tool's place says nothing about how late it unlocks.
constexpr std::array<UnlockNeed, kToolCount> kUnlockTable = {{
    {0, 0, 0},                    // 0 wentylator
    {0, 0, 0},                    // 1 bazuka
    {0, 0, 0},                    // 2 granat ręczny
    {90000, 300, 0},              // 3
    {100000, 5000, 2},            // 4
    {70000, 1000, 4},             // 5
    {0, 0, 0},                    // 6 karabin maszynowy
    {120000, 1300, 4},            // 7
    {30000, 350, 0},              // 8
    {0, 0, 0},                    // 9 mięso
    {140000, 1600, 2},            // 10
    {1300000, 8000, 7},           // 11
    {50000, 400, 1},              // 12
    {350000, 5000, 5},            // 13
    {230000, 2500, 3},            // 14
    {1100000, 6000, 12},          // 15
    {650000, 6500, 9},            // 16
    {1000000, 9000, 10},          // 17
    {60000, 1000, 6},             // 18
    {140000, 2000, 12},           // 19
    {0, 0, 0},                    // 20 (no tool)
    {70000, 600, 6},              // 21
    {120000, 2600, 11},           // 22
    {0, 0, 0},                    // 23 kolesie
    {300000, 2000, 15},           // 24
    {1400000, 7500, 30},          // 25
    {250000, 2500, 11},           // 26
    {1200000, 6000, 22},          // 27
    {0, 0, 0},                    // 28 krew
    {200000, 3500, 5},            // 29
    {50000, 300, 0},              // 30
    {4000000, 30000, 65},         // 31
    {600000, 3000, 20},           // 32
    {300000, 700, 14},            // 33
    {180000, 1000, 12},           // 34
    {100000, 500, 3},             // 35
    {450000, 4300, 13},           // 36
    {300000, 3000, 10},           // 37
    {230000, 2000, 8},            // 38
    {135000, 1200, 13},           // 39
    {140000, 1000, 4},            // 40
    {100000, 900, 20},            // 41
    {400000, 2300, 30},           // 42
    {300000, 1500, 20},           // 43
    {1700000, 10000, 50},         // 44
    {1200000, 8000, 42},          // 45
    {800000, 4000, 31},           // 46
    {440000, 1400, 8},            // 47
    {850000, 10000, 45},          // 48
    {200000, 1000, 16},           // 49
    {170000, 850, 6},             // 50
    {330000, 1600, 10},           // 51
    {400000, 2300, 14},           // 52
    {150000, 700, 6},             // 53
    {123000, 880, 4},             // 54
    {75000000, 100000, 80},       // 55
    {0, 0, 0},                    // 56 błoto
    {100000, 1500, 6},            // 57
    {90000000, 120000, 100},      // 58
}};

// Windows-1250 name of a tool; empty for 20 and for numbers outside 0..58.
const std::string& tool_name(int tool);
// Both ends matter before indexing: -1 and 59 are refused, 0 and 58 pass.
inline bool tool_in_range(int tool) { return tool >= 0 && tool < kToolCount; }
