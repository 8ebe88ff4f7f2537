#include "app/startup.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/game.h"
#include "app/log.h"
#include "app/loop.h"
#include "app/settings.h"
#include "sound/sound_setup.h"
#include "app/steps.h"
#include "characters/team_load.h"
#include "gfx/graphics.h"
#include "match/match.h"
#include "match/new_game.h"
#include "common/cp1250.h"
#include "common/mathutil.h"
#include "common/paths.h"
#include "menus/main_menu.h"
#include "platform/sdl_device.h"
#include "platform/sdl_input.h"
#include "platform/sdl_system.h"

Runtime::Runtime() : sdl_input(std::make_unique<SdlInput>()) {}
Runtime::~Runtime() = default;

[[noreturn]] void fatal_error(Game& g, std::string_view message) {
  std::string line = cp1250::from_utf8("Błąd: ");
  line += message;
  log_line(g, line);
  std::string text = cp1250::to_utf8(message);
  if (g.show_error_box) g.show_error_box(text);
  std::cerr << "arena: " << text << std::endl;
  throw FatalError(text);
}

namespace {

struct FileListSpec {
  const char* dir;
  const char* pattern;
};
constexpr FileListSpec kFileLists[7] = {
    {"Objects", "*.tga"},     {"Textures", "*.tga"},   {"Music", "*.*"},      {"Teams", "*.k6p"},
    {"Scenarios", "*.k6sce"}, {"Missions", "*.K6Mis"}, {"Terrains", "*.K6ter"},
};
// The log lines of each list: its name and what one entry is.
constexpr const char* kFileListLog[7][2] = {
    {"obiekty", "obiektu"},          {"tekstury", "tekstury"}, {"muzyka", "utworu"},
    {"druzyny", "druzyny"},          {"scenariusze", "scenariusza"},
    {"misje", "misji"},              {"tereny", "terenu"},
};

uint32_t clock_seed() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

void fill_file_list(Game& g, int index) {
  if (index < 0 || index > 6) return;
  auto& list = g.file_lists[static_cast<size_t>(index)];
  list.clear();
  log_line(g, std::string("Wypelnianie listy plikow (") + kFileListLog[index][0] + ")");
  for (const std::string& file : paths::list(g.game_dir, kFileLists[index].dir, kFileLists[index].pattern)) {
    SplitName s = split_file_name(file);
    log_line(g, std::string("  Dodawanie ") + kFileListLog[index][1] + " do listy: " + s.name);
    list.push_back(s.name);
  }
  // A selection beyond its list (files were removed) starts again at the first entry.
  const int32_t n = static_cast<int32_t>(list.size());
  auto in_list = [n](int32_t& selected) {
    if (selected < 0 || selected >= n) selected = 0;
  };
  if (index == 4) in_list(g.selected_scenario);
  if (index == 5) {
    in_list(g.selected_mission);
    g.missions_done.assign(list.size(), 0);
  }
  if (index == 6) in_list(g.selected_terrain);
}

void start(Game& g, Runtime& rt) {
  const Options& opt = rt.opt;
  // 1. The game directory: --game-dir or the program's own. Every path of the game is
  // resolved against it (paths::resolve), so the process's current directory is left as it
  // is: nothing depends on it.
  std::error_code ec;
  std::string dir = opt.game_dir.empty() ? paths::program_dir() : opt.game_dir;
  g.game_dir = std::filesystem::absolute(dir, ec).lexically_normal().string();
  if (ec) g.game_dir = dir;
  const bool game_dir_ok = std::filesystem::is_directory(g.game_dir, ec);
  g.audio = &rt.null_audio;
  g.music = &rt.null_music;

  // 2. The log.
  g.log_enabled = opt.log ? 1 : 0;
  log_open(g);
  if (!opt.headless) {
    g.show_error_box = [&rt](const std::string& text) { sdl_system::error_box("Arena", text, rt.device.get()); };
  }

  if (!game_dir_ok) fatal_error(g, cp1250::from_utf8("Brak katalogu gry: " + g.game_dir));

  // 3. The generator and the tables.
  g.rng.set_seed(opt.seed_set ? opt.seed : clock_seed());
  init_trig_tables();

  // 4.
  g.loop_suspended = 0;
  g.menu_return_screen = 0;
  build_glyph_map(g.glyph_map);

  // 5. Configuration: the built-in defaults, then the three files.
  {
    std::string m = load_configuration(g);
    if (!m.empty()) fatal_error(g, m);
  }
  if (opt.headless) {  // no audio device in headless runs, whatever the configuration says
    g.general.sound_disabled = 1;
    g.general.music_disabled = 1;
  }

  // 6. Pools and arrays.
  create_pools(g);

  // 7-9 come with the device below (window size and centring, hidden cursor, settings).
  // 10-11. Content file lists.
  log_line(g, "Wypelnienie list plikow:");
  for (int i = 0; i <= 5; ++i) fill_file_list(g, i);
  read_completed_missions(g);
  check_team_and_scenario_lists(g);

  // 12. Activation events: the main loop calls app_activate/app_deactivate on focus changes.

  // 13. The device.
  log_line(g, "Inicjalizacja grafiki");
  std::string err;
  if (!rt.sdl_started) {
    if (!sdl_system::start(opt.headless, &err)) fatal_error(g, cp1250::from_utf8(err));
    rt.sdl_started = true;
  }
  DeviceOptions dopt;
  dopt.width = g.general.gfx_width;
  dopt.height = g.general.gfx_height;
  dopt.headless = opt.headless;
  dopt.software = opt.software;
  dopt.windowed = g.general.gfx_windowed != 0;
  dopt.vsync = g.general.gfx_vsync != 0;
  dopt.antialias = g.general.gfx_antialias != 0;
  dopt.dithering = g.general.gfx_dither != 0;
  dopt.back_buffers = g.general.gfx_back_buffers;
  rt.device = SdlDevice::create(dopt, &err);
  if (!rt.device) fatal_error(g, cp1250::from_utf8(err));
  g.device = rt.device.get();
  SdlDevice* dev = rt.device.get();
  g.show_system_cursor = [dev](bool show) { SdlInput::capture(dev->window(), !show); };
  // 8. Hide the system cursor (the window captures the mouse).
  g.show_system_cursor(false);
  g.gfx.fatal = [](Game& gg, const std::string& m) { fatal_error(gg, m); };
  load_pictures(g);  // the device's init event

  // 14.
  g.loading_tip = 0;
  g.screen_w = static_cast<uint16_t>(g.device->width());
  g.screen_h = static_cast<uint16_t>(g.device->height());

  // 15. No back buffer shows garbage.
  for (int i = 0; i <= g.device->info().back_buffers; ++i) {
    g.device->clear(0xFF000000u);
    g.device->begin_scene();
    g.device->end_scene();
    g.device->present();
  }

  // 16. Loading screen and the device description.
  show_loading_screen(g, "");
  draw_device_description(g);

  // 17-18. Terrain list; numbers are formatted by our own helpers, always with ".".
  fill_file_list(g, 6);

  // 19-20. Sound and music.
  try {
    open_sound_output(g, opt.headless);
  } catch (const SoundError& e) {
    fatal_error(g, cp1250::from_utf8(e.what()));
  }
  if (!g.general.music_disabled) open_music_output(g);

  // 21-23.
  make_blood_stamps(g, -1, 208);
  load_gore_pictures(g);  // the neutral team's remains and the throwables' pixels
  default_slider_widths(g);
  log_line(g, "Wczytanie rekordow lokalnych");
  load_hiscores(g);

  // 24. Input: the first update comes with tick 1 and takes the events timed for it.
  log_line(g, "Inicjalizacja inputa");
  g.tick = 0;

  // 25-26.
  g.mouse_x = g.device->width() / 2;
  g.mouse_y = g.device->height() / 2;
  g.mouse_prev_x = g.mouse_x;
  g.mouse_prev_y = g.mouse_y;
  hide_loading_screen(g);

  // 27.
  enter_main_menu(g, 0);

  // --new-game: the main menu's new-game command with that selection, left at once.
  if (opt.new_game) {
    const std::string why = menu_start_free_game(g, opt.new_game_scenario, opt.new_game_terrain);
    if (!why.empty()) fatal_error(g, cp1250::from_utf8("Nie można rozpocząć gry. ") + why);
  }
  if (opt.new_game && opt.team_size >= 0) set_team_sizes(g, opt.team_size);
  if (!opt.mission.empty()) {
    const std::string why = menu_start_mission(g, opt.mission);
    if (!why.empty()) fatal_error(g, cp1250::from_utf8("Nie można rozpocząć misji. ") + why);
  }
  if (opt.new_game && opt.team_weapon_kind > 0) set_team_weapons(g, opt.team_weapon_kind, opt.team_weapon_count);
}

void shutdown(Game& g, Runtime& rt) {
  log_line(g, "Zamykanie programu");
  write_configuration(g);
  store_and_write_high_scores(g);
  g.loop_suspended = 1;
  g.rendering_enabled = false;
  g.processing_enabled = false;
  g.clock_enabled = false;
  log_line(g, "Freedirectdraw - finalizacja grafiki");
  free_pictures(g);
  // A leftover of older versions: nothing writes this file any more.
  if (paths::exists(g.game_dir, "Terrains\\temp.tmp.k6t"))
    std::remove(paths::resolve(g.game_dir, "Terrains\\temp.tmp.k6t").c_str());
  close_music_output(g);
  log_line(g, "Finalizacja grafiki");
  g.device = nullptr;
  rt.device.reset();
  close_sound_output(g);
  log_line(g, "Konczenie dzialania aplikacji");
}

void release_platform(Runtime& rt) {
  rt.device.reset();
  if (rt.sdl_started) {
    sdl_system::stop();
    rt.sdl_started = false;
  }
}
