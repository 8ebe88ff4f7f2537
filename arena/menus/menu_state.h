// The state of the main menu (screen mode 0) and of the credits (screen mode 2), kept in
// the Game beside the rest of the program's state.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/delphi.h"
#include "gfx/sprite.h"

// One slider or option switch of a menu screen, as laid out for the device's size.
struct TMenuControl {
  int32_t x = 0, y = 0, width = 0, height = 0;  // layout coordinates, scaled to the device
  uint8_t kind = 0;                             // 0 none, 1 slider, 2 switch
  int32_t min = 0, max = 0, value = 0;
  std::string label;    // Windows-1250
  uint8_t setting = 0;  // menu_layout::Setting
};

// The menu's own decorative fire at the cursor.
struct MenuFireParticle {
  uint8_t alive = 0;
  double x = 0, y = 0;    // picture coordinates
  double vx = 0, vy = 0;  // picture pixels a tick
  int32_t life = 0, max_life = 0;
  int32_t size = 0;
};
constexpr int kMenuFireCount = 96;

// What the menu's text entry is typing into.
enum MenuTypingField : int32_t {
  kTypingNone = 0,
  kTypingPlayerName = 1,
  kTypingTerrainName = 2,
  kTypingHiddenCode = 3,
};

constexpr int kMenuScreens = 8;
constexpr int kMenuControlsPerScreen = 18;

struct MainMenuState {
  int32_t screen = 0;   // -1 (leaving) .. 7
  int32_t pending = 0;  // command run once the leaving zoom is reached; 0 none
  // The camera over the menu picture: centre (picture pixels), zoom and the zoom's step.
  double view_x = 915, view_y = 672, zoom = 1.0, zoom_step = 0.5;
  // Device size over the 640 x 480 layout, taken the first time the menu is entered.
  bool layout_scaled = false;
  double scale_x = 1, scale_y = 1;
  std::array<std::array<TMenuControl, kMenuControlsPerScreen>, kMenuScreens> controls{};
  // Pages of the lists: the first column shown.
  int32_t scenario_page = 0, terrain_page = 0, mission_page = 0;
  bool prev_left = false, prev_right = false;  // mouse buttons at the last tick
  int32_t blink = 0, blink_step = 1;           // text cursor's blink counter, 0..62
  std::string hidden_code;                     // Windows-1250
  std::array<int32_t, 10> teams_at_entry{};    // team files chosen when the menu was entered
  int32_t missions_done_count = 0;
  int32_t hovered_button = -1;                 // the button under the cursor, -1 none
  std::string notice;                          // a short message of the menu (Windows-1250)
  int32_t notice_ticks = 0;
  std::array<MenuFireParticle, kMenuFireCount> fire{};
  int32_t fire_cursor = 0;
  delphi::Random fire_rng{0x46495245u};  // the fire's own numbers: decoration never moves the game's
  TSprite picture;       // glmenu.tga, only while the menu is shown
  TSprite colour_strip;  // pasekkolor.tga
};

// One line of a credits page, placed for the device.
struct CreditsLine {
  std::string text;  // Windows-1250
  int32_t x = 0, y = 0;
};
constexpr int kCreditsPages = 9;  // 1..8 with text and a slide, 9 empty

struct CreditsState {
  int32_t page = 0;        // 0 before the first, then 1..9
  int32_t timer = 0;       // ticks left of the page
  int32_t frame = 0;       // ticks since the credits started
  int32_t text_alpha = 0;  // 0..255
  int32_t incoming = 0;    // slot of the incoming slide (the other is outgoing)
  std::array<int32_t, 2> slide_alpha{};
  std::array<TSprite, 2> slides;
  TSprite logo;
  std::array<std::vector<CreditsLine>, kCreditsPages + 1> pages;  // 1..9 used
};
