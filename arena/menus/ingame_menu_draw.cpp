// The in-game menu bar's drawing: background, the current page, the tabs.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/game.h"
#include "app/keyboard.h"
#include "common/cp1250.h"
#include "common/weapon_menus.h"
#include "gfx/sprite.h"
#include "gfx/text.h"
#include "match/match.h"
#include "match/tool_use.h"
#include "menus/ingame_menu.h"
#include "menus/ingame_menu_binds.h"
#include "menus/ingame_menu_weapons.h"
#include "missions/mission_ammo.h"
#include "platform/device.h"

namespace ingame_menu {

namespace {

// Draws the in-game menu bar at the bottom of the screen from the state in Game; the code here
// changes no setting. draw_menu finds the bar's top edge, lays the background, calls the drawing
// routine of the current page and puts the tabs on top, and that order matters because later
// layers cover earlier ones. A page gets its item table and a parallel list of placed rectangles,
// and draw_items turns each pair into an icon, a label and a slider, box or button, reading the
// value through a callback. The input code asks the same layout functions for its rectangles, so a
// change to a position made only here would part the picture from the place that reacts to a
// click.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGrey = 0xFFA0A0A0u;
constexpr uint32_t kGold = 0xFF40D0FFu;  // drawing colours: red in the low byte
constexpr uint32_t kLightGreen = 0xFF80FF80u;
constexpr uint32_t kRed = 0xFF3030FFu;
// The top byte is opacity, so the fill at C0 lets about a quarter of the background show through,
// while the border is solid.
constexpr uint32_t kBoxFill = 0xC0181818u, kBoxBorder = 0xFF909090u;
constexpr int kBackHeight = 76;

// The result has one byte for each character, so its size can be used to measure text. In UTF-8 a
// Polish letter takes two bytes and would make a label seem too wide.
std::string w1250(const char* utf8) { return cp1250::from_utf8(utf8); }

void text(Game& g, int x, int y, const std::string& s, uint32_t colour, bool right = false) {
  draw_text_small(g, s, x, y, right, colour);
}

// The one colour goes to all four corners, so it tints the picture evenly and its top byte fades
// it; white leaves the picture as it is.
void quad(Device& d, Image& img, float x, float y, float w, float h, int pattern, uint32_t colour) {
  PointF p[4];
  Device::box(x, y, w, h, p);
  const uint32_t c[4] = {colour, colour, colour, colour};
  d.texture_map(img, p, c, pattern, kEffectBlendDiffuse);
}

// The 22 by 22 cell starts one pixel up and left, so it frames a 20 by 20 box on all sides.
// Callers use pattern 0 for a plain box, 2 for a chosen one, 3 for one under the mouse and 1 as a
// cover over an unavailable tool. Without the picture nothing is drawn.
void grid(Game& g, int x, int y, int pattern, uint32_t colour = kWhite) {
  if (Image* img = g.gfx.menu_grid.image.get()) quad(*g.device, *img, x - 1.f, y - 1.f, 22, 22, pattern, colour);
}

// The tool number is also the pattern number in the icon picture, hence the range check before it
// is used.
void tool_picture(Game& g, int tool, int x, int y, uint32_t colour = kWhite) {
  if (Image* img = g.gfx.tool_icons_menu.image.get(); img && tool_in_range(tool))
    quad(*g.device, *img, static_cast<float>(x), static_cast<float>(y), 20, 20, tool, colour);
}

// Pages other than weapons and teams share the world icons, so an icon number in an item table has
// meaning only together with its page.
const TSprite& page_icons(Game& g, int page) {
  if (page == kPageWeapons) return g.gfx.icons_weapon;
  if (page == kPageTeams) return g.gfx.icons_team;
  return g.gfx.icons_world;
}

// ---- background and tabs ------------------------------------------------------------------

void draw_background(Game& g, int y0) {
  Device& d = *g.device;
  // The page number picks a row of the background picture, so a number out of range must not reach
  // the offset below.
  const int page = std::clamp(g.menu_page, 0, kPageCount - 1);
  const uint32_t c[4] = {kWhite, kWhite, kWhite, kWhite};
  // Draws one column of background, w pixels wide, from the current page's part of the picture.
  // The pages are stacked 76 rows apart, so page 2 starts at row 152.
  const auto strip = [&](Image* img, int x, int w) {
    if (!img) return;
    const int sy = page * kBackHeight;
    PointF q[4];
    Device::box(static_cast<float>(x), static_cast<float>(y0), static_cast<float>(w), kBackHeight, q);
    d.texture_map_src(*img, q, c, 0, sy, w, kBackHeight, kEffectBlend);
    // A bar taller than the picture continues with the picture's panel rows.
    for (int y = y0 + kBackHeight - 6; y < g.screen_h; y += 56) {
      // The panel pieces are 56 rows high and start at y0 + 70, covering the last 6 rows of the
      // first piece. The final one is cut at the screen's edge: with 20 rows left, h is 20, and
      // the source is cut by the same amount so nothing is squeezed.
      const int h = std::min(56, g.screen_h - y);
      Device::box(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), q);
      d.texture_map_src(*img, q, c, 0, sy + 12, w, h, kEffectBlend);
    }
  };
  // The picture is slightly see-through: under it lies black, never an older frame.
  {
    PointF q[4];
    Device::box(0, static_cast<float>(y0), static_cast<float>(g.screen_w), static_cast<float>(g.screen_h - y0), q);
    const uint32_t black[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    d.quad(q, black, kEffectOpaque);
  }
  strip(g.gfx.menu_back.image.get(), 0, 640);
  // The main picture covers 640 pixels and the right-hand one repeats in steps of 512. On a screen
  // 1920 wide the pieces start at 640, 1152 and 1664, the last being 256 wide.
  for (int x = 640; x < g.screen_w; x += 512) strip(g.gfx.menu_back_right.image.get(), x, std::min(512, g.screen_w - x));
}

void draw_tabs(Game& g, int y0) {
  Image* img = g.gfx.menu_tabs.image.get();
  const int hovered = g.menu_bar.hovered_tab;
  for (int i = 0; i < kPageCount; ++i) {
    // The current tab is brighter and less transparent than the others. Hovering only fills the
    // opacity byte, so a hovered tab keeps its own shade and the current one can still be told
    // apart.
    uint32_t colour = i == g.menu_page ? 0xE0FFFFFFu : 0xB0909090u;
    if (i == hovered) colour |= 0xFF000000u;
    // Tabs are 15 pixels high below a one-pixel margin. tab_at tests the same rectangles with its
    // own constants, so both places must change together.
    const int y = y0 + 1 + 15 * i;
    if (img)
      quad(*g.device, *img, 600, static_cast<float>(y), 40, 15, i, colour);
    else
      g.device->frame_rect(600, static_cast<float>(y), 40, 15, colour & 0xFF404040u, colour, kEffectBlend);
  }
}

// ---- items ----------------------------------------------------------------------------------

void draw_slider(Game& g, const Placed& p, int min, int max, int value) {
  Device& d = *g.device;
  const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
  // The share of the range that is filled, held to 0..1 so a value outside the limits cannot push
  // the knob off the groove. A range of 0..200 with value 50 gives 0.25. Equal limits give 0
  // instead of a division by zero.
  const double t = max > min ? std::clamp(static_cast<double>(value - min) / (max - min), 0.0, 1.0) : 0.0;
  const float x = static_cast<float>(p.x), y = static_cast<float>(p.y + 5), w = static_cast<float>(p.w), h = 10;
  PointF q[4];
  if (Image* groove = g.gfx.slider.image.get()) {
    Device::box(x, y, w, h, q);
    d.texture_map(*groove, q, white, 0, kEffectBlend);
  } else {
    d.frame_rect(x, y, w, h, kBoxFill, kBoxBorder, kEffectBlend);
  }
  // The source is cut to the same share as the target, so the fill is uncovered rather than
  // squeezed. At t = 0.25 a fill picture 80 wide gives its first 20 columns. At least one column
  // is taken when t is tiny, and at 0 the fill is left out.
  if (Image* fill = g.gfx.slider2.image.get(); fill && t > 0) {
    Device::box(x, y, static_cast<float>(w * t), h, q);
    d.texture_map_src(*fill, q, white, 0, 0, std::max(1, static_cast<int>(fill->width() * t)), fill->height(),
                      kEffectBlend);
  }
  // The knob is centred on the value's point, so at either end of the range half of it hangs over
  // the groove's edge.
  const float kx = static_cast<float>(x + w * t);
  if (Image* knob = g.gfx.slider_knob.image.get()) {
    const float kw = static_cast<float>(knob->width()), kh = static_cast<float>(knob->height());
    Device::box(kx - kw / 2, y + h / 2 - kh / 2, kw, kh, q);
    d.texture_map(*knob, q, white, 0, kEffectBlend);
  }
  const std::string v = std::to_string(value);
  // Centring assumes characters 6 pixels wide, so half the text is 3 pixels per character: "100"
  // moves 9 pixels left of the middle. It is drawn last to stay above the knob.
  text(g, p.x + p.w / 2 - 3 * static_cast<int>(v.size()), p.y - 4, v, kGold);
}

// One of three looks is chosen in order: an action button, a tick box, or a box with a number. The
// button test comes first because a button has no value worth showing.
void draw_box(Game& g, const Placed& p, int min, int max, int value, bool button, uint8_t kind) {
  Device& d = *g.device;
  const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
  if (button) {
    // A raised metal button with an arrow.
    d.frame_rect(x, y, 20, 20, 0xE0403830u, 0xFFB0B0B0u, kEffectBlend);
    d.line(x + 1, y + 1, x + 19, y + 1, 0xFFE0E0E0u, 0xFFE0E0E0u, kEffectBlend);
    // The last corner is repeated, which folds the four-cornered shape into a triangle pointing
    // right.
    const PointF tri[4] = {{x + 7, y + 5}, {x + 14, y + 10}, {x + 7, y + 15}, {x + 7, y + 15}};
    const uint32_t c[4] = {kGold, kGold, kGold, kGold};
    d.quad(tri, c, kEffectBlend);
    return;
  }
  // A range with just two values, such as 0..1, is shown as a tick box whatever its kind. The
  // upper value counts as on.
  if (kind == kCheckBox || max - min == 1) {
    grid(g, p.x, p.y, value > min ? 2 : 0);
    d.frame_rect(x + 2, y + 2, 16, 16, kBoxFill, 0x00000000u, kEffectBlend);
    // The tick is drawn three times, shifted by -1, 0 and 1 pixels down, to make its two strokes
    // thicker.
    if (value > min)
      for (float o = -1; o <= 1; o += 1) {
        d.line(x + 4, y + 10 + o, x + 8.5f, y + 15 + o, kLightGreen, kLightGreen, kEffectBlend);
        d.line(x + 8.5f, y + 15 + o, x + 16.5f, y + 4.5f + o, kLightGreen, kLightGreen, kEffectBlend);
      }
    return;
  }
  grid(g, p.x, p.y, 0);
  d.frame_rect(x + 2, y + 2, 16, 16, kBoxFill, 0x00000000u, kEffectBlend);
  const std::string v = std::to_string(value);
  text(g, p.x + 10 - 3 * static_cast<int>(v.size()), p.y + 4, v, kGold);
}

// Items and rectangles belong together by index, and the loop ends with the shorter list. The
// callback turns an item's bind into its current value, which lets pages with quite different
// settings share this routine.
template <class Get>
void draw_items(Game& g, int page, std::span<const TmenuukladI> items, std::span<const Placed> placed, Get get) {
  const TSprite& icons = page_icons(g, page);
  for (size_t i = 0; i < items.size() && i < placed.size(); ++i) {
    const TmenuukladI& it = items[i];
    const Placed& p = placed[i];
    // A rectangle without height marks an item that is not shown; its icon and label are dropped
    // too.
    if (p.h <= 0) continue;
    const int chars = static_cast<int>(w1250(it.label).size());
    // Room for the label to the left of the box: 6 pixels per character and 4 spare, so a label of
    // 5 characters starts 33 pixels before the box.
    const int label_room = chars > 0 ? 6 * chars + 4 : 0;
    if (it.icon && icons.loaded()) {
      // A spacer has no box, so its icon stands at the item's own place. Other icons go to the
      // left of the box by the gap that item_gap gives.
      const int ix = it.kind == kSpacer ? p.x : p.x - item_gap(it);
      drawsprajt(g, icons, ix, p.y, it.icon);
    }
    if (chars > 0) text(g, p.x - label_room + 1, p.y + 4, w1250(it.label), kWhite);
    // The value is read for spacers as well, so the callback has to accept the bind of every shown
    // item.
    const int v = get(it.bind);
    // Spacers end here with just icon and label. For the rest, equal limits are what marks an
    // action button, as in items_input.
    if (it.kind == kSlider)
      draw_slider(g, p, it.min, it.max, v);
    else if (it.kind != kSpacer)
      draw_box(g, p, it.min, it.max, v, it.min == it.max, it.kind);
  }
}

// ---- weapons ------------------------------------------------------------------------------

bool tool_locked(const Game& g, int tool) { return !g.mission_active && !tool_unlocked(g, tool); }

// The button's index is the setting's value itself: 0 is the "?" choice and the real choices count
// from 1. Team and picture arrays count from 0, hence the i - 1 below.
void draw_choice_button(Game& g, int tool, const ChoiceRow& row, int i, int x, int y, bool selected) {
  Device& d = *g.device;
  grid(g, x, y, selected ? 2 : 0);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // The teams (characters, meat's second row, blood) show their colours.
  const bool teams = tool == 23 || (tool == 9 && row.item == 1) || tool == 28;
  if (i == 0) {
    d.frame_rect(fx + 2, fy + 2, 16, 16, kBoxFill, 0, kEffectBlend);
    text(g, x + 7, y + 4, "?", kGold);
    return;
  }
  if (teams) {
    uint32_t colour;
    // Blood has choices beyond the ten teams. Those get plain red, which sits in the low byte, and
    // no number, and no team is looked up for them.
    if (tool == 28)
      colour = i <= 10 ? static_cast<uint32_t>(g.team(i - 1).blood_colour) : 0x000000FFu;
    else
      colour = static_cast<uint32_t>(g.team(i - 1).colour);
    // The opacity byte of the team's colour is replaced, so the swatch looks equally solid
    // whatever that byte holds.
    d.frame_rect(fx + 3, fy + 3, 14, 14, (colour & 0x00FFFFFFu) | 0xF0000000u, 0xFF202020u, kEffectBlend);
    // The two digits of 10 need more room, so that text starts 3 pixels further left.
    if (i <= 10) text(g, x + (i == 10 ? 4 : 7), y + 4, std::to_string(i), kWhite);
    return;
  }
  // Kinds: the heavy objects and the animals have their pictures, the rest a number.
  const TSprite* pic = nullptr;
  // Choice 1 takes picture 0. Choices past the end of the array leave pic null and fall back to
  // the number below.
  if (tool == 39 && i - 1 < 4) pic = &g.gfx.heavy[static_cast<size_t>(i - 1)];
  if (tool == 35 && i - 1 < 6) pic = &g.gfx.animal_move[static_cast<size_t>(i - 1)];
  d.frame_rect(fx + 2, fy + 2, 16, 16, kBoxFill, 0, kEffectBlend);
  // The picture itself may be absent, and then the button still shows its number.
  if (pic && pic->image) {
    quad(d, *pic->image, fx + 2, fy + 2, 16, 16, 0, kWhite);
  } else {
    text(g, x + 7, y + 4, std::to_string(i), kWhite);
  }
}

// Writes lines from the top down, and y moves by 12 only after a line is written, so skipped lines
// leave no gap.
void draw_weapon_info(Game& g, int y0) {
  const int tool = g.current_tool;
  if (!tool_in_range(tool)) return;
  int y = y0 + kToolRowY + 1;
  const bool locked = tool_locked(g, tool);
  // A locked tool's name is withheld; the lines below tell what is still needed to open it.
  if (!locked || g.mission_active) {
    text(g, kInfoX, y, tool_name(tool), kWhite, true);
    y += 12;
  }
  for (int s = 0; s < 10; ++s)
    if (g.weapon_slots[static_cast<size_t>(s)] == tool) {
      // Slot 0 is key 1 and slot 9 is key 0, which is what (s + 1) % 10 gives. If the tool sits in
      // several slots, only the first is named.
      text(g, kInfoX, y, w1250("klawisz skrótu: \"") + std::to_string((s + 1) % 10) + "\"", kLightGreen, true);
      y += 12;
      break;
    }
  if (locked) {
    // A colour pulsing with the blinking phase.
    const int a = 140 + std::abs(10 - g.anim_phase) * 11;
    const uint32_t pulse = (static_cast<uint32_t>(a) << 24) | 0x004080FFu;
    text(g, kInfoX, y, w1250("broń jeszcze niedostępna"), pulse, true);
    y += 12;
    const UnlockNeed& need = g.match.unlock_needs[static_cast<size_t>(tool)];
    std::string missing = "brak";
    // What remains is the need less the lifetime total. With 120 points needed and 45 earned, the
    // text gets "pkt:75"; needs already met go to zero or below and are left out.
    const int64_t p = need.points - lifetime_points(g.stats), c = need.corpses - lifetime_corpses(g.stats),
                  k = need.packages - lifetime_packages(g.stats);
    if (p > 0) missing += " pkt:" + std::to_string(p);
    if (c > 0) missing += " trp:" + std::to_string(c);
    if (k > 0) missing += " pacz:" + std::to_string(k);
    text(g, kInfoX, y, missing, kGrey, true);
    y += 12;
  }
  if (g.mission_active && mission_ammo(g, tool) == 0) {
    text(g, kInfoX, y, "brak amunicji", kRed, true);
    y += 12;
  }
  if (is_mine_tool(tool)) {
    int alive = 0;
    for (int i = 0; i < g.mines.size(); ++i) alive += g.mines[i].alive ? 1 : 0;
    // The total shown is one less than the array's size, and the max keeps it from reading -1 when
    // the array is empty.
    text(g, kInfoX, y, "miny: " + std::to_string(alive) + "/" + std::to_string(std::max(0, g.mines.size() - 1)), kGrey,
         true);
  }
}

void draw_weapons(Game& g, int y0) {
  const int group = std::clamp(g.weapon_group, 0, kWeaponGroupCount - 1);
  const auto& tools = kWeaponGroups[static_cast<size_t>(group)];
  for (int i = 0; i < kWeaponGroupSize; ++i) {
    const int tool = tools[static_cast<size_t>(i)];
    // Skipped entries keep their column, because the position comes from i. The tools after a gap
    // therefore do not shift, and weapons_input skips by the same test.
    if (tool < 0 || !tool_in_range(tool) || tool == kToolWithoutUse) continue;
    const int x = tool_row_x(i), y = y0 + kToolRowY;
    const bool hovered = Placed{x, y, kBoxSize, kBoxSize}.contains(g.mouse_x, g.mouse_y);
    // Being chosen outranks being hovered, so the current tool keeps its mark under the mouse.
    grid(g, x, y, tool == g.current_tool ? 2 : hovered ? 3 : 0);
    tool_picture(g, tool, x, y);
    // The cover goes on after the tool's picture, since drawn earlier it would be hidden by it.
    if (!tool_available(g, tool)) grid(g, x, y, 1, 0xC0FFFFFFu);
  }
  for (int i = 0; i < kWeaponGroupCount; ++i) {
    const int x = tool_row_x(i), y = y0 + kGroupRowY;
    const bool hovered = Placed{x, y, kBoxSize, kBoxSize}.contains(g.mouse_x, g.mouse_y);
    grid(g, x, y, i == group ? 2 : hovered ? 3 : 0);
    tool_picture(g, kGroupIcons[static_cast<size_t>(i)], x, y, i == group ? kWhite : 0xFFB0B0B0u);
  }
  const int tool = g.current_tool;
  // Without a valid tool the two rows above are still drawn, so the player can pick one.
  if (!tool_in_range(tool)) return;
  for (const ChoiceRow& row : choice_rows(tool)) {
    const int v = tool_setting(g, tool, row.item);
    for (int i = 0; i < row.count; ++i) draw_choice_button(g, tool, row, i, choice_x(i), y0 + row.y, v == i);
  }
  const WeaponPage page = weapon_page(g, tool, y0);
  // Here the bind is an index into the tool's own settings, not one of the bind enums used by the
  // other pages.
  draw_items(g, kPageWeapons, page.items, page.placed, [&](int item) { return tool_setting(g, tool, item); });
  draw_weapon_info(g, y0);
}

// ---- the other pages ----------------------------------------------------------------------

void draw_editing(Game& g, int y0) {
  const auto items = edit_items(g.edit_mode);
  draw_items(g, kPageEditing, items, layout_items(items, y0, page_rows(kPageEditing)),
             [&](int b) { return edit_value(g, b); });
  static const char* const modes[5] = {"pędzel: kolor", "pędzel: tekstura", "obiekty", "cieniowanie", "światła"};
  // The mode indexes the five names, so it is clamped first. The checks below use the clamped
  // value too.
  const int mode = std::clamp<int>(g.edit_mode, 0, 4);
  text(g, 594, y0 + 80, w1250(modes[mode]), kGold, true);
  if (mode == 1) text(g, 594, y0 + 93, g.terrain_edit.panel_texture, kGrey, true);
  if (mode == 2) text(g, 594, y0 + 93, g.terrain_edit.panel_object, kGrey, true);
  if (mode == 4)
    text(g, 594, y0 + 93, w1250("światło: ") + std::to_string(g.selected_light) + "/" + std::to_string(g.light_count),
         kGrey, true);
  if (mode == 0 || mode == 3) {
    // The colours being painted.
    const uint32_t a = mode == 0 ? g.edit_settings.brush_colour : g.edit_settings.top_edge_colour;
    // The edit colours keep red in the third byte while drawing wants it in the lowest, so red and
    // blue change places and opacity is made full: 0x00112233 becomes 0xFF332211.
    const auto drawing = [](uint32_t px) {
      return 0xFF000000u | ((px & 0xFFu) << 16) | (px & 0xFF00u) | ((px >> 16) & 0xFFu);
    };
    g.device->frame_rect(560, static_cast<float>(y0 + 100), 16, 16, drawing(a), kBoxBorder, kEffectBlend);
    if (mode == 3)
      g.device->frame_rect(578, static_cast<float>(y0 + 100), 16, 16, drawing(g.edit_settings.bottom_edge_colour),
                           kBoxBorder, kEffectBlend);
  }
}

void draw_world(Game& g, int y0) {
  const auto items = world_items();
  draw_items(g, kPageWorld, items, layout_items(items, y0, page_rows(kPageWorld)),
             [&](int b) { return world_value(g, b); });
}

void draw_teams(Game& g, int y0) {
  Device& d = *g.device;
  // selected_team is clamped for drawing without being written back; the input side clamps it in
  // the same way.
  const int sel = std::clamp(g.selected_team, 0, 9);
  for (int t = 0; t < 10; ++t) {
    const int x = team_button_x(t), y = y0 + 7;
    grid(g, x, y, t == sel ? 2 : 0);
    d.frame_rect(static_cast<float>(x + 3), static_cast<float>(y + 3), 14, 14,
                 (static_cast<uint32_t>(g.team(t).colour) & 0x00FFFFFFu) | 0xF0000000u, 0xFF202020u, kEffectBlend);
    text(g, x + (t == 9 ? 4 : 7), y + 4, std::to_string(t + 1), kWhite);
  }
  const Tdruzyna& team = g.team(sel);
  text(g, 290, y0 + 11, w1250("Ustawienia drużyny ") + std::to_string(sel + 1), kWhite);
  text(g, 594, y0 + 11, "n=" + std::to_string(team.alive_count) + "/" + std::to_string(team.wanted_count), kGold, true);
  if (!team.name.empty()) text(g, 430, y0 + 11, team.name, kGrey);
  const auto items = team_items();
  draw_items(g, kPageTeams, items, layout_items(items, y0, page_rows(kPageTeams)),
             [&](int b) { return team_value(g, b); });
  for (int t = 0; t < 10; ++t) {
    const float x = static_cast<float>(relation_x(t)), y = static_cast<float>(y0 + kRelationRowY);
    const bool fr = team.friends[static_cast<size_t>(t)] != 0;
    // Each team stores its own view of the other, so the two can differ. The word is white when
    // both bytes are equal and grey when the other team sees it differently.
    const bool mutual = g.team(t).friends[static_cast<size_t>(sel)] == team.friends[static_cast<size_t>(t)];
    // Green fill means friendly and dark red hostile. The border carries the other team's colour,
    // which tells whom the box is about.
    d.frame_rect(x, y, kRelationW, 20, fr ? 0xD0306030u : 0xD0202060u,
                 (static_cast<uint32_t>(g.team(t).colour) & 0x00FFFFFFu) | 0xFF000000u, kEffectBlend);
    // The longer word is moved further left, 24 pixels against 15, to keep both near the middle of
    // the box.
    text(g, static_cast<int>(x) + 21 - (fr ? 24 : 15), static_cast<int>(y) + 4,
         w1250(fr ? "Przyjazna" : "Wroga"), mutual ? kWhite : kGrey);
  }
}

void draw_entrances(Game& g, int y0) {
  Device& d = *g.device;
  // The count is bounded first, because the outer clamp needs an upper limit that is not below 0
  // and the result indexes the entrances. Entry 0 stands for the sky.
  const int sel = std::clamp(g.selected_entrance, 0, std::clamp(g.entrance_count, 0, kMaxEntrances));
  const TEntrance& e = g.entrances[static_cast<size_t>(sel)];
  text(g, 50, y0 + 11, sel == 0 ? w1250("nieba") : "nr " + std::to_string(sel), kGold);
  for (int t = 0; t < 10; ++t) {
    const int x = entrance_team_x(t), y = y0 + 7;
    // The sky admits all teams, so its stored flags are not consulted and the ten boxes are shown
    // as on.
    const bool in = sel == 0 || e.admitted_teams[static_cast<size_t>(t)] != 0;
    grid(g, x, y, in ? 2 : 0);
    d.frame_rect(static_cast<float>(x + 3), static_cast<float>(y + 3), 14, 14,
                 (static_cast<uint32_t>(g.team(t).colour) & 0x00FFFFFFu) | (in ? 0xF0000000u : 0x50000000u), 0xFF202020u,
                 kEffectBlend);
    text(g, x + (t == 9 ? 4 : 7), y + 4, std::to_string(t + 1), in ? kWhite : kGrey);
  }
  text(g, 342, y0 + 11, w1250("Tym wejściem wchodzi drużyna"), kWhite);
  text(g, 594, y0 + 11, w1250("wejść: ") + std::to_string(g.entrance_count), kGrey, true);
  const auto items = entrance_items();
  draw_items(g, kPageEntrances, items, layout_items(items, y0, page_rows(kPageEntrances)),
             [&](int b) { return entrance_value(g, b); });
}

}  // namespace

void draw_menu(Game& g) {
  // A closed bar has height 0, and with no device there is nothing to draw on.
  if (!g.device || g.menu_height <= 0) return;
  const int y0 = menu_top(g.screen_h, g.menu_height);
  draw_background(g, y0);
  switch (g.menu_page) {
    case kPageWeapons: draw_weapons(g, y0); break;
    case kPageEditing: draw_editing(g, y0); break;
    case kPageWorld: draw_world(g, y0); break;
    case kPageTeams: draw_teams(g, y0); break;
    case kPageEntrances: draw_entrances(g, y0); break;
    default: break;
  }
  draw_tabs(g, y0);
}

}  // namespace ingame_menu
