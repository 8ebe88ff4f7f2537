// The sound and music outputs as the program's start-up and shutdown create and
// release them. The outputs are owned by the Game's sound and music state.
#pragma once

struct Game;

// Start-up step 19. A headless run (no audio device) disables sound and music first.
// Unless sound_disabled: opens OpenAL with sound_channels sources; loads the sounds (empty
// entries when disabled); sets the listener. When no sound device can be opened the run
// goes on with sound and music off (logged, and a notice for the match); the
// configuration file is left as it is. Throws SoundError with the message that ends the
// start-up (no sources, or the sound file that failed).
void open_sound_output(Game& g, bool headless);
// Start-up step 20, unless music_disabled: the music output, or no music when none opens.
void open_music_output(Game& g);

// Shutdown: "stop the music" (zakonczmuzyke, releasing the stream) and, after the drawing
// device is finalised, "stop every sound" (close_sound, releasing OpenAL).
void close_music_output(Game& g);
void close_sound_output(Game& g);
