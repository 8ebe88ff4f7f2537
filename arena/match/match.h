// The match (screen mode 1): its conductor. game_tick runs the world's own events, every
// pool's update, the camera, the keys and the scoring in one fixed order; game_render
// draws the world back to front, then the menu, the heads-up texts and the cursor.
// Both call every subsystem directly, so reading them shows the whole order.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Game;

constexpr int kPackagePointsStep = 20000;  // points per forced player package
constexpr int kMaxPackageRate = 10;

// Key binding numbers (indices into GeneralConfig::key_bindings) the match reads.
enum Binding : int {
  kBindScrollLeft = 0,
  kBindScrollRight = 1,
  kBindScrollUp = 2,
  kBindScrollDown = 3,
  kBindLiquidUp = 4,
  kBindLiquidDown = 5,
  kBindJump = 6,
  kBindSwimUp = 7,
  kBindSwimDown = 8,
  kBindGoLeft = 9,
  kBindGoRight = 10,
  kBindRun = 11,
  kBindAction1 = 12,
  kBindAction2 = 13,
  kBindAction3 = 14,
  kBindUseItem = 15,
  kBindRemoveMines = 16,
  kBindThrow = 17,
  kBindGrab = 18,
  kBindPause = 19,
  kBindFollow = 20,
  kBindMenuSize = 21,
  kBindMenuPage = 22,
  kBindSubSelect = 23,
  kBindShowStats = 24,
};

void start_match(Game& g);
void end_match(Game& g);
void game_tick(Game& g);
void game_render(Game& g);

// Compares the run counters with the last check; announces newly unlocked tools.
void unlock_check(Game& g);
// True when the tool was unlocked at the last check (false outside 0..58 and for 20).
bool tool_unlocked(const Game& g, int tool);
// The hidden code: every threshold becomes 0 for the run, the check runs at once and
// the message "WSZYSTKIE BRONIE ZOSTAŁY ODBLOKOWANE!" shows for 400 ticks.
void unlock_all_tools(Game& g);

// Texts are Windows-1250 bytes.
void add_floating_text(Game& g, int32_t x, int32_t y, std::string_view text, uint8_t style);
void clear_floating_texts(Game& g);
void show_message(Game& g, std::string_view text, int32_t ticks);
// A notice for the player (Windows-1250): shown as the message for kNoticeTicks once no
// other message is showing, in the order posted.
void post_notice(Game& g, std::string_view text);
constexpr int32_t kNoticeTicks = 450;
// x = -1: at the cursor.
void show_tooltip(Game& g, int32_t x, int32_t y, std::string_view text, int32_t ticks);

// True when no solid mask pixel lies on the Bresenham line between the two points;
// pixels outside x 0..width-1, y 0..height+29 count as free.
bool line_of_sight(const Game& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Keeps the camera on the terrain; a terrain smaller than the view is centred.
void clamp_camera(Game& g);
// Whether a key binding is down / went down / went up this tick.
bool binding_down(const Game& g, int binding);
bool binding_pressed(const Game& g, int binding);
bool binding_released(const Game& g, int binding);


// Combo points for n kills at once.
inline int64_t combo_points(int64_t n) { return (n + 5) * (n + 5) + 100; }
