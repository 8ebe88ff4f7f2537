/*
 * Turns cell text into numbers the mission record can hold. number() parses, into() and ammo()
 * clamp what it returns, and team_range() and character_cell() choose the limits by column. The
 * results depend only on the arguments.
 */
#include "grid_rules.h"

#include <algorithm>
#include <QRegularExpression>
#include <limits>

#include "common/mission_file.h"

namespace grid_rules {

std::optional<int64_t> number(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (ok) return static_cast<int64_t>(v);
  // toLongLong() also fails on whole numbers past 64 bits. Matching the digits again lets a
  // 25-digit number saturate and then clamp to the range's upper end, instead of falling to its
  // minimum like letters.
  static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
  if (!digits.match(t).hasMatch()) return std::nullopt;
  return t.startsWith(QLatin1Char('-')) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int64_t into(const QString& text, Range r) {
  const std::optional<int64_t> v = number(text);
  if (!v) return r.lo;
  return std::clamp(*v, r.lo, r.hi);
}

int32_t ammo(const QString& text) {
  const std::optional<int64_t> v = number(text);
  if (!v) return -1;
  return static_cast<int32_t>(std::clamp<int64_t>(*v, kMissionAmmoMin, kMissionAmmoMax));
}

Range team_range(int column, int on_screen_max, int row_on_screen) {
  switch (column) {
    case kMembers: return {0, 99999};
    // A maximum of -1 would put hi below lo, which std::clamp does not allow, so the upper end is
    // held at 0 or more.
    case kOnScreen: return {0, std::max(0, on_screen_max)};
    case kDefend: return {0, 1};
    case kNeeded: return {0, std::max(0, row_on_screen)};
    case kStrength: return {10, 999};
    case kWeapon: return {1, 3};
    case kAmmo: return {0, 30};
    default: return {0, 0};
  }
}

int32_t character_cell(int column, const QString& text, int terrain_w, int terrain_h, int32_t previous) {
  switch (column) {
    case kPresent: return 1;
    case kTeam: return static_cast<int32_t>(into(text, {0, kMissionTeams - 1}));
    case kX:
    case kY: {
      const int side = column == kX ? terrain_w : terrain_h;
      if (side < 0) {
        const std::optional<int64_t> v = number(text);
        if (!v) return previous;
        return static_cast<int32_t>(std::clamp<int64_t>(*v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
      }
      return static_cast<int32_t>(into(text, {0, side}));
    }
    case kStrength2: return static_cast<int32_t>(into(text, {1, 999}));
    case kDirection: {
      const int64_t d = into(text, {-1, 1});
      // Zero lies inside -1..1 but is no direction, so it becomes 1. Typing -7 gives -1, and so
      // does blank text.
      return d == 0 ? 1 : static_cast<int32_t>(d);
    }
    case kState: return static_cast<int32_t>(into(text, {0, 16}));
    case kHeld: return static_cast<int32_t>(into(text, {0, 2}));
    case kHeldCount: return static_cast<int32_t>(into(text, {0, 99}));
    case kBurning: return static_cast<int32_t>(into(text, {0, 1}));
    default: return previous;
  }
}

int next_default_weapon(int previous, int requested) {
  requested = std::clamp(requested, 0, kMissionWeapons - 1);
  if (requested != kMissionWeaponWithoutUse) return requested;
  // With 19 set, a request for 20 gives 21; with 21 set, it gives 19.
  return previous < kMissionWeaponWithoutUse ? kMissionWeaponWithoutUse + 1 : kMissionWeaponWithoutUse - 1;
}

}  // namespace grid_rules
