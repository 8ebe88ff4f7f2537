// Sound effects and music as the game sees them. The simulation calls these
// interfaces; the real implementations sit on OpenAL and the music decoders,
// tests use recording fakes. A game with sound disabled uses NullAudio/NullMusic.
#pragma once
#include <string>

class Audio {
 public:
  virtual ~Audio() = default;
  // Plays sound `index` of collection `collection` at a world position.
  virtual void play(int collection, int index, float x, float y, float gain, float pitch, bool loop) = 0;
  virtual void stop_all() = 0;
  virtual void set_listener(float x, float y) = 0;
};

class Music {
 public:
  virtual ~Music() = default;
  virtual bool play_file(const std::string& path, bool repeat) = 0;
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual void set_volume(float v) = 0;
};

class NullAudio : public Audio {
 public:
  void play(int, int, float, float, float, float, bool) override {}
  void stop_all() override {}
  void set_listener(float, float) override {}
};

class NullMusic : public Music {
 public:
  bool play_file(const std::string&, bool) override { return false; }
  void stop() override {}
  bool playing() const override { return false; }
  void set_volume(float) override {}
};
