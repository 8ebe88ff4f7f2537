// The game's sound and music through the real OpenAL output, configured (by the test) to
// write a wave file, then the file is measured:
//  - the settings file's values reach playback: music switched off there stays silent when
//    the match starts, and the effects volume (40 in the file, then 100 from the game's
//    switch) sets the level of what plays;
//  - rain in the storm scenario is heard, and stops when the rain stops;
//  - an explosion left of the listener is louder on the left; the rain loop is not
//    attenuated by distance; music switched on plays; the decoders read the generated
//    tracks and refuse a text file named as music.
// Usage: e2e_sound GAME_DIR OUT.wav
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/game.h"
#include "sound/music.h"
#include "app/settings.h"
#include "sound/sound.h"
#include "sound/sound_setup.h"
#include "common/binstream.h"
#include "common/config.h"
#include "common/paths.h"
#include "common/wav.h"
#include "match/match.h"
#include "platform/music_stream.h"
#include "world/scenario.h"
#include "world/terrain.h"
#include "world/weather.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Levels {
  double left = 0, right = 0;
  double both() const { return (left + right) / 2; }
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
  l.left = std::sqrt(l.left / static_cast<double>(b - a));
  l.right = std::sqrt(l.right / static_cast<double>(b - a));
  return l;
}

// A window of the recording, in seconds since the output opened.
struct Window {
  double from = 0, to = 0;
};

class Session {
 public:
  explicit Session(Game& g) : g_(g), t0_(Clock::now()) {}
  double now() const { return std::chrono::duration<double>(Clock::now() - t0_).count(); }
  // Runs the game's per-tick sound steps (and `also`, the weather when it is on) in real
  // time for a while.
  void run(double seconds, const std::function<void()>& also = {}) {
    const int ticks = static_cast<int>(seconds * 75);
    for (int i = 0; i < ticks; ++i) {
      sound_tick_reset(g_);
      refresh_sources(g_);
      place_listener(g_);
      if (also) also();
      music_update(g_);
      std::this_thread::sleep_for(std::chrono::microseconds(13333));
    }
  }
  // Runs for `seconds` and returns the part of it after `settle` seconds, ending a tenth
  // of a second early (what comes next must not reach into it).
  Window measure(double seconds, double settle, const std::function<void()>& also = {}) {
    const double start = now();
    run(seconds, also);
    return {start + settle, now() - 0.1};
  }

 private:
  Game& g_;
  Clock::time_point t0_;
};

int failed = 0, passed = 0;
void check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL: %s\n", what.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_sound GAME_DIR OUT.wav\n");
    return 2;
  }
  auto game = std::make_unique<Game>();
  Game& g = *game;
  g.game_dir = argv[1];

  // The player's settings as a file: effects at 40, music off.
  GameSettings saved;
  saved.sound_volume = 40;
  saved.music_on = 0;
  if (!save_game_settings(paths::resolve(g.game_dir, "K6normkonfig.kfg"), saved)) {
    std::fprintf(stderr, "e2e_sound: cannot write the settings\n");
    return 1;
  }
  if (!load_configuration(g).empty()) {
    std::fprintf(stderr, "e2e_sound: no general configuration in %s\n", argv[1]);
    return 1;
  }
  check(g.sound_volume == 40 && g.music_on == 0, "the settings file's sound values were not loaded");
  g.general.sound_channels = 8;
  create_pools(g);
  terrain_allocate(g, 2000, 1000);
  g.file_lists[2] = {"bitwa"};
  g.file_lists[4] = {"Burza"};

  Window quiet_start, rain40, after_rain, rain100, boom, far_rain, tune;
  double boom_at = 0, marker_at = 0;
  try {
    // Times count from the opening of the output, where the wave file starts.
    Session s(g);
    open_sound_output(g, false);
    open_music_output(g);
    if (!g.audio || !g.music) {
      std::fprintf(stderr, "e2e_sound: no sound or music output\n");
      return 1;
    }
    g.camera_x = 1000;
    g.camera_y = 300;
    read_scenario(g, "Burza", true);
    g.world.storm = 0;  // no thunder: the rain alone
    g.world.wind = 0;   // and no wind loop
    g.world.clouds = 0;
    s.run(0.3);  // lead-in
    // A marker: where it starts in the file tells how far the file's clock is from ours
    // (the output starts writing a little after it was asked to open).
    marker_at = s.now();
    graj(g, snd_objects, 3, 0, 1.0, Vec2{1320, 540});  // the mine's short beep
    s.run(1.0);

    // Music off in the settings: the match starts without a track.
    start_match(g);
    quiet_start = s.measure(1.0, 0.2);
    check(!g.music->playing(), "music switched off in the settings plays at the start of the match");

    // Rain in the storm, at the file's effects volume; then it stops.
    auto weather = [&] {
      update_weather(g);
      update_precipitation(g);
    };
    g.world.rain = 1;
    rain40 = s.measure(1.6, 0.4, weather);
    g.world.rain = 0;
    after_rain = s.measure(1.0, 0.3, weather);
    // The game's switch: full effects volume, and the same rain.
    set_sound_volume(g, 100);
    g.world.rain = 1;
    rain100 = s.measure(1.6, 0.4, weather);
    g.world.rain = 0;
    s.run(0.5, weather);

    // The view centre is (1320, 540): the explosion goes 400 pixels to its left.
    boom_at = s.now();
    graj(g, snd_explosions, 2, 0, 1.0, Vec2{920, 540});
    s.run(2.2);
    boom = {boom_at, boom_at + 1.2};
    // The rain loop is not positional: far away it is still heard at its full gain.
    const double far_at = s.now();
    graj(g, snd_world, snd::world_rain, 0, 1.0, Vec2{1320 - 20 * 180, 540});
    s.run(1.2);
    far_rain = {far_at + 0.2, far_at + 1.0};
    stop_all_sources(g);

    // Music switched on in the game: a track plays at once.
    const double music_at = s.now();
    set_music_on(g, true);
    check(g.music->playing(), "the in-game track did not start when music was switched on");
    s.run(2.5);
    tune = {music_at + 0.3, music_at + 1.8};
    close_music_output(g);
    close_sound_output(g);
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
  // The marker's onset: the first sample above a whisper after the lead-in.
  double shift = 0;
  {
    const size_t frame = static_cast<size_t>(w.channels) * 2, n = w.pcm.size() / frame;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = w.pcm.data() + i * frame;
      if (std::abs(static_cast<int16_t>(p[0] | p[1] << 8)) > 600 ||
          std::abs(static_cast<int16_t>(p[2] | p[3] << 8)) > 600) {
        shift = static_cast<double>(i) / w.rate - marker_at;
        break;
      }
    }
  }
  std::printf("the file runs %.3f s behind the program's clock\n", -shift);
  std::printf("level every quarter second:");
  for (double t = 0; t + 0.25 <= static_cast<double>(w.pcm.size()) / (4.0 * w.rate); t += 0.25)
    std::printf("%s %.3f", std::fmod(t, 2.0) == 0 ? "\n" : "", rms(w, t, t + 0.25).both());
  std::printf("\nmarker %.2f, match %.2f-%.2f, rain %.2f-%.2f, after %.2f-%.2f, at 100 %.2f-%.2f (program's clock)\n",
              marker_at, quiet_start.from, quiet_start.to, rain40.from, rain40.to, after_rain.from, after_rain.to,
              rain100.from, rain100.to);
  auto level = [&](const Window& win) { return rms(w, win.from + shift, win.to + shift); };
  const Levels start = level(quiet_start), r40 = level(rain40), after = level(after_rain), r100 = level(rain100),
               explosion = level(boom), far = level(far_rain), music = level(tune);
  std::printf("start of the match %.4f; rain at 40 %.4f, after it %.4f, at 100 %.4f (ratio %.3f)\n", start.both(),
              r40.both(), after.both(), r100.both(), r100.both() > 0 ? r40.both() / r100.both() : 0.0);
  std::printf("explosion left %.4f right %.4f; far rain %.4f %.4f; music %.4f %.4f; %zu bytes at %d Hz\n",
              explosion.left, explosion.right, far.left, far.right, music.left, music.right, w.pcm.size(), w.rate);

  check(start.both() < 0.002, "the match started with music although the settings switch it off");
  check(r40.both() > 0.01, "the rain of the storm is not heard");
  check(after.both() < 0.002, "the rain loop goes on after the rain stopped");
  // The mixer is linear: the level follows the effects volume, 40 against 100.
  check(r100.both() > 0 && std::fabs(r40.both() / r100.both() - 0.4) < 0.06,
        "the effects volume does not set the level of the rain");
  check(explosion.left >= 0.01, "the explosion is silent");
  check(explosion.left >= explosion.right * 1.3, "the explosion is not louder on the left");
  check(far.left + far.right >= 0.05, "the far rain loop was attenuated");
  check(music.left + music.right >= 0.01, "the music switched on is silent");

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
    check(d && seconds >= 30 && energy / frames >= 0.01, std::string(t.file) + " does not decode to music");
  }
  {
    const std::string fake = std::string(argv[1]) + "/Music/notes.ogg";
    write_file_atomic(fake, std::vector<uint8_t>(100, 'x'));
    check(!open_music_decoder(fake, MusicFormat::ogg) && !open_music_decoder(fake, MusicFormat::module),
          "a text file opened as music");
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed ? 1 : 0;
}
