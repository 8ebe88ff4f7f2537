#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/game.h"
#include "platform/device.h"
#include "world/weather.h"

namespace {

// Records what the sky asks the device to draw.
struct Call {
  enum Kind { kQuad, kTexture, kDisc, kLine, kPixel } kind;
  PointF p[4];
  uint32_t colour;
  int pattern;
  int effect;
};

class FakeImage : public Image {
 public:
  FakeImage(int w, int h, int pw, int ph) : Image(w, h, pw, ph) {}

 protected:
  void upload(int, int, int, int) override {}
};

class RecordingDevice : public Device {
 public:
  std::vector<Call> calls;
  std::unique_ptr<Image> create_image(int w, int h, const uint32_t*, int pw, int ph) override {
    return std::make_unique<FakeImage>(w, h, pw, ph);
  }
  void clear(uint32_t) override {}
  void begin_scene() override {}
  void end_scene() override {}
  void present() override {}
  void set_clip(int, int, int, int) override {}
  void reset_clip() override {}
  void pixel(int x, int y, uint32_t c, int e) override {
    calls.push_back({Call::kPixel, {{float(x), float(y)}}, c, 0, e});
  }
  void line(float x1, float y1, float x2, float y2, uint32_t c1, uint32_t, int e) override {
    calls.push_back({Call::kLine, {{x1, y1}, {x2, y2}}, c1, 0, e});
  }
  void quad(const PointF p[4], const uint32_t c[4], int e) override {
    calls.push_back({Call::kQuad, {p[0], p[1], p[2], p[3]}, c[0], 0, e});
  }
  void disc(float x, float y, float r, uint32_t c, int e) override {
    calls.push_back({Call::kDisc, {{x, y}, {r, r}}, c, 0, e});
  }
  void texture_map(Image&, const PointF p[4], const uint32_t c[4], int pattern, int e) override {
    calls.push_back({Call::kTexture, {p[0], p[1], p[2], p[3]}, c[0], pattern, e});
  }
  void texture_map_src(Image&, const PointF p[4], const uint32_t c[4], int, int, int, int, int e) override {
    calls.push_back({Call::kTexture, {p[0], p[1], p[2], p[3]}, c[0], 0, e});
  }
  bool read_frame(std::vector<uint32_t>&) override { return false; }
};

// A game with a terrain of w x h (all air) and its pools.
void make_world(Game& g, int w = 1200, int h = 800) {
  g.general.max_drops = 20;
  g.general.max_stars = 10;
  create_pools(g);
  terrain_allocate(g, w, h);
  g.rng.set_seed(7);
}

void set_key(TSky& s, int hour, std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom) {
  s.keys[static_cast<size_t>(hour)].enabled = 1;
  s.keys[static_cast<size_t>(hour)].top = top;
  s.keys[static_cast<size_t>(hour)].bottom = bottom;
}

int byte_of(int32_t c, int i) { return (static_cast<uint32_t>(c) >> (8 * i)) & 0xFF; }

}  // namespace

TEST(SkyColours, KeysAtSixAndEighteenInterpolateOverMidnight) {
  Game g;
  TSky& s = g.sky;
  // Hour 0 is not enabled, but its stored colours start the morning span.
  s.keys[0].top = {0, 0, 0};
  s.keys[0].bottom = {30, 60, 90};
  set_key(s, 6, {60, 120, 180}, {0, 0, 0});
  set_key(s, 18, {120, 0, 240}, {240, 120, 0});
  compute_sky_spans(s);
  EXPECT_EQ(s.keys[3].key_hour, 0);
  EXPECT_EQ(s.keys[3].span, 6);
  EXPECT_EQ(s.keys[17].key_hour, 6);
  EXPECT_EQ(s.keys[17].span, 12);
  EXPECT_EQ(s.keys[23].key_hour, 18);
  EXPECT_EQ(s.keys[23].span, 12);  // reaches over midnight to hour 6

  struct Case {
    int time;
    std::array<int, 3> top, bottom;
  };
  const Case cases[] = {
      {1200, {90, 60, 210}, {120, 60, 0}},  // halfway from key 6 to key 18
      {2000, {110, 20, 230}, {200, 100, 0}},  // one sixth from key 18 toward key 6
      {200, {20, 40, 60}, {20, 40, 60}},      // one third from hour 0's colours toward key 6
      {600, {60, 120, 180}, {0, 0, 0}},       // on a key
      {1800, {120, 0, 240}, {240, 120, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    g.world.time_of_day = c.time;
    update_sky_colours(g);
    EXPECT_EQ(static_cast<uint32_t>(s.top_colour) >> 24, 0xFFu);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(byte_of(s.top_colour, i), c.top[static_cast<size_t>(i)]) << "top byte " << i;
      EXPECT_EQ(byte_of(s.bottom_colour, i), c.bottom[static_cast<size_t>(i)]) << "bottom byte " << i;
    }
  }
}

TEST(SkyColours, NoEnabledKeyOrOnlyHourZeroGivesSpan24AndKeyZero) {
  for (bool hour0 : {false, true}) {
    SCOPED_TRACE(hour0);
    Game g;
    TSky& s = g.sky;
    s.keys[0].enabled = hour0;
    s.keys[0].top = {1, 2, 3};
    s.keys[0].bottom = {4, 5, 6};
    s.keys[9].top = {200, 200, 200};  // stored but not enabled
    compute_sky_spans(s);
    for (const TSkyKey& k : s.keys) {
      EXPECT_EQ(k.span, 24);
      EXPECT_EQ(k.key_hour, 0);
    }
    g.world.time_of_day = 1530;
    update_sky_colours(g);
    EXPECT_EQ(static_cast<uint32_t>(s.top_colour), 0xFF030201u);
    EXPECT_EQ(static_cast<uint32_t>(s.bottom_colour), 0xFF060504u);
  }
}

TEST(SkyColours, WeatherDimsTheGradientAndSetsTheTint) {
  Game g;
  make_world(g);
  set_key(g.sky, 0, {100, 100, 100}, {200, 200, 200});
  compute_sky_spans(g.sky);
  update_sky_colours(g);
  update_sky_weather(g);
  // Clear sky: colours untouched; the tint lifts dark bytes by 130 and caps bright ones.
  EXPECT_EQ(static_cast<uint32_t>(g.sky.top_colour), 0xFF646464u);
  EXPECT_EQ(static_cast<uint32_t>(g.sky.terrain_tint), 0xFFF2F2F2u);  // (230 + 255) / 2
  EXPECT_EQ(g.sky.darkness, 0);
  EXPECT_DOUBLE_EQ(g.sky.gradient_step[0], 1.0);
  // Rain: factors move 0.005 toward 0.92; 100 x 0.995 = 99.5 rounds to even (100).
  g.world.rain = 1;
  update_sky_colours(g);
  update_sky_weather(g);
  EXPECT_DOUBLE_EQ(g.sky.factor[0], 0.995);
  EXPECT_EQ(static_cast<uint32_t>(g.sky.top_colour), 0xFF646464u);
  EXPECT_EQ(static_cast<uint32_t>(g.sky.bottom_colour), 0xFFC7C7C7u);
  EXPECT_EQ(g.sky.target_darkness, 70);
  EXPECT_EQ(g.sky.darkness, 4);
}

TEST(SkyParallax, EdgeCases) {
  struct Case {
    int tw, th;
    double px, py;
    int sky_w, sky_h;
  };
  // Screen 640 x 480, bottom menu base 76: the sky is at least 670 x 556.
  const Case cases[] = {
      {2000, 1000, (1600.0 - 640) / (2000 - 640), (800.0 - 480) / (1000 - 480), 1600, 800},
      {640, 480, 0, 0, 670, 556},  // terrain as large as the screen: no division by zero
      {400, 300, 0, 0, 670, 556},  // smaller than the screen: ratios outside 0..1 become 0
      {700, 600, 0.5, 76.0 / 120.0, 670, 556},
      {900, 2000, (720.0 - 640) / 260, (1600.0 - 480) / 1520, 720, 1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tw);
    Game g;
    make_world(g, c.tw, c.th);
    ustaw_parametry_nieba(g);
    EXPECT_EQ(g.sky.width, c.sky_w);
    EXPECT_EQ(g.sky.height, c.sky_h);
    EXPECT_DOUBLE_EQ(g.sky.parallax_x, c.px);
    EXPECT_DOUBLE_EQ(g.sky.parallax_y, c.py);
    EXPECT_GE(g.sky.parallax_x, 0.0);
    EXPECT_LE(g.sky.parallax_x, 1.0);
  }
}

TEST(SkyDayClock, StepsAreQuantisedToTheTickCycle) {
  // world_ticks runs 0..179; the clock steps when it is a multiple of the day length.
  struct Case {
    int day_length, steps_per_cycle;
  };
  for (Case c : {Case{40, 5}, Case{100, 2}, Case{500, 1}, Case{1, 180}, Case{0, 180}}) {
    SCOPED_TRACE(c.day_length);
    Game g;
    make_world(g);
    g.sky.day_length = c.day_length;
    g.world.time_of_day = 2399;
    for (int t = 0; t < 180; ++t) {
      g.world_ticks = t;
      day_clock(g);
    }
    EXPECT_EQ(g.world.time_of_day, (2399 + c.steps_per_cycle) % 2400);
  }
  Game g;
  make_world(g);
  g.world.paused = 1;
  g.world.time_of_day = 700;
  g.world_ticks = 0;
  day_clock(g);
  EXPECT_EQ(g.world.time_of_day, 700);
}

TEST(SkyClouds, AllSeventyAliveReplacesRecordZero) {
  Game g;
  make_world(g);
  g.world.cloud_amount = 70;
  for (int i = 0; i < kCloudsUsed; ++i) g.clouds[static_cast<size_t>(i)].alive = 1;
  g.sky.cloud_count = 70;
  EXPECT_EQ(spawn_cloud(g, 200, 300, 100, true, 40, 2, 1.0, Vec2{-302, 10}), 0);
  EXPECT_EQ(g.clouds[0].width, 300);
  EXPECT_EQ(g.clouds[0].x, -302);
  EXPECT_EQ(g.clouds[70].alive, 0);  // the 71st record is never used

  // Fewer allowed than alive: refused, by the live count or by the busy records.
  g.world.cloud_amount = 69;
  EXPECT_EQ(spawn_cloud(g, 200, 300, 100, true, 40, 2, 1.0, Vec2{0, 10}), -1);
  g.sky.cloud_count = 0;
  EXPECT_EQ(spawn_cloud(g, 200, 300, 100, true, 40, 2, 1.0, Vec2{0, 10}), -1);
  // A free record after few busy ones is taken.
  g.clouds[5].alive = 0;
  g.world.cloud_amount = 5;
  EXPECT_EQ(spawn_cloud(g, 200, 300, 100, false, 40, 2, 1.0, Vec2{0, 10}), 5);
  EXPECT_EQ(static_cast<uint32_t>(g.clouds[5].colour), 0xC8282828u);
  EXPECT_FLOAT_EQ(g.clouds[5].darkness, 215.0f / 255.0f);
}

TEST(SkyClouds, CalmAirStillDriftsRight) {
  Game g;
  make_world(g);
  g.world.wind = 0;
  g.world.cloud_amount = 0;  // keep the random spawn out of the way
  g.clouds[3] = TCloud{};
  g.clouds[3].alive = 1;
  g.clouds[3].width = 200;
  g.clouds[3].height = 80;
  g.clouds[3].speed = 2.0;
  g.clouds[3].x = -202;  // where a new cloud enters
  g.clouds[3].y = 10;
  update_clouds(g);
  EXPECT_EQ(g.clouds[3].alive, 1);
  EXPECT_DOUBLE_EQ(g.clouds[3].x, -202 + 0.2);
  EXPECT_EQ(g.sky.cloud_count, 1);
  // Leaving on the right edge kills it; a left wind carries clouds out on the left.
  g.clouds[3].x = 1200 + 200;
  update_clouds(g);
  EXPECT_EQ(g.clouds[3].alive, 0);
  g.clouds[3].alive = 1;
  g.clouds[3].x = -200;
  g.world.wind = -0.3f;
  update_clouds(g);
  EXPECT_EQ(g.clouds[3].alive, 0);
}

TEST(SkyClouds, InitialCloudsFollowTheAmount) {
  Game g;
  make_world(g);
  g.world.clouds = 1;
  for (int type : {0, 1}) {
    for (TCloud& c : g.clouds) c.alive = 0;
    g.world.cloud_type = static_cast<uint8_t>(type);
    g.world.cloud_amount = 12;
    ustaw_parametry_nieba(g);
    poprawustawienianieba_powczytaniu(g);
    int alive = 0;
    for (const TCloud& c : g.clouds) alive += c.alive;
    EXPECT_EQ(alive, 13) << "type " << type;
    for (const TCloud& c : g.clouds) {
      if (!c.alive) continue;
      EXPECT_GE(c.width, c.height);
      EXPECT_LT(c.pattern, type == 0 ? 4 : 5);
    }
  }
}

TEST(SkyDrops, NeverUseTheLastRecordAndDieAtTheLiquid) {
  Game g;
  make_world(g);  // max_drops 20: records 0..20
  g.world.rain = 1;
  for (int i = 0; i < 100; ++i) spawn_drop(g);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(g.drops[i].alive, 1) << i;
  EXPECT_EQ(g.drops[20].alive, 0);

  // A drop reaching the liquid surface dies; without a liquid it falls on.
  struct Case {
    int liquid_kind;
    double y;
    bool alive_after;
  };
  for (Case c : {Case{1, 290, false}, Case{0, 290, true}, Case{2, 200, true}}) {
    SCOPED_TRACE(c.liquid_kind);
    g.drops.kill_all();
    g.world.liquid_kind = static_cast<uint8_t>(c.liquid_kind);
    g.world.liquid_y = 300;
    TDrop& d = g.drops[0];
    d = TDrop{};
    d.alive = 1;
    d.x = 100;
    d.y = c.y;
    d.vy = 12;
    update_drops(g);
    EXPECT_EQ(d.alive != 0, c.alive_after);
  }
  // Past the side edges moving outward, or below the view.
  g.world.liquid_kind = 0;
  struct Edge {
    double x, vx, y;
    bool alive_after;
  };
  for (Edge e : {Edge{-130, -1, 0, false}, Edge{-130, 1, 0, true}, Edge{1330, 1, 0, false}, Edge{600, 0, 481, false}}) {
    TDrop& d = g.drops[0];
    d = TDrop{};
    d.alive = 1;
    d.x = e.x;
    d.vx = e.vx;
    d.y = e.y;
    update_drops(g);
    EXPECT_EQ(d.alive != 0, e.alive_after) << e.x << " " << e.vx;
  }
}

TEST(SkyDrops, SnowInCalmAirKeepsItsFall) {
  Game g;
  make_world(g);
  TDrop& d = g.drops[0];
  d.alive = 1;
  d.snow = 1;
  d.x = 100;
  d.y = 0;
  d.vx = 0.05;
  d.vy = 1.7;
  for (int i = 0; i < 10; ++i) update_drops(g);
  EXPECT_DOUBLE_EQ(d.vy, 1.7);
  EXPECT_GT(d.y, 0);
  d.vx = 0.5;  // in wind the fall is limited to twice the drift
  d.vy = 5;
  update_drops(g);
  EXPECT_LE(std::fabs(d.vy), 1.0);
}

TEST(SkyStorm, FlashFlickersAndFades) {
  Game g;
  make_world(g);
  TSky& s = g.sky;
  s.flash = s.flash_peak = 50;
  s.flash_count = 1;
  s.flash_fade = 20;
  g.world.storm_interval = 1 << 30;  // no new flash or strike during the test
  g.weapons.lightning_timer = 10;
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    update_storm(g);
    seen.push_back(s.flash);
  }
  // 50 -> 30 -> 10 -> (below 0: second flicker) 50 -> 30 -> 10 -> (count negative) 0
  EXPECT_EQ(seen, (std::vector<int>{30, 10, 50, 30, 10, 0, 0, 0}));
}

TEST(SkyStorm, StrikesOnlyWhenTheTimerHasRunDown) {
  Game g;
  make_world(g);
  g.world.storm_interval = 1;  // Random(1) is always 0
  g.weapons.lightning_timer = 6;
  update_storm(g);
  EXPECT_EQ(g.weapons.lightning_timer, 6);
  g.weapons.lightning_timer = 5;
  update_storm(g);
  EXPECT_EQ(g.weapons.lightning_timer, 30);
}

TEST(SkyDraw, GradientBandsCoverTheViewInTheTopColour) {
  Game g;
  make_world(g, 1000, 700);
  set_key(g.sky, 0, {10, 20, 30}, {110, 120, 130});
  g.sky.visible = {0, 0, 0, 0, 0};
  ustaw_parametry_nieba(g);
  poprawustawienianieba_powczytaniu(g);
  update_sky_weather(g);
  RecordingDevice d;
  draw_sky(g, d, SkyImages{});
  ASSERT_FALSE(d.calls.empty());
  EXPECT_EQ(d.calls[0].kind, Call::kQuad);
  EXPECT_EQ(d.calls[0].colour, 0xFF1E140Au);
  EXPECT_FLOAT_EQ(d.calls[0].p[0].y, 0.0f);
  EXPECT_FLOAT_EQ(d.calls[0].p[1].x, 640.0f);
  float covered = 0;
  for (const Call& c : d.calls) covered = std::max(covered, c.p[2].y);
  EXPECT_GE(covered, 480.0f);
  // A flash brightens every band.
  g.sky.flash = 40;
  RecordingDevice f;
  draw_sky(g, f, SkyImages{});
  EXPECT_EQ(f.calls[0].colour, 0xFF463C32u);
}

TEST(SkyDraw, CloudsGoToTheirLayerAsSkewedQuads) {
  Game g;
  make_world(g, 1000, 700);
  ustaw_parametry_nieba(g);
  g.world.clouds = 1;
  FakeImage cloud(256, 640, 256, 128);
  SkyImages img;
  img.cloud = &cloud;
  auto put = [&](int i, bool behind, bool mirrored) {
    TCloud& c = g.clouds[static_cast<size_t>(i)];
    c = TCloud{};
    c.alive = 1;
    c.x = 100;
    c.y = 50;
    c.width = 200;
    c.height = 80;
    c.behind = behind;
    c.mirrored = mirrored;
    c.pattern = static_cast<uint8_t>(i);
    c.colour = static_cast<int32_t>(0xC0808080u);
  };
  put(1, true, false);
  put(2, false, false);
  put(3, false, true);
  g.camera_x = 20;
  g.camera_y = 40;
  RecordingDevice back, front;
  draw_clouds(g, back, img, true);
  draw_front_clouds(g, front, img);
  ASSERT_EQ(back.calls.size(), 1u);
  ASSERT_EQ(front.calls.size(), 2u);
  EXPECT_EQ(back.calls[0].pattern, 1);
  // Behind: half the vertical camera shift. Bottom edge from (t, b + h) to (t + w, b + h).
  EXPECT_FLOAT_EQ(back.calls[0].p[3].x, 80.0f);
  EXPECT_FLOAT_EQ(back.calls[0].p[3].y, 50 - 20 + 80.0f);
  const Call& q = front.calls[0];
  EXPECT_FLOAT_EQ(q.p[0].y, 10.0f);
  // The sky is 800 x 560 here. Skew s = (560 - 50) / 40 x 200 / 40 = 63.75 and shift
  // k = (100 - 400) / 20 x 200 / 40 = -75 move the top edge to -58.75 .. 268.75.
  ASSERT_EQ(g.sky.width, 800);
  ASSERT_EQ(g.sky.height, 560);
  EXPECT_NEAR(q.p[0].x, -58.75, 1e-3);
  EXPECT_NEAR(q.p[1].x, 268.75, 1e-3);
  EXPECT_EQ(q.colour, 0xC0808080u);
  // Mirrored: left and right exchanged.
  EXPECT_FLOAT_EQ(front.calls[1].p[0].x, q.p[1].x);
  EXPECT_FLOAT_EQ(front.calls[1].p[3].x, q.p[2].x);
  // Hidden by the scenario: nothing drawn.
  g.sky.visible[kSkyClouds] = 0;
  RecordingDevice none;
  draw_front_clouds(g, none, img);
  EXPECT_TRUE(none.calls.empty());
}

TEST(SkyDraw, RainOnlyWhenOnAndVisible) {
  Game g;
  make_world(g);
  g.world.rain = 1;
  for (int i = 0; i < 5; ++i) spawn_drop(g);
  for (TDrop& d : g.drops) d.y = 100;  // in view
  RecordingDevice d;
  draw_rain_and_snow(g, d, SkyImages{});
  EXPECT_EQ(d.calls.size(), 5u);
  for (const Call& c : d.calls) EXPECT_EQ(c.kind, Call::kLine);
  g.sky.visible[kSkyPrecipitation] = 0;
  RecordingDevice hidden;
  draw_rain_and_snow(g, hidden, SkyImages{});
  EXPECT_TRUE(hidden.calls.empty());
  g.sky.visible[kSkyPrecipitation] = 1;
  g.world.rain = 0;
  RecordingDevice off;
  draw_rain_and_snow(g, off, SkyImages{});
  EXPECT_TRUE(off.calls.empty());
}
