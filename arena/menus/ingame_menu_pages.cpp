// The in-game menu bar's input: the tabs, then the current page.
#include <algorithm>
#include <cstdlib>

#include "app/game.h"
#include "app/keyboard.h"
#include "characters/arrivals.h"
#include "common/cp1250.h"
#include "common/weapon_menus.h"
#include "entities/mine.h"
#include "gfx/graphics.h"
#include "match/match.h"
#include "match/tool_use.h"
#include "menus/ingame_menu.h"
#include "menus/ingame_menu_binds.h"
#include "menus/ingame_menu_weapons.h"
#include "world/light.h"
#include "world/terrain.h"

namespace ingame_menu {

namespace {

// Turns the mouse and keyboard state of one tick into changes of the game's settings through the
// menu bar. menu_tick works out clicks and drags, handles the tabs and then passes a Mouse record
// to the current page, some pages only if the mission permits. Pages lay out their items with the
// functions the drawing uses, and items_input hit-tests them, reading and writing through two
// callbacks so each page decides what a change means. Button states kept in the menu's own state
// from tick to tick make a press count once and tie a drag to a press that began over the bar, so
// menu_tick has to run each tick, even with the mouse elsewhere.
constexpr int kTabX = 600, kTabW = 40, kTabH = 15;
constexpr int kTooltipTicks = 50;

bool allowed(Game& g, MissionPermission p) { return mission_allows(g, p); }

// What the mouse did this tick, as the bar sees it.
struct Mouse {
  // y0 is the top edge of the bar on the screen; the pages add their row offsets to it.
  int x = 0, y = 0, y0 = 0;
  bool click = false, right_click = false;  // went down this tick over the bar
  bool drag = false;                        // held, pressed over the bar
};

// The setter gets the bind, the new value and whether that differs from the present one. A dragged
// slider reports on each tick, so its flag may be false; switches and buttons report once per
// click, with the flag true.
template <class Get, class Set>
void items_input(const Mouse& m, std::span<const TmenuukladI> items, std::span<const Placed> placed, Get get,
                 Set set) {
  for (size_t i = 0; i < items.size() && i < placed.size(); ++i) {
    const TmenuukladI& it = items[i];
    const Placed& p = placed[i];
    if (p.w <= 0 || p.h <= 0) continue;
    if (it.kind == kSlider) {
      // The mouse has to stay inside the slider, so a drag that leaves it stops changing the value
      // and one that slides onto another slider changes that one.
      if (m.drag && p.contains(m.x, m.y)) {
        const int v = slider_value_at(it, p, m.x);
        set(it.bind, v, get(it.bind) != v);
      }
    } else if (it.kind == kSwitch || it.kind == kCheckBox || it.kind == kIconButton) {
      // A range with room steps to its next value. Equal limits mark an action button, which has
      // no value to step and just sends 1.
      if (m.click && switch_hit_box(it, p).contains(m.x, m.y))
        set(it.bind, it.max > it.min ? switch_next(it.min, it.max, get(it.bind)) : 1, true);
    }
  }
}

// ---- weapons ----------------------------------------------------------------------------

void weapons_input(Game& g, const Mouse& m) {
  const int group = std::clamp(g.weapon_group, 0, kWeaponGroupCount - 1);
  if (m.click) {
    // The tools of the current group.
    const auto& tools = kWeaponGroups[static_cast<size_t>(group)];
    for (int i = 0; i < kWeaponGroupSize; ++i) {
      const int tool = tools[static_cast<size_t>(i)];
      if (tool < 0 || !tool_in_range(tool) || tool == kToolWithoutUse) continue;
      if (Placed{tool_row_x(i), m.y0 + kToolRowY, kBoxSize, kBoxSize}.contains(m.x, m.y)) {
        // Clicking a tool while a digit key is held also ties the tool to that key's slot; a
        // negative slot means no digit is held.
        const int slot = held_digit_slot(g);
        if (slot >= 0) bind_weapon_slot(g, slot, tool);
        g.current_tool = tool;
        zmienobrazkiikonbroni(g);
      }
    }
    // The groups.
    for (int i = 0; i < kWeaponGroupCount; ++i)
      if (Placed{tool_row_x(i), m.y0 + kGroupRowY, kBoxSize, kBoxSize}.contains(m.x, m.y)) g.weapon_group = i;
  }

  // Read after the clicks above, so a tool picked in this tick is the one whose settings are
  // handled below.
  const int tool = g.current_tool;
  if (!tool_in_range(tool)) return;
  auto& values = g.weapon_settings[static_cast<size_t>(tool)];
  // The one way settings are written on this page: an index outside the table is ignored, and the
  // value is clamped to what this tool allows.
  const auto set_item = [&](int item, int v) {
    if (item < 0 || item >= kWeaponMenuItemCount) return;
    values[static_cast<size_t>(item)] = clamp_weapon_setting(tool, item, v);
  };
  // The rows of kind buttons.
  for (const ChoiceRow& row : choice_rows(tool)) {
    if (!m.click) break;
    // The button's index is stored as the value, with 0 for the "?" choice, matching
    // draw_choice_button.
    for (int i = 0; i < row.count; ++i)
      if (Placed{choice_x(i), m.y0 + row.y, kBoxSize, kBoxSize}.contains(m.x, m.y)) set_item(row.item, i);
  }
  // The settings.
  const WeaponPage page = weapon_page(g, tool, m.y0);
  items_input(
      m, page.items, page.placed, [&](int item) { return tool_setting(g, tool, item); },
      [&](int item, int v, bool) {
        const WeaponMenuItem& it = weapon_menu(tool)[static_cast<size_t>(item)];
        // Action buttons return before set_item, so the 1 sent for a click is not stored as a
        // setting.
        if (it.kind == kItemSwitch && it.min == it.max) {
          // The mine buttons.
          if (item == kMineCollectItem) remove_damaged_mines(g);
          if (item == kMineDetonateItem) detonate_working_mines(g);
          return;
        }
        set_item(item, v);
      });
}

// ---- terrain editing ----------------------------------------------------------------------

void step_list(Game& g, int list, std::string& current, int step, bool texture) {
  // Moves to the neighbouring file in a list, round the ends, and loads it. The parameter is a
  // reference to the panel's name, so the name shown changes along with what is loaded.
  const auto& names = g.file_lists[static_cast<size_t>(list)];
  const int n = static_cast<int>(names.size());
  if (n == 0) return;
  // Stays -1 when the current name is not in the list. Names are compared with and without the
  // extension, since the lists leave it out and this routine stores it.
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (names_equal_ci(names[static_cast<size_t>(i)] + ".tga", current) ||
        names_equal_ci(names[static_cast<size_t>(i)], current))
      at = i;
  // Adding n before the second remainder handles the step below zero: with 5 files, going back
  // from 0 gives -1, then 4. A name not found starts at the first file going forward and at the
  // last going back.
  const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  current = names[static_cast<size_t>(next)] + ".tga";
  if (texture)
    load_paint_texture(g, current);
  else
    load_paint_object(g, current);
}

void edit_action(Game& g, int bind) {
  switch (bind) {
    case dPrevTexture: step_list(g, 1, g.terrain_edit.panel_texture, -1, true); break;
    case dNextTexture: step_list(g, 1, g.terrain_edit.panel_texture, 1, true); break;
    case dPrevObject: step_list(g, 0, g.terrain_edit.panel_object, -1, false); break;
    case dNextObject: step_list(g, 0, g.terrain_edit.panel_object, 1, false); break;
    // No light is made here; the click only switches the interface to state 4.
    case dLightAdd: g.ui_state = 4; break;
    case dLightDelete:
      // Lights count from 1, so 0 means none is selected and the button then does nothing.
      if (g.selected_light >= 1 && g.selected_light <= g.light_count) remove_light(g, g.selected_light);
      break;
    default: break;
  }
}

void editing_keys(Game& g) {
  const int mode = g.edit_mode;
  // Shading and lights, modes 3 and 4, have no keys here.
  if (mode > 2) return;
  EditSettings& e = g.edit_settings;
  // If both keys are pressed in the same tick, next wins.
  if (binding_pressed(g, 25) || binding_pressed(g, 26)) {
    const bool next = binding_pressed(g, 26);
    if (mode == 1) edit_action(g, next ? dNextTexture : dPrevTexture);
    if (mode == 2) edit_action(g, next ? dNextObject : dPrevObject);
  }
  // Holding both keys cancels out to 0. These are tested as held, not pressed, so the size changes
  // by one on each tick the key stays down.
  const int grow = (binding_down(g, 28) ? 1 : 0) - (binding_down(g, 27) ? 1 : 0);
  if (grow != 0) {
    // Modes 0 and 1 share the brush size. The sum is clamped as an int before it is narrowed to a
    // byte, so stepping down from 1 stays at 1 and cannot wrap.
    if (mode == 2)
      e.object_count = static_cast<uint8_t>(std::clamp(e.object_count + grow, 1, 30));
    else
      e.brush_size = static_cast<uint8_t>(std::clamp(e.brush_size + grow, 1, 60));
  }
  if (binding_pressed(g, 29)) e.mask_view = e.mask_view ? 0 : 1;
  // Cycles 0, 1, 2 and back to 0. The min brings a stored value above 2 down to 2 first, so it
  // also continues at 0.
  if (binding_pressed(g, 30)) e.paint_target = static_cast<uint8_t>((std::min<int>(e.paint_target, 2) + 1) % 3);
}

void editing_input(Game& g, const Mouse& m) {
  // Keys go first, so the items below already see the values they changed.
  editing_keys(g);
  const auto items = edit_items(g.edit_mode);
  const auto placed = layout_items(items, m.y0, page_rows(kPageEditing));
  items_input(
      m, items, placed, [&](int b) { return edit_value(g, b); },
      [&](int b, int v, bool) {
        // These binds are actions without a stored value, so they must not reach set_edit_value.
        if (b == dPrevTexture || b == dNextTexture || b == dPrevObject || b == dNextObject || b == dLightAdd ||
            b == dLightDelete)
          edit_action(g, b);
        else
          set_edit_value(g, b, v);
      });
}

// ---- world ------------------------------------------------------------------------------

bool world_item_free(int bind) {
  // Allowed in a mission whatever it says: the clouds, the two displays, sound and music.
  return bind == wClouds || bind == wCloudType || bind == wCloudAmount || bind == wInfo || bind == wBars ||
         bind == wSounds || bind == wMusic || bind == wNextTrack;
}

void world_input(Game& g, const Mouse& m) {
  const auto items = world_items();
  const auto placed = layout_items(items, m.y0, page_rows(kPageWorld));
  // Without the weather permission, the items outside world_item_free's list stay visible but
  // ignore the mouse.
  const bool weather = allowed(g, MissionPermission::kWeather);
  // Only what the player changed this tick is written: the wind and gravity keep their
  // exact values, a storm interval from a file stays as it was.
  items_input(
      m, items, placed, [&](int b) { return world_value(g, b); },
      [&](int b, int v, bool changed) {
        if (!weather && !world_item_free(b)) return;
        // The flag is false only for a slider held at the value it already shows. The time is
        // written even then, on each tick of the drag.
        if (changed || b == wTime) set_world_value(g, b, v);
      });
}

// ---- teams --------------------------------------------------------------------------------

void teams_input(Game& g, const Mouse& m) {
  if (m.click)
    for (int t = 0; t < 10; ++t)
      if (Placed{team_button_x(t), m.y0 + 7, kBoxSize, kBoxSize}.contains(m.x, m.y)) g.selected_team = t;
  // Taken after the click above, so a newly selected team is the one changed in this tick.
  const int sel = std::clamp(g.selected_team, 0, 9);
  const auto items = team_items();
  const auto placed = layout_items(items, m.y0, page_rows(kPageTeams));
  items_input(
      m, items, placed, [&](int b) { return team_value(g, b); },
      [&](int b, int v, bool changed) {
        // A slider held still writes nothing, so merely pressing on it leaves the team as it was.
        if (changed) set_team_value(g, b, v);
      });
  // Friendly or hostile; the right button makes the other team's relation the same.
  for (int t = 0; t < 10; ++t) {
    if (!Placed{relation_x(t), m.y0 + kRelationRowY, kRelationW, kBoxSize}.contains(m.x, m.y)) continue;
    auto& mine = g.team(sel).friends[static_cast<size_t>(t)];
    // A left click changes only the selected team's view of team t. The right button then copies
    // that view to the other side, after the toggle, so with both pressed in one tick the new
    // value is copied.
    if (m.click) mine = mine ? 0 : 1;
    if (m.right_click) g.team(t).friends[static_cast<size_t>(sel)] = mine;
  }
}

// ---- entrances ----------------------------------------------------------------------------

void entrances_input(Game& g, const Mouse& m) {
  // A selection outside the entrances (from a file) shows and changes the sky's.
  const int count = std::clamp(g.entrance_count, 0, kMaxEntrances);
  const int sel = g.selected_entrance < 0 || g.selected_entrance > count ? 0 : g.selected_entrance;
  TEntrance& e = g.entrances[static_cast<size_t>(sel)];
  // Entry 0 is the sky, which has no team choice of its own, so its boxes do not react.
  if (m.click && sel != 0)
    for (int t = 0; t < 10; ++t)
      if (Placed{entrance_team_x(t), m.y0 + 7, kBoxSize, kBoxSize}.contains(m.x, m.y))
        e.admitted_teams[static_cast<size_t>(t)] = e.admitted_teams[static_cast<size_t>(t)] ? 0 : 1;
  const auto items = entrance_items();
  const auto placed = layout_items(items, m.y0, page_rows(kPageEntrances));
  items_input(
      m, items, placed, [&](int b) { return entrance_value(g, b); },
      [&](int b, int v, bool) {
        switch (b) {
          case eAll: {
            if (sel == 0) break;
            // One click turns all teams on if even one is off, and only a full set is turned off:
            // nine on and one off becomes ten on.
            const bool any_off = std::any_of(e.admitted_teams.begin(), e.admitted_teams.end(),
                                             [](uint8_t a) { return a == 0; });
            e.admitted_teams.fill(any_off ? 1 : 0);
            break;
          }
          // As with lights, the button only switches the interface state; no entrance is created
          // here.
          case eAdd: g.ui_state = 2; break;
          case eDelete:
            if (sel > 0) delete_entrance(g, sel);
            break;
          case eEject: eject_missing_characters(g, sel); break;
          case eFrequency: e.interval = std::clamp(v, 0, 100); break;
          case ePercent: e.threshold = std::clamp(v, 0, 100); break;
          // With no entrances the sky cannot be switched off, since the characters would be left
          // with no way in.
          case eSky: g.also_from_sky = (v || g.entrance_count <= 0) ? 1 : 0; break;
          case eSkySelect: g.selected_entrance = 0; break;
          default: break;
        }
      });
}

}  // namespace

// Returns the tab's index, or -1 for a closed bar or a point off the tabs. Ranges include the top
// edge but not the bottom, so neighbours never both match: tab 2 covers y0 + 31 to y0 + 45.
int tab_at(const Game& g, int x, int y) {
  const int y0 = menu_top(g.screen_h, g.menu_height);
  if (g.menu_height <= 0 || x < kTabX || x >= kTabX + kTabW) return -1;
  for (int i = 0; i < kPageCount; ++i)
    if (y >= y0 + 1 + kTabH * i && y < y0 + 1 + kTabH * (i + 1)) return i;
  return -1;
}

// Sets the interface state that fits the page: 6 for editing lights, 1 for the other editing
// modes, 0 elsewhere. It overwrites the state in place, so a pending action such as adding an
// entrance ends when a tab is clicked.
void refresh_page(Game& g) {
  if (g.menu_page == kPageEditing)
    g.ui_state = g.edit_mode == 4 ? 6 : 1;
  else
    g.ui_state = 0;
}

void menu_tick(Game& g) {
  IngameMenuState& s = g.menu_bar;
  const bool left = g.input.button(0), right = g.input.button(1);
  Mouse m;
  m.x = g.mouse_x;
  m.y = g.mouse_y;
  m.y0 = menu_top(g.screen_h, g.menu_height);
  const bool over = g.menu_height > 0 && g.mouse_y >= m.y0;
  // A click is a button that is down now and was up last tick, so holding it gives one click. The
  // comparison needs the old states, which are replaced further down.
  m.click = over && left && !s.prev_left;
  m.right_click = over && right && !s.prev_right;
  // Remembers that the press began over the bar. A button pressed in the world and moved onto the
  // bar while held gives no drag.
  if (m.click) s.press_in_menu = 1;
  if (!left) s.press_in_menu = 0;
  m.drag = over && left && s.press_in_menu;
  // Saved wherever the mouse is. If this happened only over the bar, a button already held when
  // the mouse enters would look like a new click.
  s.prev_left = left ? 1 : 0;
  s.prev_right = right ? 1 : 0;
  // A click in the bar never reaches the world: the tools wait until both buttons are up.
  if (m.click || m.right_click) g.tools.menu_click_guard = 1;

  // The tabs.
  const int tab = over ? tab_at(g, m.x, m.y) : -1;
  // Shown only on the tick the mouse reaches another tab. The old hovered tab must still be in
  // place for this test, so it is updated afterwards.
  if (tab >= 0 && tab != s.hovered_tab)
    show_tooltip(g, -1, 0, cp1250::from_utf8(page_name(tab)), kTooltipTicks);
  s.hovered_tab = tab;
  if (tab >= 0 && m.click) {
    // The page changes before the switch below, so the new page already handles the rest of this
    // tick.
    g.menu_page = tab;
    refresh_page(g);
  }

  // The page.
  switch (g.menu_page) {
    case kPageWeapons: weapons_input(g, m); break;
    case kPageEditing:
      if (allowed(g, MissionPermission::kDrawing)) {
        editing_input(g, m);
        // Runs after the items, so a light selected or altered through the bar is already up to
        // date when the mouse editing looks at it.
        if (g.lights_on && g.edit_mode == 4) edit_lights_with_mouse(g);
      }
      break;
    case kPageWorld: world_input(g, m); break;
    case kPageTeams:
      if (allowed(g, MissionPermission::kTeams)) teams_input(g, m);
      break;
    case kPageEntrances:
      if (allowed(g, MissionPermission::kEntrances)) {
        entrances_input(g, m);
        // Follows the input, so it works with the entrance settings as just changed. From here it
        // is called only while this page is open and permitted.
        update_entrances(g);
      }
      break;
    default: break;
  }
}

}  // namespace ingame_menu
