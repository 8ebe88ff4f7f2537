// Sky set-up and the colour clock: spans of the hour keys, interpolated gradient ends,
// weather dimming, the terrain tint, and the positions of sun, moon and stars.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "world/weather.h"
#include "gfx/graphics.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

double sin_deg(double a) { return std::sin(a * kDegToRad); }
double cos_deg(double a) { return std::cos(a * kDegToRad); }

// The unsigned cast keeps the shift from dragging the sign bit along, as the alpha byte makes
// these colours negative.
int byte_of(int32_t colour, int i) { return static_cast<int>((static_cast<uint32_t>(colour) >> (8 * i)) & 0xFF); }

// b0 lands in the lowest byte and alpha is opaque: 0x10, 0x20, 0x30 give 0xFF302010.
int32_t make_colour(int b0, int b1, int b2) {
  return static_cast<int32_t>(0xFF000000u | (static_cast<uint32_t>(b2 & 0xFF) << 16) |
                              (static_cast<uint32_t>(b1 & 0xFF) << 8) | static_cast<uint32_t>(b0 & 0xFF));
}

int clamp_byte(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, 255)); }

// Moves v toward target by step, landing on it instead of passing it.
template <class T>
T approach(T v, T target, T step) {
  if (v < target) return std::min<T>(v + step, target);
  if (v > target) return std::max<T>(v - step, target);
  return v;
}

}  // namespace

void ustaw_dane_terenu(Game& g) {
  TWorld& w = g.world;
  const int32_t height = g.terrain.height;
  w.liquid_kind = 0;
  // The inner draw sets the bound of the outer one, which makes shallow levels more frequent than
  // deep ones.
  w.liquid_level = g.random(g.random(height / 2));
  w.liquid_rest_y = height - w.liquid_level;
  w.liquid_y = w.liquid_rest_y;
  w.wind = static_cast<float>(g.random_real() / 5.0 - 0.1);
  w.time_of_day = g.random(24) * 100;
  int c = g.random(8);
  w.rain = c == 0;
  // Rain excludes snow. Snow needs c nonzero (7 in 8) and then a 1 in 7 draw, so each of the two
  // has a chance of 1 in 8.
  w.snow = (c != 0 && g.random(7) == 0) ? 1 : 0;
  w.storm = g.random(8) == 0;
  w.storm_interval = g.random(300) + 100;
  w.cloud_amount = g.random(35);
  w.cloud_type = static_cast<uint8_t>(g.random(2));
}

// Needs the terrain and screen sizes to be set. The sky is 0.8 of the terrain but at least a
// little larger than the screen, and each parallax ratio is the sky's spare length over the
// terrain's. With terrain 2000 and screen 800 wide the sky is 1600 and the ratio 800 / 1200, about
// 0.67. A ratio outside 0..1 becomes 0.
void ustaw_parametry_nieba(Game& g) {
  TSky& s = g.sky;
  const int tw = g.terrain.width, th = g.terrain.height;
  s.height = static_cast<int32_t>(delphi::trunc(th * 0.8));
  s.width = static_cast<int32_t>(delphi::trunc(tw * 0.8));
  s.height = std::max<int32_t>(s.height, g.screen_h + bottom_menu_base_height(g));
  s.width = std::max<int32_t>(s.width, g.screen_w + 30);
  auto ratio = [](int sky, int terrain, int screen) {
    if (terrain == screen) return 0.0;
    double r = static_cast<double>(sky - screen) / static_cast<double>(terrain - screen);
    return (r >= 0.0 && r <= 1.0) ? r : 0.0;
  };
  s.parallax_x = ratio(s.width, tw, g.screen_w);
  s.parallax_y = ratio(s.height, th, g.screen_h);
  s.flash = 0;
  s.flash_count = 0;
}

// Splits the day into runs, each starting at a key hour and lasting until the next enabled one,
// wrapping past midnight. Keys at 0, 6 and 18 give spans 6, 12 and 6. Hour 0 starts a run whether
// enabled or not, and with no other key enabled the span is 24.
void compute_sky_spans(TSky& s) {
  int c = 0;
  while (c < 24) {
    int a = 1;
    while (a < 24 && !s.keys[static_cast<size_t>((c + a) % 24)].enabled) ++a;
    for (int h = c; h <= std::min(c + a - 1, 23); ++h) {
      s.keys[static_cast<size_t>(h)].span = static_cast<uint8_t>(a);
      s.keys[static_cast<size_t>(h)].key_hour = static_cast<uint8_t>(c);
    }
    c += a;
  }
}

// Expects the sky's size from ustaw_parametry_nieba and its keys to be in place. Spans must be
// computed before the colours, which are read through them.
void poprawustawienianieba_powczytaniu(Game& g) {
  TSky& s = g.sky;
  s.band_count = 100;
  s.band_height = s.height / 100;
  compute_sky_spans(s);
  s.factor = {1.0, 1.0};
  s.target_factor = {1.0, 1.0};
  s.darkness = 0;
  s.target_darkness = 0;
  const int reach = std::max(s.width, s.height);
  for (TStar& st : s.stars) {
    st.angle = g.random_real() * 100.0 + 80.0;
    st.radius = g.random_real() * reach + 650.0;
    st.size = static_cast<uint8_t>(g.random(150) + 40);
    // Size is at most 189, so brightness peaks at 149 + 94 = 243 and fits its byte.
    st.brightness = static_cast<uint8_t>(g.random(150) + st.size / 2);
  }
  update_sky_colours(g);
  // The day length comes from a file: never let the day clock divide by zero.
  if (s.day_length < 1) s.day_length = 1;
  // One short of a multiple of the day length, so day_clock advances the time as soon as the
  // counter next goes up by one.
  g.world_ticks = s.day_length - 1;
  s.cloud_count = 0;
  if (g.world.clouds) {
    for (int i = 0; i <= g.world.cloud_amount; ++i) spawn_random_cloud(g, true);
  }
  place_sky_bodies(g);
}

void update_sky_colours(Game& g) {
  TSky& s = g.sky;
  const int time = std::clamp<int32_t>(g.world.time_of_day, 0, 2399);
  const TSkyKey& here = s.keys[static_cast<size_t>(time / 100)];
  const int k = here.key_hour % 24, n = here.span;
  const TSkyKey& from = s.keys[static_cast<size_t>(n > 23 ? 0 : k)];
  // A span above 23 means there is no second key to blend towards, so key 0's colours hold all
  // day. The test also keeps a span of 0 out of the division in mix.
  if (n > 23 || n < 1) {
    s.top_colour = make_colour(from.top[0], from.top[1], from.top[2]);
    s.bottom_colour = make_colour(from.bottom[0], from.bottom[1], from.bottom[2]);
    return;
  }
  const TSkyKey& to = s.keys[static_cast<size_t>((k + n) % 24)];
  // Time since the run's key, in hundredths of an hour. For key 6, span 12 and time 900 it is 300,
  // so a byte going from 100 to 220 has reached 100 + 120 / 1200 * 300 = 130.
  const double x = time - 100 * k;
  auto mix = [&](uint8_t a, uint8_t b) {
    return clamp_byte(a + delphi::trunc((static_cast<double>(b) - a) / (n * 100.0) * x));
  };
  s.top_colour = make_colour(mix(from.top[0], to.top[0]), mix(from.top[1], to.top[1]), mix(from.top[2], to.top[2]));
  s.bottom_colour = make_colour(mix(from.bottom[0], to.bottom[0]), mix(from.bottom[1], to.bottom[1]),
                                mix(from.bottom[2], to.bottom[2]));
}

// Dims the colours in place, so update_sky_colours must rebuild them first or the dimming would
// pile up from call to call. Factors and darkness move one small step per call, which fades
// weather in gradually.
void update_sky_weather(Game& g) {
  TSky& s = g.sky;
  const TWorld& w = g.world;
  const bool wet = w.rain || w.snow;
  int target = 0;
  if (s.cloud_count > 0 || wet) {
    const double wf = wet ? 1.0 : 0.0;
    // Cloud cover 21 with rain gives 1 - 0.2 - 0.08 = 0.72 here and about 0.75 for the second
    // factor, which dims byte 2 less.
    s.target_factor[0] = std::clamp(1.0 - s.cloud_cover / 105.0 - 0.08 * wf, 0.02, 1.0);
    s.target_factor[1] = std::clamp(1.0 - s.cloud_cover / 126.0 - 0.08 * wf, 0.02, 1.0);
    for (int i = 0; i < 2; ++i) s.factor[i] = approach(s.factor[i], s.target_factor[i], 0.005);
    auto dim = [&](int32_t c) {
      return make_colour(static_cast<int>(delphi::round(byte_of(c, 0) * s.factor[0])),
                         static_cast<int>(delphi::round(byte_of(c, 1) * s.factor[0])),
                         static_cast<int>(delphi::round(byte_of(c, 2) * s.factor[1])));
    };
    s.top_colour = dim(s.top_colour);
    s.bottom_colour = dim(s.bottom_colour);
    // The cap on cover keeps the product within int. Wet weather adds 70 in all, 50 here and 20
    // below: cover 21 with rain gives 105 + 70 = 175.
    target = static_cast<int>(delphi::round(std::min(s.cloud_cover, 1e6) * 5.0)) + (wet ? 50 : 0);
  }
  if (wet) target += 20;
  s.target_darkness = static_cast<int16_t>(std::clamp(target, 0, 255));
  for (int i = 0; i < 3; ++i)
    s.gradient_step[static_cast<size_t>(i)] =
        static_cast<double>(byte_of(s.bottom_colour, i) - byte_of(s.top_colour, i)) / s.band_count;
  s.darkness = approach<int16_t>(s.darkness, s.target_darkness, 4);
  // Raises a byte to 130 or more, so the tint never gets dark; 125 is the last value that fits
  // without the cap. Top 20 and bottom 200 become 150 and 255, averaging 202.
  auto lift = [](int v) { return v < 126 ? v + 130 : 255; };
  int tint[3];
  for (int i = 0; i < 3; ++i) tint[i] = (lift(byte_of(s.top_colour, i)) + lift(byte_of(s.bottom_colour, i))) / 2;
  s.terrain_tint = make_colour(tint[0], tint[1], tint[2]);
}

void place_sky_bodies(Game& g) {
  TSky& s = g.sky;
  const double t = g.world.time_of_day;
  const double half = s.width / 2.0;
  // The angle reaches 180 degrees at time 1500, when the sun is highest, at y 100 and mid-width.
  // At time 0 it lies far below the sky's bottom edge.
  s.sun_x = static_cast<int32_t>(delphi::trunc(half - sin_deg(0.12 * t) * (half - 40.0)));
  s.sun_y = static_cast<int32_t>(delphi::trunc(cos_deg(0.12 * t) * (s.height - 100.0) + s.height));
  // Shifted by half a day, so the moon peaks shortly after midnight, near time 184, at about y
  // 140. The stars turn by the same shifted time.
  const double t2 = static_cast<double>((g.world.time_of_day + 1200) % 2400);
  s.moon_x = static_cast<int32_t>(delphi::trunc(half - sin_deg(0.13 * t2) * (half - 40.0)));
  s.moon_y = static_cast<int32_t>(delphi::trunc(cos_deg(0.13 * t2) * (s.height - 140.0) + s.height));
  for (TStar& st : s.stars) {
    st.x = static_cast<int32_t>(delphi::trunc(half - sin_deg(0.03 * t2 + st.angle) * st.radius));
    st.y = static_cast<int32_t>(delphi::trunc(cos_deg(0.03 * t2 + st.angle) * st.radius + s.height + 600.0));
  }
}

void advance_time_of_day(Game& g) {
  TWorld& w = g.world;
  if (!w.paused) {
    w.time_of_day += 1;
    if (w.time_of_day >= 2400 || w.time_of_day < 0) w.time_of_day = 0;
  }
  // Runs while paused too: the hour stands still, but the weather fade goes on.
  refresh_sky(g);
}

// The order matters: the weather step dims the colours just computed.
void refresh_sky(Game& g) {
  update_sky_colours(g);
  update_sky_weather(g);
  place_sky_bodies(g);
}

void day_clock(Game& g) {
  // Guards the modulo against a zero day length. The time moves once per call on a matching tick,
  // so a second call in the same tick would advance it again.
  const int32_t len = std::max<int32_t>(g.sky.day_length, 1);
  if (g.world_ticks % len == 0) advance_time_of_day(g);
}

int bottom_menu_base_height(const Game& g) {
  // The height of the bottom menu's picture as loaded; its drawn size without pictures.
  if (g.gfx.menu_back.loaded() && g.gfx.menu_back.pattern_h > 0) return g.gfx.menu_back.pattern_h;
  return kBottomMenuPictureHeight;
}
