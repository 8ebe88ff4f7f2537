// The in-game menu bar: the layout rules, the slider and switch rules, the team maxima
// against the character pool, and the pages acting on their settings through the tick.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "../match/match_fixture.h"
#include "app/keyboard.h"
#include "characters/arrivals.h"
#include "common/weapon_menus.h"
#include "match/match.h"
#include "menus/ingame_menu.h"
#include "menus/ingame_menu_binds.h"
#include "menus/ingame_menu_weapons.h"

using namespace ingame_menu;

namespace {

TmenuukladI item(uint8_t kind, uint16_t width, const char* label, uint8_t icon = 0, uint8_t new_line = 0) {
  TmenuukladI it;
  it.kind = kind;
  it.min = 0;
  it.max = kind == kSlider ? 100 : 1;
  it.slider_width = width;
  it.label = label;
  it.icon = icon;
  it.new_line = new_line;
  return it;
}

// A game in a match with the bar open at full height and the cursor parked in the world.
std::unique_ptr<Game> bar_game(int page) {
  auto g = matchtest::make_game();
  g->menu_size = 1;
  g->menu_full_height = kMenuFullHeight;
  g->menu_height = kMenuFullHeight;
  g->menu_page = page;
  g->mouse_x = 320;
  g->mouse_y = 100;
  return g;
}

int y0_of(const Game& g) { return menu_top(g.screen_h, g.menu_height); }

// Presses the left (or right) button at a screen point for one tick and releases it.
void click(Game& g, int x, int y, int button = 0) {
  g.mouse_x = x;
  g.mouse_y = y;
  g.input.buttons[button] = true;
  game_tick(g);
  g.input.buttons[button] = false;
  game_tick(g);
}

Placed placed_of(std::span<const TmenuukladI> items, int y0, int page, int bind) {
  const auto placed = layout_items(items, y0, page_rows(page));
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].bind == bind) return placed[i];
  ADD_FAILURE() << "no item " << bind;
  return {};
}

}  // namespace

TEST(IngameMenuLayout, ItemsFlowInRowsAndWrap) {
  // Positions worked out by hand: a label takes 6 pixels a character + 4, an icon 22; a
  // slider advances its width + 3, a switch 23.
  const std::vector<TmenuukladI> items = {
      item(kSlider, 100, "ab"),              // 50 + 16 = 66, next 169
      item(kCheckBox, 0, ""),                // 169, next 192
      item(kCheckBox, 0, "", 6),             // 192 + 22 = 214, next 237
      item(kSlider, 150, "", 0, 1),          // new row: 50, next 203
      item(kSlider, 400, ""),                // 203 + 400 passes 596: wraps to 50
  };
  const int y0 = 300;
  struct Case {
    std::vector<int> rows;
    std::vector<Placed> want;
  };
  const Case cases[] = {
      {{7, 30, 53},
       {{66, 307, 100, 20}, {169, 307, 20, 20}, {214, 307, 20, 20}, {50, 330, 150, 20}, {50, 353, 400, 20}}},
      // Rows need not be 23 apart (the weapons page skips two); no row left: not shown.
      {{7, 76},
       {{66, 307, 100, 20}, {169, 307, 20, 20}, {214, 307, 20, 20}, {50, 376, 150, 20}, {0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    const auto got = layout_items(items, y0, c.rows);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.want[i].x) << "item " << i << " rows " << c.rows.size();
      EXPECT_EQ(got[i].y, c.want[i].y) << "item " << i << " rows " << c.rows.size();
      EXPECT_EQ(got[i].w, c.want[i].w) << "item " << i;
      EXPECT_EQ(got[i].h, c.want[i].h) << "item " << i;
    }
  }
}

TEST(IngameMenuLayout, EveryPageFitsTheFullBarAndLeavesItsFixedRowsFree) {
  const int y0 = 480 - kMenuFullHeight;
  const auto check_page = [&](std::span<const TmenuukladI> items, int page, const std::string& what) {
    const auto placed = layout_items(items, y0, page_rows(page));
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind == kSpacer && !items[i].icon) continue;
      const Placed& p = placed[i];
      ASSERT_GT(p.h, 0) << what << " item " << i << " has no room";
      EXPECT_GE(p.x - item_gap(items[i]), kLeftX) << what << " item " << i;
      EXPECT_LE(p.x + p.w, kRightX) << what << " item " << i << " reaches the tabs";
      EXPECT_LE(p.y + p.h, y0 + kMenuFullHeight) << what << " item " << i << " below the bar";
      // The weapons page's tool and group rows, the team and entrance selector row and
      // the teams' relation row hold no items.
      if (page == kPageWeapons) EXPECT_TRUE(p.y == y0 + 7 || p.y >= y0 + 76) << what << " item " << i;
      if (page == kPageTeams) EXPECT_EQ(p.y, y0 + 30) << what << " item " << i;
      if (page == kPageEntrances) EXPECT_GE(p.y, y0 + 30) << what << " item " << i;
    }
  };
  check_page(world_items(), kPageWorld, "world");
  check_page(team_items(), kPageTeams, "teams");
  check_page(entrance_items(), kPageEntrances, "entrances");
  for (int m = 0; m < 5; ++m) check_page(edit_items(m), kPageEditing, "edit mode " + std::to_string(m));
  Game g;
  for (int t = 0; t < kWeaponMenuTools; ++t) {
    const WeaponPage page = weapon_page(g, t, y0);
    check_page(page.items, kPageWeapons, "tool " + std::to_string(t));
    for (const ChoiceRow& row : choice_rows(t)) {
      EXPECT_LE(choice_x(row.count - 1) + kBoxSize, kRightX) << "tool " << t;
      EXPECT_LE(row.y + kBoxSize, kMenuFullHeight) << "tool " << t;
    }
  }
  EXPECT_EQ(world_items().size(), 29u);
}

TEST(IngameMenuRules, SliderAndSwitchHits) {
  struct SliderCase {
    int min, max, x, w, mx, want;
  };
  const SliderCase sliders[] = {
      {0, 100, 100, 100, 100, 0},    {0, 100, 100, 100, 150, 50}, {0, 100, 100, 100, 199, 99},
      {0, 100, 100, 100, 250, 100},  {0, 100, 100, 100, 40, 0},   // past either end: clamped
      {5, 200, 0, 150, 75, 102},     // 102.5 rounds to even
      {15, 100, 0, 150, 1, 16},      // 15.57
      {5, 500, 10, 80, 90, 500},
  };
  for (const SliderCase& c : sliders) {
    TmenuukladI it = item(kSlider, static_cast<uint16_t>(c.w), "");
    it.min = c.min;
    it.max = c.max;
    EXPECT_EQ(slider_value_at(it, Placed{c.x, 0, c.w, 20}, c.mx), c.want) << c.min << ".." << c.max << " at " << c.mx;
  }
  struct SwitchCase {
    int min, max, value, want;
  };
  const SwitchCase switches[] = {{0, 1, 0, 1}, {0, 1, 1, 0}, {1, 4, 4, 1}, {1, 4, 2, 3}, {0, 2, 7, 0}, {0, 0, 0, 0}};
  for (const SwitchCase& c : switches)
    EXPECT_EQ(switch_next(c.min, c.max, c.value), c.want) << c.min << ".." << c.max << " from " << c.value;
  // A switch is hit on its box and on its label in front of it ("Burza": 5 * 6 + 4).
  const Placed box{100, 300, 20, 20};
  const Placed hit = switch_hit_box(item(kCheckBox, 0, "Burza"), box);
  EXPECT_TRUE(hit.contains(66, 305));
  EXPECT_FALSE(hit.contains(65, 305));
  EXPECT_TRUE(hit.contains(119, 319));
  EXPECT_FALSE(hit.contains(120, 305));
  EXPECT_FALSE(hit.contains(100, 320));
}

TEST(IngameMenuTeams, MaximaNeverExceedThePool) {
  auto g = bar_game(kPageTeams);  // a pool of 10 characters
  struct Case {
    std::array<int, 10> wanted;
    int team, ask, want_limit, want_value;
  };
  const Case cases[] = {
      {{2, 3, 2, 0, 0, 0, 0, 0, 0, 0}, 3, 30, 3, 3},   // 7 taken by others
      {{2, 3, 2, 0, 0, 0, 0, 0, 0, 0}, 0, 4, 5, 4},    // its own 2 do not count
      {{6, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 2, 5, 0, 0},    // others above the pool (a file): 0, not -2
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, 30, 10, 10},
  };
  for (const Case& c : cases) {
    for (int t = 0; t < 10; ++t) g->team(t).wanted_count = static_cast<uint16_t>(c.wanted[static_cast<size_t>(t)]);
    g->selected_team = c.team;
    EXPECT_EQ(team_count_limit(*g, c.team), c.want_limit) << "team " << c.team;
    set_team_value(*g, tCount, c.ask);
    EXPECT_EQ(g->team(c.team).wanted_count, c.want_value) << "team " << c.team;
  }
  // Dragging "Ilość kolesi" to its right end through the bar stops at the limit.
  for (int t = 0; t < 10; ++t) g->team(t).wanted_count = t == 1 ? 4 : 0;
  g->selected_team = 0;
  const Placed p = placed_of(team_items(), y0_of(*g), kPageTeams, tCount);
  g->mouse_x = p.x + p.w - 1;
  g->mouse_y = p.y + 5;
  g->input.buttons[0] = true;
  game_tick(*g);
  game_tick(*g);
  g->input.buttons[0] = false;
  EXPECT_EQ(g->team(0).wanted_count, 6);

  // The ammunition is held to the team's maximum for its weapon; a weapon kind from a
  // file outside 1..4 counts as the nearest.
  g->team(0).max_ammo = {3, 5, 7, 9};
  struct AmmoCase {
    uint8_t kind;
    int want_limit;
  };
  for (const AmmoCase& c : {AmmoCase{0, 3}, AmmoCase{2, 5}, AmmoCase{4, 9}, AmmoCase{200, 9}}) {
    g->team(0).start_kind = c.kind;
    EXPECT_EQ(team_ammo_limit(*g, 0), c.want_limit) << int(c.kind);
    set_team_value(*g, tAmmo, 30);
    EXPECT_EQ(g->team(0).start_count, c.want_limit) << int(c.kind);
  }
}

TEST(IngameMenuTeams, RelationsAndTheRightClickMakesThemMutual) {
  auto g = bar_game(kPageTeams);
  g->selected_team = 2;
  const int y = y0_of(*g) + kRelationRowY + 5;
  click(*g, relation_x(5) + 10, y);
  EXPECT_EQ(g->team(2).friends[5], 1);
  EXPECT_EQ(g->team(5).friends[2], 0);  // a left click changes only the shown team
  click(*g, relation_x(5) + 10, y, 1);
  EXPECT_EQ(g->team(2).friends[5], 1);
  EXPECT_EQ(g->team(5).friends[2], 1);
  click(*g, relation_x(5) + 10, y);
  EXPECT_EQ(g->team(2).friends[5], 0);
  EXPECT_EQ(g->team(5).friends[2], 1);
  // The team buttons choose the team shown.
  click(*g, team_button_x(7) + 5, y0_of(*g) + 10);
  EXPECT_EQ(g->selected_team, 7);
}

TEST(IngameMenuWeapons, ToolClickSelectsAndWithADigitBindsTheSlot) {
  struct Case {
    uint8_t digit_key;  // 0: none held
    int group, place;
    std::array<int32_t, 10> slots, want_slots;
  };
  // Group 1 holds tool 2 first; group 0 holds tool 1 first.
  const int tool_g1 = kWeaponGroups[1][0], tool_g0 = kWeaponGroups[0][0];
  const Case cases[] = {
      {0, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      // Key 4 binds slot 3; the tool leaves slot 1, which becomes empty (-1, not 0, the fan).
      {0x05, 1, 0, {1, tool_g1, 3, 4, 5, 6, 7, 8, 9, 10}, {1, -1, 3, tool_g1, 5, 6, 7, 8, 9, 10}},
      // Key 0 binds slot 9.
      {0x0B, 0, 0, {tool_g0, tool_g0, 3, 4, 5, 6, 7, 8, 9, 10}, {-1, -1, 3, 4, 5, 6, 7, 8, 9, tool_g0}},
  };
  for (const Case& c : cases) {
    auto g = bar_game(kPageWeapons);
    g->weapon_group = c.group;
    g->weapon_slots = c.slots;
    if (c.digit_key) g->input.keys[c.digit_key] = 1;
    g->input.prev_keys = g->input.keys;
    const int tool = kWeaponGroups[static_cast<size_t>(c.group)][static_cast<size_t>(c.place)];
    click(*g, tool_row_x(c.place) + 10, y0_of(*g) + kToolRowY + 10);
    EXPECT_EQ(g->current_tool, tool);
    EXPECT_EQ(g->weapon_slots, c.want_slots) << "key " << int(c.digit_key);
  }
  // A press in the bar dragged into the world fires nothing until both buttons are up.
  auto g = bar_game(kPageWeapons);
  g->mouse_x = tool_row_x(0) + 10;
  g->mouse_y = y0_of(*g) + kToolRowY + 10;
  g->input.buttons[0] = true;
  game_tick(*g);
  g->mouse_y = 100;
  game_tick(*g);
  EXPECT_EQ(g->tools.left_held, 0);
  g->input.buttons[0] = false;
  game_tick(*g);
  g->input.buttons[0] = true;
  game_tick(*g);
  EXPECT_EQ(g->tools.left_held, 1);
  g->input.buttons[0] = false;
  game_tick(*g);
  // The group row and a setting slider.
  click(*g, tool_row_x(7) + 3, y0_of(*g) + kGroupRowY + 3);
  EXPECT_EQ(g->weapon_group, 7);
  g->current_tool = 1;
  const WeaponPage page = weapon_page(*g, 1, y0_of(*g));
  ASSERT_FALSE(page.placed.empty());
  const Placed& p = page.placed[0];
  click(*g, p.x + p.w / 2, p.y + 5);  // the middle of 15..100
  EXPECT_EQ(g->weapon_settings[1][0], 58);
  // The kind buttons of the animals: button 3 sets the first setting to 3.
  g->current_tool = 35;
  click(*g, choice_x(3) + 5, y0_of(*g) + 7 + 5);
  EXPECT_EQ(g->weapon_settings[35][0], 3);
}

TEST(IngameMenuWeapons, MineButtons) {
  auto g = bar_game(kPageWeapons);
  g->current_tool = 10;
  const std::array<uint8_t, 4> damaged = {0, 1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    g->mines[i].alive = 1;
    g->mines[i].damaged = damaged[static_cast<size_t>(i)];
    g->mines[i].countdown = 99;
  }
  const WeaponPage page = weapon_page(*g, 10, y0_of(*g));
  const auto at = [&](int item) {
    for (size_t i = 0; i < page.items.size(); ++i)
      if (page.items[i].bind == item) return page.placed[i];
    return Placed{};
  };
  const Placed collect = at(kMineCollectItem), detonate = at(kMineDetonateItem);
  ASSERT_GT(collect.h, 0);
  ASSERT_GT(detonate.h, 0);
  // Collecting first: the damaged ones go, the working ones stay as they were.
  click(*g, collect.x + 5, collect.y + 5);
  EXPECT_EQ(g->mines[1].alive, 0);
  EXPECT_EQ(g->mines[3].alive, 0);
  for (int i : {0, 2}) {
    EXPECT_EQ(g->mines[i].alive, 1) << i;
    EXPECT_EQ(g->mines[i].triggered, 0) << i;
  }
  // Then every working mine is set off within a few ticks (the live mines really go off).
  click(*g, detonate.x + 5, detonate.y + 5);
  for (int i : {0, 2}) EXPECT_TRUE(g->mines[i].triggered == 1 || g->mines[i].alive == 0) << i;
}

TEST(IngameMenuWorld, OpeningThePageChangesNoWindOrGravity) {
  // Two runs from the same state; the second opens the world page, moves over its items
  // and clicks the rain. The wind, gravity and a storm interval from a file stay bit for bit.
  auto a = bar_game(kPageWeapons);
  auto b = bar_game(kPageWeapons);
  for (Game* g : {a.get(), b.get()}) {
    g->world.wind = 0.123456f;
    g->world.gravity = 0.987654321;
    g->world.storm_interval = 1000;
    g->world.liquid_level = 333;
  }
  const int y0 = y0_of(*b);
  click(*b, 610, y0 + 1 + 15 * kPageWorld + 5);  // the tab
  EXPECT_EQ(b->menu_page, kPageWorld);
  for (int x = 50; x < 590; x += 37) {
    b->mouse_x = x;
    b->mouse_y = y0 + 12;
    game_tick(*b);
  }
  const Placed rain = placed_of(world_items(), y0, kPageWorld, wRain);
  click(*b, rain.x + 5, rain.y + 5);
  EXPECT_EQ(b->world.rain, 1);
  for (int i = 0; i < 24; ++i) game_tick(*a);
  EXPECT_EQ(std::bit_cast<uint32_t>(a->world.wind), std::bit_cast<uint32_t>(b->world.wind));
  EXPECT_EQ(std::bit_cast<uint64_t>(a->world.gravity), std::bit_cast<uint64_t>(b->world.gravity));
  EXPECT_EQ(b->world.storm_interval, 1000);
  EXPECT_EQ(b->world.liquid_level, 333);

  // Dragging what the player means to change does change it.
  const Placed wind = placed_of(world_items(), y0, kPageWorld, wWindStrength);
  click(*b, wind.x + wind.w / 2, wind.y + 5);  // 50 of 100: 0.25 blowing right
  EXPECT_FLOAT_EQ(b->world.wind, 0.25f);
  const Placed dir = placed_of(world_items(), y0, kPageWorld, wWindDir);
  click(*b, dir.x + 5, dir.y + 5);
  EXPECT_FLOAT_EQ(b->world.wind, -0.25f);
  const Placed level = placed_of(world_items(), y0, kPageWorld, wLevel);
  click(*b, level.x + level.w - 1, level.y + 5);
  EXPECT_GT(b->world.liquid_level, 0);
  EXPECT_EQ(b->world.liquid_y, b->terrain.height - b->world.liquid_level);
  // One liquid at a time.
  const Placed lava = placed_of(world_items(), y0, kPageWorld, wLiquid0 + 2);
  click(*b, lava.x + 5, lava.y + 5);
  EXPECT_EQ(b->world.liquid_kind, 2);
  click(*b, lava.x + 5, lava.y + 5);
  EXPECT_EQ(b->world.liquid_kind, 2);  // a click on the chosen liquid keeps it
}

TEST(IngameMenuEntrances, SkyEntranceRules) {
  auto g = bar_game(kPageEntrances);
  const int y0 = y0_of(*g);
  const Placed del = placed_of(entrance_items(), y0, kPageEntrances, eDelete);
  const Placed sky = placed_of(entrance_items(), y0, kPageEntrances, eSky);
  const Placed add = placed_of(entrance_items(), y0, kPageEntrances, eAdd);
  // Without placed entrances the sky stays on and cannot be removed.
  click(*g, sky.x + 5, sky.y + 5);
  EXPECT_EQ(g->also_from_sky, 1);
  g->selected_entrance = 0;
  click(*g, del.x + 5, del.y + 5);
  EXPECT_EQ(g->entrance_count, 0);
  click(*g, add.x + 5, add.y + 5);
  EXPECT_EQ(g->ui_state, 2);  // the next click in the world places it
  add_entrance(*g, 100, 100);
  g->ui_state = 0;
  EXPECT_EQ(g->selected_entrance, 1);
  // With an entrance the sky can be switched off; team buttons admit teams.
  click(*g, sky.x + 5, sky.y + 5);
  EXPECT_EQ(g->also_from_sky, 0);
  click(*g, entrance_team_x(4) + 5, y0 + 12);
  EXPECT_EQ(g->entrances[1].admitted_teams[4], 1);
  click(*g, del.x + 5, del.y + 5);
  EXPECT_EQ(g->entrance_count, 0);
  EXPECT_EQ(g->also_from_sky, 1);
}

TEST(IngameMenuBar, TabsAndTheEditingState) {
  auto g = bar_game(kPageWeapons);
  const int y0 = y0_of(*g);
  g->edit_mode = 4;
  click(*g, 620, y0 + 1 + 15 * kPageEditing + 3);
  EXPECT_EQ(g->menu_page, kPageEditing);
  EXPECT_EQ(g->ui_state, 6);  // the lights sub-mode
  // Caps Lock moves to the next sub-mode; the state follows it back to painting.
  g->input.keys[58] = 1;
  game_tick(*g);
  g->input.prev_keys = g->input.keys;
  g->input.keys[58] = 0;
  game_tick(*g);
  EXPECT_EQ(g->edit_mode, 0);
  EXPECT_EQ(g->ui_state, 1);
  click(*g, 620, y0 + 1 + 15 * kPageTeams + 3);
  EXPECT_EQ(g->menu_page, kPageTeams);
  EXPECT_EQ(g->ui_state, 0);
  // Tab cycles, wrapping after the last page.
  g->menu_page = kPageEntrances;
  g->input.prev_keys = {};
  g->input.keys[15] = 1;
  game_tick(*g);
  EXPECT_EQ(g->menu_page, kPageWeapons);
}
