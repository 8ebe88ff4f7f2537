// Music: the main menu's track, the credits' track and the in-game tracks of "Music\",
// played through the Music interface. Unknown extensions and files no decoder opens
// leave the music silent; a list with nothing playable is given up on until the next
// match or switch instead of being retried every tick.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/delphi.h"

struct Game;
class Music;

// The music's state. Its settings ("Muzyka" and "Głośność muzyki") have their one home in
// the Game (music_on, music_volume), which the settings file reads and writes; the in-game
// switches change them through set_music_on / set_music_volume.
struct MusicState {
  bool available = false;      // the music output was initialised
  bool stream_open = false;    // a track is opened
  bool track_playing = false;  // a track was started and not stopped by us
  bool in_game = false;        // the track is an in-game track (the main loop moves on)
  int32_t music_track = 0;     // index in file list 2 of the in-game track
  int32_t ticks = 0;           // ticks since the track started
  int32_t quick_ends = 0;      // tracks in a row that ended before a second had passed
  bool given_up = false;       // no in-game track plays: stop trying until restarted
  // Random track choices use their own generator: the simulation's never depends on music.
  delphi::Random track_rng{0x4D55u};

  // The output opened at start-up (sound/sound_setup); g.music points at it.
  std::shared_ptr<Music> output;

  // Shows a message on the match screen for some ticks (set by the match; may be empty).
  std::function<void(Game&, const std::string&, int)> show_message;
};

// Start-up step 20, unless music_disabled: log "Inicjalizacja muzyki" and take the music
// output (null: the game runs without music).
void inicjalizujmuzyke(Game& g, Music* music);
// Opens "Music\" + file; the extension chooses the decoder. False when nothing was opened.
bool grajkawalek(Game& g, const std::string& file, bool streaming);
// Plays the opened track (only when music is on).
void wlaczmuzyke(Game& g, bool repeat);
// Stops the track (only when music is on).
void wylaczmuzyke(Game& g);
// Shutdown: stops the music and releases the stream and the output.
void zakonczmuzyke(Game& g);
// An in-game track: index -1 is a random one; mission_track, when not empty, is the
// mission's own file. Tracks that cannot be opened are skipped (each at most once).
void graj_muzyke_w_grze(Game& g, int index, const std::string& mission_track = "");

// Each tick of the process callback (every screen mode): feeds the stream, and in a
// match starts the next track when the current one has ended.
void music_update(Game& g);
// Main menu: the looping menu track. Credits: the looping credits track.
void music_play_menu(Game& g);
void music_play_credits(Game& g);
// Match start: stop the music and, when music is on, start a random in-game track.
void music_start_match(Game& g);
// The in-game menu: "Następny utwór" (the track after music_track, wrapping to 0), the
// "Muzyka" switch (off stops at once and shows "Muzyka wyłączona"; on starts a random
// in-game track, or in the main menu and the credits their own track) and the volume
// (0..1, applied at once).
void music_next_track(Game& g);
void set_music_on(Game& g, bool on);
void set_music_volume(Game& g, float volume);

// The file of "Music\" that a music-list entry names (entries have no extension): the
// entry itself when it has a music extension, else the first file of that name with one.
std::string music_file_for(const Game& g, const std::string& entry);
