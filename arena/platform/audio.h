// Sound effects and music as the game sees them: a fixed table of sound sources with
// buffers bound to them, a listener, and one music stream. The game's rules (which source
// a sound takes, how many start per tick, loops, music tracks) live in sound/sound and
// sound/music on top of these interfaces; the real implementations sit on OpenAL and the
// music decoders, tests use recording fakes. A game with sound disabled uses
// NullAudio/NullMusic.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// A failure that ends the start-up ("Cannot create Source", a WAV that cannot be read...).
class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No sound device can be opened (a server, a container, a remote desktop): the game then
// runs without sound and music instead of ending.
class SoundDeviceUnavailable : public SoundError {
 public:
  using SoundError::SoundError;
};

// How a source plays its buffer. Positions are in audio units (world pixels / audio scale).
struct SourceParams {
  float x = 0, y = 0, z = 0;
  float vx = 0, vy = 0, vz = 0;
  float gain = 1.0f;
  float pitch = 1.0f;
  bool looping = false;
  bool positional = true;  // false: distance does not attenuate (the gain still applies)
};

// Every operation has a do-nothing default, so an Audio that overrides nothing is silent
// (NullAudio) and a test fake overrides only what it records.
class Audio {
 public:
  virtual ~Audio() = default;
  // Number of sources; sources are numbered 0..source_count()-1.
  virtual int source_count() const { return 0; }
  // Creates a buffer holding the WAV file at the real path; returns its id (> 0), or 0 for
  // an output that keeps no buffers. Throws SoundError naming the file when it is missing
  // or unreadable, or when the buffer cannot be created or filled.
  virtual int load_wav(const std::string& /*real_path*/) { return 0; }
  virtual void free_buffer(int /*buffer*/) {}
  // Binds the buffer, sets looping, plays, then applies pitch, gain and position.
  virtual void source_play(int /*source*/, int /*buffer*/, const SourceParams& /*p*/) {}
  // Moves a playing source and changes its gain and pitch.
  virtual void source_update(int /*source*/, const SourceParams& /*p*/) {}
  virtual void source_stop(int /*source*/) {}
  // Stops the source and detaches its buffer.
  virtual void source_detach(int /*source*/) {}
  virtual bool source_playing(int /*source*/) const { return false; }
  // Listener at (x, y, 0), not moving, looking along -z with +y up.
  virtual void set_listener(float /*x*/, float /*y*/) {}

  // Every source stopped and its buffer detached (shutdown).
  virtual void stop_all() {
    for (int i = 0; i < source_count(); ++i) source_detach(i);
  }
};

// Decoder a music file is opened with, chosen from its extension.
enum class MusicFormat { mp3, ogg, module };

class Music {
 public:
  virtual ~Music() = default;
  // Opens a file as the current track (closing the previous one). False when no decoder
  // can open it; channels and rate describe the opened stream.
  virtual bool open(const std::string& real_path, MusicFormat format, int& channels, int& rate) = 0;
  virtual void play(bool repeat, float volume) = 0;
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual void set_volume(float v) = 0;
  // Feeds the output with decoded audio; called once per tick of the main loop.
  virtual void update() = 0;
  // Releases the stream and the output.
  virtual void close() = 0;
};

// No output at all: loads nothing, plays nothing.
class NullAudio : public Audio {};

class NullMusic : public Music {
 public:
  bool open(const std::string&, MusicFormat, int&, int&) override { return false; }
  void play(bool, float) override {}
  void stop() override {}
  bool playing() const override { return false; }
  void set_volume(float) override {}
  void update() override {}
  void close() override {}
};
