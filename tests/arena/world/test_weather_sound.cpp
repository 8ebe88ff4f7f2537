// The weather's sounds through the game's sound rules: the rain loop, the wind loops and
// their cross-fade, thunder, and the bottom menu's height the sky reaches below.
#include <gtest/gtest.h>

#include "app/game.h"
#include "sound/sound.h"
#include "arena/sound/sound_fixture.h"
#include "world/terrain.h"
#include "world/weather.h"

namespace {

struct WeatherSound : soundtest::SoundFixture {
  void SetUp() override {
    soundtest::SoundFixture::SetUp();
    g.general.max_drops = 20;
    g.general.max_stars = 10;
    create_pools(g);
    terrain_allocate(g, 1200, 800);
    g.rng.set_seed(7);
  }
  int buffer_of(int sound) const { return g.sound.sets[snd_world].items[static_cast<size_t>(sound)].buffer; }
  // The plays of one world sound, in order.
  std::vector<soundtest::FakeAudio::Play> plays_of(const soundtest::FakeAudio& a, int sound) const {
    std::vector<soundtest::FakeAudio::Play> out;
    for (const auto& p : a.plays)
      if (p.buffer == buffer_of(sound)) out.push_back(p);
    return out;
  }
  // The gain of the last update of the source a sound plays on.
  float last_gain(const soundtest::FakeAudio& a, int sound) const {
    float gain = -1;
    for (const auto& u : a.updates)
      if (u.buffer == buffer_of(sound)) gain = u.p.gain;
    return gain;
  }
  void tick_weather(int n) {
    for (int i = 0; i < n; ++i) {
      sound_tick_reset(g);
      update_weather(g);
      update_precipitation(g);
    }
  }
};

class MenuPicture : public Image {
 public:
  MenuPicture() : Image(640, 90 * 5, 640, 90) {}

 protected:
  void upload(int, int, int, int) override {}
};

}  // namespace

TEST_F(WeatherSound, RainLoopPlaysWhileItRainsAndStopsWithTheRain) {
  soundtest::FakeAudio a(8);
  open(a);
  set_sound_volume(g, 40);
  g.world.rain = 1;
  tick_weather(10);
  auto rain = plays_of(a, kSoundRain);
  ASSERT_EQ(rain.size(), 1u);  // started once, then left looping
  EXPECT_TRUE(rain[0].p.looping);
  EXPECT_FALSE(rain[0].p.positional);
  EXPECT_FLOAT_EQ(rain[0].p.gain, 0.4f);  // the effects volume
  EXPECT_TRUE(a.source_playing(rain[0].source));

  // Sounds switched off stop it; back on, it starts again while the rain goes on.
  set_sounds_on(g, false);
  EXPECT_FALSE(a.source_playing(rain[0].source));
  tick_weather(3);
  EXPECT_EQ(plays_of(a, kSoundRain).size(), 1u);
  set_sounds_on(g, true);
  tick_weather(1);
  rain = plays_of(a, kSoundRain);
  ASSERT_EQ(rain.size(), 2u);

  g.world.rain = 0;
  tick_weather(1);
  EXPECT_FALSE(a.source_playing(rain[1].source));
  tick_weather(5);
  EXPECT_EQ(plays_of(a, kSoundRain).size(), 2u);
}

TEST_F(WeatherSound, WindLoopsCrossFadeBetweenBands) {
  soundtest::FakeAudio a(8);
  open(a);
  g.world.wind = 0.1f;  // u = 20: the first loop
  tick_weather(1);
  const int first = snd::world_wind_first;
  ASSERT_EQ(plays_of(a, first).size(), 1u);
  EXPECT_TRUE(plays_of(a, first)[0].p.looping);
  tick_weather(300);
  // Gain 0.1 x 1.3 + 0.35 + the slow wobble (at most 0.3): between 0.18 and 0.78.
  const float settled = last_gain(a, first);
  EXPECT_GT(settled, 0.18f);
  EXPECT_LT(settled, 0.78f);

  g.world.wind = -0.3f;  // u = 60: the third loop fades in, the first fades out
  tick_weather(1);
  const int third = snd::world_wind_first + 2;
  ASSERT_EQ(plays_of(a, third).size(), 1u);
  EXPECT_LE(plays_of(a, third)[0].p.gain, 0.001f);
  tick_weather(99);
  const float half_out = last_gain(a, first);
  EXPECT_NEAR(half_out, settled * 0.5f, 0.05f);  // halfway through the 200 ticks
  EXPECT_NEAR(last_gain(a, third), 0.5f, 0.01f);
  tick_weather(100);
  EXPECT_FALSE(a.source_playing(plays_of(a, first)[0].source));
  EXPECT_TRUE(a.source_playing(plays_of(a, third)[0].source));

  // Calm: the last loop fades out and stops.
  g.world.wind = 0.01f;
  tick_weather(200);
  EXPECT_FALSE(a.source_playing(plays_of(a, third)[0].source));
  EXPECT_EQ(g.sky.sound.band, -1);
}

TEST_F(WeatherSound, ThunderIsHeardAndNeverChangesTheSimulation) {
  soundtest::FakeAudio a(8);
  open(a);
  Game quiet;
  quiet.general.max_drops = 20;
  quiet.general.max_stars = 10;
  create_pools(quiet);
  terrain_allocate(quiet, 1200, 800);
  quiet.rng.set_seed(7);
  quiet.sounds_on = 0;
  for (Game* w : {&g, &quiet}) {
    w->world.storm = 1;
    w->world.storm_interval = 1;  // a flash every tick
  }
  int thunder = 0;
  for (int i = 0; i < 40; ++i) {
    sound_tick_reset(g);
    update_storm(g);
    update_storm(quiet);
    ASSERT_EQ(g.sky.flash, quiet.sky.flash) << i;
    ASSERT_EQ(g.rng.seed(), quiet.rng.seed()) << i;
  }
  for (int s = kSoundThunder; s < kSoundThunder + 3; ++s)
    for (const auto& p : plays_of(a, s)) {
      if (p.p.y == 0.0f) continue;  // the bolt's own crack where it leaves the terrain's top
      ++thunder;
      EXPECT_GE(p.p.gain, 0.5f);  // (Random(v div 2) + v div 2) / 100 at volume 100
      EXPECT_LT(p.p.gain, 1.0f);
      EXPECT_GE(p.p.pitch, 0.3f);
      EXPECT_LT(p.p.pitch, 0.8f);
    }
  EXPECT_GT(thunder, 5);
}

TEST_F(WeatherSound, SkyReachesBelowTheBottomMenuPicture) {
  // The bottom menu's base height is that of its picture once loaded.
  EXPECT_EQ(bottom_menu_base_height(g), 76);
  g.gfx.menu_back.image = std::make_unique<MenuPicture>();
  g.gfx.menu_back.pattern_h = 90;
  EXPECT_EQ(bottom_menu_base_height(g), 90);
}
