// Explosions, smoke, glows, flashes, blood and dirt, droplets, bubbles, weather, sky
// and the lens flare: soft noisy radial gradients, animated frame by frame.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "content.h"
#include "objects.h"

using namespace art;

namespace {

void put(Content& c, const char* name, const Picture& p) { c.write_tga(std::string("Graphics\\") + name, p); }

// A fireball explosion of n frames: a white-hot core swelling into orange flame, then
// breaking up into dark smoke that fades. Colours: hot, mid, smoke.
Picture fireball(int size, int n, int seed, Col hot, Col mid, Col smoke) {
  return sheet(size, size, n, 10, [=](Canvas& k, int i) {
    float t = i / float(n - 1);  // 0..1 life
    float cx = size / 2.f, cy = size / 2.f;
    float grow = 0.45f + 0.55f * std::sqrt(t);
    float R = size * 0.66f * grow;
    // Smoke billows, darkening and thinning with age.
    float smoke_a = smoothstep(0.1f, 0.45f, t) * (1 - smoothstep(0.7f, 1.f, t));
    if (smoke_a > 0) {
      for (int j = 0; j < 8; ++j) {
        float a = hash01(j, 1, seed) * 2 * kPi;
        float d = R * 0.5f * hash01(j, 2, seed) * (0.6f + 0.6f * t);
        k.blob(cx + std::cos(a) * d, cy + std::sin(a) * d - t * size * 0.08f, R * 0.62f,
               with_alpha(mix(smoke, scale(smoke, 1.5f), hash01(j, 5, seed)), 0.9f * smoke_a), 1.1f, seed + j * 7 + i, 0.9f);
      }
    }
    // Flame: a dark red rim, the main colour, and a hot centre, each breaking up with age.
    float fire_a = 1 - smoothstep(0.3f, 0.8f, t);
    if (fire_a > 0) {
      Col rim = mix(mid, rgb(0x801808), 0.55f);
      for (int layer = 0; layer < 2; ++layer)
        for (int j = 0; j < 7; ++j) {
          float a = hash01(j, 3 + layer, seed) * 2 * kPi + t * 2;
          float d = R * (0.42f - layer * 0.15f) * hash01(j, 4, seed);
          float r = R * (0.62f - layer * 0.16f);
          k.blob(cx + std::cos(a) * d, cy + std::sin(a) * d, r, with_alpha(layer ? mid : rim, fire_a), 1.0f,
                 seed + 50 + j + i * 3 + layer * 17, 0.9f);
        }
      float core = 1 - smoothstep(0.f, 0.5f, t);
      k.blob(cx, cy, R * 0.6f, with_alpha(hot, core), 0.9f, seed + 99 + i, 1.1f, true);
    }
  });
}

// Smoke puffs: n frames of a billowing cloud whose lumps swell, drift apart and thin out.
// Each lump is a soft noisy grey body with a paler cap toward the light (upper left), so
// the puff reads as round; grey, so that the colour the game gives tints it.
Picture smoke(int size, int n, int seed, float density) {
  return sheet(size, size, n, 10, [=](Canvas& k, int i) {
    const float t = i / float(n - 1);
    const float c = size / 2.f;
    const float fade = density * std::pow(1 - t, 0.6f);
    for (int j = 0; j < 6; ++j) {
      const float ang = hash01(j, 1, seed) * 2 * kPi + t * (j % 2 ? 0.6f : -0.6f);
      const float d = size * (0.05f + 0.17f * t) * (0.4f + 0.6f * hash01(j, 2, seed));
      const float r = size * (0.2f + 0.13f * t) * (0.75f + 0.4f * hash01(j, 3, seed));
      const float x = c + std::cos(ang) * d, y = c + std::sin(ang) * d - t * size * 0.04f;
      const Col body = mix(rgb(0x8E8E94), rgb(0xB8B8BC), hash01(j, 4, seed));
      k.blob(x, y, r, with_alpha(body, 0.75f * fade), 0.9f, seed * 31 + j * 7 + i, 1.2f);
      k.blob(x - r * 0.22f, y - r * 0.25f, r * 0.68f, with_alpha(rgb(0xF4F4F0), 0.55f * fade), 0.8f,
             seed * 37 + j * 5 + i, 1.6f);
    }
  });
}

void generate_explosions(Content& c) {
  put(c, "wybuch1.tga", fireball(60, 26, 1, rgb(0xFFF4C0), rgb(0xF07A20), rgb(0x3A3430)));
  put(c, "wybuch2.tga", fireball(64, 26, 2, rgb(0xFFF8D0), rgb(0xF89030), rgb(0x4A4038)));
  put(c, "wybuch3.tga", fireball(64, 26, 3, rgb(0xFFFFE0), rgb(0xE85A18), rgb(0x2A2624)));
  put(c, "wybuch4.tga", fireball(64, 30, 4, rgb(0xFFF0B0), rgb(0xF0A030), rgb(0x504840)));
  // Under water: a pale blue-white burst turning into foam.
  put(c, "wybuch5.tga", fireball(64, 30, 5, rgb(0xF0FFFF), rgb(0x80C8F0), rgb(0xC0E0F0)));
  put(c, "wybuch6.tga", fireball(64, 35, 6, rgb(0xFFFFF0), rgb(0xFF6A10), rgb(0x302A28)));
  put(c, "dym1.tga", smoke(28, 25, 11, 0.8f));
  put(c, "dym2.tga", smoke(16, 25, 12, 0.85f));
  put(c, "dym3.tga", smoke(40, 36, 13, 0.75f));
  // Rocket flame: 30 frames of a short hot puff cooling from white to red.
  put(c, "plomienrakiet.tga", sheet(16, 16, 30, 10, [](Canvas& k, int i) {
        float t = i / 29.f;
        Col col = t < 0.3f ? mix(rgb(0xFFF8D0), rgb(0xFFB040), t / 0.3f) : mix(rgb(0xFFB040), rgb(0xA02010), (t - 0.3f) / 0.7f);
        k.blob(8, 8, 5.5f + t * 2.5f, with_alpha(col, 1 - t * 0.75f), 0.6f, 70 + i, 0.9f);
        if (t < 0.4f) k.blob(8, 8, 3.f, with_alpha(pal::white, 0.8f * (1 - t / 0.4f)), 0.3f, 90 + i, 1.f, true);
      }));
  // Poison cloud (green) and explosive gas (ochre): 10 slowly turning variations.
  for (int kind = 0; kind < 2; ++kind) {
    Col a = kind == 0 ? rgb(0x70E040) : rgb(0xE0B040), b = kind == 0 ? rgb(0x2A8A20) : rgb(0x8A6A20);
    put(c, kind == 0 ? "chmura1.tga" : "chmura2.tga", sheet(60, 60, 10, 10, [=](Canvas& k, int i) {
          for (int j = 0; j < 7; ++j) {
            float ang = hash01(j, 1, 30 + kind) * 2 * kPi + i * 0.2f;
            float d = 12 * hash01(j, 2, 30 + kind);
            k.blob(30 + std::cos(ang) * d, 30 + std::sin(ang) * d, 17, with_alpha(mix(a, b, hash01(j, 3, kind)), 0.6f), 0.9f,
                   kind * 100 + j + i * 13, 1.3f);
          }
        }));
  }
}

void generate_lights(Content& c) {
  // Glows: soft white discs with a faint noisy corona, flickering a little frame by frame.
  auto glow = [](int n, int seed, float core) {
    return sheet(160, 160, n, n, [=](Canvas& k, int i) {
      k.blob(80, 80, 79, with_alpha(pal::white, 0.75f + 0.06f * std::sin(i * 1.7f)), 0.2f, seed + i, 1.5f, true);
      k.blob(80, 80, 40 * core, with_alpha(pal::white, 0.6f), 0.1f, seed + 20 + i, 1.3f, true);
    });
  };
  put(c, "swiatlo1.tga", glow(5, 40, 1.f));
  put(c, "swiatlo2.tga", glow(7, 60, 0.6f));
  // Torch / flash: a bright centre, a wide halo and thin rays; 10 frames.
  put(c, "latarka.tga", sheet(200, 200, 10, 5, [](Canvas& k, int i) {
        k.blob(100, 100, 98, with_alpha(pal::white, 0.45f), 0.2f, 80 + i, 2.6f, true);
        for (int r = 0; r < 10; ++r) {
          float a = (r * 36 + hash01(r, i, 5) * 10) * kPi / 180;
          float len = 60 + 35 * hash01(r, i, 6);
          for (int s = 0; s < 40; ++s) {
            float t = s / 40.f;
            k.blob(100 + std::cos(a) * len * t, 100 + std::sin(a) * len * t, 3.5f * (1 - t) + 0.8f,
                   with_alpha(pal::white, 0.12f * (1 - t)), 0, 0, 1.f, true);
          }
        }
        k.blob(100, 100, 26, pal::white, 0.1f, 90 + i, 1.4f, true);
      }));
  // Lens flare elements: 0 soft disc, 1 ring, 2 star spark, 3 hexagon.
  put(c, "flara.tga", sheet(64, 64, 4, 4, [](Canvas& k, int i) {
        if (i == 0) k.blob(32, 32, 31, with_alpha(pal::white, 0.9f), 0.05f, 1, 1.6f, true);
        if (i == 1) {
          for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
              float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
              float v = std::exp(-std::pow((d - 25) / 3.5f, 2)) + 0.12f * clamp01(1 - d / 30);
              k.add(x, y, pal::white, v);
            }
        }
        if (i == 2) {
          k.blob(32, 32, 10, pal::white, 0, 0, 1.2f, true);
          for (int r = 0; r < 4; ++r) {
            float a = r * kPi / 4;
            for (int s = -30; s <= 30; ++s)
              k.blob(32 + std::cos(a) * s, 32 + std::sin(a) * s, 1.6f, with_alpha(pal::white, 0.5f * (1 - std::abs(s) / 30.f)), 0, 0,
                     1.f, true);
          }
        }
        if (i == 3) {
          std::vector<Vec> hex;
          for (int j = 0; j < 6; ++j) hex.push_back({32 + std::cos(j * kPi / 3) * 28, 32 + std::sin(j * kPi / 3) * 28});
          Sdf h = polygon(hex);
          for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
              float d = h(x + 0.5f, y + 0.5f);
              if (d < 0.5f) k.add(x, y, pal::white, clamp01(0.5f - d) * (0.25f + 0.35f * clamp01((-d) / 6 < 1 ? 1 + d / 6 : 0)));
            }
        }
      }));
}

void generate_blood(Content& c) {
  // Blood droplets, tinted by the team's blood colour: light shaded drops, 4 variants.
  const int bsize[5] = {4, 3, 4, 5, 6};
  for (int s = 0; s < 5; ++s) {
    int p = bsize[s];
    put(c, ("krewr" + std::to_string(s + 1) + ".tga").c_str(), sheet(p, p, 4, 4, [=](Canvas& k, int i) {
          float r = p * 0.42f;
          k.translate(p / 2.f + (hash01(i, s, 1) - 0.5f) * 0.4f, p / 2.f);
          k.fill(ellipse(0, 0, r * (0.8f + 0.2f * hash01(i, s, 2)), r), matte(rgb(0xF0D8D8), r), 0, 0, p);
        }));
  }
  // Dirt chunks: brown and grey crumbs.
  const int dw[5] = {3, 3, 4, 6, 7}, dh[5] = {6, 3, 4, 6, 7};
  for (int s = 0; s < 5; ++s) {
    put(c, ("syf" + std::to_string(s + 1) + ".tga").c_str(), sheet(dw[s], dh[s], 4, 4, [=](Canvas& k, int i) {
          Col col = mix(pal::brown, pal::stone_dark, hash01(i, s, 3));
          k.translate(dw[s] / 2.f, dh[s] / 2.f);
          obj::stone(k, std::min(dw[s], dh[s]) * 0.48f, s * 10 + i, col);
        }));
  }
  // Liquid droplets (tinted by the liquid): small shaded white drops of 2..6 pixels.
  for (int s = 0; s < 5; ++s) {
    int p = s + 2;
    Canvas k(p, p);
    k.fill(circle(p / 2.f, p / 2.f, p * 0.45f), matte(rgb(0xE8F0F8), p * 0.45f), p / 2.f, p / 2.f, p);
    put(c, ("chlup" + std::to_string(s + 1) + ".tga").c_str(), k.to_picture());
  }
  // Spark: a 3 x 16 streak, hot at the head.
  {
    Canvas k(3, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 3; ++x) {
        float t = y / 15.f, side = x == 1 ? 1.f : 0.35f;
        k.blend(x, y, mix(pal::white, pal::yellow, t), side * (1 - t * 0.9f));
      }
    put(c, "iskra.tga", k.to_picture());
  }
  // Blood spray: 28 frames of droplets bursting outward and thinning.
  put(c, "krew.tga", sheet(36, 36, 28, 14, [](Canvas& k, int i) {
        float t = i / 27.f;
        for (int j = 0; j < 14; ++j) {
          float a = hash01(j, 1, 9) * 2 * kPi, sp = 0.4f + 0.6f * hash01(j, 2, 9);
          float d = t * 16 * sp;
          float r = (3.4f - t * 2.f) * (0.6f + 0.4f * hash01(j, 3, 9));
          k.fill(circle(18 + std::cos(a) * d, 18 + std::sin(a) * d + t * t * 5, r), matte(with_alpha(rgb(0xF0D0D0), 1 - t * 0.7f), r),
                 18 + std::cos(a) * d, 18 + std::sin(a) * d + t * t * 5, r + 1);
        }
        k.blob(18, 18, 10 * (1 - t) + 2, with_alpha(rgb(0xE0C0C0), 0.8f * (1 - t)), 0.6f, i, 1.0f);
      }));
}

void generate_weather(Content& c) {
  // Bubble: a clear ring with a highlight, two flicker variants.
  // Bubble: a clear body with a bright rim and a highlight toward the light; two flicker
  // variants. It is drawn down to a few pixels, so the rim is strong.
  put(c, "bombel.tga", sheet(7, 7, 2, 2, [](Canvas& k, int i) {
        k.fill(circle(3.5f, 3.5f, 2.9f), flat(with_alpha(rgb(0xB8E0FF), 0.22f)), 3.5f, 3.5f, 4);
        k.fill(ring(3.5f, 3.5f, 2.75f, 1.3f), flat(with_alpha(rgb(0xE4F6FF), 1.f)), 3.5f, 3.5f, 4);
        k.fill(circle(2.4f + i * 0.4f, 2.3f, 0.9f), flat(pal::white), 3.5f, 3.5f, 4);
      }));
  // Rain streak: 2 x 100, faint and bluish.
  {
    Canvas k(2, 100);
    for (int y = 0; y < 100; ++y) {
      float t = y / 99.f;
      k.blend(0, y, rgb(0xC8D8F0), 0.15f + 0.55f * t);
      k.blend(1, y, rgb(0xE8F0FF), 0.1f + 0.35f * t);
    }
    put(c, "deszczm.tga", k.to_picture());
  }
  // Snowflakes: 4 variants of soft six-armed flakes.
  put(c, "sniegm.tga", sheet(10, 10, 4, 4, [](Canvas& k, int i) {
        k.blob(5, 5, 3.2f, pal::white, 0, 0, 1.2f);
        for (int r = 0; r < 6; ++r) {
          float a = r * kPi / 3 + i * 0.25f;
          k.line(5, 5, 5 + std::cos(a) * 4.2f, 5 + std::sin(a) * 4.2f, 0.9f, with_alpha(pal::white, 0.8f));
        }
      }));
  // Clouds: 5 wide soft cloud banks, white (the game sets grey and alpha).
  put(c, "chmurka1.tga", sheet(256, 128, 5, 1, [](Canvas& k, int i) {
        for (int j = 0; j < 14; ++j) {
          float x = 40 + 176 * hash01(j, 1, 300 + i), y = 70 + 18 * (hash01(j, 2, 300 + i) - 0.5f);
          float r = 26 + 22 * hash01(j, 3, 300 + i);
          float edge = clamp01(std::min(x - r * 0.5f, 256 - x - r * 0.5f) / 40.f);
          k.blob(x, y - r * 0.2f, r, with_alpha(pal::white, 0.35f + 0.4f * edge), 1.0f, i * 31 + j, 1.1f, false, 0.75f);
        }
        // Shade the underside a little.
        for (int y = 64; y < 128; ++y)
          for (int x = 0; x < 256; ++x) {
            float* p = &k.raw()[(size_t(y) * 256 + x) * 4];
            float f = 1 - 0.25f * (y - 64) / 64.f;
            p[0] *= f, p[1] *= f, p[2] *= f;
          }
      }));
  // Sniper scope for the 140 x 140 view: clear lens, dark rim, reticle.
  {
    Canvas k(140, 140);
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 140; ++x) {
        float d = std::hypot(x + 0.5f - 70, y + 0.5f - 70);
        float rim = smoothstep(58, 69, d);
        k.blend(x, y, rgb(0x050808), rim);
        if (d < 69) k.blend(x, y, rgb(0x60A0A0), 0.08f * smoothstep(30, 60, d));
      }
    Col ret = with_alpha(rgb(0x101010), 0.9f);
    k.line(70, 4, 70, 60, 1.4f, ret), k.line(70, 80, 70, 136, 1.4f, ret);
    k.line(4, 70, 60, 70, 1.4f, ret), k.line(80, 70, 136, 70, 1.4f, ret);
    k.line(70, 64, 70, 76, 0.6f, ret), k.line(64, 70, 76, 70, 0.6f, ret);
    for (int m = 1; m <= 4; ++m) {
      k.line(67, 70 + m * 10.f, 73, 70 + m * 10.f, 0.8f, ret);
      k.line(70 + m * 10.f, 67, 70 + m * 10.f, 73, 0.8f, ret);
    }
    k.fill(circle(70, 70, 1.2f), flat(rgb(0xE02020)), 70, 70, 3);
    put(c, "snajper.tga", k.to_picture());
  }
  // Sun: a hot disc with a soft halo.
  {
    Canvas k(60, 60);
    k.blob(30, 30, 29, with_alpha(rgb(0xFFD870), 0.6f), 0.15f, 3, 2.f);
    k.fill(circle(30, 30, 15), flat(rgb(0xFFF2B0)), 30, 30, 17);
    k.blob(30, 30, 13, pal::white, 0, 0, 1.2f, true);
    put(c, "slonce.tga", k.to_picture());
  }
  // Moon: a pale disc with craters, lit from the left.
  {
    Canvas k(60, 60);
    k.blob(30, 30, 29, with_alpha(rgb(0xB0C8FF), 0.25f), 0.1f, 4, 2.f);
    Mat m = matte(rgb(0xE8E8DC), 16);
    m.noise = 0.25f;
    m.noise_scale = 0.25f;
    k.fill(circle(30, 30, 16), m, 30, 30, 18);
    const float cr[5][3] = {{25, 24, 3.5f}, {35, 33, 4.5f}, {27, 37, 2.5f}, {37, 23, 2.f}, {22, 31, 1.8f}};
    for (auto& q : cr) k.fill(circle(q[0], q[1], q[2]), flat(with_alpha(rgb(0xA8A8A0), 0.6f)), q[0], q[1], q[2] + 1);
    put(c, "ksiezyc.tga", k.to_picture());
  }
  // Star: two twinkle variants.
  put(c, "gwiazda.tga", sheet(9, 9, 2, 2, [](Canvas& k, int i) {
        k.blob(4.5f, 4.5f, 2.2f, pal::white, 0, 0, 1.f, true);
        float l = i ? 4.4f : 3.4f;
        k.line(4.5f - l, 4.5f, 4.5f + l, 4.5f, 0.7f, with_alpha(pal::white, 0.6f));
        k.line(4.5f, 4.5f - l, 4.5f, 4.5f + l, 0.7f, with_alpha(pal::white, 0.6f));
      }));
}

}  // namespace

REGISTER_GENERATOR(explosions, 30, generate_explosions);
REGISTER_GENERATOR(lights, 30, generate_lights);
REGISTER_GENERATOR(blood, 30, generate_blood);
REGISTER_GENERATOR(weather, 30, generate_weather);
