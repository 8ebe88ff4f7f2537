// Tool icons "Graphics\ikony\NN.tga" (40 x 40, 20 animation frames, one per value of
// the shared blinking phase) and the cursor badges "kursor-podb.tga" (14 x 14, tool
// number x 20 + phase).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"
#include "content.h"
#include "objects.h"

using namespace art;

namespace {

// Draws an animated icon for each tool number and builds two shared pictures from the same loop: a
// sheet of cursor badges and a sheet of half-size menu icons. The small helpers paint objects that
// have no painter in obj, and draw_tool picks and places the parts for one tool and phase. Its
// result is outlined, written as the tool's own file, and its first frame is then reduced for the
// menu. Tool numbers run from 0 to kTools - 1 and index the icon names, the badge rows and the
// menu cells alike, so both switches must follow any change to the count.
constexpr int kTools = 59;
constexpr int kPhases = 20;

// Category colour of a tool, for its badge.
Col category(int t) {
  // The result colours only the badge, not the icon. A number without a case, such as 1, falls to
  // the default red, so a new tool gets a badge even if it is not listed here.
  switch (t) {
    case 11: case 12: case 17: case 26: case 27: case 33: case 40: case 57:
      return pal::orange;  // fire
    case 36: case 37: case 38: case 45: case 46: case 47: case 51:
      return pal::green;  // gas
    case 31: case 32: case 41: case 42: case 43: case 44: case 48: case 55:
      return pal::cyan;  // energy
    case 5: case 6: case 7: case 29:
      return pal::steel_light;  // guns
    case 0: case 4: case 9: case 20: case 23: case 28: case 30: case 35: case 39: case 49: case 50: case 56:
      return pal::gold;  // tools and things
    default:
      return pal::red;  // explosives
  }
}

void plane(Canvas& c, float s) {
  // Side view, flying right.
  c.fill(ellipse(0, 0, s * 0.45f, s * 0.11f), metal(pal::steel, 3), -s, -s, s, s);
  c.fill(polygon({{-s * 0.05f, 0}, {-s * 0.2f, s * 0.28f}, {-s * 0.08f, s * 0.28f}, {s * 0.12f, 0}}), metal(pal::steel_dark, 1), -s, -s,
         s, s);
  c.fill(polygon({{-s * 0.42f, 0}, {-s * 0.48f, -s * 0.2f}, {-s * 0.36f, -s * 0.2f}, {-s * 0.3f, 0}}), metal(pal::steel_dark, 1), -s,
         -s, s, s);
  c.fill(ellipse(s * 0.25f, -s * 0.05f, s * 0.08f, s * 0.04f), flat(pal::cyan), -s, -s, s, s);
}

void ufo(Canvas& c, float s, int ph) {
  // Tractor beam, saucer, dome and blinking lights.
  for (int y = 0; y < 16; ++y) {
    // From top to bottom t runs from 0 to 1: the slabs widen from 0.1 to 0.32 of s while their
    // opacity falls from 0.35 to 0.14.
    float t = y / 15.f;
    c.fill(box(0, s * 0.1f + t * s * 0.45f, s * (0.1f + 0.22f * t), s * 0.02f),
           flat(with_alpha(mix(rgb(0xB0FF90), rgb(0x60F0A0), t), 0.35f * (1 - t * 0.6f))), -s, -s, s, s);
  }
  c.fill(ellipse(0, -s * 0.12f, s * 0.16f, s * 0.12f), metal(with_alpha(pal::cyan, 0.9f), s * 0.12f), -s, -s, s, s);
  c.fill(ellipse(0, 0, s * 0.42f, s * 0.1f), metal(pal::steel_light, s * 0.1f), -s, -s, s, s);
  for (int i = -2; i <= 2; ++i) {
    // Neighbouring lamps alternate and swap at every phase: phase 0 lights -1 and 1, phase 1
    // lights -2, 0 and 2. The phase count is even, so the pattern also alternates when the cycle
    // wraps.
    bool on = ((i + ph) & 1) != 0;
    c.fill(circle(i * s * 0.15f, s * 0.02f, s * 0.03f), flat(on ? pal::yellow : pal::steel_dark), -s, -s, s, s);
  }
}

void meat(Canvas& c, float s) {
  // The bone goes first because the flesh painted afterwards has to cover its inner end.
  c.fill(capsule(s * 0.1f, -s * 0.1f, s * 0.38f, -s * 0.38f, s * 0.06f), matte(pal::bone, 2), -s, -s, s, s);
  c.fill(circle(s * 0.42f, -s * 0.42f, s * 0.07f), matte(pal::bone, 2), -s, -s, s, s);
  c.fill(ellipse(-s * 0.08f, s * 0.08f, s * 0.3f, s * 0.25f), matte(rgb(0xB83A30), s * 0.2f), -s, -s, s, s);
  c.fill(ellipse(-s * 0.08f, s * 0.08f, s * 0.18f, s * 0.14f), flat(with_alpha(rgb(0xE88A80), 0.7f)), -s, -s, s, s);
}

void crate(Canvas& c, float s) {
  c.fill(box(0, 0, s * 0.36f, s * 0.3f, 2), metal(pal::white, 4), -s, -s, s, s);
  c.fill(box(0, 0, s * 0.06f, s * 0.2f), flat(pal::red), -s, -s, s, s);
  c.fill(box(0, 0, s * 0.2f, s * 0.06f), flat(pal::red), -s, -s, s, s);
}

void beam(Canvas& c, float x1, float y1, float x2, float y2, float w, Col col) {
  // The strokes go from wide and faint to narrow and white; in another order the wider ones would
  // cover the core. A width of 2 gives strokes of 4.4, 2 and 0.8.
  c.line(x1, y1, x2, y2, w * 2.2f, with_alpha(col, 0.35f));
  c.line(x1, y1, x2, y2, w, col);
  c.line(x1, y1, x2, y2, w * 0.4f, pal::white);
}

void radiation(Canvas& c, float r) {
  c.fill(circle(0, 0, r), flat(pal::yellow), -r, -r, r, r);
  for (int i = 0; i < 3; ++i) {
    // The blades point at -90, 30 and 150 degrees. With y growing downward, the first one points
    // up.
    float a = -kPi / 2 + i * 2 * kPi / 3;
    // Each blade is a triangle cut by a circle. The triangle's far edge lies about 1.76 r out,
    // well past the circle's 0.85 r, so the circle alone shapes the rounded end.
    c.fill(intersect(circle(0, 0, r * 0.85f), polygon({{0, 0}, {std::cos(a - 0.5f) * r * 2, std::sin(a - 0.5f) * r * 2},
                                                        {std::cos(a + 0.5f) * r * 2, std::sin(a + 0.5f) * r * 2}})),
           flat(pal::black), -r, -r, r, r);
  }
  // Covers the point where the blades meet, leaving a yellow gap around the black hub.
  c.fill(circle(0, 0, r * 0.25f), flat(pal::yellow), -r, -r, r, r);
  c.fill(circle(0, 0, r * 0.15f), flat(pal::black), -r, -r, r, r);
}

// Draws tool t at animation phase ph (0..19) on a 40 x 40 canvas, centred at (20, 20).
void draw_tool(Canvas& k, int t, int ph) {
  const float s = 40;
  // Phase 20 would give the same value as phase 0, so motion driven by w loops without a jump. It
  // peaks at phase 5 and is lowest at phase 15.
  const float w = std::sin(ph * 2 * kPi / kPhases);  // -1..1 over the cycle
  // Places the next object relative to the icon's centre. It resets first, so successive calls do
  // not add up, and it shifts before turning, so x and y stay in unrotated icon pixels. Code that
  // uses absolute 0 to 40 coordinates must run before the first call or after a reset.
  auto at = [&](float x, float y, float deg = 0, float sc = 1) {
    k.reset();
    k.translate(20 + x, 20 + y);
    k.rotate_deg(deg);
    k.set_scale(sc);
  };
  switch (t) {
    case 0: at(0, 0); obj::fan(k, 17, ph * 6.f); break;
    case 1:
      k.blob(9 - w, 31 + w, 6, with_alpha(pal::orange, 0.8f), 0.7f, ph, 1.f, true);
      at(2, -2, 45); obj::rocket(k, 30, pal::olive, pal::red); break;
    case 2: at(0, 1, w * 8); obj::grenade(k, 11); break;
    case 3: at(0, 1, w * 6); obj::frag_bomb(k, 14); break;
    case 4: at(0, w * 1.5f); crate(k, 40); break;
    case 5:
      // The flash argument runs 1, 2, 0, 0 and repeats, so the gun flickers for two phases and
      // rests for two.
      at(0, 2, -15, 1.15f); obj::minigun(k, 34, (ph % 4 < 2) ? 1 + (ph & 1) : 0);
      break;
    case 6: {
      // Machine gun: a rifle with a drum magazine, firing in bursts.
      at(-3, 2, -10, 1.1f); obj::rifle(k, 34);
      // The drum is painted before the reset, so it tilts and scales with the rifle; the muzzle
      // flash after it uses icon pixels.
      k.fill(circle(-1, 7, 4.5f), metal(pal::steel_dark, 4), -8, -8, 8, 14);
      k.reset();
      if (ph % 3 == 0) k.blob(37, 17, 4, pal::yellow, 0.4f, ph, 1.f, true);
      break;
    }
    case 7:
      at(-4, 2, -12, 1.08f); obj::rifle(k, 34);
      k.reset();
      // Lit for two phases in five. The five sparks step from (35, 14.4) to (39.8, 21.6), a
      // slanted row at the muzzle.
      if (ph % 5 < 2)
        for (int i = 0; i < 5; ++i) k.blob(35 + i * 1.2f, 18 + (i - 2) * 1.8f, 1.3f, pal::yellow, 0, 0, 1.f, true);
      break;
    case 8:
      for (int i = 0; i < 7; ++i) {
        // The pieces sit evenly around a circle whose radius grows from 5 to 15 pixels by the last
        // phase, then starts over.
        float a = i * 2 * kPi / 7 + 0.3f, d = 5 + (ph / 19.f) * 10;
        at(std::cos(a) * d, std::sin(a) * d, i * 40.f + ph * 10); obj::shard(k, 4, i);
      }
      break;
    case 9: at(0, w); meat(k, 40); break;
    case 10: at(0, 4); obj::land_mine(k, 14, ph % 10 < 5); break;
    case 11:
      for (int i = 0; i < 4; ++i) {
        // Each blob falls 1.5 pixels a phase and wraps after 30, which is exactly 20 phases, so
        // the loop is seamless. For i = 3 at phase 4 the sum is 30, which wraps to 0 and puts the
        // blob back at -15, the top.
        float y = std::fmod(ph * 1.5f + i * 8, 30.f) - 15;
        k.blob(12 + i * 5.f, 20 + y, 3.5f, pal::orange, 0.5f, i + ph, 1.f);
      }
      at(0, 12); obj::flame_tongue(k, 20, ph, 3); break;
    case 12: at(0, 4); obj::flame_tongue(k, 30, ph, 5); break;
    case 13: at(0, 0, w * 6); obj::nail_bomb(k, 15); break;
    case 14: at(0, -2 + (ph % 10) * 0.4f, 180); obj::borer(k, 30); break;
    case 15: at(0, 1, w * 6); obj::big_grenade(k, 14); break;
    case 16:
      // The trail grows from 0.3 to 0.75 in opacity toward the rocket, which is drawn afterwards
      // and so lies over it.
      for (int i = 0; i < 10; ++i) k.blob(6 + i * 2.f, 33 - std::sin(i * 0.35f) * 12, 1.8f, with_alpha(pal::white, 0.3f + i * 0.05f), 0, 0);
      at(4, -4, 35 + w * 5); obj::homing_rocket(k, 26); break;
    case 17: {
      float r = 13 + w;
      k.blob(20, 20, r + 4, with_alpha(rgb(0xB02010), 0.7f), 0.8f, ph, 1.2f);
      k.blob(20, 20, r, rgb(0xF08020), 0.7f, ph + 30, 1.1f);
      k.blob(20, 20, r * 0.6f, rgb(0xFFE070), 0.5f, ph + 60, 1.1f, true);
      break;
    }
    case 18:
      k.vgradient(0, 26, 39, 39, with_alpha(pal::blue, 0.5f), with_alpha(pal::blue_dark, 0.8f));
      at(0, 14 + w * 1.5f - 12); obj::sea_mine(k, 12); break;
    case 19:
      k.vgradient(0, 0, 39, 39, with_alpha(pal::blue, 0.25f), with_alpha(pal::blue_dark, 0.7f));
      k.line(20, 20, 20, 36, 1.f, pal::bone);
      // The offset is taken from the centre, so 36 - 20 puts the hook at y = 36, the lower end of
      // the line above. The mine comes last and covers the upper end.
      at(0, 36 - 20); obj::hook(k, 5);
      at(w * 1.f, -6); obj::sea_mine(k, 11); break;
    case 20:
      k.fill(ring(20, 20, 13, 2), flat(with_alpha(pal::steel, 0.5f)), 20, 20, 16);
      break;
    case 21: at(0, 0, 20); obj::dynamite(k, 30, ph); break;
    // Twenty steps of 18 degrees make one full turn, so the spin has no jump at the wrap.
    case 22: at(0, 0, ph * 18.f); obj::spiked_ball(k, 15); break;
    case 23:
      at(-7, 2, w * 5, 1.f); obj::person(k, 30, pal::red);
      at(8, 3, -w * 5, 1.f); obj::person(k, 28, pal::blue); break;
    case 24: case 25: case 27: case 46: {
      // Four tools share this plane and differ only in what falls from it.
      at(-2 + w * 2, -11); plane(k, 38);
      for (int i = 0; i < 2; ++i) {
        // The two items are half a cycle apart. Twenty phases of 1.2 pixels make 24, the wrap
        // length, so the fall loops smoothly.
        float y = std::fmod(ph * 1.2f + i * 12, 24.f);
        if (t == 24) { at(-4 + i * 6.f, -2 + y, 180); obj::rocket(k, 9, pal::olive_dark, pal::steel_dark); }
        if (t == 25) { at(-4 + i * 6.f, -2 + y, 160); obj::homing_rocket(k, 10); }
        // The puffs below use icon pixels, so the transform left by the plane must go first.
        k.reset();
        if (t == 27) k.blob(16 + i * 6.f, 22 + y, 4, pal::orange, 0.6f, ph + i, 1.f);
        if (t == 46) k.blob(16 + i * 6.f, 22 + y, 5, with_alpha(pal::green, 0.8f), 0.8f, ph + i, 1.1f);
      }
      break;
    }
    case 26:
      k.blob(10, 30, 7 + w, pal::orange, 0.8f, ph, 1.f);
      at(2, -2, 45); obj::rocket(k, 30, pal::red_dark, pal::orange); break;
    case 28: at(0, w * 1.5f); obj::drop(k, 13, pal::red); break;
    case 29: {
      k.fill(ring(20, 20, 13, 2.2f), metal(pal::steel_dark, 1), 20, 20, 17);
      k.line(20, 3, 20, 37, 1.2f, pal::ink), k.line(3, 20, 37, 20, 1.2f, pal::ink);
      // The absolute value makes the dot swell from 2 to 3 pixels twice per cycle.
      k.fill(circle(20, 20, 2 + std::fabs(w)), flat(pal::red), 20, 20, 5);
      break;
    }
    case 30:
      at(-8, 6, ph * 9.f); obj::apple(k, 6);
      at(6, 8, 10); obj::brick(k, 16);
      at(2, -7, -ph * 9.f); obj::football(k, 7); break;
    case 31: case 32: {
      Col core = t == 31 ? pal::cyan : rgb(0xC080FF);
      float r = t == 31 ? 15.f : 11.f;
      k.blob(20, 20, r + 3 + w * 2, with_alpha(core, 0.6f), 0.9f, ph, 1.5f, true);
      k.blob(20, 20, r * 0.55f, pal::white, 0.3f, ph + 7, 1.2f, true);
      break;
    }
    case 33:
      at(-8, 6, 0); k.fill(box(0, 0, 8, 3, 1), metal(pal::steel_dark, 2), -12, -12, 12, 12);
      k.reset();
      for (int i = 0; i < 6; ++i) k.blob(22 + i * 3.f, 26 - i * 1.5f + std::sin(ph + i) * 1.f, 3 + i * 0.8f,
                                         i < 2 ? pal::yellow : pal::orange, 0.7f, ph * 3 + i, 1.f, true);
      break;
    case 34: at(0, 0, ph * 18.f); obj::saw_disc(k, 16); break;
    case 35: at(-8, -6); obj::bat(k, 20, ph, false); at(8, 8); obj::fish(k, 20, rgb(0xE08A30), pal::orange, ph); break;
    case 36: case 45: {
      Col col = t == 36 ? rgb(0x70E040) : rgb(0xE0A040);
      for (int i = 0; i < 5; ++i)
        k.blob(20 + std::cos(i * 1.3f + ph * 0.3f) * 8, 20 + std::sin(i * 1.3f) * 6, 11, with_alpha(col, 0.6f), 0.9f, i + ph, 1.2f);
      at(0, 0);
      if (t == 36) radiation(k, 8);
      else obj::flame_tongue(k, 14, ph, 2);
      break;
    }
    case 37: case 51: {
      Col col = t == 37 ? rgb(0x70E040) : rgb(0xE08030);
      // The puffs rise by up to 3.6 pixels and restart every ten phases. The canister is painted
      // after them, in front.
      for (int i = 0; i < 3; ++i)
        k.blob(25 + i * 4.f, 13 - i * 3.f - (ph % 10) * 0.4f, 5 + i * 1.5f, with_alpha(col, 0.55f), 0.8f, i + ph, 1.2f);
      at(-4, 4, w * 5); obj::canister(k, 26, t == 37 ? pal::yellow : pal::red, t == 37 ? pal::black : pal::yellow);
      break;
    }
    case 38: case 47:
      k.blob(10, 30, 8 + w, with_alpha(pal::green, 0.7f), 0.8f, ph, 1.1f);
      at(2, -2, 45); obj::rocket(k, 30, t == 38 ? pal::green_dark : pal::olive, pal::yellow); break;
    // Sinks from -2 to 3.4 and snaps back, twice per cycle. The 0.8 scale brings the 40 pixel
    // anvil down to 32 so that it has room to move.
    case 39: at(0, -2 + (ph % 10) * 0.6f, 0, 0.8f); obj::anvil(k, 40); break;
    case 40: at(0, 0, 15 + w * 10); obj::molotov(k, 30, ph); break;
    case 41: {
      k.fill(box(7, 20, 6, 4, 1), metal(pal::steel_dark, 2), 7, 20, 8);
      beam(k, 13, 20, 38, 20, 2.f + std::fabs(w), pal::red);
      break;
    }
    case 42: case 48: {
      Col col = t == 42 ? pal::cyan : pal::yellow;
      if (t == 48) {
        at(0, -12);
        obj::cloud_puff(k, 12, rgb(0x707880), 4);
      }
      // The storm variant, 48, uses a shorter bolt set 4 pixels lower, which leaves room for the
      // cloud painted before it.
      at(w, t == 48 ? 4 : 0); obj::bolt(k, t == 48 ? 28 : 32, col);
      k.reset();
      if (ph % 4 < 2) k.blob(20, 20, 16, with_alpha(col, 0.35f), 0.6f, ph, 1.5f, true);
      break;
    }
    case 43:
      at(-4, 0, -20); k.fill(box(0, 0, 13, 2.5f, 1), metal(pal::steel, 2), -16, -16, 16, 16);
      k.reset();
      for (int i = 0; i < 4; ++i) k.fill(ring(27 + i * 3.f, 15 - i * 1.1f, 3.f, 1), flat(with_alpha(pal::cyan, 0.8f)), 27 + i * 3.f, 15, 5);
      beam(k, 14, 24, 39, 15, 1.2f, pal::cyan);
      break;
    case 44: at(0, -6); ufo(k, 36, ph); break;
    case 49: at(0, 0, -30); obj::chainsaw(k, 40, ph % 10); break;
    case 50: at(0, 0, -30 + w * 25); obj::hammer(k, 38); break;
    case 52: at(0, 0, w * 5); obj::body_bomb(k, 15, ph % 10 < 5); break;
    case 53: at(w * 5, 0, ph * 18.f); obj::roller(k, 14); break;
    case 54: at(0, 0, 45); obj::slim_rocket(k, 32); break;
    case 55: {
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
          // Distance from the middle column as a share of the beam's half width, which grows from
          // 6 pixels at the top to about 12 at the bottom and pulses by up to 2. Beyond 1 the
          // clamp below adds no light.
          float d = std::fabs(x + 0.5f - 20) / (6 + y * 0.15f + std::fabs(w) * 2);
          k.add(x, y, rgb(0xFFE890), clamp01(1 - d) * 0.8f);
        }
      at(0, 8, 0, 1.f); obj::skull(k, 9);
      break;
    }
    case 56: at(0, 0, ph * 4.f); obj::mud_ball(k, 13, 2); break;
    case 57: at(0, 0, w * 5); obj::barrel(k, 16); break;
    case 58: at(0, 0, 30 + w * 6); obj::atom_bomb(k, 34, ph % 10); break;
  }
  // Hands the canvas back without a transform, since the caller goes on to outline the whole
  // pattern.
  k.reset();
}

// One 40 x 40 pattern reduced to 20 x 20: each pixel the average of four, weighted by
// their alpha so the dark outline keeps its strength and the edges stay smooth.
void reduce_half(const Picture& src, int sx, int sy, Picture& dst, int dx, int dy) {
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      double a = 0, r = 0, gg = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        // The two bits of k pick the pixel in the 2 x 2 block: the low bit steps right, the high
        // bit steps down.
        const uint32_t p = src.at(sx + 2 * x + (k & 1), sy + 2 * y + (k >> 1));
        const double pa = (p >> 24) / 255.0;
        a += pa;
        r += pa * ((p >> 16) & 0xFF);
        gg += pa * ((p >> 8) & 0xFF);
        b += pa * (p & 0xFF);
      }
      uint32_t out = 0;
      // A fully transparent block has no weight to divide by and stays 0.
      if (a > 0) {
        const auto ch = [&](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v / a, 0.0, 255.0))); };
        // Colour is divided by the summed alpha, but alpha by all four pixels. Two opaque red
        // pixels beside two clear ones give a = 2: red stays 510 / 2 = 255, while alpha becomes 2
        // / 4 * 255, rounded to 128.
        out = (static_cast<uint32_t>(std::lround(a / 4 * 255)) << 24) | (ch(r) << 16) | (ch(gg) << 8) | ch(b);
      }
      dst.at(dx + x, dy + y) = out;
    }
}

void generate_icons(Content& c) {
  // The menu bar's rows show every tool at 20 x 20 (ten a row).
  Picture small;
  small.width = 20 * 10;
  // Rounds up to whole rows: 59 tools need (59 + 9) / 10 = 6 rows, 120 pixels high. The last cell
  // has no tool and keeps the zero fill below.
  small.height = 20 * ((kTools + 9) / 10);
  small.pixels.assign(size_t(small.width) * small.height, 0u);
  Picture badges;
  // One column per phase and one row per tool, so reading the cells row by row gives tool x 20 +
  // phase.
  badges.width = 14 * kPhases;
  badges.height = 14 * kTools;
  badges.pixels.assign(size_t(badges.width) * badges.height, 0u);
  for (int t = 0; t < kTools; ++t) {
    Picture icon = sheet(40, 40, kPhases, 10, [&](Canvas& k, int ph) {
      draw_tool(k, t, ph);
      k.silhouette(pal::ink, 0.9f);
    });
    char name[40];
    std::snprintf(name, sizeof name, "Graphics\\ikony\\%02d.tga", t);
    c.write_tga(name, icon);
    // Reads from the sheet's top left corner, so the menu shows phase 0 only. Tool 23 lands at x =
    // 60, y = 40.
    reduce_half(icon, 0, 0, small, (t % 10) * 20, (t / 10) * 20);
    // The badge: a dark disc with a rim in the tool's category colour; a highlight runs
    // around the rim with the phase.
    Col cat = category(t);
    for (int ph = 0; ph < kPhases; ++ph) {
      Canvas k(14, 14);
      k.fill(circle(7, 7, 6.6f), matte(mix(pal::black, cat, 0.25f), 6), 7, 7, 8);
      float a = ph * 2 * kPi / kPhases;
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
          // Measured from pixel centres, which keeps the rim symmetric on an even-sized badge.
          float dx = x + 0.5f - 7, dy = y + 0.5f - 7, d = std::hypot(dx, dy);
          // Full strength at radius 6, fading to nothing at 4.8 and 7.2.
          float rim = clamp01(1 - std::fabs(d - 6) / 1.2f);
          // The difference is not wrapped to one turn; the cosine below is periodic, so it makes
          // no difference.
          float ang = std::atan2(dy, dx) - a;
          // The sixth power narrows the highlight: 1 at the angle a, about 0.016 a quarter turn
          // away and 0 opposite.
          float glint = std::pow(0.5f + 0.5f * std::cos(ang), 6.f);
          k.blend(x, y, mix(cat, pal::white, glint * 0.8f), rim * (0.65f + 0.35f * glint));
        }
      blit(badges, k.to_picture(), ph * 14, t * 14);
    }
  }
  c.write_tga("Graphics\\kursor-podb.tga", badges);
  c.write_tga("Graphics\\ikonymenu.tga", small);
}

}  // namespace

REGISTER_GENERATOR(icons, 40, generate_icons);
