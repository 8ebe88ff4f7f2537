// The music output: a track decoded while it plays (MP3 and Ogg Vorbis through libsndfile,
// MOD/S3M/XM/IT through libopenmpt) and streamed into one OpenAL source through a few
// queued buffers that update() refills from the main loop (no threads).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

class MusicDecoder {
 public:
  virtual ~MusicDecoder() = default;
  // Fills up to `frames` interleaved frames; returns the frames written (0 at the end).
  virtual size_t read(int16_t* out, size_t frames) = 0;
  // Back to the start (for repeating); false when the decoder cannot.
  virtual bool rewind() = 0;
  int channels = 0;  // 1 or 2
  int rate = 0;
};

// Opens a decoder for a file; null when the file cannot be decoded as that format.
std::unique_ptr<MusicDecoder> open_music_decoder(const std::string& real_path, MusicFormat format);

class MusicStream : public Music {
 public:
  // The output on the shared OpenAL device; null when no device can be opened.
  static std::unique_ptr<MusicStream> create();
  ~MusicStream() override;
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  bool open(const std::string& real_path, MusicFormat format, int& channels, int& rate) override;
  void play(bool repeat, float volume) override;
  void stop() override;
  bool playing() const override;
  void set_volume(float v) override;
  void update() override;
  void close() override;

 private:
  MusicStream() = default;
  bool fill(unsigned buffer);  // decodes into one buffer; false at the end of the track
  void unqueue_all();

  static constexpr int kBuffers = 6;
  static constexpr size_t kFramesPerBuffer = 8192;
  unsigned source_ = 0;
  unsigned buffers_[kBuffers] = {};
  bool have_output_ = false;
  std::unique_ptr<MusicDecoder> decoder_;
  std::vector<int16_t> scratch_;
  bool active_ = false;  // play() was called and the track has not ended or been stopped
  bool ended_ = false;   // the decoder has no more data
  bool repeat_ = false;
};
