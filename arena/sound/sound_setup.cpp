#include "sound/sound_setup.h"

#include "app/game.h"
#include "app/log.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "common/cp1250.h"
#include "match/match.h"
#include "platform/music_stream.h"
#include "platform/openal_audio.h"

void open_sound_output(Game& g, bool headless) {
  if (headless) {
    g.general.sound_disabled = 1;
    g.general.music_disabled = 1;
  }
  g.sound.output.reset();
  if (!g.general.sound_disabled) {
    try {
      g.sound.output = std::make_shared<OpenAlAudio>(g.general.sound_channels);
    } catch (const SoundDeviceUnavailable& e) {
      // No sound device on this machine: the run goes on without sound and music. Only
      // this run's values change; the configuration file is Setup's and stays as it is.
      g.general.sound_disabled = 1;
      g.general.music_disabled = 1;
      g.sound.device_missing = true;
      log_line(g, std::string("Brak urzadzenia dzwieku (") + e.what() + "): dzwieki i muzyka wylaczone");
      post_notice(g, cp1250::from_utf8("Brak urządzenia dźwięku: dźwięki i muzyka są wyłączone."));
    }
  }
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
