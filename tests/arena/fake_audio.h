// A recording fake of the audio output: every call is noted; sources "play" until
// stopped, buffers are numbered in loading order.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "common/binstream.h"
#include "common/wav.h"
#include "platform/audio.h"

class FakeAudio : public Audio {
 public:
  explicit FakeAudio(int sources) : playing_(static_cast<size_t>(sources), false), buffer_(static_cast<size_t>(sources), 0) {}
  int source_count() const override { return static_cast<int>(playing_.size()); }
  int load_wav(const std::string& path) override {
    std::vector<uint8_t> bytes;
    WavData d;
    std::string err;
    if (!read_file(path, bytes) || !decode_wav(bytes, d, err)) throw SoundError("Cannot load wave file " + path);
    loaded.push_back(path);
    return ++next_buffer_;
  }
  void free_buffer(int b) override { freed.push_back(b); }
  void source_play(int s, int b, const SourceParams& p) override {
    plays.push_back({s, b, p});
    playing_[static_cast<size_t>(s)] = true;
    buffer_[static_cast<size_t>(s)] = b;
  }
  void source_update(int s, const SourceParams& p) override { updates.push_back({s, buffer_[static_cast<size_t>(s)], p}); }
  void source_stop(int s) override {
    stops.push_back(s);
    playing_[static_cast<size_t>(s)] = false;
  }
  void source_detach(int s) override {
    playing_[static_cast<size_t>(s)] = false;
    buffer_[static_cast<size_t>(s)] = 0;
  }
  bool source_playing(int s) const override { return playing_[static_cast<size_t>(s)]; }
  void set_listener(float x, float y) override { listener = {x, y}; }

  struct Play {
    int source, buffer;
    SourceParams p;
  };
  std::vector<Play> plays, updates;
  std::vector<int> stops, freed;
  std::vector<std::string> loaded;
  std::pair<float, float> listener{-1, -1};
  void finish(int s) { playing_[static_cast<size_t>(s)] = false; }

 private:
  std::vector<bool> playing_;
  std::vector<int> buffer_;
  int next_buffer_ = 0;
};

