/*
 * Plays one music track by decoding it piece by piece into a ring of OpenAL buffers. open picks a
 * decoder, play fills and queues the buffers, and update must then be called regularly to refill
 * the ones already heard. The flags active_ and ended_ separate a track still sounding from a
 * decoder that has run out, so the queued tail is heard before playing turns false.
 */
#include "platform/music_stream.h"

#include <AL/al.h>
#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>

#include <algorithm>

#include "common/binstream.h"
#include "platform/openal_audio.h"

namespace {

// Takes ownership of the open file and closes it on destruction.
class SndfileDecoder : public MusicDecoder {
 public:
  explicit SndfileDecoder(SNDFILE* f) : f_(f) {}
  ~SndfileDecoder() override { sf_close(f_); }
  size_t read(int16_t* out, size_t frames) override {
    const sf_count_t n = sf_readf_short(f_, out, static_cast<sf_count_t>(frames));
    // A negative count becomes 0, which the caller treats as the end of the track.
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
  bool rewind() override { return sf_seek(f_, 0, SEEK_SET) == 0; }

 private:
  SNDFILE* f_;
};

class ModuleDecoder : public MusicDecoder {
 public:
  explicit ModuleDecoder(openmpt_module* m) : m_(m) {}
  ~ModuleDecoder() override { openmpt_module_destroy(m_); }
  size_t read(int16_t* out, size_t frames) override {
    // Renders at the rate field, so that must be set before the first read.
    return openmpt_module_read_interleaved_stereo(m_, rate, frames, out);
  }
  bool rewind() override { return openmpt_module_set_position_seconds(m_, 0.0) >= 0.0; }

 private:
  openmpt_module* m_;
};

constexpr size_t kMaxModuleBytes = 64u << 20;

}  // namespace

std::unique_ptr<MusicDecoder> open_music_decoder(const std::string& real_path, MusicFormat format) {
  if (format == MusicFormat::module) {
    std::vector<uint8_t> bytes;
    if (!read_file(real_path, bytes, kMaxModuleBytes) || bytes.empty()) return nullptr;
    int error = 0;
    openmpt_module* m = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent,
                                                          nullptr, openmpt_error_func_ignore, nullptr, &error,
                                                          nullptr, nullptr);
    if (!m) return nullptr;
    // The module keeps what it needs from the file, so bytes may go out of scope here.
    auto d = std::make_unique<ModuleDecoder>(m);
    d->channels = 2;
    d->rate = 44100;
    return d;
  }
  SF_INFO info{};
  SNDFILE* f = sf_open(real_path.c_str(), SFM_READ, &info);
  if (!f) return nullptr;
  const int major = info.format & SF_FORMAT_TYPEMASK;
  // libsndfile recognises a file by its content, so one whose content does not match the requested
  // format is refused here.
  const bool right_kind = format == MusicFormat::ogg ? major == SF_FORMAT_OGG : major == SF_FORMAT_MPEG;
  // fill has OpenAL formats only for mono and stereo 16-bit samples.
  if (!right_kind || info.channels < 1 || info.channels > 2 || info.samplerate < 1000 ||
      info.samplerate > 192000) {
    sf_close(f);
    return nullptr;
  }
  auto d = std::make_unique<SndfileDecoder>(f);
  d->channels = info.channels;
  d->rate = info.samplerate;
  return d;
}

std::unique_ptr<MusicStream> MusicStream::create() {
  try {
    openal_acquire();
  } catch (const SoundError&) {
    return nullptr;
  }
  std::unique_ptr<MusicStream> m(new MusicStream());
  // Set before anything is generated, so the destructor gives the device back even if the next
  // steps fail.
  m->have_output_ = true;
  // Clears an older error, so the check below sees only these two calls.
  alGetError();
  alGenSources(1, &m->source_);
  alGenBuffers(kBuffers, m->buffers_);
  if (alGetError() != AL_NO_ERROR) return nullptr;  // the destructor releases what was made
  // Placed on the listener with no rolloff, the music keeps its volume wherever the listener
  // moves.
  alSourcei(m->source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(m->source_, AL_POSITION, 0, 0, 0);
  alSourcef(m->source_, AL_ROLLOFF_FACTOR, 0);
  return m;
}

// close comes first because OpenAL refuses to delete buffers still queued on a source.
MusicStream::~MusicStream() {
  close();
  if (!have_output_) return;
  if (source_) alDeleteSources(1, &source_);
  alDeleteBuffers(kBuffers, buffers_);
  openal_release();
}

void MusicStream::unqueue_all() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);  // drops the whole queue of a stopped source
}

// The previous track is closed even when the new one cannot be opened; play then does nothing.
bool MusicStream::open(const std::string& real_path, MusicFormat format, int& channels, int& rate) {
  close();
  decoder_ = open_music_decoder(real_path, format);
  if (!decoder_) return false;
  channels = decoder_->channels;
  rate = decoder_->rate;
  scratch_.assign(kFramesPerBuffer * static_cast<size_t>(decoder_->channels), 0);
  return true;
}

// Short reads are joined until the buffer is full. If a repeating track ends after 3000 frames,
// the other 5192 come from its start, leaving no gap. Without repeat, the short last buffer is
// still queued, but the result is false so that no more are requested.
bool MusicStream::fill(unsigned buffer) {
  size_t got = 0;
  bool rewound = false;
  while (got < kFramesPerBuffer) {
    const size_t n = decoder_->read(scratch_.data() + got * static_cast<size_t>(decoder_->channels),
                                    kFramesPerBuffer - got);
    got += n;
    if (n > 0) {
      rewound = false;
      continue;
    }
    // End of the track: start again when repeating (once per empty read, so an empty
    // track cannot spin here).
    if (!repeat_ || rewound || !decoder_->rewind()) break;
    rewound = true;
  }
  if (got == 0) return false;
  const ALenum fmt = decoder_->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  // The size is in bytes, 2 per sample: a full stereo buffer is 8192 * 2 * 2 = 32768.
  alBufferData(buffer, fmt, scratch_.data(), static_cast<ALsizei>(got * static_cast<size_t>(decoder_->channels) * 2),
               decoder_->rate);
  alSourceQueueBuffers(source_, 1, &buffer);
  return got == kFramesPerBuffer || repeat_;
}

void MusicStream::play(bool repeat, float volume) {
  if (!decoder_ || !have_output_) return;
  // Buffers must leave the queue before fill can give them new data.
  unqueue_all();
  decoder_->rewind();
  repeat_ = repeat;
  ended_ = false;
  set_volume(volume);
  // Six full buffers hold 49152 frames, about 1.1 seconds at 44100 Hz, which is how long update
  // may be delayed before the sound breaks off. A short track leaves some buffers unused.
  for (unsigned b : buffers_)
    if (!ended_ && !fill(b)) ended_ = true;
  alSourcePlay(source_);
  active_ = true;
}

void MusicStream::stop() {
  if (have_output_) unqueue_all();
  active_ = false;
}

bool MusicStream::playing() const { return active_; }

void MusicStream::set_volume(float v) {
  if (have_output_) alSourcef(source_, AL_GAIN, std::clamp(v, 0.0f, 1.0f));
}

void MusicStream::update() {
  if (!active_ || !decoder_) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(source_, 1, &b);
    // After the end, finished buffers are not queued again, so the queue drains.
    if (!ended_ && !fill(b)) ended_ = true;
  }
  ALint queued = 0, state = AL_STOPPED;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Checked after refilling, so a source that stopped for lack of data has new buffers to resume
  // with.
  if (state != AL_PLAYING) {
    if (queued > 0) alSourcePlay(source_);  // ran dry during a long frame: carry on
    else active_ = false;                   // the track is over
  }
}

// The source is stopped before the decoder goes, and a later update returns at once.
void MusicStream::close() {
  stop();
  decoder_.reset();
}
