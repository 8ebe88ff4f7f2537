// Weather and sky routines: set-up when a terrain is created or a scenario applied,
// the colour clock, clouds, rain and snow, storms, the wind and rain sounds, and
// drawing in the match's render order.
#pragma once
#include <cstdint>

#include "world/sky.h"
#include "common/mathutil.h"

struct Game;
class Device;

// ---- set-up -------------------------------------------------------------------------
// Random world settings for a new terrain (liquid level, wind, time, rain, snow, storm,
// clouds). The caller also resets the entrances and the statistics lines' memory.
void ustaw_dane_terenu(Game& g);
// Sky picture size from the terrain and screen size, and the parallax ratios.
void ustaw_parametry_nieba(Game& g);
// Derived sky data after a scenario or a terrain file was read: spans and key hours,
// factors, stars, colours, the day clock phase and the first clouds.
void poprawustawienianieba_powczytaniu(Game& g);
// Spans and key hours of the 24 hour keys (step 2 of the above).
void compute_sky_spans(TSky& sky);

// ---- colour clock -------------------------------------------------------------------
void update_sky_colours(Game& g);
void update_sky_weather(Game& g);
// One time-of-day step (unless paused), then the sky refresh and the positions of sun,
// moon and stars.
void advance_time_of_day(Game& g);
// Colours, weather dimming and positions for the current time, without advancing it
// (the world panel calls this after it changed the time of day).
void refresh_sky(Game& g);
// Sun, moon and star positions for the current time (part of advance_time_of_day).
void place_sky_bodies(Game& g);
// The match tick's day clock: after world_ticks was advanced, calls advance_time_of_day
// whenever world_ticks is a multiple of the day length.
void day_clock(Game& g);

// ---- per tick -----------------------------------------------------------------------
// The wind sound; first of the world updates of each unpaused tick.
void update_weather(Game& g);
// Drops, rain sound, clouds and storm; each unpaused tick, after the flung bodies and
// before the liquid surface.
void update_precipitation(Game& g);
void update_drops(Game& g);
void spawn_drop(Game& g);
void update_clouds(Game& g);
void spawn_random_cloud(Game& g, bool initial);
// Takes the first free record of 0..69 (record 0 when all 70 are busy); returns its
// index or -1 when the limits of cloud_amount refuse a new cloud.
int spawn_cloud(Game& g, int alpha, int width, int height, bool behind, int grey, int pattern,
                double speed, Vec2 at);
void update_storm(Game& g);

// ---- drawing (render order of the match) -----------------------------------------
// Gradient, stars, sun and moon, then the clouds behind the terrain when clouds are on.
void draw_sky_and_back_clouds(Game& g, Device& d, const SkyImages& img);
// Rain and snow, when either is on (after the bubbles and explosions).
void draw_rain_and_snow(Game& g, Device& d, const SkyImages& img);
// The clouds in front of the terrain, when clouds are on (right after rain and snow).
void draw_front_clouds(Game& g, Device& d, const SkyImages& img);
// The pieces of the above.
void draw_sky(Game& g, Device& d, const SkyImages& img);
void draw_clouds(Game& g, Device& d, const SkyImages& img, bool behind);
void draw_precipitation(Game& g, Device& d, const SkyImages& img);

// The colour that modulates the terrain picture (drawing colour, red in the low byte).
inline uint32_t sky_terrain_tint(const TSky& sky) { return static_cast<uint32_t>(sky.terrain_tint); }

// Base height of the bottom menu picture ("menud1.tga" as loaded), which the sky must
// reach below the screen; the picture's drawn height when it is not loaded.
int bottom_menu_base_height(const Game& g);
constexpr int kBottomMenuPictureHeight = 76;

// World sound indices used here.
constexpr int kSoundCollectionWorld = 3;
constexpr int kSoundRain = 6;
constexpr int kSoundThunder = 7;     // 7, 8, 9
constexpr int kSoundWindFirst = 13;  // 13..16
