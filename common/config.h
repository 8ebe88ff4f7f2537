// The general configuration ("K6konfig.kfg"): screen mode, pool sizes, sound and
// key bindings. Written by Setup, read by the game.
#pragma once
#include <array>
#include <cstdint>

struct GeneralConfig {
  int32_t gfx_width = 640;
  int32_t gfx_height = 480;
  int32_t gfx_bits = 32;
  int32_t gfx_refresh = 0;
  int32_t texture_depth_mode = 0;
  uint8_t gfx_antialias = 1;
  uint8_t gfx_dither = 1;
  uint8_t gfx_vsync = 1;
  uint8_t gfx_windowed = 1;
  int32_t gfx_back_buffers = 2;
  uint16_t max_projectiles = 200;
  uint16_t max_particles = 600;
  uint16_t max_gore = 100;
  uint16_t max_explosions = 300;
  uint16_t max_bubbles = 300;
  uint16_t max_heavy = 20;
  uint16_t max_stars = 100;
  uint16_t max_drops = 300;
  uint16_t max_characters = 100;
  uint16_t max_animals = 100;
  uint16_t max_mines = 100;
  uint16_t max_items = 100;
  uint8_t sound_disabled = 0;
  uint8_t music_disabled = 0;
  uint8_t sound_channels = 32;
  std::array<uint8_t, 31> key_bindings{};
};
