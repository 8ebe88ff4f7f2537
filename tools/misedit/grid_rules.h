// How the mission editor corrects what is typed into its grids: a value outside its range
// becomes the nearest end of the range (1500 typed for a strength of 1..999 is 999), text
// that is not a whole number the range's minimum (ammunition: -1, unlimited). The ranges
// of the team and character columns are here, in column order.
#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace grid_rules {

struct Range {
  int64_t lo, hi;
};

// The whole number a cell holds, or nothing (blank, letters, a fraction). Digits too many
// for 64 bits give the largest (or, with a minus, the smallest) 64-bit number.
std::optional<int64_t> number(const QString& text);
// The number brought into the range, or the range's minimum for text that is no number.
int64_t into(const QString& text, Range r);

// Ammunition cells: -1..9999, brought into that range; text that is no number -1.
int32_t ammo(const QString& text);

// Team grid columns after the team file: members in total, at most on screen, kill or
// defend, needed, initial strength, weapon, ammunition. on_screen_max is the character
// pool's maximum; `needed` is limited by the row's at-most-on-screen value.
enum TeamColumn { kTeamFile = 0, kMembers, kOnScreen, kDefend, kNeeded, kStrength, kWeapon, kAmmo, kColour };
Range team_range(int column, int on_screen_max, int row_on_screen);

// Character grid columns: number, present, team, x, y, strength, direction, state, held
// weapon, its ammunition, burning. Positions are limited by the terrain's size; without a
// terrain (width or height below 0) they are not limited.
enum CharacterColumn {
  kNumber = 0, kPresent, kTeam, kX, kY, kStrength2, kDirection, kState, kHeld, kHeldCount, kBurning,
};
// The corrected value of a character cell; `previous` is kept for a position without a
// terrain when the text is not a number.
int32_t character_cell(int column, const QString& text, int terrain_w, int terrain_h, int32_t previous);

// The default weapon skips the unnamed slot 20: coming from below it goes on to 21,
// otherwise back to 19.
int next_default_weapon(int previous, int requested);

}  // namespace grid_rules
