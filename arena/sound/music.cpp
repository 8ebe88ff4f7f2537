/*
 * Chooses, opens and plays music tracks, and moves a match on to another track when one ends. A
 * track starts in two steps: grajkawalek opens the file, then wlaczmuzyke plays it if music is on.
 * The list functions resolve an entry to a file and walk on past entries that fail, while
 * music_update, run each tick, notices the end of a track. The flags in g.music_state tie these
 * together: in_game lets the update pick a successor, and given_up stops it from trying.
 */
#include "sound/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/game.h"
#include "app/log.h"
#include "common/cp1250.h"
#include "common/paths.h"
#include "platform/audio.h"

namespace {

constexpr int kMessageTicks = 200;
constexpr int kQuickEndTicks = 75;  // a track that ends within a second counts as unplayable

// Says whether there is an output to talk to; the player's own switch, music_on, is checked
// separately.
bool enabled(const Game& g) { return !g.general.music_disabled && g.music && g.music_state.available; }

std::string upper_ext(const std::string& file) {
  const size_t slash = file.find_last_of("\\/");
  // A dot before the last slash belongs to a folder: "..\Data\menu" has no extension.
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string e = file.substr(dot);
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e;
}

bool format_for(const std::string& file, MusicFormat& f) {
  const std::string e = upper_ext(file);
  if (e == ".MP3") f = MusicFormat::mp3;
  else if (e == ".OGG") f = MusicFormat::ogg;
  else if (e == ".MOD" || e == ".S3M" || e == ".XM" || e == ".IT") f = MusicFormat::module;
  else return false;
  return true;
}

// "Music\" + file as a game path. A leading "..\" steps out of "Music\" (the menu and
// credits tracks live in "Data\"); every other part must be a plain name.
std::string music_game_path(const std::string& file) {
  // "a.ogg" becomes "Music\a.ogg" and "..\Data\menu.ogg" becomes "Data\menu.ogg". An empty result
  // makes grajkawalek refuse the file.
  std::string rest = file;
  std::string dir = "Music\\";
  if (rest.rfind("..\\", 0) == 0) {
    rest = rest.substr(3);
    dir.clear();
  }
  size_t start = 0;
  while (true) {
    const size_t sep = rest.find('\\', start);
    const std::string part = rest.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
    if (!paths::is_safe_name(part)) return "";
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  return dir + rest;
}

// Unlike wylaczmuzyke, this works with music_on off as well, and it leaves stream_open alone.
void stop_stream(Game& g) {
  if (g.music) g.music->stop();
  g.music_state.track_playing = false;
}

// Starts list entry i as the in-game track; false when it cannot be opened or played.
bool start_in_game(Game& g, int i) {
  const auto& list = g.file_lists[2];
  if (i < 0 || i >= static_cast<int>(list.size())) return false;
  const std::string file = music_file_for(g, list[static_cast<size_t>(i)]);
  g.music_state.music_track = i;
  if (file.empty() || !grajkawalek(g, file, false)) return false;
  wlaczmuzyke(g, false);
  // Set after grajkawalek, which clears it.
  g.music_state.in_game = true;
  return g.music_state.track_playing;
}

// Tries the list from `first` on, each entry once, until a track plays.
void start_from(Game& g, int first) {
  // With 3 entries and first = 2 the order is 2, 0, 1. An empty list goes straight to giving up.
  const int n = static_cast<int>(g.file_lists[2].size());
  for (int k = 0; k < n; ++k)
    if (start_in_game(g, (first + k) % n)) return;
  g.music_state.given_up = true;  // nothing playable: no retries from the main loop
  g.music_state.in_game = false;
}

}  // namespace

std::string music_file_for(const Game& g, const std::string& entry) {
  MusicFormat f;
  if (entry.empty()) return "";
  if (format_for(entry, f)) return entry;
  if (!paths::is_safe_name(entry)) return "";
  // The list keeps names without extension: find the file behind it.
  std::string fallback;
  for (const std::string& name : paths::list(g.game_dir, "Music", "*.*")) {
    // Stems are compared without regard to case, so the entry "Song" finds "SONG.ogg".
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    if (stem.size() != entry.size() ||
        !std::equal(stem.begin(), stem.end(), entry.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      continue;
    // A playable extension wins at once; a file such as "song.txt" is merely remembered in case
    // nothing better turns up.
    if (format_for(name, f)) return name;
    if (fallback.empty()) fallback = name;
  }
  // Either result lacks a music extension, so grajkawalek turns it down and start_from moves to
  // the next entry.
  return fallback.empty() ? entry : fallback;
}

void inicjalizujmuzyke(Game& g, Music* music) {
  g.music_state.available = false;
  if (g.general.music_disabled) return;
  log_line(g, "Inicjalizacja muzyki");
  g.music = music;
  g.music_state.available = music != nullptr;
}

bool grajkawalek(Game& g, const std::string& file, bool streaming) {
  if (!enabled(g)) return false;
  log_line(g, "Otwieranie utworu: " + file);
  MusicFormat format;
  if (!format_for(file, format)) return false;
  const std::string game_path = music_game_path(file);
  const std::string real = game_path.empty() ? "" : paths::resolve(g.game_dir, game_path);
  int channels = 0, rate = 0;
  // Cleared before the open, so that after a failed one wlaczmuzyke finds no stream to play.
  g.music_state.stream_open = false;
  if (real.empty() || !g.music->open(real, format, channels, rate)) return false;
  g.music_state.stream_open = true;
  // Menu and credits tracks stay this way, which keeps music_update from replacing them; in-game
  // callers set the flag again once the track plays.
  g.music_state.in_game = false;
  log_line(g, "Utwor wlaczony [kanaly=" + std::to_string(channels) + ", samplerate=" +
                  std::to_string(rate) + "]");
  if (g.screen_mode == 1 && g.music_state.show_message)
    g.music_state.show_message(g, "Odtwarzane: " + file, kMessageTicks);
  (void)streaming;  // every track is decoded while it plays
  return true;
}

void wlaczmuzyke(Game& g, bool repeat) {
  if (!enabled(g) || !g.music_on) return;
  log_line(g, "Wlaczanie muzyki");
  if (!g.music_state.stream_open) return;
  // The stored volume may not have come through set_music_volume, so it is bounded here too: 1.5
  // plays as 1.
  g.music->play(repeat, std::clamp(g.music_volume, 0.0f, 1.0f));
  g.music_state.track_playing = true;
  // music_update measures from here whether the track ended too quickly.
  g.music_state.ticks = 0;
}

void wylaczmuzyke(Game& g) {
  if (!enabled(g) || !g.music_on) return;
  log_line(g, "Wylaczanie muzyki");
  if (g.music_state.track_playing) g.music->stop();
  g.music_state.track_playing = false;
}

void zakonczmuzyke(Game& g) {
  if (!enabled(g)) return;
  log_line(g, "Konczenie muzyki");
  g.music->stop();
  g.music->close();
  MusicState& m = g.music_state;
  // With available false, enabled() fails and later music calls do nothing until inicjalizujmuzyke
  // runs again.
  m.available = m.stream_open = m.track_playing = m.in_game = false;
  g.music = nullptr;
}

void graj_muzyke_w_grze(Game& g, int index, const std::string& mission_track) {
  if (!enabled(g)) return;
  const auto& list = g.file_lists[2];
  g.music_state.given_up = false;
  g.music_state.in_game = false;
  if (!mission_track.empty()) {
    // The place in the list lets music_next_track carry on from the mission's track: found at 4,
    // the next is 5. If several entries match, the last counts; if none does, it stays 0.
    int place = 0;
    for (size_t i = 0; i < list.size(); ++i)
      if (music_file_for(g, list[i]) == mission_track || list[i] == mission_track) place = static_cast<int>(i);
    g.music_state.music_track = place;
    if (paths::is_safe_name(mission_track) && grajkawalek(g, mission_track, false)) {
      wlaczmuzyke(g, false);
      g.music_state.in_game = g.music_state.track_playing;
    }
    // A mission track that fails is not replaced by one from the list.
    if (!g.music_state.in_game) g.music_state.given_up = true;
    return;
  }
  if (list.empty()) {
    g.music_state.given_up = true;
    return;
  }
  const int n = static_cast<int>(list.size());
  // Any index outside 0..n-1 means a random start, not just -1.
  const int first = index < 0 || index >= n ? g.music_state.track_rng.next(n) : index;
  start_from(g, first);
}

void music_update(Game& g) {
  if (!enabled(g)) return;
  // Comes before the screen checks because menu and credits tracks need feeding too.
  g.music->update();
  MusicState& m = g.music_state;
  ++m.ticks;
  if (g.screen_mode != 1 || !m.in_game || !m.track_playing || m.given_up) return;
  if (g.music->playing()) {
    // Playing past the limit proves the track good and ends the streak of quick ends.
    if (m.ticks > kQuickEndTicks) m.quick_ends = 0;
    return;
  }
  // The track has ended: the next one, unless tracks keep ending at once.
  if (m.ticks <= kQuickEndTicks) ++m.quick_ends;
  else m.quick_ends = 0;
  // Clears track_playing, so if no successor starts, the next tick returns early.
  stop_stream(g);
  const int n = static_cast<int>(g.file_lists[2].size());
  // With 3 tracks, the third quick end in a row gives up. Choices are random, so these need not be
  // three different tracks.
  if (n == 0 || m.quick_ends >= n) {
    m.given_up = true;
    m.in_game = false;
    return;
  }
  // No mission track is passed, so a mission's own track is followed by a random one from the
  // list. The call clears given_up but keeps quick_ends, letting the streak build up across
  // tracks.
  graj_muzyke_w_grze(g, -1);
}

void music_play_menu(Game& g) {
  if (!enabled(g)) return;
  stop_stream(g);
  // Played with repeat on, since music_update does not restart tracks outside a match.
  if (grajkawalek(g, "..\\Data\\menu.ogg", true)) wlaczmuzyke(g, true);
}

void music_play_credits(Game& g) {
  if (!enabled(g)) return;
  stop_stream(g);
  if (grajkawalek(g, "..\\Data\\autorzy.mp3", true)) wlaczmuzyke(g, true);
}

void music_start_match(Game& g) {
  if (!enabled(g)) return;
  stop_stream(g);
  // The new match starts without the quick ends counted in the last one.
  g.music_state.quick_ends = 0;
  // A mission plays its own track when it names one of the music list.
  if (g.music_on) graj_muzyke_w_grze(g, -1, g.mission_active ? g.mission.music : std::string());
}

void music_next_track(Game& g) {
  if (!enabled(g) || !g.music_on) return;
  const int n = static_cast<int>(g.file_lists[2].size());
  if (n == 0) return;
  wylaczmuzyke(g);
  g.music_state.given_up = false;
  g.music_state.quick_ends = 0;
  int next = g.music_state.music_track + 1;
  // After the last track comes the first: with 5 tracks, 4 leads to 0.
  if (next >= n || next < 0) next = 0;
  start_from(g, next);
}

void set_music_on(Game& g, bool on) {
  // Setting the same value again must not restart the current track.
  if (on == (g.music_on != 0)) return;
  if (!on) {
    wylaczmuzyke(g);  // while the switch is still on, so the track stops
    g.music_on = 0;
    g.music_state.in_game = false;
    if (g.music_state.show_message)
      g.music_state.show_message(g, cp1250::from_utf8("Muzyka wyłączona"), kMessageTicks);
    return;
  }
  // Must be set before the calls below, as wlaczmuzyke plays nothing while it is 0.
  g.music_on = 1;
  g.music_state.quick_ends = 0;
  // Back on: whatever belongs to the current screen.
  if (g.screen_mode == 0) music_play_menu(g);
  else if (g.screen_mode == 2) music_play_credits(g);
  else graj_muzyke_w_grze(g, -1);
}

void set_music_volume(Game& g, float volume) {
  // 2.0 is stored as 1, and NaN or infinity becomes full volume. The value is kept even without an
  // output.
  g.music_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (enabled(g)) g.music->set_volume(g.music_volume);
}
