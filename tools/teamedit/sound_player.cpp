/*
 * Plays WAV files through OpenAL, each on a source and buffer of its own so that sounds can
 * overlap. play decodes the file, opens the device and context on first need, frees the voices
 * that have finished, then starts a new one and records it in voices_. stop_all and the destructor
 * free what is left.
 */
#include "sound_player.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "common/binstream.h"
#include "common/wav.h"

namespace {

class OpenAlPlayer : public SoundPlayer {
 public:
  // Voices go first, while the context is still current; the context goes before the device, which
  // cannot be closed while it has one.
  ~OpenAlPlayer() override {
    stop_all();
    if (context_) {
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  bool play(const std::string& path, std::string* error) override {
    std::vector<uint8_t> bytes;
    WavData wav;
    std::string why;
    if (!read_file(path, bytes, size_t{64} << 20) || !decode_wav(bytes, wav, why)) {
      if (error) *error = "Blad przy odczycie pliku";
      return false;
    }
    if (!open()) {
      if (error) *error = "Nie mozna otworzyc urzadzenia dzwiekowego";
      return false;
    }
    reap();
    ALenum format = wav.channels == 2 ? (wav.bits == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8)
                                      : (wav.bits == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
    Voice v;
    alGenBuffers(1, &v.buffer);
    alBufferData(v.buffer, format, wav.pcm.data(), static_cast<ALsizei>(wav.pcm.size()), wav.rate);
    alGenSources(1, &v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer));
    alSourcePlay(v.source);
    // OpenAL keeps the first error until it is read, so one check covers the calls above.
    if (alGetError() != AL_NO_ERROR) {
      free(v);
      if (error) *error = "Blad odtwarzania dzwieku";
      return false;
    }
    voices_.push_back(v);
    return true;
  }

  void stop_all() override {
    if (!context_) return;
    for (Voice& v : voices_) free(v);
    voices_.clear();
  }

 private:
  struct Voice {
    ALuint source = 0, buffer = 0;
  };

  bool open() {
    if (context_) return true;
    // A device left from an attempt whose context failed is used again.
    if (!device_) device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    context_ = alcCreateContext(device_, nullptr);
    if (!context_) return false;
    alcMakeContextCurrent(context_);
    return true;
  }

  static void free(Voice& v) {
    if (v.source) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
    // Deleted after the source, since a buffer still attached to a source cannot be deleted.
    if (v.buffer) alDeleteBuffers(1, &v.buffer);
    v = Voice{};
  }

  // Sounds that have finished give their source and buffer back.
  void reap() {
    for (size_t i = 0; i < voices_.size();) {
      ALint state = AL_STOPPED;
      alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
      if (state == AL_STOPPED) {
        // Erasing moves the next voice to index i, so i advances only in the other branch.
        free(voices_[i]);
        voices_.erase(voices_.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<SoundPlayer> make_openal_player() { return std::make_unique<OpenAlPlayer>(); }
