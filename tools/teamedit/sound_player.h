// Playing a team's sounds in the editor. The window talks to SoundPlayer; the real one plays
// through OpenAL (opened on first use, so the editor starts on a machine without a sound
// device), tests hand the window a player that records what it was asked.
#pragma once
#include <memory>
#include <string>
#include <vector>

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts a WAV file playing beside any already playing. False with a reason when the file
  // cannot be read or no device can be opened.
  virtual bool play(const std::string& path, std::string* error) = 0;
  // "Zatrzymaj dźwięki".
  virtual void stop_all() = 0;
};

std::unique_ptr<SoundPlayer> make_openal_player();
