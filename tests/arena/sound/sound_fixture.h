// Shared by the tests of sound: a recording fake of the audio output, and a game
// directory holding every sound of "Data\\" as a tiny valid WAV.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "sound/sound.h"
#include "common/binstream.h"
#include "common/wav.h"
#include "platform/audio.h"

namespace soundtest {

namespace fs = std::filesystem;

// Records every call; sources "play" until stopped, buffers are numbered.
class FakeAudio : public Audio {
 public:
  // Both vectors get their size here and are indexed without a bounds check, so a source number
  // must lie in 0 to sources - 1. Buffer 0 means that none is attached.
  explicit FakeAudio(int sources) : playing_(static_cast<size_t>(sources), false), buffer_(static_cast<size_t>(sources), 0) {}
  int source_count() const override { return static_cast<int>(playing_.size()); }
  // Reads and decodes the real file, so a missing or malformed one throws before anything is
  // recorded. Numbers start at 1, which keeps 0 free for "no buffer".
  int load_wav(const std::string& path) override {
    std::vector<uint8_t> bytes;
    WavData d;
    std::string err;
    if (!read_file(path, bytes) || !decode_wav(bytes, d, err)) throw SoundError("Cannot load wave file " + path);
    loaded.push_back(path);
    return ++next_buffer_;
  }
  // Only logged: a freed number is not handed out again, and a source holding it keeps it.
  void free_buffer(int b) override { freed.push_back(b); }
  // Playing on a busy source replaces its buffer without recording a stop.
  void source_play(int s, int b, const SourceParams& p) override {
    plays.push_back({s, b, p});
    playing_[static_cast<size_t>(s)] = true;
    buffer_[static_cast<size_t>(s)] = b;
  }
  // Adds the source's current buffer to the entry, so a test can tell which sound was updated; it
  // is 0 before the first play and after a detach.
  void source_update(int s, const SourceParams& p) override { updates.push_back({s, buffer_[static_cast<size_t>(s)], p}); }
  void source_stop(int s) override {
    stops.push_back(s);
    playing_[static_cast<size_t>(s)] = false;
  }
  // Unlike source_stop, this forgets the buffer and leaves no entry in stops.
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
  // Lets a sound run out by itself: the source falls silent, but stops does not grow and the
  // buffer stays attached.
  void finish(int s) { playing_[static_cast<size_t>(s)] = false; }

 private:
  std::vector<bool> playing_;
  std::vector<int> buffer_;
  int next_buffer_ = 0;
};

// A game directory with every sound of "Data\" as a tiny valid WAV, made once per suite.
struct SoundFixture : ::testing::Test {
  // Static because SetUpTestSuite runs before any fixture object exists.
  static inline fs::path dir;
  Game g;
  static void SetUpTestSuite() {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = fs::temp_directory_path() / ("arena_sound_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Data");
    // Every file gets these same bytes, so sounds differ only by path and buffer number.
    const auto wav = encode_wav16({0, 100, -100, 0}, 22050, 1);
    for (const char* n : {"wybuch1", "wybuch2", "wybuch3", "wybuch4", "wybuch5", "bazuka", "granat-bomba",
                          "Minigan", "karabin", "strzelba", "snajper", "laser1", "prad", "miotacz", "zemsta",
                          "pilaluz", "pilatnie1", "pilatnie", "rejlgan", "granat-odbijasie", "bomba-odbijasie",
                          "przedmiot-odbijasie", "minapip", "duzygranat-rozpadasie", "ogien", "rikoszet1",
                          "rikoszet2", "rikoszet3", "kowadlo", "ciezkikamol", "fortepian", "beczka",
                          "postac-bierze-bron", "syf-spada", "bulbul", "psss1", "psss2", "plum", "deszcz",
                          "grzmot1", "grzmot2", "grzmot3", "postac", "wiatr1", "wiatr2", "wiatr3", "wiatr4",
                          "cisza", "netoper", "smiech1", "smiech2", "smiech3", "smiech4", "smiech5", "smiech6",
                          "smiech7"})
      write_file((dir / "Data" / (std::string(n) + ".wav")).string(), wav);
  }
  static void TearDownTestSuite() { fs::remove_all(dir); }
  static void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed assertion leaves only this function; the caller's loop goes on to the next file.
    ASSERT_TRUE(f.good()) << path;
  }
  void SetUp() override { g.game_dir = dir.string(); }
  // Called by the test itself, which first builds a FakeAudio with as many sources as it needs.
  void open(FakeAudio& a) {
    open_sound(g, &a);
    wczytaj_dzwieki(g);
    sound_reset_listener(g);
  }
};

// Opens the files it is told are good; a track plays until `end()` is called.
class FakeMusic : public Music {
 public:
  // Empty at first, so every open fails until a test adds names; the match is exact, including
  // case and extension.
  std::set<std::string> good;  // file names (without directory) that open
  std::vector<std::string> opened;
  int plays = 0, stops = 0;
  bool repeat = false;
  float volume = -1;
  bool open(const std::string& path, MusicFormat, int& ch, int& rate) override {
    const std::string name = fs::path(path).filename().string();
    // Recorded before the check, so refused attempts count too. The disk is not consulted.
    opened.push_back(name);
    if (!good.count(name)) return false;
    ch = 2;
    rate = 44100;
    current = name;
    return true;
  }
  void play(bool r, float v) override {
    ++plays;
    repeat = r;
    volume = v;
    playing_ = true;
  }
  void stop() override {
    ++stops;
    playing_ = false;
  }
  bool playing() const override { return playing_; }
  void set_volume(float v) override { volume = v; }
  void update() override {}
  void close() override {}
  // The track runs out: playing() turns false while stops stays unchanged, which tells it from
  // stop().
  void end() { playing_ = false; }
  // The last track opened successfully; a refused open, a stop or an end leaves it as it was.
  std::string current;

 private:
  bool playing_ = false;
};

}  // namespace soundtest
