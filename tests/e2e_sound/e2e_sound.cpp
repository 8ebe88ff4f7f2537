// Plays an explosion to the left of the listener, then an in-game track, through the real
// OpenAL output configured (by the test) to write a wave file; then checks the file: the
// explosion is there and louder on the left, and the music that follows is not silence.
// Usage: e2e_sound GAME_DIR OUT.wav
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/game.h"
#include "app/music.h"
#include "app/sound.h"
#include "app/sound_setup.h"
#include "common/binstream.h"
#include "common/wav.h"
#include "platform/music_stream.h"

namespace {

void run_for(Game& g, double seconds) {
  const int ticks = static_cast<int>(seconds * 75);
  for (int i = 0; i < ticks; ++i) {
    sound_tick_reset(g);
    refresh_sources(g);
    place_listener(g);
    music_update(g);
    std::this_thread::sleep_for(std::chrono::microseconds(13333));
  }
}

struct Levels {
  double left = 0, right = 0;
};

Levels rms(const WavData& w, double from, double to) {
  Levels l;
  const size_t frame = static_cast<size_t>(w.channels) * 2;
  const size_t n = w.pcm.size() / frame;
  size_t a = static_cast<size_t>(from * w.rate), b = std::min(n, static_cast<size_t>(to * w.rate));
  if (b <= a) return l;
  for (size_t i = a; i < b; ++i) {
    const uint8_t* p = w.pcm.data() + i * frame;
    const double L = static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0;
    const double R = w.channels > 1 ? static_cast<int16_t>(p[2] | p[3] << 8) / 32768.0 : L;
    l.left += L * L;
    l.right += R * R;
  }
  l.left = std::sqrt(l.left / (b - a));
  l.right = std::sqrt(l.right / (b - a));
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_sound GAME_DIR OUT.wav\n");
    return 2;
  }
  auto g = std::make_unique<Game>();
  g->game_dir = argv[1];
  g->general.sound_channels = 8;
  g->file_lists[2] = {"bitwa"};
  // Events are placed in the output by wall-clock time since the device opened: the wave
  // writer runs in real time however slowly this program's ticks go.
  double boom_at = 0, rain_at = 0, music_at = 0;
  const auto t0 = std::chrono::steady_clock::now();
  auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  try {
    open_sound_output(*g, false);
    open_music_output(*g);
    if (!g->audio || !g->music) {
      std::fprintf(stderr, "e2e_sound: no sound or music output\n");
      return 1;
    }
    g->screen_mode = 1;
    g->camera_x = 1000;
    g->camera_y = 300;
    run_for(*g, 0.3);  // lead-in silence
    // The view centre is (1320, 540): the explosion goes 400 pixels to its left.
    boom_at = now();
    graj(*g, snd_explosions, 2, 0, 1.0, Vec2{920, 540});
    run_for(*g, 2.2);
    // The rain loop is not positional: far away it is still heard at its full gain.
    rain_at = now();
    graj(*g, snd_world, snd::world_rain, 0, 1.0, Vec2{1320 - 20 * 180, 540});
    run_for(*g, 1.2);
    stop_all_sources(*g);
    music_at = now();
    graj_muzyke_w_grze(*g, 0);
    if (!g->music->playing()) {
      std::fprintf(stderr, "e2e_sound: the in-game track did not start\n");
      return 1;
    }
    run_for(*g, 2.5);
    close_music_output(*g);
    close_sound_output(*g);
  } catch (const SoundError& e) {
    std::fprintf(stderr, "e2e_sound: %s\n", e.what());
    return 1;
  }
  // The output device is closed: the wave file is complete.
  std::vector<uint8_t> bytes;
  WavData w;
  std::string err;
  if (!read_file(argv[2], bytes) || !decode_wav(bytes, w, err) || w.channels != 2) {
    std::fprintf(stderr, "e2e_sound: no stereo wave output (%s)\n", err.c_str());
    return 1;
  }
  const Levels boom = rms(w, boom_at, boom_at + 1.2);
  const Levels rain = rms(w, rain_at + 0.2, rain_at + 1.0);
  const Levels tune = rms(w, music_at + 0.3, music_at + 1.8);
  std::printf("explosion rms left %.4f right %.4f; music rms %.4f %.4f; %zu bytes at %d Hz\n", boom.left,
              boom.right, tune.left, tune.right, w.pcm.size(), w.rate);
  int failed = 0;
  // The menu and credits tracks decode to minutes of sound; a text file named .ogg does not.
  const struct {
    const char* file;
    MusicFormat format;
  } tracks[] = {{"Data/menu.ogg", MusicFormat::ogg}, {"Data/autorzy.mp3", MusicFormat::mp3},
                {"Music/mrok.xm", MusicFormat::module}, {"Music/pogon.xm", MusicFormat::module}};
  for (const auto& t : tracks) {
    auto d = open_music_decoder(std::string(argv[1]) + "/" + t.file, t.format);
    size_t frames = 0;
    double energy = 0;
    std::vector<int16_t> buf(8192);
    while (d && frames < 44100 * 600) {
      const size_t n = d->read(buf.data(), buf.size() / static_cast<size_t>(d->channels));
      if (n == 0) break;
      for (size_t i = 0; i < n * static_cast<size_t>(d->channels); ++i) energy += std::abs(buf[i]) / 32768.0;
      frames += n;
    }
    const double seconds = d ? static_cast<double>(frames) / d->rate : 0;
    std::printf("%s: %.1f s, mean level %.4f\n", t.file, seconds, seconds > 0 ? energy / frames : 0.0);
    if (!d || seconds < 30 || energy / frames < 0.01) ++failed, std::printf("FAIL: %s does not decode to music\n", t.file);
  }
  {
    const std::string fake = std::string(argv[1]) + "/Music/notes.ogg";
    write_file_atomic(fake, std::vector<uint8_t>(100, 'x'));
    if (open_music_decoder(fake, MusicFormat::ogg) || open_music_decoder(fake, MusicFormat::module))
      ++failed, std::printf("FAIL: a text file opened as music\n");
  }
  if (boom.left < 0.01) ++failed, std::printf("FAIL: the explosion is silent\n");
  if (boom.left < boom.right * 1.3) ++failed, std::printf("FAIL: the explosion is not louder on the left\n");
  std::printf("far rain rms %.4f %.4f\n", rain.left, rain.right);
  if (rain.left + rain.right < 0.05) ++failed, std::printf("FAIL: the far rain loop was attenuated\n");
  if (tune.left + tune.right < 0.01) ++failed, std::printf("FAIL: the music is silent\n");
  std::printf("%d passed, %d failed\n", 9 - failed, failed);
  return failed ? 1 : 0;
}
