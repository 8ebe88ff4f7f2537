// Start-up, shutdown and the fatal-error routine of the game program.
#pragma once
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/input.h"

struct Game;
class SdlDevice;
class SdlInput;

// The command line of the game (see harness.h for its parsing).
struct Options {
  bool log = false;             // "-L" as the first parameter, any case
  std::string game_dir;         // empty: the program's directory
  bool headless = false;
  bool seed_set = false;
  uint32_t seed = 0;
  int64_t ticks = -1;           // -1: run in real time until the window closes
  std::string input_file;
  std::string record_file;
  std::vector<std::pair<int64_t, std::string>> screenshots;  // tick, PNG file
  std::vector<std::pair<int64_t, std::string>> dumps;        // tick, JSON file
  bool state_hash = false;
  bool software = false;        // --software: software renderer in a window
  bool new_game = false;        // --new-game: set up a free game and start the match at once
  std::string new_game_scenario, new_game_terrain;  // --scenario NAME, --terrain NAME
  std::string mission;  // --mission NAME: the main menu's mission command with NAME
  int team_size = -1;  // --team-size N: every team's wanted count in the new game (-1: keep)
  // --team-weapon KIND:COUNT: every team's start kind 1..4 and count 0..30 (kind 0: keep).
  int team_weapon_kind = 0, team_weapon_count = 0;
  // --projectile T:KIND:X:Y:VX:VY[:POWER]: the player fires a projectile of KIND at world
  // (X, Y) before tick T, with the values a tool would pass (a test entry).
  struct ProjectileAt {
    int64_t tick = 0;
    int kind = 0;
    double x = 0, y = 0, vx = 0, vy = 0;
    int power = 40;
  };
  std::vector<ProjectileAt> projectiles;
  // --draw-every N: a frame after every Nth tick (0: none but those a screenshot or dump
  // asks for). Drawing never changes the simulation, so N changes only the speed.
  int64_t draw_every = 1;
  bool unlock_all = false;  // --unlock-all: what the main menu's hidden code does
  // --random-input SEED: seeded random input (app/random_input.h) joins the events.
  bool random_input = false;
  uint64_t random_input_seed = 0;
};

// What runs the game but is not game state: the device, SDL input, the harness's script
// and recording, the stand-in sound objects.
struct Runtime {
  Options opt;
  std::unique_ptr<SdlDevice> device;
  std::unique_ptr<SdlInput> sdl_input;
  std::vector<InputEvent> sdl_events;  // real input waiting for the next input update
  std::vector<InputEvent> script;      // --input events, ordered by tick
  size_t script_pos = 0;
  std::unique_ptr<std::ofstream> record;
  NullAudio null_audio;
  NullMusic null_music;
  bool sdl_started = false;
  bool real_input = true;              // take keyboard and mouse from SDL
  Runtime();
  ~Runtime();
};

// Thrown by fatal_error after the message was logged, shown and printed; the program's
// main routine catches it, releases the device and exits with status 1.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Logs "Błąd: " + message, shows it in a modal error box (not when headless), prints it
// to stderr and ends the program. message is Windows-1250 text.
[[noreturn]] void fatal_error(Game& g, std::string_view message);

// Content file lists: index 0..6 -> directory and pattern; names without extension.
void fill_file_list(Game& g, int index);

// The start-up sequence, up to entering the main menu.
void start(Game& g, Runtime& rt);
// The device description frame of the start-up (drawn with the small font).
void draw_device_description(Game& g);
// The shutdown sequence (closing the window, or the end of a --ticks run).
void shutdown(Game& g, Runtime& rt);
// Releases SDL after shutdown or a fatal error.
void release_platform(Runtime& rt);
