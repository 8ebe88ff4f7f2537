// The weather's links to code owned by other parts of the game: settings, sound output,
// dynamic lights, the lightning strike and the explosion pool. Each is kept to one small
// function so that it is adapted here when its owner lands.
#include <algorithm>

#include "app/game.h"
#include "entities/explosion.h"
#include "world/light.h"
#include "sound/sound.h"
#include "gfx/graphics.h"
#include "weapons/lightning.h"
#include "world/weather.h"

bool weather_sounds_on(const Game& g) { return !g.general.sound_disabled && g.sounds_on; }

int weather_effects_volume(const Game& g) { return std::clamp(g.sound_volume, 0, 100); }

bool weather_lens_flares(const Game& g) { return g.lens_flares_on != 0; }

int bottom_menu_base_height(const Game& g) {
  // The height of the bottom menu's picture as loaded; its drawn size without pictures.
  if (g.gfx.menu_back.loaded() && g.gfx.menu_back.pattern_h > 0) return g.gfx.menu_back.pattern_h;
  return kBottomMenuPictureHeight;
}

void sky_add_dynamic_light(Game& g, int x, int y, int radius, uint32_t colour) {
  add_dynamic_light(g, Vec2{static_cast<double>(x), static_cast<double>(y)}, radius, static_cast<int32_t>(colour));
}

// The storm has already set the lightning's visible time; the strike scores for the player.
void storm_strike_lightning(Game& g, int power, int angle, double x, double y) {
  strike_lightning(g, power, 1, angle, Vec2{x, y});
}

// The flash belongs to the explosion pool; the sky's own flash is set by the storm.
void storm_spawn_flash(Game& g, double x, double y, double vx, double vy, uint32_t colour) {
  spawn_explosion(g, 0, kExplosionFlash, 0, x, y, vx, vy, 50, 700, static_cast<int32_t>(colour), true, 0);
}

bool weather_sound(Game& g, const WeatherSoundCall& c) {
  switch (c.op) {
    case WeatherSoundOp::kStartLoop:
    case WeatherSoundOp::kPlayOnce:
      if (!graj_relative(g, snd_world, c.sound, c.pitch, c.gain, c.pan, c.up)) return false;
      return true;
    case WeatherSoundOp::kUpdateLoop:
      move_sound_relative(g, snd_world, c.sound, c.pan, c.up, c.gain, c.pitch);
      return true;
    case WeatherSoundOp::kStopLoop:
      stop_sound(g, snd_world, c.sound);
      return true;
  }
  return false;
}

bool weather_sound_playing(const Game& g, int sound) { return sound_playing(g, snd_world, sound); }
