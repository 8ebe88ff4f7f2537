/*
 * Passes calls on to the subsystem that does the work, keeping no state of its own: all of it
 * lives in the Game handed through. The list check and the picture loading also turn a failure
 * into a fatal error, and free_pictures releases pictures held in several parts of the Game.
 */
#include "app/steps.h"

#include <string>

#include "app/game.h"
#include "sound/music.h"
#include "app/settings.h"
#include "sound/sound.h"
#include "app/startup.h"
#include "common/cp1250.h"
#include "gfx/graphics.h"
#include "match/match.h"
#include "menus/main_menu.h"
#include "missions/mission.h"
#include "world/terrain.h"

void check_team_and_scenario_lists(Game& g) {
  // Slot 3 lists the team files and slot 4 the scenario files; the literals are UTF-8 and are
  // converted before they are shown.
  if (g.file_lists[3].empty()) fatal_error(g, cp1250::from_utf8("Brak plików z drużynami!"));
  if (g.file_lists[4].empty()) fatal_error(g, cp1250::from_utf8("Brak plików ze scenariuszami!"));
}

void load_pictures(Game& g) {
  // A false return carries no reason, so the text is fetched from the Game afterwards.
  if (!wczytajobrazki(g)) fatal_error(g, gfx_error_text(g));
}

void reload_terrain_textures(Game& g) { wczytaj_wszystkie_tekstury(g); }

void show_loading_screen(Game& g, std::string_view message) { pokaz_wczytywanie(g, std::string(message)); }

void hide_loading_screen(Game& g) { schowaj_wczytywanie(g); }

void default_slider_widths(Game&) {}

void reset_sound_count(Game& g) { sound_tick_reset(g); }

void music_tick(Game& g) { music_update(g); }

void correct_bottom_mask(Game& g) { popraw_dol_maski_terenu(g); }

bool mission_allows_liquid_change(Game& g) {
  // The liquid is one of the weather settings a mission may lock (as its level keys are).
  return mission_allows(g, MissionPermission::kWeather);
}

void refresh_weapon_icons(Game& g) { zmienobrazkiikonbroni(g); }

void typing_finished(Game& g) { menu_typing_finished(g); }

void resume_match_from_menu(Game& g) { menu_resume_match(g); }

void write_configuration(Game& g) { save_configuration(g); }

void store_and_write_high_scores(Game& g) { save_hiscores(g); }

void free_pictures(Game& g) {
  FreeDirectDraw(g);
  // The terrain's and the teams' textures belong to the device too and must go before it.
  g.terrain.image.reset();
  g.terrain.mask_view.reset();
  g.main_menu.picture.free();
  g.main_menu.colour_strip.free();
  g.credits.logo.free();
  for (TSprite& s : g.credits.slides) s.free();
  // Only the picture handles are dropped here; the team records and their sprite entries stay in
  // place.
  for (Tdruzyna& t : g.team_records) {
    for (TeamSprite& s : t.anims) s.image.reset();
    for (TeamSprite& s : t.gore_sprites) s.image.reset();
  }
}
