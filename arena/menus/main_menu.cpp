/*
 * Runs the main menu: a camera flies over one large picture, and each screen is a view onto part
 * of it with its own buttons, sliders, switches and lists. enter_main_menu loads the picture and
 * fills the controls from the settings. main_menu_tick then moves the camera, reads mouse input
 * and copies changed controls back to the settings, and main_menu_draw paints the result. A button
 * that starts something only stores a pending command; the camera zooms out first, and then
 * run_command leaves the menu and carries it out, coming back through enter_main_menu on failure.
 * The state lives in g.main_menu, and selections are indices into g.file_lists.
 */
#include "menus/main_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/game.h"
#include "app/keyboard.h"
#include "app/log.h"
#include "sound/music.h"
#include "app/settings.h"
#include "sound/sound.h"
#include "app/startup.h"
#include "characters/team_load.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "common/keys.h"
#include "common/mathutil.h"
#include "common/paths.h"
#include "gfx/graphics.h"
#include "gfx/sprite.h"
#include "gfx/text.h"
#include "match/hud.h"
#include "match/match.h"
#include "match/new_game.h"
#include "menus/credits.h"
#include "missions/mission_start.h"
#include "platform/device.h"
#include "world/scenario.h"
#include "world/terrain_io.h"
#include "world/weather.h"

using namespace menu_layout;

namespace {

// The camera enters far too close and pulls back. advance_menu_camera turns a step of 0.5 into its
// inverse, 2, so the zoom halves each tick: 20.1, 10.05, 5.025 and so on until the screen's own
// zoom is reached.
constexpr double kStartZoom = 20.1;
constexpr double kStartZoomStep = 0.5;
// Takes over as the zoom factor per tick once a zoom out has arrived, so later moves between
// screens change the zoom by a fifth at a time.
constexpr double kArrivedZoomStep = 1.2;
// Added to the zoom step on each tick of leaving, which makes the final zoom out speed up: 1.225,
// 1.25, 1.275 after an arrived step of 1.2.
constexpr double kLeavingStepGrowth = 0.025;
// The furthest the view centre moves per tick on each axis, in picture units.
constexpr double kPanStep = 15;
constexpr int kBlinkMax = 62;
constexpr int kNoticeTicks = 300;
constexpr int kFirePerTick = 2;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGreen = 0xFF50FF50u;
constexpr uint32_t kGrey = 0xFFA0A0A0u;
constexpr uint32_t kGold = 0xFF40D0FFu;       // drawing colours: red in the low byte
constexpr uint32_t kPointsColour = 0xFFAFFFFFu;
constexpr uint32_t kCorpsesColour = 0xFF7070FFu;

// Source literals are UTF-8 while the menu's texts are Windows-1250, one byte per character. The
// width sums below multiply size() by a fixed character width, so text must be converted before it
// is measured or joined to file names.
std::string w1250(const char* utf8) { return cp1250::from_utf8(utf8); }

MainMenuState& menu(Game& g) { return g.main_menu; }

// The lists used here are 3 team files, 4 scenarios, 5 missions and 6 terrains. The list number
// itself is not checked.
int list_size(const Game& g, int list) { return static_cast<int>(g.file_lists[static_cast<size_t>(list)].size()); }

// Replaces whatever notice is showing and restarts its time. The text stays in the state after the
// time runs out, and the menu_start functions read it as the reason for a failure. It must already
// be Windows-1250.
void show_notice(Game& g, const std::string& text_1250) {
  menu(g).notice = text_1250;
  menu(g).notice_ticks = kNoticeTicks;
}

// ---- settings bound to the controls --------------------------------------------------

int get_setting(const Game& g, Setting s) {
  // Gives each setting as an int, so one kind of control can serve switches, levels and page
  // numbers. A new setting needs a case here and in set_setting, or its control would read 0 and
  // write nothing.
  const MainMenuState& m = g.main_menu;
  switch (s) {
    case Setting::kNone: return 0;
    case Setting::kTerrainWidth: return g.random_terrain.width;
    case Setting::kTerrainHeight: return g.random_terrain.height;
    case Setting::kTerrainGround: return g.random_terrain.ground;
    case Setting::kTerrainObjects: return g.random_terrain.objects;
    case Setting::kTerrainItems: return g.random_terrain.items;
    case Setting::kTerrainMines: return g.random_terrain.mines;
    case Setting::kScenarioPage: return m.scenario_page;
    case Setting::kEvilVoice: return g.evil_voice;
    case Setting::kSounds: return g.sounds_on;
    case Setting::kSoundVolume: return g.sound_volume;
    case Setting::kMusic: return g.music_on;
    // The volume is kept as a fraction and shown in percent. Rounding matters: 0.35 as a float
    // lies just below 0.35, so truncating would read back 34 and controls_to_settings would see a
    // difference on every tick.
    case Setting::kMusicVolume: return static_cast<int>(delphi::round(g.music_volume * 100.0));
    case Setting::kTraces: return g.traces_on;
    case Setting::kHideIdleStatistics: return g.hide_idle_statistics;
    case Setting::kLights: return g.lights_on;
    case Setting::kShowStatistics: return g.show_statistics;
    case Setting::kScreenShake: return g.screen_shake_on;
    case Setting::kPackageRate: return g.world.package_rate;
    case Setting::kDetailLevel: return g.detail_level;
    case Setting::kCursorKind: return g.cursor_kind;
    case Setting::kPackagesAnywhere: return g.world.packages_anywhere;
    case Setting::kLensFlares: return g.lens_flares_on;
    case Setting::kTeamsFightCursor: return g.world.teams_fight_cursor;
    case Setting::kControlKind: return g.control_kind;
    case Setting::kSpeechBubbles: return g.speech_bubbles;
    case Setting::kTerrainPage: return m.terrain_page;
    case Setting::kMissionPage: return m.mission_page;
  }
  return 0;
}

void set_setting(Game& g, Setting s, int v) {
  MainMenuState& m = g.main_menu;
  // The one-byte settings take this narrowed copy, in which 256 would become 0, so the ranges of
  // their controls have to stay within 0..255.
  const auto b = static_cast<uint8_t>(v);
  switch (s) {
    case Setting::kNone: break;
    case Setting::kTerrainWidth: g.random_terrain.width = v; break;
    case Setting::kTerrainHeight: g.random_terrain.height = v; break;
    case Setting::kTerrainGround: g.random_terrain.ground = b; break;
    case Setting::kTerrainObjects: g.random_terrain.objects = b; break;
    case Setting::kTerrainItems: g.random_terrain.items = b; break;
    case Setting::kTerrainMines: g.random_terrain.mines = b; break;
    case Setting::kScenarioPage: m.scenario_page = v; break;
    case Setting::kEvilVoice: g.evil_voice = b; break;
    // The sound and music switches go through their setters, which keep the Game's one
    // value and act on what plays (off stops the loops or the track at once).
    case Setting::kSounds: set_sounds_on(g, v != 0); break;
    case Setting::kSoundVolume: set_sound_volume(g, v); break;
    case Setting::kMusic: set_music_on(g, v != 0); break;
    case Setting::kMusicVolume: set_music_volume(g, static_cast<float>(v) / 100.0f); break;
    case Setting::kTraces: g.traces_on = b; break;
    case Setting::kHideIdleStatistics: g.hide_idle_statistics = b; break;
    case Setting::kLights: g.lights_on = b; break;
    case Setting::kShowStatistics: g.show_statistics = b; break;
    case Setting::kScreenShake: g.screen_shake_on = b; break;
    case Setting::kPackageRate: g.world.package_rate = v; break;
    case Setting::kDetailLevel: g.detail_level = v; break;
    case Setting::kCursorKind: g.cursor_kind = b; break;
    case Setting::kPackagesAnywhere: g.world.packages_anywhere = b; break;
    case Setting::kLensFlares: g.lens_flares_on = b; break;
    case Setting::kTeamsFightCursor: g.world.teams_fight_cursor = b; break;
    case Setting::kControlKind: g.control_kind = b; break;
    case Setting::kSpeechBubbles: g.speech_bubbles = b; break;
    case Setting::kTerrainPage: m.terrain_page = v; break;
    case Setting::kMissionPage: m.mission_page = v; break;
  }
}

// The page sliders reach exactly the last useful page of their list.
void set_page_ranges(Game& g) {
  // Needs to run again whenever a file list changes length, as save_terrain_from_menu does after
  // refilling the terrains.
  for (auto& screen : menu(g).controls)
    for (TMenuControl& c : screen) {
      const auto s = static_cast<Setting>(c.setting);
      // -1 marks a control that is not a page slider. list_last_page does not go below 0, so the
      // two cannot be confused.
      int last = -1;
      if (s == Setting::kScenarioPage) last = list_last_page(kScenarioList, list_size(g, 4));
      if (s == Setting::kTerrainPage) last = list_last_page(kTerrainList3, list_size(g, 6));
      if (s == Setting::kMissionPage) last = list_last_page(kMissionList, list_size(g, 5));
      if (last < 0) continue;
      c.max = last;
      // A page beyond a shortened list falls back to the last one. The setting is written at once
      // because drawing and hit tests read the page from the state, not from the control. The
      // slider's min must not exceed 0, since max can be 0 here.
      c.value = std::clamp(c.value, c.min, c.max);
      set_setting(g, s, c.value);
    }
}

// Copies the fixed table kControls into the per-screen slots. Slots left over keep kind 0, which
// is how the loops below recognise an empty slot.
void build_controls(Game& g) {
  MainMenuState& m = menu(g);
  for (auto& screen : m.controls) screen.fill(TMenuControl{});
  // The next free slot of each screen.
  std::array<int, kMenuScreens> used{};
  for (const Control& def : kControls) {
    const auto s = static_cast<size_t>(def.screen);
    // A definition for an unknown screen, or one too many for its screen, is dropped. A negative
    // screen number has become a huge size_t above and fails the same test.
    if (s >= used.size() || used[s] >= kMenuControlsPerScreen) continue;
    TMenuControl& c = m.controls[s][static_cast<size_t>(used[s]++)];
    c.x = def.x;
    c.y = def.y;
    c.width = def.w;
    c.height = def.h;
    c.kind = static_cast<uint8_t>(def.kind);
    c.min = def.min;
    c.max = def.max;
    c.label = w1250(def.label);
    c.setting = static_cast<uint8_t>(def.setting);
  }
}

// Values from the settings, each within its control's range.
void controls_from_settings(Game& g) {
  // Only the control is clamped here. If the stored setting was out of range, the two now differ,
  // and the next controls_to_settings writes the clamped value back.
  for (auto& screen : menu(g).controls)
    for (TMenuControl& c : screen)
      if (c.kind != 0) c.value = std::clamp(get_setting(g, static_cast<Setting>(c.setting)), c.min, c.max);
}

// Runs on every menu tick, so while the menu is open the controls decide: a setting changed
// elsewhere would be overwritten by its control's value.
void controls_to_settings(Game& g) {
  for (auto& screen : menu(g).controls)
    for (TMenuControl& c : screen) {
      if (c.kind == 0) continue;
      const auto s = static_cast<Setting>(c.setting);
      // Writing only on a difference keeps the sound and music setters, which act on what is
      // playing, from being called on every tick.
      if (get_setting(g, s) != c.value) set_setting(g, s, c.value);
    }
}

// Indices read from the settings file that lie beyond their lists become 0.
void check_selections(Game& g) {
  auto fix = [&](int32_t& index, int list) {
    // With an empty list the index becomes 0, which is still no valid entry, so code that opens a
    // file by index must check it against the list size again.
    if (index < 0 || index >= list_size(g, list)) index = 0;
  };
  fix(g.selected_scenario, 4);
  fix(g.selected_mission, 5);
  fix(g.selected_terrain, 6);
  for (int t = 0; t < 10; ++t) fix(g.team(t).file_index, 3);
}

// Compares the chosen team files with the snapshot teams_at_entry. The snapshot is taken on
// entering the menu, after a reload and after a successful free game setup.
bool teams_changed(const Game& g) {
  for (int t = 0; t < 10; ++t)
    if (g.team(t).file_index != g.main_menu.teams_at_entry[static_cast<size_t>(t)]) return true;
  return false;
}

// Spares reading the team files when they are loaded and the choice is unchanged. An error is only
// logged, and the snapshot is renewed either way, so the same choice does not count as changed
// again.
void reload_teams_if_changed(Game& g) {
  if (g.teams_loaded && !teams_changed(g)) return;
  log_line(g, "Wczytywanie zmienionych druzyn");
  const std::string err = read_all_teams(g);
  if (!err.empty()) log_line(g, err);
  for (int t = 0; t < 10; ++t) g.main_menu.teams_at_entry[static_cast<size_t>(t)] = g.team(t).file_index;
}

// ---- the commands -----------------------------------------------------------------------

void save_terrain_from_menu(Game& g) {
  // The checks run from the broadest to the narrowest, and each one leaves its own notice: there
  // must be a terrain, a name, and a name that may serve as a file name.
  const std::string& name = g.last_terrain_name;
  if (!g.match_exists) {
    show_notice(g, w1250("Nie ma jeszcze terenu do zapisania: najpierw zagraj."));
    return;
  }
  if (name.empty()) {
    show_notice(g, w1250("Najpierw wpisz nazwę terenu."));
    return;
  }
  if (!paths::is_safe_name(name)) {
    show_notice(g, w1250("Niedozwolona nazwa terenu."));
    return;
  }
  const bool ok = save_terrain_full(g, name);
  // Refilling the list can shift its entries, so the saved name is looked up again to keep the
  // selection on it, and the page slider gets its new last page. This also happens after a failed
  // save.
  fill_file_list(g, 6);
  const int index = find_listed_name(g, 6, name);
  if (index >= 0) g.selected_terrain = index;
  set_page_ranges(g);
  show_notice(g, ok ? w1250("Zapisano teren: ") + name : w1250("Nie udało się zapisać terenu ") + name);
}

// A free game from the current settings (terrain: a file of the terrain list, or empty for
// a random one). False, with the menu back on `back`, when it could not be set up.
bool free_game(Game& g, const std::string& terrain, int back) {
  g.menu_return_screen = 0;
  g.mission_active = 0;
  // setup_new_game answers with a reason, and an empty one means success.
  const std::string why = setup_new_game(g, "", terrain);
  if (why.empty()) {
    // The chosen team files become the new snapshot, so returning to this match reads them again
    // only if the choice changes later.
    for (int t = 0; t < 10; ++t) g.main_menu.teams_at_entry[static_cast<size_t>(t)] = g.team(t).file_index;
    return true;
  }
  // run_command has already left the menu, which freed its pictures and stopped processing and
  // rendering, so the menu has to be entered afresh before the notice can be seen.
  enter_main_menu(g, back);
  show_notice(g, why);  // what is wrong, and with which file
  return false;
}

// Overwrites the player's own terrain settings and scenario choice. With g.random(n) giving
// 0..n-1, the width falls in 640..1039 and the height in 480..979.
void randomize_free_game(Game& g) {
  RandomTerrainSettings& r = g.random_terrain;
  r.ground = static_cast<uint8_t>(g.random(2));
  r.objects = static_cast<uint8_t>(g.random(2));
  r.items = static_cast<uint8_t>(g.random(2));
  r.mines = static_cast<uint8_t>(g.random(2));
  r.width = 640 + g.random(400);
  r.height = 480 + g.random(500);
  g.selected_scenario = g.random(list_size(g, 4));
}

// Leaves the menu first, whatever the command. True means the menu stays left: credits, quitting
// or a match. False means enter_main_menu has brought it back, on the screen the command belongs
// to.
bool run_command(Game& g, int command) {
  leave_main_menu(g);
  switch (command) {
    case kCmdCredits:
      start_credits(g);
      return true;
    case kCmdExit:
      log_line(g, "Wyjscie z menu");
      // leave_main_menu has just switched both off; they are on again before quitting is
      // requested.
      g.processing_enabled = true;
      g.rendering_enabled = true;
      g.quit_requested = true;
      return true;
    case kCmdNewGame:
      return free_game(g, "", 1);
    case kCmdRandomGame:
      randomize_free_game(g);
      return free_game(g, "", 0);
    case kCmdMission: {
      const int n = list_size(g, 5);
      // This general reason holds only when no listed mission is selected; otherwise
      // start_mission_from_menu supplies its own, empty on success.
      std::string why = w1250("Nie można rozpocząć tej misji.");
      if (g.selected_mission >= 0 && g.selected_mission < n) {
        why = start_mission_from_menu(g, g.file_lists[5][static_cast<size_t>(g.selected_mission)]);
        if (why.empty()) return true;
      }
      enter_main_menu(g, 6);
      show_notice(g, why);
      return false;
    }
    case kCmdTerrainFile: {
      const int n = list_size(g, 6);
      // button_acts makes the same test before leaving, but run_command can also be reached
      // without a button, so the index is checked again before it is used.
      if (g.selected_terrain < 0 || g.selected_terrain >= n) {
        enter_main_menu(g, 7);
        return false;
      }
      return free_game(g, g.file_lists[6][static_cast<size_t>(g.selected_terrain)], 7);
    }
    case kCmdScenario: {
      if (!g.match_exists) {
        enter_main_menu(g, 1);
        return false;
      }
      // Continues the existing match with a newly chosen scenario: changed teams are read first,
      // then the scenario is applied, and only then does the match start. Without a valid
      // selection the match goes on with the scenario it has.
      reload_teams_if_changed(g);
      const int n = list_size(g, 4);
      if (g.selected_scenario >= 0 && g.selected_scenario < n) {
        read_scenario(g, g.file_lists[4][static_cast<size_t>(g.selected_scenario)], false);
        poprawustawienianieba_powczytaniu(g);
      }
      start_match(g);
      return true;
    }
    default:
      enter_main_menu(g, 0);
      return false;
  }
}

// A button under the cursor acts.
void button_acts(Game& g, int index) {
  // A button's action of 0 or more is the screen to open, and a negative one is a command with its
  // sign turned. An action of 4 opens screen 4, while -kCmdMission asks for that command.
  MainMenuState& m = menu(g);
  const Button& b = kButtons[static_cast<size_t>(index)];
  if (b.action >= 0) {
    m.screen = b.action;
    return;
  }
  const int command = -b.action;
  switch (command) {
    case kCmdScenario:
      // This and the tests below refuse a command that cannot work before the camera starts its
      // way out, so the menu simply stays where it is.
      if (!g.match_exists) return;
      break;
    case kCmdTypePlayerName:
      start_typing(g, w1250("Podaj swoje imię:"), g.stats.player_name, 30, kTypingPlayerName);
      return;
    case kCmdTypeTerrainName:
      if (m.screen == 3) start_typing(g, w1250("Podaj nazwę terenu:"), g.last_terrain_name, 35, kTypingTerrainName);
      return;
    case kCmdTerrainFile:
      // The same button saves on screen 3 and loads on screen 7. On other screens it does nothing,
      // as it does on screen 7 without a valid selection.
      if (m.screen == 3) {
        save_terrain_from_menu(g);
        return;
      }
      if (m.screen != 7 || g.selected_terrain < 0 || g.selected_terrain >= list_size(g, 6)) return;
      break;
    case kCmdMission:
      if (list_size(g, 5) == 0) return;
      break;
    default:
      break;
  }
  // Nothing is started yet. main_menu_tick zooms out to the leaving view and then runs the pending
  // command.
  m.pending = command;
  m.screen = kLeavingScreen;
}

// ---- controls, lists and the team screen ----------------------------------------------

void controls_input(Game& g, int lx, int ly, bool held, bool click) {
  MainMenuState& m = menu(g);
  // Screen 0 and the leaving state have no controls to operate.
  if (m.screen < 1 || m.screen >= kMenuScreens) return;
  for (TMenuControl& c : m.controls[static_cast<size_t>(m.screen)]) {
    // A slider follows the cursor for as long as the button is held inside its rectangle; a switch
    // reacts only to the moment of the click, or it would flip on every tick. Both change just the
    // control, and controls_to_settings passes the value on later in the tick.
    if (c.kind == kSlider && held && point_in_rect(lx, ly, c.x, c.y, c.width, c.height)) {
      c.value = slider_value(c.min, c.max, c.x, c.width, lx);
    } else if (c.kind == kSwitch && click) {
      // The label belongs to the clickable area, so its length in characters is added to the width
      // of the square.
      const int w = c.width + kSwitchLabelCharW * static_cast<int>(c.label.size());
      // Steps through the range and wraps round: a 0..1 switch toggles, a 0..2 one goes 0, 1, 2,
      // 0.
      if (point_in_rect(lx, ly, c.x, c.y, w, c.height)) c.value = c.value >= c.max ? c.min : c.value + 1;
    }
  }
}

// Called while the left button is held, not just on a click, so a selection or a team slider
// follows the dragged cursor. lx and ly are layout units of the current screen, and the geometry
// must agree with draw_list and draw_teams.
void lists_input(Game& g, int lx, int ly) {
  MainMenuState& m = menu(g);
  switch (m.screen) {
    case 1: {
      const int i = list_entry_at(kScenarioList, m.scenario_page * kScenarioList.rows, list_size(g, 4), lx, ly);
      if (i >= 0) g.selected_scenario = i;
      break;
    }
    case 3:
    case 7: {
      const int i = list_entry_at(kTerrainList3, m.terrain_page * kTerrainList3.rows, list_size(g, 6), lx, ly);
      if (i >= 0) {
        g.selected_terrain = i;
        // Picking a terrain also fills the name field, so a save that follows writes under the
        // picked name unless another one is typed.
        g.last_terrain_name = g.file_lists[6][static_cast<size_t>(i)];
      }
      break;
    }
    case 6: {
      const int i = list_entry_at(kMissionList, m.mission_page * kMissionList.rows, list_size(g, 5), lx, ly);
      if (i >= 0) g.selected_mission = i;
      break;
    }
    case 4: {
      const int files = list_size(g, 3);
      for (int t = 0; t < kTeamCount; ++t) {
        // Both kinds of slider change the team directly, without a TMenuControl in between. A
        // changed file index is noticed later by teams_changed.
        Tdruzyna& team = g.team(t);
        const int y = kTeamRowY + kTeamRowStep * t;
        if (files > 0 && point_in_rect(lx, ly, kTeamFileSliderX, y, kTeamFileSliderW, kTeamFileSliderH))
          team.file_index = team_file_from_slider(lx - kTeamFileSliderX, files);
        for (int k = 0; k < 3; ++k) {
          const int x = kTeamColourSliderX + kTeamColourSliderStep * k;
          if (!point_in_rect(lx, ly, x, y + kTeamColourSliderDy, kTeamColourSliderW, kTeamColourSliderH)) continue;
          const uint32_t byte = static_cast<uint32_t>(colour_byte_from_slider(lx - x));
          const uint32_t shift = 8u * static_cast<uint32_t>(k);
          const uint32_t c = static_cast<uint32_t>(team.colour);
          // Replaces one colour byte and keeps the others, with red lowest. For green, k is 1 and
          // the shift 8, so 0x00112233 with the byte 0x80 becomes 0x00118033.
          team.colour = static_cast<int32_t>((c & ~(0xFFu << shift)) | (byte << shift));
        }
      }
      break;
    }
    default:
      break;
  }
}

// The fire is a fixed pool used as a ring: living particles move and age, then new ones are
// written at fire_cursor, replacing whatever is there. The positions are picture units, so the
// flames move with the camera.
void update_fire(Game& g, const PointD& at) {
  MainMenuState& m = menu(g);
  for (MenuFireParticle& p : m.fire) {
    if (!p.alive) continue;
    p.x += p.vx;
    p.y += p.vy;
    // y grows downwards, so a falling vy means faster upwards.
    p.vy -= 0.04;   // hot air rises
    p.vx *= 0.97;
    if (--p.life <= 0) p.alive = 0;
  }
  // While leaving, the old flames burn out and no new ones are lit.
  if (m.screen == kLeavingScreen) return;
  for (int k = 0; k < kFirePerTick; ++k) {
    MenuFireParticle& p = m.fire[static_cast<size_t>(m.fire_cursor)];
    m.fire_cursor = (m.fire_cursor + 1) % kMenuFireCount;
    p.alive = 1;
    // The random numbers come from the menu's own fire_rng, so the flames do not advance the
    // sequence of g.random.
    p.x = at.x + (m.fire_rng.real() - 0.5) * 6;
    p.y = at.y + (m.fire_rng.real() - 0.5) * 6;
    p.vx = (m.fire_rng.real() - 0.5) * 0.8;
    p.vy = -0.3 - m.fire_rng.real() * 0.6;
    // The starting life is kept beside the remaining one because draw_fire fades by their ratio.
    p.max_life = 18 + m.fire_rng.next(22);
    p.life = p.max_life;
    p.size = 10 + m.fire_rng.next(14);
  }
}

// ---- drawing ------------------------------------------------------------------------------

struct Camera {
  double vx, vy, zx, zy, cx, cy;  // view centre, scale per axis, screen centre
  // The view centre lands on the screen centre and distances from it are scaled. With vx 400, zx 2
  // and cx 320, the picture's x 410 falls on 340.
  PointF at(double px, double py) const {
    return {static_cast<float>((px - vx) * zx + cx), static_cast<float>((py - vy) * zy + cy)};
  }
};

// Zoom and the fixed scale per axis are multiplied here. menu_cursor_picture and
// menu_cursor_layout undo exactly this mapping, so a change here has to be made there too.
Camera camera_of(const Game& g) {
  const MainMenuState& m = g.main_menu;
  const int w = g.device ? g.device->width() : g.screen_w, h = g.device ? g.device->height() : g.screen_h;
  return {m.view_x, m.view_y, m.zoom * m.scale_x, m.zoom * m.scale_y, w / 2.0, h / 2.0};
}

// A layout point of the current screen on the device, through the camera.
PointF layout_on_screen(const Game& g, double lx, double ly) {
  // Two steps: the screen's layout units become picture units, then the camera places them on the
  // device.
  const PointD p = to_picture(g.main_menu.screen, lx, ly);
  return camera_of(g).at(p.x, p.y);
}

// Only the position goes through the camera; no scale is passed to the text drawing, so text keeps
// its size while the picture zooms.
void text(Game& g, double lx, double ly, std::string_view s, uint32_t colour, bool right = false) {
  const PointF p = layout_on_screen(g, lx, ly);
  draw_text_small(g, s, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), right, colour);
}

// Both corners go through the camera, so unlike text a box grows and shrinks with the picture.
void box(Game& g, double lx, double ly, double w, double h, uint32_t fill, uint32_t border) {
  const PointF a = layout_on_screen(g, lx, ly), b = layout_on_screen(g, lx + w, ly + h);
  g.device->frame_rect(a.x, a.y, b.x - a.x, b.y - a.y, fill, border, kEffectBlend);
}

void draw_picture(Game& g) {
  MainMenuState& m = menu(g);
  if (!m.picture.image) return;
  Device& d = *g.device;
  const Camera cam = camera_of(g);
  // Half the visible area in picture units: a screen 800 wide at scale 2 shows 200 units to each
  // side of the view centre.
  const double half_w = cam.cx / cam.zx, half_h = cam.cy / cam.zy;
  const int pw = m.picture.image->width(), ph = m.picture.image->height();
  // Only the visible part of the picture is drawn. floor and ceil keep pixels that are cut by the
  // screen's edge, and the clamp keeps the source inside the image.
  const int sx0 = std::clamp(static_cast<int>(std::floor(m.view_x - half_w)), 0, pw);
  const int sy0 = std::clamp(static_cast<int>(std::floor(m.view_y - half_h)), 0, ph);
  const int sx1 = std::clamp(static_cast<int>(std::ceil(m.view_x + half_w)), 0, pw);
  const int sy1 = std::clamp(static_cast<int>(std::ceil(m.view_y + half_h)), 0, ph);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  // The corners come from the clamped source rectangle through the same camera, so cutting the
  // picture does not shift it.
  const PointF a = cam.at(sx0, sy0), b = cam.at(sx1, sy1);
  const PointF corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
  d.texture_map_src(*m.picture.image, corners, white, sx0, sy0, sx1 - sx0, sy1 - sy0, kEffectBlend);
}

void draw_slider(Game& g, const TMenuControl& c) {
  Device& d = *g.device;
  const PointF a = layout_on_screen(g, c.x, c.y), b = layout_on_screen(g, c.x + c.width, c.y + c.height);
  const float w = b.x - a.x, h = b.y - a.y;
  const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
  // A range of a single value, such as a page slider whose list fits on one page, would divide by
  // zero, so the knob then stays at the left end.
  const double t = c.max > c.min ? static_cast<double>(c.value - c.min) / (c.max - c.min) : 0.0;
  if (Image* groove = g.gfx.slider.image.get()) {
    PointF q[4];
    Device::box(a.x, a.y, w, h, q);
    d.texture_map(*groove, q, white, 0, kEffectBlend);
  } else {
    d.frame_rect(a.x, a.y, w, h, 0xC0000000u, 0xFF808080u, kEffectBlend);
  }
  if (Image* fill = g.gfx.slider2.image.get(); fill && t > 0) {
    PointF q[4];
    Device::box(a.x, a.y, static_cast<float>(w * t), h, q);
    // The fill is cut at the value rather than squeezed: source and target are both shortened by
    // t. At least one source column is kept for very small values.
    d.texture_map_src(*fill, q, white, 0, 0, std::max(1, static_cast<int>(fill->width() * t)), fill->height(),
                      kEffectBlend);
  }
  // The knob is centred on the value's position and keeps its image's pixel size at any zoom.
  const float kx = static_cast<float>(a.x + w * t);
  if (Image* knob = g.gfx.slider_knob.image.get()) {
    PointF q[4];
    const float kw = static_cast<float>(knob->width()), kh = static_cast<float>(knob->height());
    Device::box(kx - kw / 2, a.y + h / 2 - kh / 2, kw, kh, q);
    d.texture_map(*knob, q, white, 0, kEffectBlend);
  }
}

void draw_switch(Game& g, const TMenuControl& c) {
  Device& d = *g.device;
  const PointF a = layout_on_screen(g, c.x, c.y), b = layout_on_screen(g, c.x + c.width, c.y + c.height);
  d.frame_rect(a.x, a.y, b.x - a.x, b.y - a.y, 0xC0101010u, 0xFFB0B0B0u, kEffectBlend);
  if (c.value > c.min) {
    // Two-state switches get a check mark. Those with more states show their number instead,
    // below.
    if (c.max - c.min == 1) {
      // A check mark.
      const float x = a.x, y = a.y, s = b.x - a.x;
      // Three copies, each a pixel lower than the last, make the strokes thicker.
      for (float o = -1; o <= 1; o += 1) {
        d.line(x + s * 0.2f, y + s * 0.5f + o, x + s * 0.42f, y + s * 0.75f + o, kGreen, kGreen, kEffectBlend);
        d.line(x + s * 0.42f, y + s * 0.75f + o, x + s * 0.82f, y + s * 0.22f + o, kGreen, kGreen, kEffectBlend);
      }
    }
  }
  if (c.max - c.min > 1) text(g, c.x + 5, c.y + 2, std::to_string(c.value), kGold);
}

void draw_controls(Game& g) {
  const MainMenuState& m = g.main_menu;
  for (const TMenuControl& c : m.controls[static_cast<size_t>(m.screen)]) {
    if (c.kind == kSlider) {
      draw_slider(g, c);
      // A slider without a label is drawn bare, without its number either.
      if (!c.label.empty()) {
        text(g, kSliderLabelX, c.y - 1, c.label, kWhite);
        text(g, c.x + c.width + 8, c.y - 1, std::to_string(c.value), kGold);
      }
    } else if (c.kind == kSwitch) {
      draw_switch(g, c);
      text(g, c.x + c.width + 6, c.y + 2, c.label, c.value > c.min ? kWhite : kGrey);
    }
  }
}

// Lays the entries out down each column and then to the right, the same order list_entry_at uses
// for hits; change one and the other must follow. marks may be null or shorter than the list, and
// entries beyond its end count as not done.
void draw_list(Game& g, const ListSpec& l, int page, int list, int selected, const std::vector<uint8_t>* marks,
               const char* empty_text) {
  const auto& names = g.file_lists[static_cast<size_t>(list)];
  const int n = static_cast<int>(names.size());
  if (n == 0) {
    text(g, l.x + 4, l.y + 2, w1250(empty_text), 0xFF4040FFu);
    return;
  }
  // One page step moves the list by one column, not by a whole screenful.
  const int first = page * l.rows;
  for (int c = 0; c < l.cols; ++c)
    for (int r = 0; r < l.rows; ++r) {
      const int i = first + c * l.rows + r;
      // The index only grows in this loop order, so the first one past the end finishes the whole
      // list.
      if (i >= n) return;
      const int x = l.x + l.col_dx * c, y = l.y + l.cell_h * r;
      const bool done = marks && static_cast<size_t>(i) < marks->size() && (*marks)[static_cast<size_t>(i)];
      if (i == selected) box(g, x, y, l.cell_w, l.cell_h, 0x90C08020u, 0xFFFFD080u);
      std::string s = names[static_cast<size_t>(i)];
      // Long names are cut to 37 characters before the mark is put in front, so a marked one can
      // reach 39.
      if (s.size() > 37) s.resize(37);
      if (done) s = "+ " + s;
      text(g, x + 4, y + 1, s, i == selected ? kWhite : (done ? kGreen : 0xFFD0D0D0u));
    }
}

std::string two(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
  return b;
}

// "YYYY-MM-DD hh:mm" of a date counted in days since 1899-12-30.
std::string format_date(double date) {
  // Written as a negated range so that a NaN, which fails every comparison, also gives "?". It
  // also keeps the casts below within int64_t.
  if (!(date > -1e6 && date < 1e6)) return "?";
  const int64_t day = static_cast<int64_t>(std::floor(date));
  int64_t minutes = static_cast<int64_t>(std::floor((date - static_cast<double>(day)) * 1440.0 + 0.5));
  // Civil date from days since 1970-01-01 (1899-12-30 is day -25569).
  int64_t z = day - 25569 + 719468;
  // Counts in 400-year eras of 146097 days, with years that begin on 1 March so the leap day comes
  // last. The date 45292.5 gives z 739191, era 5, doe 8706, yoe 23, doy 306, and in the end
  // 2024-01-01 12:00.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // The month counted from March: 0 is March, 10 January and 11 February. The last two belong to
  // the next civil year, hence the 1 added to yy.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t dd = doy - (153 * mp + 2) / 5 + 1;
  const int64_t mm = mp < 10 ? mp + 3 : mp - 9;
  const int64_t yy = yoe + era * 400 + (mm <= 2 ? 1 : 0);
  // Rounding the last half minute of a day gives 1440, which would print as 24:00; it is held at
  // 23:59 of the same day.
  if (minutes >= 1440) minutes = 1439;
  return std::to_string(yy) + "-" + two(mm) + "-" + two(dd) + " " + two(minutes / 60) + ":" + two(minutes % 60);
}

// Hours are not padded and may pass 24: 3725 seconds give 1:02:05. A negative duration counts as
// 0.
std::string format_duration(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// Takes device pixels, not layout units, and sizes the box at 6 pixels a character and 13 a line
// plus a margin.
void draw_tooltip_box(Game& g, float x, float y, const std::vector<std::string>& lines, uint32_t colour) {
  size_t longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, l.size());
  const float w = 6.0f * static_cast<float>(longest) + 10, h = 13.0f * static_cast<float>(lines.size()) + 8;
  const float sw = static_cast<float>(g.device->width()), sh = static_cast<float>(g.device->height());
  // Pushes the box back onto the screen. The inner max keeps the upper bound from going negative
  // when the box is larger than the screen, which std::clamp does not allow.
  x = std::clamp(x, 0.0f, std::max(0.0f, sw - w));
  y = std::clamp(y, 0.0f, std::max(0.0f, sh - h));
  g.device->frame_rect(x, y, w, h, 0xD0201810u, 0xFF60B0E0u, kEffectBlend);
  for (size_t i = 0; i < lines.size(); ++i)
    draw_text_small(g, lines[i], static_cast<int>(x + 5), static_cast<int>(y + 4 + 13 * i), false, colour);
}

// Gives at least one line: an empty string yields one empty line, and a final newline yields an
// empty last one.
std::vector<std::string> split_lines(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\n') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

void draw_hiscores(Game& g, int lx, int ly) {
  text(g, kHiscorePlaceX, kHiscoreHeaderY, w1250("Miejsce  Imię"), kGold);
  text(g, kHiscorePointsRight, kHiscoreHeaderY, w1250("Punkty"), kGold, true);
  text(g, kHiscoreCorpsesRight, kHiscoreHeaderY, w1250("Trupy"), kGold, true);
  int under = -1;
  for (int i = 0; i < kHiscoreDisplayRows; ++i) {
    const HiscoreRow& r = g.hiscore_display[static_cast<size_t>(i)];
    const int y = kHiscoreRowY + kHiscoreRowStep * i;
    // current_rank counts from 1, so a value outside the displayed rows marks none of them.
    const bool current = i + 1 == g.current_rank;
    if (current) box(g, kHiscorePanel.left + 4, y - 1, kHiscorePanel.right - kHiscorePanel.left - 8, 14, 0x6020A040u, 0xA040FF80u);
    if (lx >= kHiscorePanel.left && lx <= kHiscorePanel.right && ly >= y && ly < y + kHiscoreRowStep) under = i;
    text(g, kHiscorePlaceX, y, std::to_string(i + 1) + ".", kWhite);
    text(g, kHiscoreNameX, y, r.name, current ? kGreen : kWhite);
    if (current) text(g, kHiscoreMarkX, y, w1250("*Obecna gra*"), kGreen);
    text(g, kHiscorePointsRight, y, format_dots(r.points), kPointsColour, true);
    text(g, kHiscoreCorpsesRight, y, format_dots(r.corpses), kCorpsesColour, true);
  }
  // The details are drawn after all the rows so that no later row covers them, and not while a
  // text entry is open.
  if (under >= 0 && !g.typing.active) {
    const HiscoreRow& r = g.hiscore_display[static_cast<size_t>(under)];
    const std::vector<std::string> lines = {
        w1250("Czas trwania gry: ") + format_duration(r.seconds), w1250("Data gry: ") + format_date(r.date),
        w1250("Punkty: ") + format_dots(r.points), w1250("Trupy: ") + format_dots(r.corpses),
        w1250("Gracz: ") + r.name};
    draw_tooltip_box(g, static_cast<float>(g.mouse_x + 16), static_cast<float>(g.mouse_y + 12), lines, kWhite);
  }
}

void draw_teams(Game& g) {
  const int files = list_size(g, 3);
  static const char* kColourLabel[3] = {"R:", "G:", "B:"};
  for (int t = 0; t < kTeamCount; ++t) {
    const Tdruzyna& team = g.team(t);
    const int y = kTeamRowY + kTeamRowStep * t;
    const int fi = team.file_index;
    // The index can lie outside the list, for example when there are no team files at all, and
    // then a question mark stands for the name.
    const std::string file = fi >= 0 && fi < files ? g.file_lists[3][static_cast<size_t>(fi)] : std::string("?");
    text(g, 24, y, w1250("Drużyna ") + std::to_string(t + 1) + ": " + file, kWhite);
    // The file slider: a groove with the knob at the chosen file.
    TMenuControl s;
    // A temporary control, filled in only so that draw_slider can be reused; nothing reads it
    // back. max is at least 0, which keeps the clamp valid for an empty list.
    s.x = kTeamFileSliderX;
    s.y = y;
    s.width = kTeamFileSliderW;
    s.height = kTeamFileSliderH;
    s.min = 0;
    s.max = std::max(0, files - 1);
    s.value = std::clamp(fi, 0, s.max);
    draw_slider(g, s);
    // The colour: a swatch and three strips.
    const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(team.colour) & 0xFFFFFFu);
    box(g, 24, y + kTeamColourSliderDy - 2, 40, 12, colour, 0xFFFFFFFFu);
    for (int k = 0; k < 3; ++k) {
      const int x = kTeamColourSliderX + kTeamColourSliderStep * k;
      const int sy = y + kTeamColourSliderDy;
      text(g, x - 14, sy - 3, kColourLabel[k], kWhite);
      const PointF a = layout_on_screen(g, x, sy), b = layout_on_screen(g, x + kTeamColourSliderW, sy + kTeamColourSliderH);
      PointF q[4];
      Device::box(a.x, a.y, b.x - a.x, b.y - a.y, q);
      const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
      if (Image* strip = g.main_menu.colour_strip.image.get()) {
        // The image holds three bands stacked one above the other, one per channel. In an image 96
        // high each band has 32 rows, and green starts at row 32.
        const int rows = strip->height() / 3;
        g.device->texture_map_src(*strip, q, white, 0, rows * k, strip->width(), rows, kEffectBlend);
      }
      const int byte = static_cast<int>((static_cast<uint32_t>(team.colour) >> (8 * k)) & 0xFFu);
      // The inverse of colour_byte_from_slider: 0 sits at the left end, 255 at the right.
      const float kx = a.x + (b.x - a.x) * static_cast<float>(byte) / 255.0f;
      g.device->frame_rect(kx - 2, a.y - 2, 4, b.y - a.y + 4, 0xFFFFFFFFu, 0xFF000000u, kEffectBlend);
    }
  }
}

void draw_screen_texts(Game& g, int lx, int ly) {
  MainMenuState& m = menu(g);
  const Statistics& s = g.stats;
  // The screens with lists use the same list specs, pages and list numbers as lists_input, so what
  // is drawn is what a click selects.
  switch (m.screen) {
    case 0:
      text(g, kStatsLeftX, kStatsRow0, w1250("Globalnie: ") + s.player_name, kGreen);
      text(g, kStatsLeftX, kStatsRow1, w1250("Gier: ") + format_zeros(s.games_started, 3), kWhite);
      text(g, kStatsRightX, kStatsRow0, w1250("Punktów: ") + grouped_zeros(lifetime_points(s), 12), kPointsColour);
      text(g, kStatsRightX, kStatsRow1, w1250("Trupów: ") + grouped_zeros(lifetime_corpses(s), 12), kCorpsesColour);
      break;
    case 1:
      text(g, kScenarioList.x, kScenarioList.y - 18, w1250("Scenariusz:"), kGold);
      draw_list(g, kScenarioList, m.scenario_page, 4, g.selected_scenario, nullptr, "BRAK SCENARIUSZY");
      text(g, 170, 386, g.match_exists ? w1250("Gra trwa: Esc wraca do niej") : w1250("Brak rozpoczętej gry"), kGrey);
      break;
    case 3:
    case 7:
      text(g, 200, 18, m.screen == 3 ? w1250("Zapis terenu") : w1250("Wczytanie terenu"), kGold);
      draw_list(g, kTerrainList3, m.terrain_page, 6, g.selected_terrain, nullptr, "BRAK TERENÓW");
      break;
    case 4:
      draw_teams(g);
      break;
    case 5:
      draw_hiscores(g, lx, ly);
      break;
    case 6: {
      draw_list(g, kMissionList, m.mission_page, 5, g.selected_mission, &g.missions_done, "BRAK MISJI");
      const int n = list_size(g, 5);
      text(g, 70, kMissionCountsY, w1250("Suma wszystkich misji: ") + std::to_string(n), kWhite);
      // The count was taken on entering the menu and is not renewed while it is open.
      text(g, 70, kMissionCountsY + 14, w1250("Zakończonych misji: ") + std::to_string(m.missions_done_count), kGreen);
      text(g, 330, kMissionCountsY, w1250("Misji do wykonania: ") + std::to_string(n - m.missions_done_count), kWhite);
      break;
    }
    default:
      break;
  }
}

// The texts the menu writes onto plates of the picture: the fields and the shared button.
void draw_button_texts(Game& g) {
  const MainMenuState& m = g.main_menu;
  const Camera cam = camera_of(g);
  auto on_plate = [&](int index, const std::string& s, uint32_t colour, bool centred) {
    // Button rectangles are picture units already, so they go straight through the camera and not
    // through layout_on_screen.
    const menu_layout::Rect& r = kButtons[static_cast<size_t>(index)].rect;
    const PointF a = cam.at(r.left, r.top), b = cam.at(r.right, r.bottom);
    const float tw = 6.0f * static_cast<float>(s.size());
    const float x = centred ? (a.x + b.x - tw) / 2 : a.x + 5;
    draw_text_small(g, s, static_cast<int>(x), static_cast<int>((a.y + b.y) / 2 - 6), false, colour);
  };
  if (m.screen == 3 || m.screen == 7)
    on_plate(kTerrainFileButton, m.screen == 3 ? w1250("ZAPISZ") : w1250("WCZYTAJ"), kWhite, true);
  // 11 here and 18 below are positions in kButtons, so reordering that table would move these
  // texts to other plates.
  if (m.screen == 3 || m.screen == 7) on_plate(11, g.last_terrain_name, kWhite, false);
  if (m.screen == 5) on_plate(18, g.stats.player_name, kGreen, false);
}

void draw_button_highlight(Game& g) {
  const MainMenuState& m = g.main_menu;
  if (m.hovered_button < 0) return;
  const menu_layout::Rect& r = kButtons[static_cast<size_t>(m.hovered_button)].rect;
  const Camera cam = camera_of(g);
  const PointF a = cam.at(r.left, r.top), b = cam.at(r.right + 1, r.bottom + 1);
  const uint32_t glow = 0x40FFD070u;
  const PointF q[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  // The lower corners have an alpha of 0, so the glow fades from the top of the button to its
  // bottom.
  const uint32_t c[4] = {glow, glow, glow & 0x00FFFFFFu, glow & 0x00FFFFFFu};
  g.device->quad(q, c, kEffectAddAlpha);
  g.device->frame_rect(a.x, a.y, b.x - a.x, b.y - a.y, 0, 0xC0FFE0A0u, kEffectBlend);
}

void draw_fire(Game& g) {
  const MainMenuState& m = g.main_menu;
  Image* glow = g.gfx.glows[0].image.get();
  if (!glow) return;
  const Camera cam = camera_of(g);
  for (const MenuFireParticle& p : m.fire) {
    if (!p.alive || p.max_life <= 0) continue;
    // Everything follows this ratio. A new particle has alpha 200, green 250 and full size; at
    // half its life it has alpha 100, green 107 and three quarters of the size.
    const double t = static_cast<double>(p.life) / p.max_life;  // 1 new .. 0 gone
    // Yellow-white when new, through orange to a dark red ember.
    const int r = 255, gr = static_cast<int>(60 + 190 * t * t), bl = static_cast<int>(30 * t * t * t);
    const int a = static_cast<int>(200 * t);
    const uint32_t colour = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(bl) << 16 |
                            static_cast<uint32_t>(gr) << 8 | static_cast<uint32_t>(r);
    const PointF c = cam.at(p.x, p.y);
    const float s = static_cast<float>(p.size * (0.5 + 0.5 * t));
    PointF q[4];
    Device::box(c.x - s / 2, c.y - s / 2, s, s, q);
    const uint32_t cc[4] = {colour, colour, colour, colour};
    g.device->texture_map(*glow, q, cc, 0, kEffectAddDiffuse);
  }
}

void draw_typing(Game& g) {
  const TextEntry& t = g.typing;
  if (!t.active) return;
  Device& d = *g.device;
  const float w = static_cast<float>(d.width()), h = static_cast<float>(d.height());
  // Wide enough for the prompt or for the longest allowed text plus a place for the cursor, at 9
  // pixels a character, but leaving 10 pixels free on each side of the screen.
  const float bw = std::min(w - 20, 9.0f * static_cast<float>(std::max<size_t>(t.prompt.size(), t.max_length + 1)) + 30);
  const float x = (w - bw) / 2, y = h / 2 - 30;
  d.frame_rect(x, y, bw, 60, 0xE0101820u, 0xFF40C0FFu, kEffectBlend);
  draw_text(g, t.prompt, static_cast<int>(x + 12), static_cast<int>(y + 8));
  d.frame_rect(x + 10, y + 28, bw - 20, 20, 0xFF000000u, 0xFF808080u, kEffectBlend);
  draw_text(g, t.text, static_cast<int>(x + 14), static_cast<int>(y + 32));
  // The blink counter runs up and down, so the cursor shows during the upper half of its range.
  if (g.main_menu.blink > kBlinkMax / 2) {
    // The cursor position counts from 1, which stands before the first character.
    const float cx = x + 14 + 9.0f * static_cast<float>(t.cursor - 1);
    d.rect(cx, y + 31, 2, 14, 0xFF40FFFFu, kEffectBlend);
  }
}

void draw_cursor_arrow(Game& g) {
  Image* kursor = g.gfx.cursor.image.get();
  if (!kursor) return;
  const float w = static_cast<float>(kursor->pattern_width()), h = static_cast<float>(kursor->pattern_height());
  PointF q[4];
  Device::box(static_cast<float>(g.mouse_x) - w / 2, static_cast<float>(g.mouse_y) - h / 2, w, h, q);
  const uint32_t white[4] = {kWhite, kWhite, kWhite, kWhite};
  g.device->texture_map(*kursor, q, white, 10, kEffectBlendDiffuse);
}

}  // namespace

// ---- the rules ------------------------------------------------------------------------------

int slider_value(int min, int max, int left, int width, int x) {
  // Maps a position along the slider to its range and rounds to the nearest value: for 0..100 on a
  // slider 150 wide, 75 units in gives 50. Positions outside give the nearer end.
  if (width <= 0) return min;
  const double v = min + static_cast<double>(x - left) * (max - min) / width;
  return std::clamp(static_cast<int>(delphi::round(v)), std::min(min, max), std::max(min, max));
}

int team_file_from_slider(int offset, int file_count) {
  // A single file needs no choice, and the division by file_count - 1 below would fail for it.
  if (file_count <= 1) return 0;
  // The files are spread from one end of the slider to the other. On a width of 200, five files
  // would lie 50 apart, and an offset of 120 would pick index 2.
  const double step = static_cast<double>(kTeamFileSliderW) / (file_count - 1);
  return std::clamp(static_cast<int>(delphi::round(offset / step)), 0, file_count - 1);
}

int colour_byte_from_slider(int offset) {
  return std::clamp(static_cast<int>(delphi::round(offset * 255.0 / kTeamColourSliderW)), 0, 255);
}

int list_entry_at(const ListSpec& l, int first, int count, int x, int y) {
  // Tested before dividing, because integer division rounds towards zero and a point just left of
  // or above the list would otherwise hit its first column or row.
  if (x < l.x || y < l.y) return -1;
  const int c = (x - l.x) / l.col_dx, r = (y - l.y) / l.cell_h;
  if (c >= l.cols || r >= l.rows) return -1;
  if (x - (l.x + l.col_dx * c) >= l.cell_w) return -1;  // the gap between two columns
  // Entries run down the columns: with first 20 and 10 rows, column 1, row 3 is entry 33. The
  // result indexes the whole list, not the page, and a cell past the last entry gives -1.
  const int64_t i = static_cast<int64_t>(std::max(0, first)) + static_cast<int64_t>(c) * l.rows + r;
  return i < count ? static_cast<int>(i) : -1;
}

int list_last_page(const ListSpec& l, int count) {
  // Pages count columns, so the last one is where the final column is just visible: 45 entries in
  // 10 rows fill 5 columns, and with 3 of them shown the last page is 2.
  const int columns = (std::max(0, count) + l.rows - 1) / l.rows;
  return std::max(0, columns - l.cols);
}

void advance_menu_camera(MainMenuState& m) {
  const int screen = std::clamp(m.screen, kLeavingScreen, kScreenCount - 1);
  const View& v = view_of(screen);
  // Each axis moves by what is left or by kPanStep, whichever is smaller, so the view slows to a
  // stop on its target without passing it.
  m.view_x += std::clamp(v.x - m.view_x, -kPanStep, kPanStep);
  m.view_y += std::clamp(v.y - m.view_y, -kPanStep, kPanStep);
  // The growth repeats on each tick, so the zoom out gets faster the longer it lasts.
  if (screen == kLeavingScreen) m.zoom_step += kLeavingStepGrowth;
  // A step of 1 (or a broken one) would never arrive: such a zoom moves at once.
  const double step = m.zoom_step > 0 ? std::max(m.zoom_step, 1.0 / m.zoom_step) : 0.0;
  // Zooming multiplies or divides by the step and ends on the target value itself, never beyond
  // it; menu_view_arrived compares for equality and relies on that.
  if (m.zoom > v.zoom) {
    const double z = step > 1.0001 ? m.zoom / step : v.zoom;
    if (z <= v.zoom) {
      m.zoom = v.zoom;
      m.zoom_step = kArrivedZoomStep;
    } else {
      m.zoom = z;
    }
  } else if (m.zoom < v.zoom) {
    const double z = step > 1.0001 ? m.zoom * step : v.zoom;
    m.zoom = std::min(z, v.zoom);
  }
}

bool menu_view_arrived(const MainMenuState& m) {
  // False outside the real screens, so controls and lists take no input while the menu is leaving.
  if (m.screen < 0 || m.screen >= kScreenCount) return false;
  const View& v = view_of(m.screen);
  return m.view_x == v.x && m.view_y == v.y && m.zoom == v.zoom;
}

// The reverse of the camera mapping: the cursor in picture units, the units of the button
// rectangles. It is rounded so callers can cast to int without being one short.
PointD menu_cursor_picture(const Game& g) {
  const MainMenuState& m = g.main_menu;
  const int w = g.device ? g.device->width() : g.screen_w, h = g.device ? g.device->height() : g.screen_h;
  const double px = (g.mouse_x - w / 2.0) / (m.zoom * m.scale_x) + m.view_x;
  const double py = (g.mouse_y - h / 2.0) / (m.zoom * m.scale_y) + m.view_y;
  return {static_cast<double>(delphi::round(px)), static_cast<double>(delphi::round(py))};
}

PointD menu_cursor_layout(const Game& g) {
  const MainMenuState& m = g.main_menu;
  const int w = g.device ? g.device->width() : g.screen_w, h = g.device ? g.device->height() : g.screen_h;
  // Worked out again rather than taken from menu_cursor_picture, whose result is already rounded;
  // rounding once, after the change to layout units, keeps the position exact.
  const double px = (g.mouse_x - w / 2.0) / (m.zoom * m.scale_x) + m.view_x;
  const double py = (g.mouse_y - h / 2.0) / (m.zoom * m.scale_y) + m.view_y;
  const int screen = std::clamp(m.screen, 0, kScreenCount - 1);
  const PointD l = to_layout(screen, px, py);
  return {static_cast<double>(delphi::round(l.x)), static_cast<double>(delphi::round(l.y))};
}

// ---- entering, leaving, tick and drawing -------------------------------------------------

void enter_main_menu(Game& g, int screen) {
  MainMenuState& m = menu(g);
  g.loading_tip = 0;
  log_line(g, "Rozpoczecie menu");
  g.screen_mode = 0;
  pokaz_wczytywanie(g, "wczytywanie");
  // Without a device the pictures are skipped but the rest of the state is still set up, with
  // sizes taken from screen_w and screen_h.
  if (g.device) {
    load_sprite(g, m.picture, "Graphics\\glmenu.tga", -1, -1, 16);
    load_sprite(g, m.colour_strip, "Graphics\\pasekkolor.tga", -1, -1, 32);
  }
  // The flight starts close up at the first screen's centre whichever screen is asked for, and the
  // tick then carries the camera to it.
  m.view_x = view_of(0).x;
  m.view_y = view_of(0).y;
  m.zoom = kStartZoom;
  m.zoom_step = kStartZoomStep;
  m.screen = std::clamp(screen, 0, kScreenCount - 1);
  m.pending = kCmdNone;
  m.hovered_button = -1;
  // Done on the first entry only; later entries keep the scale and the control slots and just load
  // new values into them.
  if (!m.layout_scaled) {
    const int w = g.device ? g.device->width() : g.screen_w, h = g.device ? g.device->height() : g.screen_h;
    m.scale_x = w > 0 ? w / static_cast<double>(kLayoutW) : 1.0;
    m.scale_y = h > 0 ? h / static_cast<double>(kLayoutH) : 1.0;
    m.layout_scaled = true;
    build_controls(g);
  }
  g.typing = TextEntry{};
  build_hiscore_display(g);
  // The order matters: indices are corrected before the team snapshot and the saved configuration
  // use them, and the page ranges are applied after the controls have their values, because they
  // clamp those values.
  check_selections(g);
  controls_from_settings(g);
  set_page_ranges(g);
  for (int t = 0; t < 10; ++t) m.teams_at_entry[static_cast<size_t>(t)] = g.team(t).file_index;
  m.missions_done_count = zliczSkonczoneMisje(g);
  m.hidden_code.clear();
  save_configuration(g);
  schowaj_wczytywanie(g);
  // The clock stands still in the menu, while processing and rendering, which leave_main_menu
  // switched off, start again.
  g.clock_enabled = false;
  g.processing_enabled = true;
  g.rendering_enabled = true;
  music_play_menu(g);
}

// The counterpart of enter_main_menu: rendering and processing stop before the pictures are freed,
// and the screen, pending command, text entry and fire are reset. Whoever calls this must go on to
// start something or enter the menu again.
void leave_main_menu(Game& g) {
  MainMenuState& m = menu(g);
  // Gives 1..43 for the loading that follows; entering the menu sets it back to 0.
  g.loading_tip = g.random(43) + 1;
  g.rendering_enabled = false;
  g.processing_enabled = false;
  g.typing = TextEntry{};
  m.picture.free();
  m.colour_strip.free();
  m.screen = 0;
  m.pending = kCmdNone;
  for (MenuFireParticle& p : m.fire) p.alive = 0;
}

void run_menu_command(Game& g, int command) { run_command(g, command); }

void main_menu_tick(Game& g) {
  MainMenuState& m = menu(g);
  // 1. The camera.
  advance_menu_camera(m);

  const bool left = g.input.button(0), right = g.input.button(1);
  // A press counts once, on the tick it begins. Holding the button gives left without click.
  const bool click = left && !m.prev_left;
  const bool typing = g.typing.active != 0;
  const bool leaving = m.screen == kLeavingScreen;
  const PointD pic = menu_cursor_picture(g);
  const int px = static_cast<int>(pic.x), py = static_cast<int>(pic.y);

  // 2. The hidden code.
  if (!typing && !leaving && left && right && g.input.pressed(keys::kSpace) && kHiddenSpot.contains(px, py)) {
    // The entry takes the stored code as its first text, so it is emptied to open with a blank
    // field.
    m.hidden_code.clear();
    start_typing(g, w1250("No to wpisuj, skoro już to znalazłeś:"), m.hidden_code, 20, kTypingHiddenCode);
  }

  // 3. Buttons: the one under the cursor is remembered for its tooltip; a click makes
  // every button under the cursor act.
  m.hovered_button = -1;
  // Reads the typing state afresh rather than the copy made above, because the step before may
  // just have opened a text entry.
  if (!g.typing.active && !leaving) {
    for (size_t i = 0; i < kButtons.size(); ++i)
      if (kButtons[i].rect.contains(px, py)) {
        // Where buttons overlap, the first in the table gives the highlight and the tooltip. On a
        // click a later one sees the screen an earlier one has just set.
        if (m.hovered_button < 0) m.hovered_button = static_cast<int>(i);
        if (click) button_acts(g, static_cast<int>(i));
      }
  }

  // 4. Leaving: once zoomed out the command runs.
  if (m.screen == kLeavingScreen && m.pending != kCmdNone && m.zoom <= view_of(kLeavingScreen).zoom) {
    // The return below skips the usual update, so the button states are kept here; otherwise a
    // button still held would count as a new click in the next menu tick.
    m.prev_left = left;
    m.prev_right = right;
    run_command(g, m.pending);
    // The command has left the menu or entered it anew, so the rest of the tick must not run:
    // controls_to_settings would write old control values over settings the command has just
    // changed.
    return;
  }

  // 5. The buttons' states for the next click.
  m.prev_left = left;
  m.prev_right = right;

  // 6-7. Controls and lists of the current screen, once the view rests on it.
  if (!g.typing.active && menu_view_arrived(m)) {
    const PointD l = menu_cursor_layout(g);
    // Waiting until the view rests keeps a held button from moving sliders or selections that pass
    // under the cursor during the flight.
    const int lx = static_cast<int>(l.x), ly = static_cast<int>(l.y);
    controls_input(g, lx, ly, left, click);
    if (left) lists_input(g, lx, ly);
  }
  // Also runs while a text is typed or the camera moves; it does nothing when the values agree.
  controls_to_settings(g);

  // 8. The text cursor's blink.
  if (g.typing.active) {
    // Swings between 0 and kBlinkMax one step at a time by turning the step at each end, about 124
    // ticks for a full blink.
    m.blink += m.blink_step;
    if (m.blink >= kBlinkMax) m.blink_step = -1;
    if (m.blink <= 0) m.blink_step = 1;
  }

  // 9. Fire at the cursor.
  update_fire(g, pic);

  if (m.notice_ticks > 0) --m.notice_ticks;
  // The match's message is shown in the menu too, so its time has to run down here.
  if (g.match.message_ticks > 0) --g.match.message_ticks;
}

// Paints from back to front: picture, controls and texts, button glow, fire, then the boxes that
// must stay readable, and the cursor on top. It changes no menu state and does nothing without a
// device.
void main_menu_draw(Game& g) {
  Device* d = g.device;
  if (!d) return;
  MainMenuState& m = menu(g);
  d->begin_scene();
  d->clear(0xFF000000u);
  draw_picture(g);
  if (m.screen >= 0 && m.screen < kScreenCount) {
    // The screen's controls and texts follow the picture while it is near the screen's zoom.
    const double k = m.zoom / view_of(m.screen).zoom;
    // Drawn only near the screen's own zoom: for a view zoom of 2 that is between 1.6 and 2.5.
    // During the long pull back at entry the controls would otherwise be scattered across the
    // picture.
    if (k > 0.8 && k < 1.25) {
      const PointD l = menu_cursor_layout(g);
      draw_button_texts(g);
      if (m.screen >= 1) draw_controls(g);
      draw_screen_texts(g, static_cast<int>(l.x), static_cast<int>(l.y));
    }
    draw_button_highlight(g);
  }
  draw_fire(g);
  if (m.hovered_button >= 0 && !g.typing.active) {
    const char* tip = kButtons[static_cast<size_t>(m.hovered_button)].tooltip;
    if (tip) draw_tooltip_box(g, static_cast<float>(g.mouse_x + 14), static_cast<float>(g.mouse_y + 18),
                              split_lines(w1250(tip)), 0xFFE0FFFFu);
  }
  draw_typing(g);
  if (g.match.message_ticks > 0)
    draw_text_sized(g, g.match.message, 0xFF40FFFFu, 8, false, 12, Vec2{10.0, 10.0});
  if (m.notice_ticks > 0) {
    const std::vector<std::string> lines = {m.notice};
    // Half of 6 pixels a character plus half of the 10 pixel margin centres the box: 20 characters
    // make it 130 wide, starting 65 left of the middle.
    draw_tooltip_box(g, d->width() / 2.0f - 3.0f * static_cast<float>(m.notice.size()) - 5, 20, lines, 0xFF60FFFFu);
  }
  draw_cursor_arrow(g);
  d->end_scene();
  d->present();
}

// Hands the finished text to the place named by its field. An empty player name is ignored and the
// old one stays, while an empty terrain name is accepted and clears the field.
void menu_typing_finished(Game& g) {
  TextEntry& t = g.typing;
  MainMenuState& m = menu(g);
  switch (t.field) {
    case kTypingPlayerName:
      if (!t.text.empty()) {
        g.stats.player_name = t.text;
        build_hiscore_display(g);
        save_configuration(g);
      }
      break;
    case kTypingTerrainName:
      if (t.text.empty() || paths::is_safe_name(t.text)) {
        g.last_terrain_name = t.text;
      } else {
        show_notice(g, w1250("Niedozwolona nazwa terenu: ") + t.text);
      }
      break;
    case kTypingHiddenCode:
      if (t.text == kHiddenCode) {
        log_line(g, "Odblokowanie wszystkich broni");
        unlock_all_tools(g);
      }
      m.hidden_code.clear();
      break;
    default:
      break;
  }
  // Clearing the field means a second call cannot apply the same text twice.
  t.field = kTypingNone;
}

// Returns to the existing match without reading a scenario. Changed team files are read between
// leaving the menu and starting, so the match continues with the current choice.
void menu_resume_match(Game& g) {
  if (!g.match_exists) return;
  leave_main_menu(g);
  reload_teams_if_changed(g);
  start_match(g);
}

// Starts a free game by names instead of clicks, through the same run_command as the buttons. An
// empty result means the match is running, otherwise it is the reason in Windows-1250. An empty
// scenario keeps the current selection, and an empty terrain asks for a random one.
std::string menu_start_free_game(Game& g, const std::string& scenario, const std::string& terrain) {
  if (!scenario.empty()) {
    const int s = find_listed_name(g, 4, scenario);
    if (s < 0) {
      log_line(g, "Nie ma scenariusza: " + scenario);
      return w1250("Nieznany scenariusz: ") + scenario + w1250(" (brak pliku w katalogu Scenarios).");
    }
    g.selected_scenario = s;
  }
  int command = kCmdNewGame;
  if (!terrain.empty()) {
    // The name is tested before the lookup, and one that fails is reported like a missing terrain.
    const int t = paths::is_safe_name(terrain) ? find_listed_name(g, 6, terrain) : -1;
    if (t < 0) {
      log_line(g, "Nie ma terenu: " + terrain);
      return w1250("Nieznany teren: ") + terrain + w1250(" (brak pliku w katalogu Terrains).");
    }
    g.selected_terrain = t;
    command = kCmdTerrainFile;
  }
  // Besides the command's own success, the screen mode must have left the 0 that enter_main_menu
  // sets and be 1.
  if (run_command(g, command) && g.screen_mode == 1) return "";
  // The command left its reason as the menu's notice.
  return g.main_menu.notice.empty() ? w1250("Nie udało się przygotować gry.") : g.main_menu.notice;
}

// The mission counterpart of menu_start_free_game, with the same meaning of the result. The
// selection changes only when the name is found in the mission list.
std::string menu_start_mission(Game& g, const std::string& name) {
  const int m = paths::is_safe_name(name) ? find_listed_name(g, 5, name) : -1;
  if (m < 0) {
    log_line(g, "Nie ma misji: " + name);
    return w1250("Nieznana misja: ") + name + w1250(" (brak pliku w katalogu Missions).");
  }
  g.selected_mission = m;
  if (run_command(g, kCmdMission) && g.screen_mode == 1) return "";
  return g.main_menu.notice.empty() ? w1250("Nie udało się rozpocząć misji.") : g.main_menu.notice;
}
