#include "app/sound_setup.h"

#include "app/game.h"
#include "app/music.h"
#include "app/sound.h"
#include "platform/music_stream.h"
#include "platform/openal_audio.h"

void start_sound_and_music(Game& g, SoundOutputs& out, bool headless) {
  if (headless) {
    g.general.sound_disabled = 1;
    g.general.music_disabled = 1;
  }
  if (!g.general.sound_disabled) out.audio = std::make_unique<OpenAlAudio>(g.general.sound_channels);
  open_sound(g, out.audio.get());
  wczytaj_dzwieki(g);
  sound_reset_listener(g);
  if (!g.general.music_disabled) {
    out.music = MusicStream::create();
    inicjalizujmuzyke(g, out.music.get());
  }
}

void shutdown_music(Game& g, SoundOutputs& out) {
  zakonczmuzyke(g);
  g.music = nullptr;
  out.music.reset();
}

void shutdown_sound(Game& g, SoundOutputs& out) {
  close_sound(g);
  g.audio = nullptr;
  out.audio.reset();
}
