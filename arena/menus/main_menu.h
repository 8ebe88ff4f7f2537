// The main menu (screen mode 0): one large picture with eight screens on it, a camera
// that pans and zooms between them, the buttons, the controls bound to the settings,
// the lists of scenarios, terrains, missions and team files, the text entry, the hidden
// code, and the commands that leave the menu for a match, the credits or the exit.
#pragma once
#include <string>

#include "menus/menu_layout.h"

struct Game;
struct MainMenuState;

// Enters the menu with screen s (0..7): the menu's pictures, the view flying in over
// screen 0, the controls from the settings, the high-score display, the settings written,
// the menu music; processing and rendering on.
void enter_main_menu(Game& g, int screen);
// Leaves the menu before a match, the credits or the exit: a loading tip is drawn,
// processing and rendering stop and the menu's pictures are freed.
void leave_main_menu(Game& g);
void main_menu_tick(Game& g);
void main_menu_draw(Game& g);

// Runs a command as the menu does once it has zoomed out (menu_layout::Command). Every
// command leaves processing running: a command that cannot be done returns to the menu.
void run_menu_command(Game& g, int command);

// Enter in the text entry ended typing: the player's name, the terrain name or the
// hidden code is taken.
void menu_typing_finished(Game& g);
// Esc in the menu while a match exists: the teams are reloaded when their choice changed
// and the match goes on.
void menu_resume_match(Game& g);

// The new-game command as the harness's --new-game asks for it: the named scenario and
// terrain file (empty: the selected scenario, a random terrain) become the selection and
// the menu's leaving step runs the command at once. Returns "" when the match started,
// else what is wrong and with which name or file (Windows-1250).
std::string menu_start_free_game(Game& g, const std::string& scenario, const std::string& terrain);
// The mission command with mission NAME of the mission list selected (as a click on it
// and on "GRAJ MISJĘ"); "" when the match started, else what is wrong.
std::string menu_start_mission(Game& g, const std::string& name);

// ---- The rules, for tests ----

// One tick of the camera toward the current screen's view: 15 picture pixels per axis
// without overshooting, the zoom moving geometrically by max(step, 1 / step) a tick
// without passing the screen's zoom; reaching the zoom from above makes the step 1.2.
// While leaving the step grows by 0.025 a tick.
void advance_menu_camera(MainMenuState& m);
// True when the view rests exactly on the current screen.
bool menu_view_arrived(const MainMenuState& m);
// The cursor's position on the menu picture (rounded) and in the current screen's
// 640 x 480 layout (rounded; equal to the mouse position over the scale while the view
// rests on the screen).
menu_layout::PointD menu_cursor_picture(const Game& g);
menu_layout::PointD menu_cursor_layout(const Game& g);

// A slider's value for the cursor at x: min + (x - left) * (max - min) / width, rounded,
// within min..max.
int slider_value(int min, int max, int left, int width, int x);
// The team file a 200-pixel slider chooses for a cursor offset, with n files: offset /
// (200 / (n - 1)) rounded, within 0..n-1; with one file (or none) always 0.
int team_file_from_slider(int offset, int file_count);
// A colour byte from a 64-pixel slider: offset * 255 / 64 rounded, within 0..255.
int colour_byte_from_slider(int offset);
// The list entry under the layout point (x, y), or -1: the cell's index is first + column
// * rows + row, and cells past the end of the list select nothing.
int list_entry_at(const menu_layout::ListSpec& list, int first, int count, int x, int y);
// The largest useful page of a list of n entries: each page step moves one column.
int list_last_page(const menu_layout::ListSpec& list, int count);

// The text the hidden code must be.
constexpr const char* kHiddenCode = "UNLOCKARSENALNOW";
