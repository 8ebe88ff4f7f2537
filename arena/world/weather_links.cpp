// The weather's links to code owned by other parts of the game: settings, sound output,
// dynamic lights, the lightning strike and the explosion pool. Each is kept to one small
// function so that it is adapted here when its owner lands.
#include "app/game.h"
#include "platform/audio.h"
#include "entities/explosion.h"
#include "world/light.h"
#include "world/weather.h"

namespace {
constexpr float kAudioScale = 180.0f;  // world pixels per sound unit
}

bool weather_sounds_on(const Game& g) { return !g.general.sound_disabled && g.audio != nullptr; }

int weather_effects_volume(const Game&) { return 100; }

bool weather_lens_flares(const Game& g) { return g.lens_flares_on != 0; }

int bottom_menu_base_height(const Game&) { return 76; }  // height of "menud1.tga"

void sky_add_dynamic_light(Game& g, int x, int y, int radius, uint32_t colour) {
  add_dynamic_light(g, Vec2{static_cast<double>(x), static_cast<double>(y)}, radius, static_cast<int32_t>(colour));
}

// The bolt is computed and drawn by the lightning code; the storm has already set
// lightning_timer, so the timing of strikes is right even before the bolt exists.
void storm_strike_lightning(Game&, int, int, double, double) {}

// The flash belongs to the explosion pool; the sky's own flash is set by the storm.
void storm_spawn_flash(Game& g, double x, double y, double vx, double vy, uint32_t colour) {
  spawn_explosion(g, 0, kExplosionFlash, 0, x, y, vx, vy, 50, 700, static_cast<int32_t>(colour), true, 0);
}

void weather_sound(Game& g, const WeatherSoundCall& c) {
  if (!g.audio) return;
  const float lx = static_cast<float>(g.camera_x + g.screen_w / 2);
  const float ly = static_cast<float>(g.camera_y + g.screen_h / 2);
  switch (c.op) {
    case WeatherSoundOp::kStartLoop:
      g.audio->play(kSoundCollectionWorld, c.sound, lx + c.pan * kAudioScale, ly + c.up * kAudioScale, c.gain,
                    c.pitch, true);
      break;
    case WeatherSoundOp::kPlayOnce:
      g.audio->play(kSoundCollectionWorld, c.sound, lx + c.pan * kAudioScale, ly + c.up * kAudioScale, c.gain,
                    c.pitch, false);
      break;
    case WeatherSoundOp::kUpdateLoop:
    case WeatherSoundOp::kStopLoop:
      // The audio interface has no per-sound gain, pitch or stop yet; these are applied
      // once it does.
      break;
  }
}
