// Weather simulation: clouds, rain and snow drops, the storm and the ambient sounds.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "common/mathutil.h"
#include "entities/explosion.h"
#include "sound/sound.h"
#include "weapons/lightning.h"
#include "world/weather.h"

namespace {

// The in-game sound switch together with the configuration's sound_disabled.
bool sounds_on(const Game& g) { return !g.general.sound_disabled && g.sounds_on; }

constexpr int kCrossFadeTicks = 200;

int round_i(double v) { return static_cast<int>(delphi::round(v)); }
int trunc_i(double v) { return static_cast<int>(delphi::trunc(v)); }

// The wind as the weather uses it: within its -0.5..0.5 range even when a file or a
// panel left something else in the world record.
double wind_of(const Game& g) {
  const double w = g.world.wind;
  return std::isfinite(w) ? std::clamp(w, -0.5, 0.5) : 0.0;
}

}  // namespace

// ---- clouds -------------------------------------------------------------------------

int spawn_cloud(Game& g, int alpha, int width, int height, bool behind, int grey, int pattern, double speed,
                Vec2 at) {
  const double x = at.x, y = at.y;
  if (g.sky.cloud_count > g.world.cloud_amount) return -1;
  int slot = -1, busy = 0;
  for (int i = 0; i < kCloudsUsed; ++i) {
    if (!g.clouds[static_cast<size_t>(i)].alive) {
      slot = i;
      break;
    }
    ++busy;
  }
  if (busy > g.world.cloud_amount) return -1;
  if (slot < 0) slot = 0;  // all 70 busy and allowed: the new cloud replaces record 0
  TCloud& c = g.clouds[static_cast<size_t>(slot)];
  c.alive = 1;
  c.x = x;
  c.y = y;
  c.speed = speed;
  c.pattern = static_cast<uint8_t>(pattern);
  c.width = static_cast<int16_t>(std::clamp(width, 0, 32767));
  c.height = static_cast<int16_t>(std::clamp(height, 0, 32767));
  grey = std::clamp(grey, 0, 255);
  alpha = std::clamp(alpha, 0, 255);
  c.colour = static_cast<int32_t>((static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(grey) * 0x010101u));
  c.darkness = static_cast<float>((255 - grey) / 255.0);
  c.behind = behind ? 1 : 0;
  c.mirrored = static_cast<uint8_t>(g.random(2));
  return slot;
}

void spawn_random_cloud(Game& g, bool initial) {
  const int tw = g.terrain.width, th = g.terrain.height;
  const double wind = wind_of(g);
  bool behind;
  int o, h, w, grey, pattern;
  double y, speed;
  if (g.world.cloud_type == 0) {
    behind = initial ? g.random(4) > 0 : g.random(3) > 0;
    if (behind) {
      o = g.random(400) + 50;
      y = g.random(th - o / 2) - 60;
    } else {
      o = g.random(100) + 50;
      y = g.random(50) - 60;
    }
    h = o;
    w = std::max(g.random(500) + h - 50, h);
    grey = g.random(70) + 10;
    pattern = g.random(4);
    speed = g.random_real() * 2.4 + 0.8;
  } else {
    behind = g.random(5) > 0;
    if (behind) {
      y = g.random(th) - 60;
      o = round_i(g.random(140) / (std::fabs(y) / 60.0 + 1.0)) + 50;
    } else {
      y = g.random(50) - 60;
      o = g.random(70) + 50;
    }
    h = o;
    w = std::max(round_i(g.random(350) / (std::fabs(y) / 40.0 + 1.0)) + 256, h);
    grey = 255 - g.random(70);
    pattern = g.random(5);
    speed = g.random_real() * (2.7 / (y / 100.0 + 1.0)) + 0.3;
  }
  int alpha = g.random(95) + 160;
  double x;
  if (initial)
    x = g.random(tw + 2 * w) - w;
  else
    x = wind >= 0 ? -w - 2.0 : tw + w + 2.0;
  spawn_cloud(g, alpha, w, h, behind, grey, pattern, speed, Vec2{x, y});
}

void update_clouds(Game& g) {
  const int tw = g.terrain.width, th = g.terrain.height;
  const double wind = wind_of(g);
  // Clouds always drift, at least at a tenth of their speed (rightward in calm air).
  double v = wind;
  if (std::fabs(v) < 0.1) v = wind < 0 ? -0.1 : 0.1;
  TSky& s = g.sky;
  s.cloud_count = 0;
  s.cloud_cover = 0;
  for (int i = 0; i < kCloudsUsed; ++i) {
    TCloud& c = g.clouds[static_cast<size_t>(i)];
    if (!c.alive) continue;
    ++s.cloud_count;
    const int w = c.width, h = c.height;
    if (c.x >= -(w / 2) && c.x <= tw - w / 2) s.cloud_cover += (h / 150.0) * (w / 200.0) * c.darkness;
    c.x += v * c.speed;
    // A cloud leaves on the side it drifts toward; a calm wind drifts right, so a cloud
    // entering from the left is not lost before it comes into view.
    if ((c.x < -w && v < 0) || (c.x > tw + w && v > 0) || c.y > th || c.y < -h) c.alive = 0;
  }
  const int chance = 65 - round_i(std::fabs(wind) * 100.0);
  if (g.random(chance) == 0) spawn_random_cloud(g, false);
}

// ---- rain and snow ----------------------------------------------------------------

void spawn_drop(Game& g) {
  const TWorld& w = g.world;
  int snow;
  if (w.rain && w.snow)
    snow = g.random(2);
  else
    snow = w.snow ? 1 : 0;
  int d;
  double e;
  if (snow) {
    d = round_i(wind_of(g) * 15.0);
    e = g.random_real() * 5.0 + 2.0;
  } else {
    d = round_i(wind_of(g) * 10.0);
    e = g.random_real() * 10.0 + 5.0;
  }
  const double x = g.random(std::abs(d) * 60 + g.screen_w) + g.camera_x - d * 60;
  const double y = g.camera_y - (snow ? kSnowSpriteHeight : kRainSpriteHeight);
  const double vx = d * g.random_real() + 2.0 * d;
  const double vy = e + g.random_real() * (10.0 - 8.5 * snow) - snow;
  int scale = trunc_i(13.0 * e + 70.0 + g.random(50));
  if (scale == 0) scale = 256;
  const int alpha = trunc_i(170.0 - 7.0 * e + g.random(70) + 40.0 * snow);
  const int angle = (trunc_i(angle_to_d(vx, vy) * 256.0 / 360.0) + 128) & 255;
  // Records 0..max_drops-1: the last record of the pool is never used.
  const int limit = g.drops.size() - 1;
  for (int i = 0; i < limit; ++i) {
    TDrop& r = g.drops[i];
    if (r.alive) continue;
    r.alive = 1;
    r.x = x;
    r.y = y;
    r.vx = vx;
    r.vy = vy;
    r.frame = 0;
    r.snow = static_cast<uint8_t>(snow);
    r.alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
    r.scale = static_cast<int16_t>(scale);
    r.angle = static_cast<int16_t>(angle);
    return;
  }
}

void update_drops(Game& g) {
  const TWorld& w = g.world;
  const int tw = g.terrain.width;
  const double bottom = static_cast<double>(g.screen_h) + g.camera_y;
  for (TDrop& r : g.drops) {
    if (!r.alive) continue;
    if (r.snow) {
      r.x += r.vx - 1.0 + 2.0 * g.random_real();
      r.y += r.vy - 1.0 + 2.0 * g.random_real();
      if (std::fabs(r.vx) > 0.1) {
        const double lim = 2.0 * std::fabs(r.vx);
        r.vy = std::clamp((g.random_real() * r.vx - r.vx / 2.0) / 10.0 + r.vy, -lim, lim);
      }
    } else {
      r.x += r.vx;
      r.y += r.vy;
    }
    if ((w.liquid_kind != 0 && r.y >= w.liquid_y) || (r.x < -128 && r.vx < 0) || (r.x > tw + 128 && r.vx > 0) ||
        r.y > bottom)
      r.alive = 0;
  }
}

// ---- storm --------------------------------------------------------------------------

void update_storm(Game& g) {
  TSky& s = g.sky;
  const int tw = g.terrain.width;
  const int interval = std::max(g.world.storm_interval, 1);
  if (g.weapons.lightning_timer <= 5 && g.random(interval) == 0) {
    g.weapons.lightning_timer = 30;
    const int power = 20 + g.random(40);
    const int angle = 120 + g.random(120);
    const double x = g.random(tw);
    strike_lightning(g, power, 1, angle, Vec2{x, 0.0});  // the storm has set the timer
  } else if (g.weapons.lightning_timer > 22 && g.random(10) == 0) {
    g.weapons.lightning_timer = 30;
  }
  if (g.random(interval) == 0) {
    if (g.random(2) == 0) {
      const double x = g.random(tw + 200) - 100;
      const double y = g.random(150) - 100;
      const double vx = g.random_real() * 20.0 - 10.0;
      const double vy = g.random_real() * 20.0 - 10.0;
      const uint32_t colour = 0xFF7000u + 256u * static_cast<uint32_t>(g.random(120)) + static_cast<uint32_t>(g.random(100));
      spawn_explosion(g, 0, kExplosionFlash, 0, x, y, vx, vy, 50, 700, static_cast<int32_t>(colour), true, 0);
      s.flash_peak = s.flash = g.random(100) + 40;
      s.flash_count = g.random(5);
      s.flash_fade = g.random(4) - 3 * s.flash_count + 17;
    }
    // Thunder. Its random choices come from the sound's own generator: whether sound is
    // on must not change the simulation's sequence (a recording replays without sound).
    const int v = std::clamp(g.sound_volume, 0, 100);
    if (sounds_on(g) && v > 0) {
      delphi::Random& r = g.sound.pitch_rng;
      const int which = r.next(3);
      const float pan = static_cast<float>(r.real() * 4.0 - 2.0);
      // (Random(v div 2) + v div 2) / 100 of full gain: a factor of the effects volume v.
      const float gain = static_cast<float>((r.next(v / 2) + v / 2) / static_cast<double>(v));
      const float pitch = static_cast<float>(r.real() * 0.5 + 0.3);
      graj_relative(g, snd_world, kSoundThunder + which, pitch, gain, pan, -1.0f);
    }
  }
  if (s.flash >= 1) {
    s.flash -= std::max(s.flash_fade, 1);
    if (s.flash < 0) {
      s.flash_count -= 1;
      s.flash = s.flash_count < 0 ? 0 : s.flash_peak;
    }
  }
}

// ---- per tick -----------------------------------------------------------------------

void update_precipitation(Game& g) {
  const TWorld& w = g.world;
  TWeatherSound& snd = g.sky.sound;
  if (w.rain || w.snow) {
    update_drops(g);
    spawn_drop(g);
  } else {
    // Drops still falling when the rain stops finish their way down.
    update_drops(g);
  }
  if (!g.general.sound_disabled) {
    // The rain loop plays while it rains; one that was cut (sounds switched off, the end
    // of a match) starts again on a later tick.
    const bool playing = sound_playing(g, snd_world, kSoundRain);
    if (w.rain && sounds_on(g) && !playing) {
      snd.rain_playing = graj_relative(g, snd_world, kSoundRain, 1.0f, 1.0f, 0.0f, 0.0f);
    } else if (!w.rain && (playing || snd.rain_playing)) {
      stop_sound(g, snd_world, kSoundRain);
      snd.rain_playing = false;
    }
  }
  if (w.clouds) update_clouds(g);
  if (w.storm) update_storm(g);
}

void update_weather(Game& g) {
  if (g.general.sound_disabled) return;
  TWeatherSound& s = g.sky.sound;
  const double wind = wind_of(g);
  s.phase += 0.006;
  const double t = s.phase;
  const double gain = std::clamp(std::fabs(wind) * 1.3 + 0.35 + std::sin(t) * std::cos(t / 4.372) * 0.3, 0.0, 2.0);
  s.pan = std::sin(t / 3.4) * std::cos(t / 1.472) * 0.3 - 0.5 * wind;
  const int u = round_i(std::fabs(wind) * 200.0);
  int band, low;
  if (u < 4) {
    band = -1;
    low = 0;
  } else if (u <= 25) {
    band = 0;
    low = 4;
  } else if (u <= 50) {
    band = 1;
    low = 26;
  } else if (u <= 75) {
    band = 2;
    low = 51;
  } else {
    band = 3;
    low = 76;
  }
  const double pitch = std::max(0.0, (u - low) / 100.0 + 0.9 + std::cos(1.23 * t) * std::cos(t / 6.312) * 0.2);
  const bool sound = sounds_on(g);

  if (band != s.band) {
    // A new band starts a cross-fade; a fade still running is cut short.
    if (s.fading && s.fade_band >= 0)
      stop_sound(g, snd_world, kSoundWindFirst + s.fade_band);
    s.fade_band = s.band_playing ? s.band : -1;
    s.fade_gain = s.gain;
    s.fade_ticks = 0;
    s.fading = true;
    s.band = band;
    s.band_playing = false;
    s.gain = 0;
    s.pitch = pitch;
  }
  if (!sound && s.band_playing) {
    // Sounds switched off: the loop is silenced and restarts when they come back.
    stop_sound(g, snd_world, kSoundWindFirst + s.band);
    s.band_playing = false;
  }
  // A loop cut from outside (the end of a match stops the wind) starts again.
  if (s.band_playing && !sound_playing(g, snd_world, kSoundWindFirst + s.band)) s.band_playing = false;
  if (s.band >= 0 && sound && !s.band_playing) {
    // Not started (the tick's sounds used up, no free source): tried again next tick.
    s.band_playing = graj_relative(g, snd_world, kSoundWindFirst + s.band, s.pitch, s.gain, s.pan, 0.0);
  }

  if (s.fading) {
    ++s.fade_ticks;
    const double n = s.fade_ticks;
    if (s.fade_band >= 0)
      move_sound_relative(g, snd_world, kSoundWindFirst + s.fade_band, s.pan, 0.0,
                          s.fade_gain * (1.0 - n / kCrossFadeTicks), s.pitch);
    s.gain = std::min(n / kCrossFadeTicks, gain);
    s.pitch = pitch;
    if (s.fade_ticks >= kCrossFadeTicks) {
      if (s.fade_band >= 0) stop_sound(g, snd_world, kSoundWindFirst + s.fade_band);
      s.fade_band = -1;
      s.fade_ticks = 0;
      s.fading = false;
    }
  } else {
    s.gain += std::clamp(gain - s.gain, -0.02, 0.02);
    s.pitch += std::clamp(pitch - s.pitch, -0.02, 0.02);
  }
  if (s.band_playing)
    move_sound_relative(g, snd_world, kSoundWindFirst + s.band, s.pan, 0.0, s.gain, s.pitch);
}
