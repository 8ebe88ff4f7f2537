// The music rules against a recording fake of the music output.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/game.h"
#include "sound/music.h"
#include "common/binstream.h"
#include "platform/audio.h"
#include "arena/sound/sound_fixture.h"

namespace fs = std::filesystem;

namespace {

using soundtest::FakeMusic;

struct MusicFixture : ::testing::Test {
  fs::path dir;
  Game g;
  FakeMusic m;
  void SetUp() override {
    dir = fs::temp_directory_path() / (std::string("arena_music_") +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "Music");
    fs::create_directories(dir / "Data");
    g.game_dir = dir.string();
    g.screen_mode = 1;
  }
  void TearDown() override { fs::remove_all(dir); }
  // Files in "Music\" and the list entries (names without extension) built from them.
  void files(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      ASSERT_TRUE(write_file_atomic((dir / "Music" / n).string(), std::vector<uint8_t>{1, 2, 3}));
      std::string s = n;
      g.file_lists[2].push_back(s.substr(0, s.find_last_of('.')));
    }
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) music_update(g);
  }
};

}  // namespace

TEST_F(MusicFixture, NonMusicFileNeverStormsTheDecoder) {
  files({"czytaj.txt"});
  inicjalizujmuzyke(g, &m);
  music_start_match(g);
  ticks(300);
  EXPECT_TRUE(m.opened.empty());  // unknown extension: no decoder is tried
  EXPECT_EQ(m.plays, 0);
}

TEST_F(MusicFixture, UnplayableTracksAreTriedOnceEach) {
  files({"a.ogg", "b.xm", "notes.txt"});  // none decodes
  inicjalizujmuzyke(g, &m);
  music_start_match(g);
  ticks(300);
  EXPECT_EQ(m.opened.size(), 2u);
  EXPECT_EQ(m.plays, 0);
  // A track that ends at once every time is given up on after one round too.
  m.good = {"a.ogg", "b.xm"};
  music_start_match(g);
  for (int i = 0; i < 300; ++i) {
    m.end();
    music_update(g);
  }
  EXPECT_LE(m.plays, 4);
}

TEST_F(MusicFixture, EmptyListPlaysNothing) {
  inicjalizujmuzyke(g, &m);
  music_start_match(g);
  ticks(100);
  music_next_track(g);
  EXPECT_TRUE(m.opened.empty());
}

TEST_F(MusicFixture, TracksMoveOnAndWrap) {
  files({"jeden.xm", "dwa.mod", "trzy.ogg"});
  m.good = {"jeden.xm", "dwa.mod", "trzy.ogg"};
  inicjalizujmuzyke(g, &m);
  graj_muzyke_w_grze(g, 2);
  EXPECT_EQ(m.current, "trzy.ogg");
  EXPECT_FALSE(m.repeat);
  music_next_track(g);  // after the last comes the first
  EXPECT_EQ(m.current, "jeden.xm");
  EXPECT_EQ(g.music_state.music_track, 0);
  // A track that ends after playing a while is followed by another.
  ticks(200);
  const int plays = m.plays;
  m.end();
  ticks(1);
  EXPECT_EQ(m.plays, plays + 1);
  // A bad file is skipped by "next".
  m.good.erase("dwa.mod");
  graj_muzyke_w_grze(g, 0);
  music_next_track(g);
  EXPECT_EQ(m.current, "trzy.ogg");
}

TEST_F(MusicFixture, SwitchesVolumeAndTheMenuTrack) {
  files({"jeden.xm"});
  m.good = {"jeden.xm", "menu.ogg", "autorzy.mp3"};
  ASSERT_TRUE(write_file_atomic((dir / "Data" / "menu.ogg").string(), std::vector<uint8_t>{1}));
  inicjalizujmuzyke(g, &m);
  std::string shown;
  g.music_state.show_message = [&](Game&, const std::string& t, int) { shown = t; };
  g.screen_mode = 0;
  music_play_menu(g);
  EXPECT_EQ(m.current, "menu.ogg");
  EXPECT_TRUE(m.repeat);
  EXPECT_TRUE(m.playing());
  set_music_volume(g, 0.25f);
  EXPECT_FLOAT_EQ(m.volume, 0.25f);
  g.screen_mode = 1;
  music_start_match(g);
  EXPECT_EQ(shown, "Odtwarzane: jeden.xm");
  set_music_on(g, false);
  EXPECT_FALSE(m.playing());
  music_start_match(g);  // music off: nothing starts
  EXPECT_FALSE(m.playing());
  set_music_on(g, true);
  EXPECT_TRUE(m.playing());
  EXPECT_EQ(m.current, "jeden.xm");
  EXPECT_FLOAT_EQ(m.volume, 0.25f);
  g.screen_mode = 0;  // in the main menu the switch brings back the menu's track
  set_music_on(g, false);
  set_music_on(g, true);
  EXPECT_EQ(m.current, "menu.ogg");
}

TEST_F(MusicFixture, DisabledMusicOpensNothing) {
  files({"jeden.xm"});
  m.good = {"jeden.xm"};
  g.general.music_disabled = 1;
  inicjalizujmuzyke(g, &m);
  music_start_match(g);
  music_play_menu(g);
  EXPECT_TRUE(m.opened.empty());
}

TEST_F(MusicFixture, NamesCannotLeaveTheMusicDirectory) {
  m.good = {"secret.ogg"};
  inicjalizujmuzyke(g, &m);
  EXPECT_FALSE(grajkawalek(g, "..\\..\\secret.ogg", false));
  graj_muzyke_w_grze(g, -1, "..\\secret.ogg");
  EXPECT_TRUE(m.opened.empty());
}
