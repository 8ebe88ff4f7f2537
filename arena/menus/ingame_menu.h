// The in-game menu bar along the bottom of the match screen: five pages of items laid
// out in rows from data tables ("bronie", "rysowanie", "warunki", "drużyny", "wejścia"),
// the page tabs, and the rules that turn clicks and drags into values. An item never
// keeps a value of its own: it reads and writes the setting's one home (the weapon
// settings, the editing tools, the world, the teams, the entrances), so nothing is
// copied back and forth each tick.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Game;

namespace ingame_menu {

constexpr int kPageCount = 5;
constexpr int kPageWeapons = 0, kPageEditing = 1, kPageWorld = 2, kPageTeams = 3, kPageEntrances = 4;

// The bar's height at menu size 1: the lowest row of any page (the meat tool's team
// buttons at y0 + 129, 20 high) fits with a 3-pixel margin. Sizes 2 and 3 are 23 and 46
// pixels lower and cut the lowest rows.
constexpr int kMenuFullHeight = 152;

constexpr int kRowStep = 23;   // a new row is 23 pixels lower
constexpr int kLeftX = 50;     // rows start here
constexpr int kRightX = 596;   // items never reach the tab column at x 600
constexpr int kBoxSize = 20;   // switches and buttons are 20 x 20
constexpr int kDefaultSliderWidth = 150;
constexpr int kIconSize = 20;

enum ItemKind : uint8_t {
  kSlider = 1,
  kSwitch = 2,      // a switch cycling min..max, or a button when min = max
  kCheckBox = 3,    // a switch drawn as a check box
  kIconButton = 4,  // a button drawn as its icon
  kSpacer = 10,
};

// One menu item. `bind` says which setting the item shows and changes (the page's own
// numbering); `value` is the initial value of that setting, for reference.
struct TmenuukladI {
  uint8_t new_line = 0;
  uint8_t kind = 0;
  int32_t min = 0, max = 0;
  int32_t value = 0;
  uint8_t icon = 0;           // pattern of the page's icon picture drawn before the item, 0 none
  int32_t gap = 0;            // space before the item; 0: room for its icon and label
  uint16_t slider_width = 0;  // 0: 150
  const char* label = "";     // UTF-8
  int16_t bind = 0;
};

// Where an item lies on the screen (its control; the icon and label are in front of it).
struct Placed {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Width of an item's control: a slider its width (0: 150), a spacer nothing, the rest 20.
int item_width(const TmenuukladI& it);
// The space in front of an item: its gap, or when that is 0 the room for its icon (22)
// and its label (6 per character + 4).
int item_gap(const TmenuukladI& it);

// Lays the items out left to right from x 50. `rows` are the rows' y offsets below the
// menu's top y0; the first item starts on rows[0]. An item with new_line, or one that
// would reach past x 596, starts the next row (back to x 50). A slider advances the
// cursor by its width + 3, any other item by 23 (a spacer by its gap only). Items past
// the last row get an empty rectangle.
std::vector<Placed> layout_items(std::span<const TmenuukladI> items, int y0, std::span<const int> rows);

// A slider's value for the cursor at mx: min + (mx - x) * (max - min) / width, rounded,
// within min..max.
int slider_value_at(const TmenuukladI& it, const Placed& p, int mx);
// A switch's next value: +1, max + 1 wrapping to min.
int switch_next(int min, int max, int value);
// The rectangle a click on a switch hits: its box widened by its label's room in front.
Placed switch_hit_box(const TmenuukladI& it, const Placed& p);

// The pages' tables (the weapons page's items are the tool's weapon menu, common/).
std::span<const TmenuukladI> world_items();
std::span<const TmenuukladI> team_items();
std::span<const TmenuukladI> entrance_items();
std::span<const TmenuukladI> edit_items(int edit_mode);
// The rows of a page (y offsets below the top); the weapons page keeps its second and
// third rows for the tool and group icons, the teams and entrances pages their first for
// the selector buttons.
std::span<const int> page_rows(int page);

// The highest "Ilość kolesi" team t may have: the character pool minus the other nine
// teams' maxima, never below 0 (and never above 30).
int team_count_limit(const Game& g, int team);
// The most "Amunicja" team t may carry of its initial weapon (kind clamped to 1..4).
int team_ammo_limit(const Game& g, int team);

// The weapon slot a held digit key names (1..9, 0 -> slots 0..9), or -1 when none is held.
int held_digit_slot(const Game& g);
// Binds tool to slot: the tool leaves every other slot (an empty slot is -1).
void bind_weapon_slot(Game& g, int slot, int tool);

// Value of an item of a page from its home, and setting it (the page's permission
// already checked). For tests and for the drawing.
int world_value(const Game& g, int bind);
void set_world_value(Game& g, int bind, int value);
int team_value(const Game& g, int bind);
void set_team_value(Game& g, int bind, int value);
int entrance_value(const Game& g, int bind);
int edit_value(const Game& g, int bind);
void set_edit_value(Game& g, int bind, int value);

// The tick: the tabs (and the page change refresh), then the current page's input, each
// page within its mission permission; the entrances' own update on the entrances page.
void menu_tick(Game& g);
// The page change refresh: ui_state 6 on the editing page in the lights sub-mode, 1 on
// the editing page otherwise, 0 on every other page.
void refresh_page(Game& g);
// Render step 12: background, page, tabs (only while the bar is visible).
void draw_menu(Game& g);

// The tab under a screen point, or -1.
int tab_at(const Game& g, int x, int y);
// The menu's top on the screen.
inline int menu_top(int screen_h, int menu_height) { return screen_h - menu_height; }

// The page names, UTF-8.
const char* page_name(int page);

}  // namespace ingame_menu
