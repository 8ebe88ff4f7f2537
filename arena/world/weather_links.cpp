// The weather's links to code owned by other parts of the game: settings, sound output,
// dynamic lights, the lightning strike and the explosion pool. Each is kept to one small
// function so that it is adapted here when its owner lands.
#include "app/game.h"
#include "platform/audio.h"
#include "weapons/lightning.h"
#include "world/weather.h"

namespace {
constexpr float kAudioScale = 180.0f;  // world pixels per sound unit
}

bool weather_sounds_on(const Game& g) { return !g.general.sound_disabled && g.audio != nullptr; }

int weather_effects_volume(const Game&) { return 100; }

bool weather_lens_flares(const Game&) { return true; }

int bottom_menu_base_height(const Game&) { return 76; }  // height of "menud1.tga"

void sky_add_dynamic_light(Game& g, int x, int y, int radius, uint32_t colour) {
  for (TDynamicLight& l : g.dynamic_lights) {
    if (l.alive) continue;
    l.alive = 1;
    l.x = x;
    l.y = y;
    l.radius = radius;
    l.colour = static_cast<int32_t>(colour);
    return;
  }
}

// The storm has already set the lightning's visible time; the strike scores for the player.
void storm_strike_lightning(Game& g, int power, int angle, double x, double y) {
  strike_lightning(g, power, 1, angle, Vec2{x, y});
}

// The flash belongs to the explosion pool; the sky's own flash is set by the storm.
void storm_spawn_flash(Game&, double, double, double, double, uint32_t) {}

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
