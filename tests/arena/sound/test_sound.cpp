// The sound rules against a recording fake of the audio output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

#include "app/game.h"
#include "sound/sound.h"
#include "common/binstream.h"
#include "common/wav.h"
#include "platform/audio.h"
#include "arena/sound/sound_fixture.h"

namespace fs = std::filesystem;

using soundtest::FakeAudio;
using soundtest::SoundFixture;

TEST_F(SoundFixture, LoadsTheSixCollectionsInOrder) {
  FakeAudio a(4);
  open(a);
  // The sizes follow the set order and add up to 5 + 14 + 13 + 18 + 1 + 7 = 58, the number of
  // loads expected below. The first and last loaded names then pin the order in which the sets are
  // read.
  const size_t sizes[kSoundSets] = {5, 14, 13, 18, 1, 7};
  for (int s = 0; s < kSoundSets; ++s) EXPECT_EQ(g.sound.sets[static_cast<size_t>(s)].items.size(), sizes[s]);
  ASSERT_EQ(a.loaded.size(), 58u);
  EXPECT_NE(a.loaded.front().find("wybuch1.wav"), std::string::npos);
  EXPECT_NE(a.loaded.back().find("smiech7.wav"), std::string::npos);
  EXPECT_TRUE(g.sound.sets[snd_world].items[snd::world_rain].looping);
  EXPECT_FALSE(g.sound.sets[snd_world].items[snd::world_rain].positional);
  EXPECT_TRUE(g.sound.sets[snd_weapons].items[snd::weapon_laser].looping);
  EXPECT_EQ(a.listener, std::make_pair(0.0f, 0.0f));
}

TEST_F(SoundFixture, DisabledSoundKeepsEmptyEntries) {
  FakeAudio a(4);
  // Must be set before open, which does the loading. The sets keep their full item counts with
  // loaded left false, so item indexes stay valid and graj has an entry to look at but plays
  // nothing.
  g.general.sound_disabled = 1;
  open(a);
  EXPECT_TRUE(a.loaded.empty());
  EXPECT_EQ(g.sound.sets[snd_voice].items.size(), 7u);
  EXPECT_FALSE(g.sound.sets[snd_voice].items[0].loaded);
  graj(g, snd_explosions, 0, 0, 1, Vec2{0, 0});
  EXPECT_TRUE(a.plays.empty());
}

TEST_F(SoundFixture, MissingOrBrokenWavNamesTheFile) {
  FakeAudio a(4);
  // Missing, then truncated to its header.
  const fs::path plum = dir / "Data" / "plum.wav";
  const auto good = encode_wav16({0, 100, -100, 0}, 22050, 1);
  for (int round = 0; round < 2; ++round) {
    // In round 0 this makes the file missing. In round 1 it is already gone, which remove accepts
    // without throwing, and the first 20 bytes of a valid WAV take its place.
    fs::remove(plum);
    if (round == 1) write_file(plum.string(), std::vector<uint8_t>(good.begin(), good.begin() + 20));
    open_sound(g, &a);
    try {
      wczytaj_dzwieki(g);
      // ADD_FAILURE does not leave the test, so the second round and the restoring write at the
      // end still run.
      ADD_FAILURE() << "no error in round " << round;
    } catch (const SoundError& e) {
      EXPECT_NE(std::string(e.what()).find("plum.wav"), std::string::npos);
    }
  }
  write_file(plum.string(), good);
}

// Four sounds may start in one tick. Eight sources and five different items rule out a lack of
// sources or a repeated sound as the reason for the drop, and item 4 plays once the tick is reset.
TEST_F(SoundFixture, FifthSoundInOneTickIsDropped) {
  FakeAudio a(8);
  open(a);
  for (int i = 0; i < 5; ++i) graj(g, snd_explosions, i, 0, 1, Vec2{0, 0});
  EXPECT_EQ(a.plays.size(), 4u);
  sound_tick_reset(g);
  graj(g, snd_explosions, 4, 0, 1, Vec2{0, 0});
  EXPECT_EQ(a.plays.size(), 5u);
}

TEST_F(SoundFixture, SourceChoiceDropsOrCutsAsTheLoopsAllow) {
  FakeAudio a(2);
  open(a);
  // Both sources hold loops: a third sound is dropped.
  graj(g, snd_weapons, snd::weapon_laser, 0, 1, Vec2{0, 0});
  graj(g, snd_weapons, snd::weapon_electricity, 0, 1, Vec2{0, 0});
  // The test starts five sounds in all, one more than a tick allows, so without this reset the
  // last one would be lost to the tick limit and not to the choice of source.
  sound_tick_reset(g);
  graj(g, snd_explosions, 0, 0, 1, Vec2{0, 0});
  ASSERT_EQ(a.plays.size(), 2u);
  // One of them not looping: that one is cut for the new sound.
  stop_sound(g, snd_weapons, snd::weapon_laser);
  graj(g, snd_objects, 9, 0, 1, Vec2{0, 0});  // anvil on the freed source 0
  ASSERT_EQ(a.plays.size(), 3u);
  EXPECT_EQ(a.plays.back().source, 0);
  // Source 1 still loops the electricity and source 0 plays the anvil, so the anvil is the one
  // that can give way.
  graj(g, snd_explosions, 1, 0, 1, Vec2{0, 0});
  ASSERT_EQ(a.plays.size(), 4u);
  EXPECT_EQ(a.plays.back().source, 0);
  EXPECT_EQ(a.stops.back(), 0);  // the anvil was stopped first
  // A finished sound frees its source, which is preferred.
  a.finish(0);
  stop_sound(g, snd_weapons, snd::weapon_electricity);
  graj(g, snd_explosions, 2, 0, 1, Vec2{0, 0});
  EXPECT_EQ(a.plays.back().source, 0);
}

TEST_F(SoundFixture, InterruptibleSourceIsTakenBeforeANonLoopingOne) {
  FakeAudio a(2);
  open(a);
  // Both sources will hold sounds that do not loop, so either could be cut. The flag on the anvil
  // is what makes the third sound take source 1 and not source 0.
  g.sound.sets[snd_objects].items[9].interruptible = true;
  graj(g, snd_explosions, 0, 0, 1, Vec2{0, 0});  // source 0, plays
  graj(g, snd_objects, 9, 0, 1, Vec2{0, 0});     // source 1, interruptible
  graj(g, snd_explosions, 1, 0, 1, Vec2{0, 0});
  EXPECT_EQ(a.plays.back().source, 1);
}

TEST_F(SoundFixture, PositionGainAndPitchSpread) {
  FakeAudio a(4);
  open(a);
  set_sound_volume(g, 50);
  float lo = 10, hi = 0;
  for (int i = 0; i < 3000; ++i) {
    // The reset lifts the limit of four plays per tick and finish frees source 0, so all 3000
    // rounds really play and add a pitch sample.
    sound_tick_reset(g);
    a.finish(0);
    graj(g, snd_explosions, 0, 5000, 0.8, Vec2{-90, 360});
    const SourceParams& p = a.plays.back().p;
    lo = std::min(lo, p.pitch);
    hi = std::max(hi, p.pitch);
  }
  // A spread of 5000 shifts the 22050 Hz rate by -2500 to +2499, which gives pitches from about
  // 0.887 to 1.113. The small tolerance covers float rounding.
  EXPECT_GE(lo, (22050.0f - 2500) / 22050 - 1e-6f);
  EXPECT_LE(hi, (22050.0f + 2499) / 22050 + 1e-6f);
  EXPECT_LT(lo, 0.9f);  // the spread is actually used
  EXPECT_GT(hi, 1.1f);
  // World pixels are divided by 180: -90 gives -0.5 and 360 gives 2. The gain is the sound's own
  // volume times the general one, 0.8 * 50 / 100 = 0.4.
  const SourceParams& p = a.plays.back().p;
  EXPECT_FLOAT_EQ(p.x, -0.5f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
  EXPECT_FLOAT_EQ(p.gain, 0.4f);
  // With no spread the pitch is exactly 1. The new play is a new entry, so it is read through
  // back() again and not through p.
  graj(g, snd_explosions, 1, 0, 1, Vec2{0, 0});
  EXPECT_FLOAT_EQ(a.plays.back().p.pitch, 1.0f);
}

TEST_F(SoundFixture, SoundsOffAndListener) {
  FakeAudio a(4);
  open(a);
  g.camera_x = 180;
  g.camera_y = 0;
  g.screen_w = 360;
  g.screen_h = 360;
  place_listener(g);
  // The listener sits at the middle of the screen in the same units as the sounds: (180 + 360 / 2)
  // / 180 = 2 and (0 + 360 / 2) / 180 = 1.
  EXPECT_EQ(a.listener, std::make_pair(2.0f, 1.0f));
  graj(g, snd_world, snd::world_rain, 0, 1, Vec2{0, 0});
  graj(g, snd_weapons, snd::weapon_flamer, 0, 1, Vec2{0, 0});
  set_sounds_on(g, false);
  EXPECT_FALSE(sound_playing(g, snd_world, snd::world_rain));
  EXPECT_FALSE(sound_playing(g, snd_weapons, snd::weapon_flamer));
  // Counted after the switch, so that the check below sees just the attempt made while sounds are
  // off.
  const size_t n = a.plays.size();
  graj(g, snd_explosions, 0, 0, 1, Vec2{0, 0});
  EXPECT_EQ(a.plays.size(), n);
}

TEST_F(SoundFixture, EndOfMatchStopsLoopsAndSilencesEverySource) {
  FakeAudio a(3);
  open(a);
  graj(g, snd_world, snd::world_wind_first + 1, 0, 1, Vec2{0, 0});
  graj(g, snd_objects, snd::object_fire, 0, 1, Vec2{0, 0});
  stop_looping_sounds(g);
  for (int s = 0; s < 3; ++s) EXPECT_FALSE(a.source_playing(s));
  stop_all_sources(g);
  silence_all_sources(g);
  // Two loops plus one play on each of the three sources. There is no tick reset in this test, so
  // the silence must not be held back by the limit of four plays per tick.
  ASSERT_EQ(a.plays.size(), 5u);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(a.plays[static_cast<size_t>(2 + s)].source, s);
  close_sound(g);
  EXPECT_EQ(a.freed.size(), 58u);
}

TEST_F(SoundFixture, TeamSoundsLoadPlayAndClear) {
  FakeAudio a(2);
  open(a);
  fs::create_directories(dir / "Teams" / "ludzie");
  ASSERT_TRUE(write_file_atomic((dir / "Teams" / "ludzie" / "dzw3.wav").string(), encode_wav16({1, 2}, 22050, 1)));
  clear_team_sounds(g, 2);
  // The name has backslashes and is relative to the game directory, yet it must find the file
  // written above with native separators.
  load_team_sound(g, 2, 3, "Teams\\ludzie\\dzw3.wav");
  graj_team(g, 2, 3, 7000, 1, Vec2{10, 10});
  ASSERT_EQ(a.plays.size(), 1u);
  graj_team(g, 2, 4, 0, 1, Vec2{10, 10});  // an absent slot is silent
  graj_team(g, 12, 0, 0, 1, Vec2{10, 10}); // no such team
  EXPECT_EQ(a.plays.size(), 1u);
  clear_team_sounds(g, 2);
  // One buffer is freed in total: the first clear had nothing to free, and the 58 common sounds
  // stay loaded. Clearing also stops the source that was still playing the team's sound.
  EXPECT_EQ(a.freed.size(), 1u);
  EXPECT_FALSE(a.source_playing(0));
}

TEST_F(SoundFixture, PlayingNeverTouchesTheGamesGenerator) {
  FakeAudio a(4);
  open(a);
  g.rng.set_seed(1234);
  // Both calls ask for a pitch spread and so need random numbers. Drawing them from g.rng would
  // make the game's later random events depend on which sounds were played.
  graj(g, snd_explosions, 0, 5000, 1, Vec2{0, 0});
  graj(g, snd_voice, 3, 5000, 1, Vec2{0, 0});
  EXPECT_EQ(g.rng.seed(), 1234u);
  EXPECT_EQ(a.plays.size(), 2u);
}
