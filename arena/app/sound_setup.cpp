/*
 * Opens and releases the sound and music outputs. Game owns each output while the sound and music
 * code gets a raw pointer, so closing ends their use first, then clears the pointer and releases
 * the output last.
 */
#include "app/sound_setup.h"

#include "app/game.h"
#include "app/music.h"
#include "app/sound.h"
#include "platform/music_stream.h"
#include "platform/openal_audio.h"

void open_sound_output(Game& g, bool headless) {
  if (headless) {
    g.general.sound_disabled = 1;
    g.general.music_disabled = 1;
  }
  g.sound.output.reset();
  if (!g.general.sound_disabled) g.sound.output = std::make_shared<OpenAlAudio>(g.general.sound_channels);
  // The pointer is null when sound is disabled.
  open_sound(g, g.sound.output.get());
  wczytaj_dzwieki(g);
  sound_reset_listener(g);
}

void open_music_output(Game& g) {
  if (g.general.music_disabled) return;
  g.music_state.output = MusicStream::create();
  inicjalizujmuzyke(g, g.music_state.output.get());
}

void close_music_output(Game& g) {
  zakonczmuzyke(g);
  g.music = nullptr;
  g.music_state.output.reset();
}

void close_sound_output(Game& g) {
  close_sound(g);
  g.audio = nullptr;
  g.sound.output.reset();
}
