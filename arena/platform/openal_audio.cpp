/*
 * Plays sounds through OpenAL: wave files are decoded into buffers, and a fixed set of sources
 * plays them. The device and context are shared by the whole process and counted by users, so an
 * OpenAlAudio takes a share in its constructor and returns it in its destructor. Buffer numbers
 * handed out are OpenAL's own names, while source numbers are indexes into sources_, and one out
 * of range is ignored. Setup and loading failures throw.
 */
#include "platform/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "common/binstream.h"
#include "common/wav.h"

namespace {

ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
int g_users = 0;

constexpr size_t kMaxWavBytes = 256u << 20;

void apply(ALuint s, const SourceParams& p) {
  // OpenAL refuses a negative pitch or gain and keeps the old value, so both are brought into
  // range first: pitch 0 becomes 0.01, gain -1 becomes 0.
  alSourcef(s, AL_PITCH, std::clamp(p.pitch, 0.01f, 100.0f));
  alSourcef(s, AL_GAIN, std::max(0.0f, p.gain));
  alSource3f(s, AL_POSITION, p.x, p.y, p.z);
  alSource3f(s, AL_VELOCITY, p.vx, p.vy, p.vz);
  // A non-positional sound is not attenuated by distance. A minimum gain of 1 would do that
  // too, but it would also override the gain (the volume setting); no roll-off keeps it.
  alSourcef(s, AL_ROLLOFF_FACTOR, p.positional ? 1.0f : 0.0f);
  alSourcef(s, AL_MIN_GAIN, 0.0f);
  alSourcef(s, AL_MAX_GAIN, 1.0f);
}

}  // namespace

void openal_acquire() {
  if (g_users++ > 0) return;
  g_device = alcOpenDevice(nullptr);
  if (!g_device) {
    // Back to zero so that the next caller tries to open the device again.
    g_users = 0;
    const char* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    throw SoundDeviceUnavailable(std::string("Cannot open sound device ") + (name ? name : "(default)"));
  }
  g_context = alcCreateContext(g_device, nullptr);
  if (!g_context || !alcMakeContextCurrent(g_context)) {
    // The name belongs to the device, so the message is built before the device is closed.
    const char* name = alcGetString(g_device, ALC_DEVICE_SPECIFIER);
    const std::string msg = std::string("Cannot create sound context on ") + (name ? name : "(default)");
    if (g_context) alcDestroyContext(g_context);
    alcCloseDevice(g_device);
    g_context = nullptr;
    g_device = nullptr;
    g_users = 0;
    throw SoundDeviceUnavailable(msg);
  }
}

void openal_release() {
  if (g_users <= 0 || --g_users > 0) return;
  // The order matters: a context should not be current when destroyed, and a device cannot close
  // while it still has contexts.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(g_context);
  alcCloseDevice(g_device);
  g_context = nullptr;
  g_device = nullptr;
}

OpenAlAudio::OpenAlAudio(int sources) {
  openal_acquire();
  // Clears any older error, so the check below reports only on alGenSources.
  alGetError();
  sources_.resize(static_cast<size_t>(std::max(0, sources)));
  if (!sources_.empty()) alGenSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  if (alGetError() != AL_NO_ERROR) {
    // A failed alGenSources creates no sources, and a throwing constructor skips the destructor,
    // so the share is returned here.
    sources_.clear();
    openal_release();
    throw SoundError("Cannot create Source");
  }
  set_listener(0, 0);
}

OpenAlAudio::~OpenAlAudio() {
  // Sources let go of their buffers first, since an attached buffer cannot be deleted.
  for (ALuint s : sources_) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
  }
  if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  openal_release();
}

int OpenAlAudio::load_wav(const std::string& real_path) {
  std::vector<uint8_t> bytes;
  if (!read_file(real_path, bytes, kMaxWavBytes)) throw SoundError("Cannot load wave file " + real_path);
  WavData wav;
  std::string why;
  if (!decode_wav(bytes, wav, why)) throw SoundError("Cannot load wave file " + real_path + ": " + why);
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR || b == 0) throw SoundError("Cannot create Buffer");
  // Anything but one channel counts as stereo and anything but 8 bits as 16.
  const ALenum format = wav.channels == 1 ? (wav.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                          : (wav.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
  alBufferData(b, format, wav.pcm.data(), static_cast<ALsizei>(wav.pcm.size()), wav.rate);
  if (alGetError() != AL_NO_ERROR) {
    // Not yet in buffers_, so the destructor would not delete it.
    alDeleteBuffers(1, &b);
    throw SoundError("Cannot assign wave data to buffer");
  }
  buffers_.push_back(b);
  return static_cast<int>(b);
}

void OpenAlAudio::free_buffer(int buffer) {
  auto it = std::find(buffers_.begin(), buffers_.end(), static_cast<unsigned>(buffer));
  if (it == buffers_.end()) return;
  for (ALuint s : sources_) {  // a buffer still attached to a source cannot be deleted
    ALint b = 0;
    alGetSourcei(s, AL_BUFFER, &b);
    if (b == buffer) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
  }
  ALuint b = *it;
  alDeleteBuffers(1, &b);
  buffers_.erase(it);
}

void OpenAlAudio::source_play(int source, int buffer, const SourceParams& p) {
  if (!valid(source)) return;
  const ALuint s = sources_[static_cast<size_t>(source)];
  // OpenAL does not let a playing or paused source change its buffer.
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, buffer);
  alSourcei(s, AL_LOOPING, p.looping ? AL_TRUE : AL_FALSE);
  alSourcePlay(s);
  apply(s, p);
}

void OpenAlAudio::source_update(int source, const SourceParams& p) {
  if (valid(source)) apply(sources_[static_cast<size_t>(source)], p);
}

void OpenAlAudio::source_stop(int source) {
  if (valid(source)) alSourceStop(sources_[static_cast<size_t>(source)]);
}

void OpenAlAudio::source_detach(int source) {
  if (!valid(source)) return;
  alSourceStop(sources_[static_cast<size_t>(source)]);
  // Unlike source_stop, this leaves no buffer attached to the source.
  alSourcei(sources_[static_cast<size_t>(source)], AL_BUFFER, 0);
}

bool OpenAlAudio::source_playing(int source) const {
  if (!valid(source)) return false;
  // A failed query leaves this value and reads as not playing; a paused source also gives false.
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[static_cast<size_t>(source)], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudio::set_listener(float x, float y) {
  // Facing -z with +y up, so a positional sound at a larger x is heard on the right.
  const ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
  alListener3f(AL_POSITION, x, y, 0);
  alListener3f(AL_VELOCITY, 0, 0, 0);
  alListenerfv(AL_ORIENTATION, orientation);
}
