// The in-game menu bar: page tables, layout, hit rules and the items' homes.
#include "menus/ingame_menu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "app/game.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "match/match.h"
#include "menus/ingame_menu_binds.h"
#include "world/terrain.h"
#include "world/weather.h"

namespace ingame_menu {

namespace {

// Labels are drawn in the small font, 6 pixels a character (Windows-1250, so a Polish
// letter is one character).
int label_chars(const char* utf8) {
  // A null or empty label counts as 0 characters, and callers then reserve no label room at all,
  // not even the 4 pixels of padding.
  if (!utf8 || !*utf8) return 0;
  // Counts the converted characters, not the UTF-8 bytes: "Siła" is 5 bytes but 4 characters, so
  // counting bytes would make its room 6 pixels too wide.
  return static_cast<int>(cp1250::from_utf8(utf8).size());
}

// These builders fill TmenuukladI by position, so a change in the order of its fields must be
// repeated in each of them. The gap stays 0, which makes item_gap work it out from icon and label;
// a width of 0 means the default slider width.
constexpr TmenuukladI slider(int16_t bind, int32_t min, int32_t max, int32_t value, const char* label,
                             uint8_t icon = 0, uint16_t width = 0, uint8_t new_line = 0) {
  return {new_line, kSlider, min, max, value, icon, 0, width, label, bind};
}
// The range 0..1 makes switch_next a toggle: 0 gives 1, and 1 gives 2, which is past the maximum
// and wraps to 0.
constexpr TmenuukladI check(int16_t bind, int32_t value, const char* label, uint8_t icon = 0, uint8_t new_line = 0) {
  return {new_line, kCheckBox, 0, 1, value, icon, 0, 0, label, bind};
}
constexpr TmenuukladI cycle(int16_t bind, int32_t min, int32_t max, int32_t value, const char* label,
                            uint8_t icon = 0, uint8_t new_line = 0) {
  return {new_line, kSwitch, min, max, value, icon, 0, 0, label, bind};
}
// With min = max = 0 there is no value to cycle; the bind stands for an action, as wNextTrack does
// in set_world_value.
constexpr TmenuukladI button(int16_t bind, const char* label, uint8_t icon = 0, uint8_t new_line = 0) {
  return {new_line, kSwitch, 0, 0, 0, icon, 0, 0, label, bind};
}
constexpr TmenuukladI icon_only(int16_t bind, uint8_t icon) { return {0, kSpacer, 0, 0, 0, icon, 0, 0, "", bind}; }

// Icons of the symbol sheets (ikomenu*.tga share one order).
enum Icon : uint8_t {
  // The values are positions in the shared sheets, so a name may not be inserted or moved without
  // changing the pictures too. kIcNone must stay 0, because the layout tests an icon as true or
  // false.
  kIcNone = 0, kIcPower, kIcTime, kIcCount, kIcWind, kIcClouds, kIcStorm, kIcRain, kIcSnow, kIcWater,
  kIcHardness, kIcSize, kIcAcid, kIcBlood, kIcMud, kIcLevel, kIcDayTime, kIcPause, kIcAggression, kIcGravity,
  kIcInfo, kIcBars, kIcSound, kIcMusic, kIcNext, kIcSwitch, kIcPeople, kIcStrength, kIcWeapon, kIcAmmo,
  kIcEntrance, kIcAll, kIcAdd, kIcDelete, kIcThrowOut, kIcRange, kIcReflect, kIcSky, kIcLight, kIcBrush,
};

// clang-format off
// Labelled items carry no icon, so that the 29 items fill six rows.
const std::array<TmenuukladI, 29> kWorld = {{
    icon_only(wIcon, kIcWind),
    check(wWindDir, 1, "Kierunek wiatru"),
    slider(wWindStrength, 0, 100, 0, "Siła wiatru", 0, 60),
    check(wClouds, 1, "Zachmurzenie"),
    check(wCloudType, 0, "Typ zachmurzenia"),
    slider(wCloudAmount, 0, 70, 0, "Stopień zachmurzenia", 0, 60),
    check(wStorm, 0, "Burza"),
    slider(wStormStrength, 5, 500, 5, "Siła burzy", 0, 60),
    check(wRain, 0, "Deszcz"),
    check(wSnow, 0, "Śnieg"),
    check(wLiquid0, 1, "Bez niczego"),
    check(wLiquid0 + 1, 0, "Woda"),
    check(wLiquid0 + 2, 0, "Lawa"),
    check(wLiquid0 + 3, 0, "Radioaktywny kwas"),
    check(wLiquid0 + 4, 0, "Krew"),
    check(wLiquid0 + 5, 0, "Błoto"),
    slider(wLevel, 0, 100, 0, "Poziom", 0, 60),
    slider(wTime, 0, 2399, 0, "Czas", 0, 80),
    check(wPause, 0, "Pauza"),
    slider(wAggression, 0, 9, 4, "Agresja", 0, 50),
    check(wFightNoReason, 1, "Walka bez powodu"),
    check(wFightOwn, 0, "Walka ze swoimi"),
    check(wAnimals, 1, "Zwierzęta pojawiają się same"),
    slider(wGravity, 5, 200, 100, "Grawitacja (%)", 0, 60),
    check(wInfo, 1, "Informacje o postaci"),
    check(wBars, 1, "Wskaźniki postaci"),
    check(wSounds, 1, "Dźwięki"),
    check(wMusic, 1, "Muzyka"),
    button(wNextTrack, "Następny utwór"),
}};

// The team page's items start on the row under the ten team buttons.
const std::array<TmenuukladI, 4> kTeams = {{
    slider(tCount, 0, 30, 0, "Ilość kolesi", 0, 60),
    slider(tStrength, 30, 900, 100, "Siła początkowa", 0, 60),
    cycle(tWeapon, 1, 4, 1, "Broń początkowa"),
    slider(tAmmo, 0, 30, 0, "Amunicja", 0, 60),
}};

// The entrance page's items start on the row under the team buttons.
const std::array<TmenuukladI, 8> kEntrances = {{
    button(eAll, "Wybierz wszystkie/żadne", kIcAll),
    button(eAdd, "Dodaj nowe wejście", kIcAdd),
    button(eDelete, "Usuń wybrane wejście", kIcDelete),
    button(eEject, "Wyrzuć teraz wszystkich brakujących", kIcThrowOut, 1),
    slider(eFrequency, 0, 100, 10, "Częstotliwość wchodzenia", 0, 100),
    slider(ePercent, 0, 100, 100, "Żeby weszli nowi, musi zostać procent z drużyny", 0, 100, 1),
    check(eSky, 1, "Wchodzą również z nieba", kIcSky, 1),
    button(eSkySelect, "Wybierz wejście z nieba", kIcSky),
}};

// The editing sub-tables, one per edit_mode. The three mask items of the colour,
// texture and object tables show the same settings.
const std::array<TmenuukladI, 10> kEditColour = {{
    slider(dRed, 0, 255, 5, "R (czerwony)", 0, 100),
    slider(dHardness, 0, 10, 5, "wytrzymałość", kIcHardness, 60),
    slider(dSize, 1, 60, 30, "wielkość", kIcSize, 80),
    slider(dGreen, 0, 255, 5, "G (zielony)", 0, 100, 1),
    slider(dGrain, 0, 50, 10, "ziarnistość", 0, 60),
    check(dShape, 0, "kształt"),
    slider(dBlue, 0, 255, 5, "B (niebieski)", 0, 100, 1),
    cycle(dTarget, 0, 2, 2, "rysuj maskę/teren", 0, 1),
    check(dMaskView, 0, "pokaż maskę/teren"),
    check(dBehind, 0, "z przodu/z tyłu"),
}};
// The two texture buttons and the mask switch carry new_line, so this table takes three rows
// however much room is left on the first two.
const std::array<TmenuukladI, 8> kEditTexture = {{
    slider(dHardness, 0, 10, 5, "wytrzymałość", kIcHardness, 60),
    slider(dSize, 1, 60, 30, "wielkość", kIcSize, 80),
    button(dPrevTexture, "poprzednia tekstura", 0, 1),
    button(dNextTexture, "następna tekstura"),
    check(dShape, 0, "kształt"),
    cycle(dTarget, 0, 2, 2, "rysuj maskę/teren", 0, 1),
    check(dMaskView, 0, "pokaż maskę/teren"),
    check(dBehind, 0, "z przodu/z tyłu"),
}};
const std::array<TmenuukladI, 9> kEditObjects = {{
    slider(dHardness, 0, 10, 5, "wytrzymałość", kIcHardness, 60),
    slider(dObjectCount, 1, 30, 1, "ilość", kIcCount, 80),
    button(dPrevObject, "poprzedni obiekt", 0, 1),
    button(dNextObject, "następny obiekt"),
    slider(dObjectDistance, 0, 200, 10, "odległości", kIcRange, 80),
    slider(dObjectAngle, 0, 359, 90, "kąt", 0, 90),
    cycle(dTarget, 0, 2, 2, "rysuj maskę/teren", 0, 1),
    check(dMaskView, 0, "pokaż maskę/teren"),
    check(dBehind, 0, "z przodu/z tyłu"),
}};
// Top and bottom edge sliders alternate so that each row holds one colour channel of both edges.
// Row one runs: 50 + 76 of label puts the first slider at 126, the cursor moves to 229, the second
// slider lies at 305, and the effect switch at 408 + 70 = 478.
const std::array<TmenuukladI, 8> kEditShading = {{
    slider(dTopRed, 0, 255, 0x30, "R (czerwony)", 0, 100),
    slider(dBottomRed, 0, 255, 0x60, "R (czerwony)", 0, 100),
    cycle(dTopEffect, 0, 3, 1, "górny efekt"),
    slider(dTopGreen, 0, 255, 0xA0, "G (zielony)", 0, 100, 1),
    slider(dBottomGreen, 0, 255, 0x30, "G (zielony)", 0, 100),
    cycle(dBottomEffect, 0, 3, 2, "dolny efekt"),
    slider(dTopBlue, 0, 255, 0x10, "B (niebieski)", 0, 100, 1),
    slider(dBottomBlue, 0, 255, 0x15, "B (niebieski)", 0, 100),
}};
// The delete button reaches its row by wrapping, not by new_line: after the add button at 492 the
// cursor is 515, and 515 + 146 of icon and label + 20 passes 596. Green then starts a third row,
// and the table ends on the fifth of the six. A longer label or wider slider can therefore push
// later items down a row.
const std::array<TmenuukladI, 12> kEditLights = {{
    slider(dLightRed, 0, 255, 255, "R (czerwony)", 0, 100),
    slider(dLightAlpha, 5, 255, 200, "jasność", 0, 80),
    button(dLightAdd, "Dodaj nowe światło", kIcAdd),
    button(dLightDelete, "Usuń wybrane światło", kIcDelete),
    slider(dLightGreen, 0, 255, 255, "G (zielony)", 0, 100, 1),
    slider(dLightAngle, 0, 255, 0, "kąt", 0, 80),
    cycle(dLightKind, 0, 2, 1, "rodzaj"),
    slider(dLightBlue, 0, 255, 255, "B (niebieski)", 0, 100, 1),
    slider(dLightSize, 5, 400, 120, "wielkość", kIcSize, 80),
    check(dLightEffect, 1, "efekt"),
    check(dLightDestroyable, 1, "zniszczalne/niezniszczalne", 0, 1),
    check(dLightBack, 0, "z przodu/z tyłu"),
}};
// clang-format on

constexpr std::array<int, 6> kRowsAll = {7, 30, 53, 76, 99, 122};
constexpr std::array<int, 4> kRowsWeapons = {7, 76, 99, 122};       // tools at 30, groups at 53
constexpr std::array<int, 4> kRowsTeams = {30, 76, 99, 122};        // relations at 53
constexpr std::array<int, 5> kRowsEntrances = {30, 53, 76, 99, 122};  // team buttons at 7

// Replaces one byte of a packed colour and leaves the other three alone. The clamp keeps a large
// value from spilling into the next channel: 300 put at shift 8 of 0x112233 gives 0x11FF33.
uint32_t set_byte(uint32_t c, int shift, int v) {
  return (c & ~(0xFFu << shift)) | (static_cast<uint32_t>(std::clamp(v, 0, 255)) << shift);
}
int get_byte(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }

// Light numbers start at 1, so 0 means that none is selected and element 0 is not handed out. The
// number is tested against both light_count and the container's real size. The result points into
// g.lights, so callers use it at once and do not keep it.
TLight* selected_light(Game& g) {
  const int i = g.selected_light;
  if (i < 1 || i > g.light_count || i >= static_cast<int>(g.lights.size())) return nullptr;
  return &g.lights[static_cast<size_t>(i)];
}
// Borrows the test of the other overload; the cast does no harm because that one only looks the
// light up and the result is const again.
const TLight* selected_light(const Game& g) { return selected_light(const_cast<Game&>(g)); }

}  // namespace

// ---- layout ---------------------------------------------------------------------------

int item_width(const TmenuukladI& it) {
  if (it.kind == kSlider) return it.slider_width ? it.slider_width : kDefaultSliderWidth;
  // A spacer with an icon has that icon as its control and takes 20 pixels; one without an icon
  // has no width.
  if (it.kind == kSpacer) return it.icon ? kIconSize : 0;
  return kBoxSize;
}

int item_gap(const TmenuukladI& it) {
  if (it.gap > 0) return it.gap;
  // A spacer's icon is the item itself, so nothing is reserved in front of it unless the table
  // gives a gap.
  if (it.kind == kSpacer) return 0;
  const int n = label_chars(it.label);
  // "wielkość" with an icon takes 22 + 6 * 8 + 4 = 74 pixels; "Amunicja" without one takes 52.
  return (it.icon ? kIconSize + 2 : 0) + (n > 0 ? 6 * n + 4 : 0);
}

// Returns one rectangle per item in the table's order, so the same index fits both lists. An item
// that finds no room keeps the zero rectangle, which contains() never hits.
std::vector<Placed> layout_items(std::span<const TmenuukladI> items, int y0, std::span<const int> rows) {
  std::vector<Placed> out(items.size());
  if (rows.empty()) return out;
  size_t row = 0;
  int x = kLeftX;
  // True while nothing has been placed on the current row. It keeps new_line on the first item
  // from skipping rows[0], and lets an item too wide for any row stay on an empty one instead of
  // leaving blank rows behind.
  bool row_empty = true;
  for (size_t i = 0; i < items.size(); ++i) {
    const TmenuukladI& it = items[i];
    const int gap = item_gap(it), w = item_width(it);
    // The gap is counted with the control, so a label is never parted from its box by a row
    // change.
    const bool too_wide = !row_empty && x + gap + w > kRightX;
    if ((it.new_line && !row_empty) || too_wide) {
      ++row;
      x = kLeftX;
      row_empty = true;
    }
    // From here on x and row_empty stay as they are, so all later items are skipped as well and
    // row does not grow further.
    if (row >= rows.size()) continue;  // no room left: the item is not shown
    x += gap;
    out[i] = Placed{x, y0 + rows[row], w, it.kind == kSpacer && !it.icon ? 0 : kBoxSize};
    // Sliders and boxes leave 3 pixels free behind them (a box: 20 + 3 = 23), a spacer leaves
    // none.
    x += it.kind == kSlider ? w + 3 : it.kind == kSpacer ? w : kRowStep;
    row_empty = false;
  }
  return out;
}

int slider_value_at(const TmenuukladI& it, const Placed& p, int mx) {
  // A hidden item has width 0; this avoids dividing by it.
  if (p.w <= 0) return it.min;
  // The cast makes the whole product and division floating point. For gravity (5..200, 60 wide), a
  // cursor 20 pixels in gives 5 + 20 * 195 / 60 = 70.
  const double v = it.min + static_cast<double>(mx - p.x) * (it.max - it.min) / p.w;
  // A drag may leave the slider on either side, so the result is held at its ends. Ordering the
  // two bounds keeps std::clamp valid even for a table entry whose min is above its max.
  return std::clamp(static_cast<int>(delphi::round(v)), std::min(it.min, it.max), std::max(it.min, it.max));
}

int switch_next(int min, int max, int value) {
  // Buttons end here: with min = max the value does not move.
  if (max <= min) return min;
  const int v = value + 1;
  // For 1..4, 3 gives 4 and 4 gives 1. A stored value that is still below the range after the step
  // also restarts at min.
  return (v > max || v < min) ? min : v;
}

// Only the label widens the box, not the 22 pixels of an icon: "Deszcz" adds 6 * 6 + 4 = 40, so
// the hit box is 60 wide and starts 40 further left. A hidden item keeps height 0 and so still
// cannot be hit.
Placed switch_hit_box(const TmenuukladI& it, const Placed& p) {
  const int label = label_chars(it.label) > 0 ? 6 * label_chars(it.label) + 4 : 0;
  return Placed{p.x - label, p.y, p.w + label, p.h};
}

// The spans refer to tables that live as long as the program, so callers may keep them.
std::span<const TmenuukladI> world_items() { return kWorld; }
std::span<const TmenuukladI> team_items() { return kTeams; }
std::span<const TmenuukladI> entrance_items() { return kEntrances; }
std::span<const TmenuukladI> edit_items(int edit_mode) {
  switch (edit_mode) {
    case 0: return kEditColour;
    case 1: return kEditTexture;
    case 2: return kEditObjects;
    case 3: return kEditShading;
    case 4: return kEditLights;
    // An unknown mode gives an empty table, which layout_items turns into no rectangles.
    default: return {};
  }
}
std::span<const int> page_rows(int page) {
  switch (page) {
    case kPageWeapons: return kRowsWeapons;
    case kPageTeams: return kRowsTeams;
    case kPageEntrances: return kRowsEntrances;
    default: return kRowsAll;
  }
}

const char* page_name(int page) {
  // The order must follow the kPage constants, which index this list.
  static const char* const names[kPageCount] = {"bronie", "rysowanie", "warunki", "drużyny", "wejścia"};
  return page >= 0 && page < kPageCount ? names[page] : "";
}

// ---- teams ------------------------------------------------------------------------------

int team_count_limit(const Game& g, int team) {
  // The team's own count is left out of the sum, so its limit does not shrink as its own count
  // grows.
  int others = 0;
  for (int t = 0; t < 10; ++t)
    if (t != team) others += g.team(t).wanted_count;
  // With a pool of 100 and 85 taken by the others the limit is 15; with 120 taken the difference
  // is -20 and the limit 0. The cast keeps the subtraction signed.
  return std::clamp(static_cast<int>(g.general.max_characters) - others, 0, 30);
}

int team_ammo_limit(const Game& g, int team) {
  if (team < 0 || team > 9) return 0;
  const Tdruzyna& t = g.team(team);
  // start_kind counts from 1 while max_ammo counts from 0; the clamp keeps the index within the
  // four weapon kinds whatever the team holds.
  const int kind = std::clamp<int>(t.start_kind, 1, 4);
  return std::clamp(t.max_ammo[static_cast<size_t>(kind - 1)], 0, 30);
}

int team_value(const Game& g, int bind) {
  // An out-of-range selection falls to the nearest team, so reading and set_team_value work on the
  // same one.
  const int sel = std::clamp(g.selected_team, 0, 9);
  const Tdruzyna& t = g.team(sel);
  switch (bind) {
    case tCount: return t.wanted_count;
    case tStrength: return t.initial_strength;
    case tWeapon: return std::clamp<int>(t.start_kind, 1, 4);
    case tAmmo: return t.start_count;
    default: return 0;
  }
}

void set_team_value(Game& g, int bind, int value) {
  const int sel = std::clamp(g.selected_team, 0, 9);
  Tdruzyna& t = g.team(sel);
  switch (bind) {
    // Clamped while still an int, before narrowing: a request for 30 with only 12 left in the pool
    // stores 12.
    case tCount: t.wanted_count = static_cast<uint16_t>(std::clamp(value, 0, team_count_limit(g, sel))); break;
    case tStrength: t.initial_strength = std::clamp(value, 30, 900); break;
    case tWeapon:
      // The kind must be stored before the ammunition is cut, because team_ammo_limit reads it
      // from the team. With 20 carried and a new weapon that allows 8, the count drops to 8; a
      // smaller count is kept.
      t.start_kind = static_cast<uint8_t>(std::clamp(value, 1, 4));
      t.start_count = static_cast<uint8_t>(std::min<int>(t.start_count, team_ammo_limit(g, sel)));
      break;
    case tAmmo: t.start_count = static_cast<uint8_t>(std::clamp(value, 0, team_ammo_limit(g, sel))); break;
    default: break;
  }
}

// ---- weapon slots ---------------------------------------------------------------------

int held_digit_slot(const Game& g) {
  // The position in this list is the slot number, so the order of the keys matters.
  static constexpr uint8_t kDigitKeys[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};
  // When several digits are held, the lowest slot wins.
  for (int i = 0; i < 10; ++i)
    if (g.input.down(kDigitKeys[i])) return i;
  return -1;
}

void bind_weapon_slot(Game& g, int slot, int tool) {
  // Also takes in the -1 that held_digit_slot gives when no digit is held.
  if (slot < 0 || slot > 9) return;
  for (int32_t& s : g.weapon_slots)
    if (s == tool) s = -1;
  // Stored after the clearing loop; the other way round, the loop would wipe the new binding too.
  // Whatever tool was in this slot before loses it.
  g.weapon_slots[static_cast<size_t>(slot)] = tool;
}

// ---- world ------------------------------------------------------------------------------

int world_value(const Game& g, int bind) {
  const TWorld& w = g.world;
  // The six liquid binds are consecutive and match kinds 0..5, so exactly the box of the current
  // kind reads 1.
  if (bind >= wLiquid0 && bind < wLiquid0 + 6) return w.liquid_kind == bind - wLiquid0 ? 1 : 0;
  switch (bind) {
    // The wind's direction is its sign and its strength the magnitude; a wind of zero reads as
    // direction 1.
    case wWindDir: return w.wind >= 0 ? 1 : 0;
    // The full slider stands for a wind of 0.5: 0.25 * 200 shows 50, and anything stronger than
    // 0.5 shows 100.
    case wWindStrength: return std::clamp(static_cast<int>(delphi::round(std::fabs(w.wind) * 200.0)), 0, 100);
    case wClouds: return w.clouds;
    case wCloudType: return w.cloud_type;
    case wCloudAmount: return std::clamp(w.cloud_amount, 0, 70);
    case wStorm: return w.storm;
    // The scale is reversed: an interval of 5 shows strength 500, and an interval of 500 shows 5.
    case wStormStrength: return std::clamp(505 - w.storm_interval, 5, 500);
    case wRain: return w.rain;
    case wSnow: return w.snow;
    case wLevel: return w.liquid_level;
    case wTime: return std::clamp(w.time_of_day, 0, 2399);
    case wPause: return w.paused;
    case wAggression: return std::clamp(w.aggression, 0, 9);
    case wFightNoReason: return w.fight_without_reason;
    case wFightOwn: return w.fight_own_team;
    case wAnimals: return w.animals_appear;
    case wGravity: return std::clamp(static_cast<int>(delphi::round(w.gravity * 100.0)), 5, 200);
    case wInfo: return g.show_character_info;
    case wBars: return g.show_character_bars;
    case wSounds: return g.sounds_on;
    case wMusic: return g.music_on;
    default: return 0;
  }
}

void set_world_value(Game& g, int bind, int v) {
  TWorld& w = g.world;
  const auto b = [](int x) { return static_cast<uint8_t>(x ? 1 : 0); };
  if (bind >= wLiquid0 && bind < wLiquid0 + 6) {
    // The liquids are exclusive: a click on one clears the others ("Bez niczego" is kind 0).
    const uint8_t kind = static_cast<uint8_t>(bind - wLiquid0);
    // Unchecking the current liquid (v = 0) changes nothing, so one kind stays chosen; "none" is
    // picked through its own box. The terrain mask's bottom is updated only on a real change,
    // after the new kind is stored.
    if (v && w.liquid_kind != kind) {
      w.liquid_kind = kind;
      popraw_dol_maski_terenu(g);
    }
    return;
  }
  switch (bind) {
    case wWindDir: {
      // Keeps the strength and sets only the sign.
      const float m = std::fabs(w.wind);
      w.wind = v ? m : -m;
      break;
    }
    case wWindStrength: {
      // The inverse of world_value's scale: 50 stores 0.25. The sign already there is carried
      // over, and zero counts as positive.
      const float m = static_cast<float>(std::clamp(v, 0, 100) / 200.0);
      w.wind = w.wind < 0 ? -m : m;
      break;
    }
    case wClouds: w.clouds = b(v); break;
    case wCloudType: w.cloud_type = b(v); break;
    case wCloudAmount: w.cloud_amount = std::clamp(v, 0, 70); break;
    case wStorm: w.storm = b(v); break;
    // The same formula as in world_value, so a value set here reads back unchanged: 100 stores
    // 405, and 505 - 405 shows 100.
    case wStormStrength: w.storm_interval = 505 - std::clamp(v, 5, 500); break;
    case wRain: w.rain = b(v); break;
    case wSnow: w.snow = b(v); break;
    case wLevel: {
      const int h = g.terrain.height;
      // At most the terrain height less 2, whatever the slider asks for; the inner max keeps the
      // upper bound from going negative on a very low terrain.
      w.liquid_level = std::clamp(v, 0, std::max(0, h - 2));
      // Screen y grows downwards, so a level of 100 on a terrain 600 high puts the surface at 500.
      // Resting and current height are set together, so the surface is at its new place at once.
      w.liquid_rest_y = h - w.liquid_level;
      w.liquid_y = h - w.liquid_level;
      break;
    }
    case wTime:
      // The sky is refreshed only when the clamped time differs, so holding the slider still does
      // not redo it each time. The tick counter below is reset either way.
      if (std::clamp(v, 0, 2399) != w.time_of_day) {
        w.time_of_day = std::clamp(v, 0, 2399);
        refresh_sky(g);
      }
      g.world_ticks = 0;  // dragging the clock starts the day's step again
      break;
    case wPause: w.paused = b(v); break;
    case wAggression: w.aggression = std::clamp(v, 0, 9); break;
    case wFightNoReason: w.fight_without_reason = b(v); break;
    case wFightOwn: w.fight_own_team = b(v); break;
    case wAnimals: w.animals_appear = b(v); break;
    case wGravity: w.gravity = std::clamp(v, 5, 200) / 100.0; break;
    case wInfo: g.show_character_info = b(v); break;
    case wBars: g.show_character_bars = b(v); break;
    // Sound and music go through their own setters instead of writing the flags that world_value
    // reads.
    case wSounds: set_sounds_on(g, v != 0); break;
    case wMusic: set_music_on(g, v != 0); break;
    case wNextTrack:
      // An action, so v is ignored; with the music off the click does nothing.
      if (g.music_on) music_next_track(g);
      break;
    default: break;
  }
}

// ---- entrances --------------------------------------------------------------------------

int entrance_value(const Game& g, int bind) {
  // The inner clamp keeps the upper bound between 0 and kMaxEntrances even if the count is off, so
  // the outer one has valid bounds. Since kMaxEntrances itself is a possible index, entrances
  // needs one element more than that.
  const int sel = std::clamp(g.selected_entrance, 0, std::clamp(g.entrance_count, 0, kMaxEntrances));
  const TEntrance& e = g.entrances[static_cast<size_t>(sel)];
  switch (bind) {
    case eFrequency: return std::clamp(e.interval, 0, 100);
    case ePercent: return std::clamp(e.threshold, 0, 100);
    // With no entrances the box reads checked whatever also_from_sky holds.
    case eSky: return g.also_from_sky || g.entrance_count <= 0 ? 1 : 0;
    default: return 0;
  }
}

// ---- editing ----------------------------------------------------------------------------

int edit_value(const Game& g, int bind) {
  const EditSettings& e = g.edit_settings;
  const LightTool& lt = g.light_tool;
  // Null is the normal case of no selection. The tool keeps colour and intensity apart, so they
  // are packed below in a light's own layout, with intensity in the top byte, and the colour cases
  // then read both sources alike.
  const TLight* l = selected_light(g);
  // The lights' items show the selected light, or the tool's values while none is selected.
  const int32_t lcol = l ? l->colour : (lt.colour & 0xFFFFFF) | (lt.intensity << 24);
  switch (bind) {
    // Brush and edge colours hold red at bit 16 and blue at bit 0, the reverse of the light
    // colours: 0x30A010 reads as red 0x30, green 0xA0, blue 0x10.
    case dRed: return get_byte(e.brush_colour, 16);
    case dGreen: return get_byte(e.brush_colour, 8);
    case dBlue: return get_byte(e.brush_colour, 0);
    case dHardness: return e.brush_hardness;
    case dSize: return e.brush_size;
    case dGrain: return e.brush_grain;
    case dShape: return e.brush_shape;
    case dTarget: return e.paint_target;
    case dMaskView: return e.mask_view;
    case dBehind: return e.paint_behind;
    case dObjectCount: return e.object_count;
    case dObjectDistance: return e.object_distance;
    case dObjectAngle: return e.object_angle;
    case dTopRed: return get_byte(e.top_edge_colour, 16);
    case dTopGreen: return get_byte(e.top_edge_colour, 8);
    case dTopBlue: return get_byte(e.top_edge_colour, 0);
    case dBottomRed: return get_byte(e.bottom_edge_colour, 16);
    case dBottomGreen: return get_byte(e.bottom_edge_colour, 8);
    case dBottomBlue: return get_byte(e.bottom_edge_colour, 0);
    case dTopEffect: return e.top_edge_effect;
    case dBottomEffect: return e.bottom_edge_effect;
    // Light colours are drawing colours: red in the low byte.
    case dLightRed: return get_byte(static_cast<uint32_t>(lcol), 0);
    case dLightGreen: return get_byte(static_cast<uint32_t>(lcol), 8);
    case dLightBlue: return get_byte(static_cast<uint32_t>(lcol), 16);
    // An intensity of 128 or more makes the signed colour negative; going through unsigned still
    // reads it as 128..255.
    case dLightAlpha: return get_byte(static_cast<uint32_t>(lcol), 24);
    case dLightAngle: return l ? l->angle : lt.angle;
    case dLightKind: return l ? l->kind : lt.kind;
    case dLightSize: return l ? l->size : lt.size;
    case dLightEffect: return l ? l->effect : lt.effect;
    case dLightDestroyable: return l ? l->destroyable : lt.destroyable;
    case dLightBack: return l ? l->back : lt.back;
    default: return 0;
  }
}

void set_edit_value(Game& g, int bind, int v) {
  EditSettings& e = g.edit_settings;
  LightTool& lt = g.light_tool;
  TLight* l = selected_light(g);
  // Clamps before narrowing to a byte, since 256 would otherwise wrap to 0. The limits passed
  // below repeat those of the editing tables and must change with them.
  const auto u8 = [](int x, int lo, int hi) { return static_cast<uint8_t>(std::clamp(x, lo, hi)); };
  const auto light_colour = [&](int shift) {
    // The tool keeps what the next light gets; the selected light changes with it.
    if (shift == 24) {
      // The floor of 5 is applied to the tool here and to the selected light below, so both end up
      // with the same intensity. A colour channel, in contrast, may go down to 0.
      lt.intensity = std::clamp(v, 5, 255);
    } else {
      lt.colour = static_cast<int32_t>(set_byte(static_cast<uint32_t>(lt.colour), shift, v));
    }
    // Only the byte at this shift changes, so recolouring a light keeps its intensity and the
    // other way round.
    if (l) l->colour = static_cast<int32_t>(set_byte(static_cast<uint32_t>(l->colour), shift, shift == 24 ? std::clamp(v, 5, 255) : v));
  };
  switch (bind) {
    case dRed: e.brush_colour = set_byte(e.brush_colour, 16, v); break;
    case dGreen: e.brush_colour = set_byte(e.brush_colour, 8, v); break;
    case dBlue: e.brush_colour = set_byte(e.brush_colour, 0, v); break;
    case dHardness: e.brush_hardness = u8(v, 0, 10); break;
    case dSize: e.brush_size = u8(v, 1, 60); break;
    case dGrain: e.brush_grain = u8(v, 0, 50); break;
    case dShape: e.brush_shape = u8(v, 0, 1); break;
    case dTarget: e.paint_target = u8(v, 0, 2); break;
    case dMaskView: e.mask_view = u8(v, 0, 1); break;
    case dBehind: e.paint_behind = u8(v, 0, 1); break;
    case dObjectCount: e.object_count = u8(v, 1, 30); break;
    case dObjectDistance: e.object_distance = std::clamp(v, 0, 200); break;
    case dObjectAngle: e.object_angle = std::clamp(v, 0, 359); break;
    case dTopRed: e.top_edge_colour = set_byte(e.top_edge_colour, 16, v); break;
    case dTopGreen: e.top_edge_colour = set_byte(e.top_edge_colour, 8, v); break;
    case dTopBlue: e.top_edge_colour = set_byte(e.top_edge_colour, 0, v); break;
    case dBottomRed: e.bottom_edge_colour = set_byte(e.bottom_edge_colour, 16, v); break;
    case dBottomGreen: e.bottom_edge_colour = set_byte(e.bottom_edge_colour, 8, v); break;
    case dBottomBlue: e.bottom_edge_colour = set_byte(e.bottom_edge_colour, 0, v); break;
    case dTopEffect: e.top_edge_effect = u8(v, 0, 3); break;
    case dBottomEffect: e.bottom_edge_effect = u8(v, 0, 3); break;
    case dLightRed: light_colour(0); break;
    case dLightGreen: light_colour(8); break;
    case dLightBlue: light_colour(16); break;
    case dLightAlpha: light_colour(24); break;
    // For this and the other light settings the tool takes the clamped value first and the light
    // copies it from there, so the two agree after every change.
    case dLightAngle: lt.angle = std::clamp(v, 0, 255); if (l) l->angle = static_cast<int16_t>(lt.angle); break;
    case dLightKind: lt.kind = std::clamp(v, 0, 2); if (l) l->kind = static_cast<uint8_t>(lt.kind); break;
    // Sizes reach 400, more than a byte holds, hence the 16-bit field.
    case dLightSize: lt.size = std::clamp(v, 5, 400); if (l) l->size = static_cast<int16_t>(lt.size); break;
    case dLightEffect: lt.effect = std::clamp(v, 0, 1); if (l) l->effect = static_cast<uint8_t>(lt.effect); break;
    case dLightDestroyable:
      lt.destroyable = std::clamp(v, 0, 1);
      if (l) l->destroyable = static_cast<uint8_t>(lt.destroyable);
      break;
    case dLightBack: lt.back = std::clamp(v, 0, 1); if (l) l->back = static_cast<uint8_t>(lt.back); break;
    default: break;
  }
}

}  // namespace ingame_menu
