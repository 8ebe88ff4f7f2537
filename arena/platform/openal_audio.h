// The OpenAL output: one device and context shared by the sound effects and the music
// stream, a fixed table of sources, one buffer per loaded sound.
#pragma once
#include <string>
#include <vector>

#include "platform/audio.h"

// The device and context, opened by the first user and closed by the last one.
// Throws SoundDeviceUnavailable naming the device when it cannot be opened.
void openal_acquire();
void openal_release();

class OpenAlAudio : public Audio {
 public:
  // Opens the default device (when not open yet) and creates `sources` sources.
  // Throws SoundError "Cannot create Source", or SoundDeviceUnavailable naming the device.
  explicit OpenAlAudio(int sources);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  int source_count() const override { return static_cast<int>(sources_.size()); }
  int load_wav(const std::string& real_path) override;
  void free_buffer(int buffer) override;
  void source_play(int source, int buffer, const SourceParams& p) override;
  void source_update(int source, const SourceParams& p) override;
  void source_stop(int source) override;
  void source_detach(int source) override;
  bool source_playing(int source) const override;
  void set_listener(float x, float y) override;

 private:
  bool valid(int source) const { return source >= 0 && source < static_cast<int>(sources_.size()); }
  std::vector<unsigned> sources_;
  std::vector<unsigned> buffers_;  // every buffer this object created, for the destructor
};
