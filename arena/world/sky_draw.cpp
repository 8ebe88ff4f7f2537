// Drawing of the sky, the clouds and the rain and snow through the device. Sprites come
// from SkyImages; an element whose picture is not loaded is drawn with primitives.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "platform/device.h"
#include "world/light.h"
#include "world/weather.h"

namespace {

// Byte 0 is the lowest and holds red in a drawing colour, so i runs in the same order as
// gradient_step.
int byte_of(uint32_t c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFF); }

// Replaces the old alpha. The clamp lets callers pass plain sums and differences, such as 255 -
// darkness, without checking them first.
uint32_t with_alpha(uint32_t c, int a) {
  return (c & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24);
}

void fill(PointF p[4], uint32_t col, uint32_t c[4]) {
  (void)p;
  c[0] = c[1] = c[2] = c[3] = col;
}

// A sprite of w x h (scaled) centred on (x, y), turned by angle256.
void sprite_centred(Device& d, Image& img, float x, float y, float w, float h, int pattern, int angle256, float scale,
                    uint32_t colour, int effect) {
  PointF p[4];
  Device::box_rotated(x, y, w, h, w / 2, h / 2, angle256, scale, p);
  uint32_t c[4];
  fill(p, colour, c);
  d.texture_map(img, p, c, pattern, effect);
}

// Glare quad on the sun or moon, and its light for the lens flares.
void draw_glare(Game& g, Device& d, const SkyImages& img, int sx, int sy, int side, int angle256, uint32_t colour,
                int radius, uint32_t light_colour) {
  if (!g.lens_flares_on) return;
  // Only the centre counts: a body whose middle has left the screen, or lies under the menu strip
  // at the bottom, gets neither glare nor lens light, even while its edge still shows.
  if (sx < 0 || sx > g.screen_w - 1 || sy < 0 || sy > g.screen_h - g.menu_height - 1) return;
  const TTerrain& t = g.terrain;
  // The inverse of how the terrain is placed (shake - camera + terrain pixel), so the mask is
  // tested at the pixel really shown there while the screen shakes. The test below allows rows up
  // to stride, which takes in the mask rows under the picture.
  const int wx = sx + g.camera_x - g.shake_x, wy = sy + g.camera_y - g.shake_y;
  // No glare through the terrain, nor from outside the mask.
  if (wx < 0 || wx >= t.width || wy < 0 || wy >= t.stride || terrain_solid_at(t, wx, wy)) return;
  if (img.glare) {
    sprite_centred(d, *img.glare, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(side),
                   static_cast<float>(side), 0, angle256, 1.0f, colour, kEffectAddDiffuse);
  } else {
    // The disc's diameter is half the quad's side, at a third of the alpha: the sun's side of 120
    // and alpha of 128 give radius 30 and alpha 42.
    d.disc(static_cast<float>(sx), static_cast<float>(sy), side / 4.0f, with_alpha(colour, (colour >> 24) / 3),
           kEffectAddDiffuse);
  }
  // The light is placed in screen coordinates, not terrain ones, and is added with or without the
  // glare picture.
  add_dynamic_light(g, Vec2{static_cast<double>(sx), static_cast<double>(sy)}, radius, static_cast<int32_t>(light_colour));
}

// A soft round body (sun or moon without its picture): a halo and a disc.
void draw_body(Device& d, float x, float y, float r, uint32_t colour) {
  // The discs go from largest to smallest, so their alphas add up towards the middle and the halo
  // fades outwards.
  const int a = static_cast<int>(colour >> 24);
  d.disc(x, y, r * 1.8f, with_alpha(colour, a / 8), kEffectBlend);
  d.disc(x, y, r * 1.3f, with_alpha(colour, a / 4), kEffectBlend);
  d.disc(x, y, r, colour, kEffectBlend);
}

}  // namespace

// Paints from back to front: gradient, stars, sun, moon. Game is not const because drawing
// advances the twinkle generator and adds lens lights.
void draw_sky(Game& g, Device& d, const SkyImages& img) {
  TSky& s = g.sky;
  // With a parallax of 0 the sky stands still, with 1 it scrolls as fast as the terrain.
  // Everything placed in sky coordinates subtracts this same offset.
  const double gx = g.camera_x * s.parallax_x, gy = g.camera_y * s.parallax_y;
  const int tgy = static_cast<int>(delphi::trunc(gy));
  const int time = g.world.time_of_day;
  const uint32_t top = static_cast<uint32_t>(s.top_colour);

  // 1. The gradient in horizontal bands.
  if (s.band_height > 0) {
    // The loop ends only when a band starts below the sky or the screen. A band_height of 0 would
    // keep y0 at 0 for ever, hence the test before it.
    for (int i = 0;; ++i) {
      const int y0 = i * s.band_height;
      if (y0 >= s.height) break;
      const int sy = y0 - tgy;
      if (sy >= g.screen_h) break;
      if (sy + s.band_height <= 0) continue;
      uint32_t col = 0xFF000000u;
      for (int j = 0; j < 3; ++j) {
        // Only the step and the flash are truncated, then the whole top byte is added: a top of
        // 100 with a step of -0.5 gives 95 in band 10. The flash can push the sum above 255, so
        // the next line clamps it.
        const int v = static_cast<int>(delphi::trunc(i * s.gradient_step[static_cast<size_t>(j)] + s.flash)) + byte_of(top, j);
        col |= static_cast<uint32_t>(std::clamp(v, 0, 255)) << (8 * j);
      }
      d.rect(0, static_cast<float>(sy), static_cast<float>(g.screen_w), static_cast<float>(s.band_height), col,
             kEffectOpaque);
    }
  }

  // 2. Stars by night, fading in after 19:00 and out before 9:00.
  if (s.visible[kSkyStars] && (time < 900 || time > 1900)) {
    for (const TStar& st : s.stars) {
      const double sx = st.x - gx, sy = st.y - gy;
      if (sx < -8 || sx > g.screen_w + 8 || sy < -8 || sy > g.screen_h + 8) continue;
      int a = st.brightness;
      // Evening: time / 2 - 1200 is -200 at 2000 and 0 at 2400. In the morning branch -time / 2 +
      // 200 falls from 0 at 400 to -250 at 900. The height term favours stars high in the sky, so
      // they appear first and go last.
      if (time > 1900)
        a = (g.screen_h - st.y) / 20 + st.brightness + time / 2 - 1200;
      else if (time >= 400 && time < 900)
        a = (g.screen_h - st.y) / 20 + st.brightness - time / 2 + 200;
      // The twinkle shifts the alpha by up to 30 either way, drawn anew for each visible star on
      // each frame. Darkness is subtracted here too, so storm clouds can put stars out altogether.
      a += s.twinkle.next(61) - s.darkness - 30;
      a = std::min(a, 255);
      if (a < 0) continue;
      const uint32_t col = with_alpha(0xFFFFFF, a);
      const float scale = st.size / 256.0f;
      if (img.star) {
        sprite_centred(d, *img.star, static_cast<float>(sx), static_cast<float>(sy),
                       static_cast<float>(img.star->pattern_width()), static_cast<float>(img.star->pattern_height()), 0,
                       0, scale, col, kEffectBlendDiffuse);
      } else {
        d.disc(static_cast<float>(sx), static_cast<float>(sy), std::max(0.6f, 4.5f * scale), col, kEffectBlend);
      }
    }
  }

  // 3. The sun, reddening as it sets in the west.
  if (s.visible[kSkySun]) {
    uint32_t col;
    // The sun stays white in the left half of the sky and until it is within 255 pixels of the
    // bottom. After that only the green byte drops: with a sky 480 high, sun_y 300 gives 480 - 277
    // = 203.
    if (s.sun_x <= s.width / 2 || s.sun_y < s.height - 255) {
      col = with_alpha(0xFFFFFF, 255 - s.darkness);
    } else {
      const int v = std::min(255, std::max(0, s.height - (s.sun_y + 255) / 2));
      col = with_alpha(0xFF00FFu | (static_cast<uint32_t>(v) << 8), 255 - s.darkness);
    }
    const int sx = static_cast<int>(s.sun_x - gx), sy = static_cast<int>(s.sun_y - gy);
    if (img.sun) {
      sprite_centred(d, *img.sun, static_cast<float>(sx), static_cast<float>(sy),
                     static_cast<float>(img.sun->pattern_width()), static_cast<float>(img.sun->pattern_height()), 0, 0,
                     1.0f, col, kEffectBlendDiffuse);
    } else if (sx > -60 && sx < g.screen_w + 60 && sy > -60 && sy < g.screen_h + 60) {
      // The margin of 60 in the test above covers the widest halo, 26 * 1.8 = 46.8, so the sun
      // does not pop in at the screen's edge.
      draw_body(d, static_cast<float>(sx), static_cast<float>(sy), 26.0f, col);
    }
    // The alpha is set to half whatever the darkness, which has dimmed only the sun's own colour.
    uint32_t glare = (col & 0x00FFFFFFu) | 0x80000000u;
    glare &= 0xFF8FEFFFu;  // blue byte masked with 0x8F, green with 0xEF
    // The glare turns one step of 256 for every two pixels of sun or camera movement. The mask
    // also wraps negative sums into 0..255.
    const int turn = ((s.sun_x - g.camera_x + s.sun_y - g.camera_y) / 2) & 255;
    draw_glare(g, d, img, sx, sy, 120, turn, glare, 150, glare);
  }

  // 4. The moon, fading in the evening and out in the morning.
  if (s.visible[kSkyMoon]) {
    // The evening ramp runs from 155 at 1850 to 255 at 2150, the morning one from 255 at 500 down
    // to 55 at 900. Darkness comes off afterwards, and at 0 or less the moon and its glare are
    // both skipped.
    int m;
    if (time >= 1850 && time <= 2150)
      m = (time - 1850) / 3 + 155;
    else if (time >= 500 && time <= 900)
      m = 505 - time / 2;
    else
      m = 255;
    m = std::min(m - s.darkness, 255);
    if (m > 0) {
      const int sx = static_cast<int>(s.moon_x - gx), sy = static_cast<int>(s.moon_y - gy);
      const uint32_t col = with_alpha(0xFFFFFF, m);
      if (img.moon) {
        sprite_centred(d, *img.moon, static_cast<float>(sx), static_cast<float>(sy),
                       static_cast<float>(img.moon->pattern_width()), static_cast<float>(img.moon->pattern_height()), 0,
                       0, 1.0f, col, kEffectBlendDiffuse);
      } else if (sx > -60 && sx < g.screen_w + 60 && sy > -60 && sy < g.screen_h + 60) {
        draw_body(d, static_cast<float>(sx), static_cast<float>(sy), 22.0f, with_alpha(0xE8F0FF, m));
        d.disc(static_cast<float>(sx - 7), static_cast<float>(sy - 4), 5.0f, with_alpha(0xB0B8C8, m / 2), kEffectBlend);
        d.disc(static_cast<float>(sx + 6), static_cast<float>(sy + 7), 4.0f, with_alpha(0xB0B8C8, m / 2), kEffectBlend);
      }
      const int turn = ((s.moon_x - g.camera_x + s.moon_y - g.camera_y) / 2) & 255;
      draw_glare(g, d, img, sx, sy, 90, turn, with_alpha(0xFFFFFF, m / 2), 110, with_alpha(0xFFFFFF, m / 4));
    }
  }
}

// Called once for each layer: the flag picks the clouds that belong to this pass, so a cloud is
// drawn either before or after the terrain, not twice.
void draw_clouds(Game& g, Device& d, const SkyImages& img, bool behind) {
  const TSky& s = g.sky;
  if (!s.visible[kSkyClouds]) return;
  for (int i = 0; i < kCloudsUsed; ++i) {
    const TCloud& c = g.clouds[static_cast<size_t>(i)];
    if (!c.alive || (c.behind != 0) != behind) continue;
    const int w = c.width, h = c.height;
    const int t = static_cast<int>(delphi::trunc(c.x)) - g.camera_x;
    // Back clouds follow only half of the camera's vertical movement, which makes them look
    // farther away. Horizontally both layers move with the terrain.
    const int b = static_cast<int>(delphi::trunc(c.y)) - (behind ? g.camera_y / 2 : g.camera_y);
    if (t + w < 0 || b + h < 0 || t - w >= g.screen_w || b - h >= g.screen_h) continue;
    // The top edge leans with the cloud's place in the sky, so clouds seem to pass overhead.
    const double sk = (s.height - c.y) / 40.0 * std::abs(w) / 40.0;
    // With a sky 400 high, a cloud 160 wide at y 100 has its top edge widened by 30 on both sides.
    // If it stands 200 right of the sky's middle, that edge also shifts 40 to the right.
    const double k = (c.x - s.width / 2.0) / 20.0 * std::abs(w) / 40.0;
    PointF p[4] = {{static_cast<float>(t - sk + k), static_cast<float>(b)},
                   {static_cast<float>(t + w + sk + k), static_cast<float>(b)},
                   {static_cast<float>(t + w), static_cast<float>(b + h)},
                   {static_cast<float>(t), static_cast<float>(b + h)}};
    // Swapping the left and right corners flips the picture, because its corners are matched to
    // the points by index.
    if (c.mirrored) {
      std::swap(p[0], p[1]);
      std::swap(p[2], p[3]);
    }
    const uint32_t col = static_cast<uint32_t>(c.colour);
    if (img.cloud) {
      uint32_t cc[4] = {col, col, col, col};
      d.texture_map(*img.cloud, p, cc, c.pattern, kEffectBlendDiffuse);
      continue;
    }
    // Without the picture: soft puffs along the quad, taller in the middle, with a flat
    // base; a fixed pattern per cloud so that it keeps its shape while it drifts.
    const int a = static_cast<int>(col >> 24);
    // A cloud 160 x 40 gets 160 / 12 = 13 puffs. The minimum of 6 keeps the divisor above zero for
    // very flat clouds.
    const int puffs = std::clamp(static_cast<int>(w / std::max(h * 0.3, 6.0)), 3, 16);
    // Built only from values that do not change as the cloud drifts. Neither the position nor the
    // game's generator may enter here, or the shape would flicker or the simulation's random
    // sequence would move.
    uint32_t seed = static_cast<uint32_t>(i * 7919 + c.pattern * 104729 + w * 31 + h);
    // Each puff is three overlapping discs and neighbouring puffs overlap as well, so a seventh of
    // the alpha adds up to a dense body.
    const uint32_t light = with_alpha(col | 0x202020u, a / 7);
    const uint32_t body = with_alpha(col, a / 7);
    for (int n = 0; n < puffs; ++n) {
      seed = seed * 1103515245u + 12345u;
      const double f = (n + 0.5) / puffs;
      const double jitter = ((seed >> 16) & 255) / 255.0;
      const double bulge = std::sin(f * 3.14159265358979323846);
      const double top_x = p[0].x + (p[1].x - p[0].x) * f, base_x = p[3].x + (p[2].x - p[3].x) * f;
      const float r = static_cast<float>(h * (0.18 + 0.3 * bulge + 0.12 * jitter));
      const float fx = static_cast<float>(base_x * 0.6 + top_x * 0.4);
      // The puff's bottom lies at 0.85 h + 0.2 r, so a bigger radius raises the top much more than
      // it lowers the base.
      const float fy = static_cast<float>(b + h * 0.85 - r * 0.8);
      d.disc(fx, fy, r, body, kEffectBlend);
      d.disc(fx, fy + r * 0.1f, r * 0.8f, body, kEffectBlend);
      d.disc(fx - r * 0.15f, fy - r * 0.2f, r * 0.55f, light, kEffectBlend);
    }
  }
}

void draw_precipitation(Game& g, Device& d, const SkyImages& img) {
  if (!g.sky.visible[kSkyPrecipitation]) return;
  for (const TDrop& r : g.drops) {
    if (!r.alive) continue;
    const float x = static_cast<float>(r.x - g.camera_x), y = static_cast<float>(r.y - g.camera_y);
    const float scale = r.scale / 256.0f;
    Image* pic = r.snow ? img.snow : img.rain;
    const float pw = pic ? static_cast<float>(pic->pattern_width()) : (r.snow ? 10.0f : 2.0f);
    const float ph = pic ? static_cast<float>(pic->pattern_height())
                         : static_cast<float>(r.snow ? kSnowSpriteHeight : kRainSpriteHeight);
    // The longer side is used in both directions, so the test holds for any angle of the sprite.
    const float reach = std::max(pw, ph) * scale;
    if (x + reach < 0 || x - reach > g.screen_w || y + reach < 0 || y - reach > g.screen_h) continue;
    const uint32_t col = with_alpha(0xFFFFFF, r.alpha);
    if (pic) {
      sprite_centred(d, *pic, x, y, pw, ph, r.frame, r.angle, scale, col, kEffectBlendDiffuse);
    } else if (r.snow) {
      d.disc(x, y, std::max(1.0f, 2.5f * scale), col, kEffectBlend);
    } else {
      // A streak along the drop's direction, brighter at its head.
      const double sp = std::sqrt(r.vx * r.vx + r.vy * r.vy);
      // A motionless drop has no direction, so it is drawn pointing straight down instead of
      // dividing by zero.
      const double ux = sp > 0 ? r.vx / sp : 0, uy = sp > 0 ? r.vy / sp : 1;
      const float half = ph * scale / 2;
      d.line(x - static_cast<float>(ux * half), y - static_cast<float>(uy * half), x + static_cast<float>(ux * half),
             y + static_cast<float>(uy * half), with_alpha(0xFFE0D0, r.alpha / 4), with_alpha(0xFFF0E8, r.alpha / 2),
             kEffectBlend);
    }
  }
}

void draw_sky_and_back_clouds(Game& g, Device& d, const SkyImages& img) {
  draw_sky(g, d, img);
  if (g.world.clouds) draw_clouds(g, d, img, true);
}

// Either flag draws all live drops of both kinds, so flakes still in the air are shown when only
// rain is on.
void draw_rain_and_snow(Game& g, Device& d, const SkyImages& img) {
  if (g.world.rain || g.world.snow) draw_precipitation(g, d, img);
}

void draw_front_clouds(Game& g, Device& d, const SkyImages& img) {
  if (g.world.clouds) draw_clouds(g, d, img, false);
}
