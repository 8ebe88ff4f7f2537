// The sound and music outputs as the program's start-up and shutdown create and
// release them.
#pragma once
#include <memory>

#include "platform/audio.h"

struct Game;

struct SoundOutputs {
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Music> music;
};

// Start-up steps 19 and 20. A headless run (no audio device) disables sound and music
// first. Unless sound_disabled: opens OpenAL with sound_channels sources; loads the sounds
// (empty entries when disabled); sets the listener. Unless music_disabled: opens the music
// output, or runs without music when it cannot. Throws SoundError with the message that
// ends the start-up (the device, or the sound file that failed).
void start_sound_and_music(Game& g, SoundOutputs& out, bool headless);

// Shutdown: "stop the music" (zakonczmuzyke) and, after the drawing device is finalised,
// "stop every sound" (close_sound); this releases the outputs.
void shutdown_music(Game& g, SoundOutputs& out);
void shutdown_sound(Game& g, SoundOutputs& out);
