/*
 * Draws small game objects, from rockets and bombs to animals and people, on a canvas around the
 * local origin, with y growing downwards. A drawing function multiplies fractions by one size
 * argument, joins or clips distance shapes, gives them a material and passes them to F, which
 * fills them inside a square of half-size R. Thin strokes and soft glows go straight to the canvas
 * instead. Nothing is kept between calls: movement comes from a phase or angle argument, and
 * irregular shapes from a seed. Paint order matters throughout, because later fills cover earlier
 * ones and hide joins and inner ends.
 */
#include "objects.h"

#include <cmath>

namespace obj {
using namespace art;

namespace {
// Fills a shape whose local bounds lie within radius R of the origin.
void F(Canvas& c, const Sdf& s, const Mat& m, float R) { c.fill(s, m, -R, -R, R, R); }
// The outline colour is derived from m.base, so the base must be set before this call. The
// material is taken by value, so the caller's copy stays as it was. The width w is an absolute
// number that does not grow with the object.
Mat lined(Mat m, float w = 0.6f) {
  m.outline = with_alpha(scale(m.base, 0.45f), 0.9f);
  m.outline_w = w;
  return m;
}
}  // namespace

// The body spans y from -0.28L to 0.44L and the nose reaches down to -0.12L, so the two overlap
// and leave no gap. homing_rocket relies on this nose position for its eye.
void rocket(Canvas& c, float L, Col body, Col tip) {
  float r = L * 0.16f, R = L;
  // Fins, body, nose and the exhaust ring.
  F(c, polygon({{-r * 2.1f, L * 0.5f}, {-r, L * 0.12f}, {r, L * 0.12f}, {r * 2.1f, L * 0.5f}, {0, L * 0.38f}}),
    metal(pal::steel_dark, 1.f), R);
  F(c, box(0, L * 0.08f, r, L * 0.36f, r * 0.6f), lined(metal(body, r)), R);
  // The box cuts the wide circle to the body's half width r, leaving a blunt dome. The circle's
  // top is at -0.16L - 2.2 * 0.16L, about -0.51L, just inside the box's upper edge at -0.52L.
  F(c, intersect(circle(0, -L * 0.16f, r * 2.2f), box(0, -L * 0.32f, r, L * 0.2f)), lined(metal(tip, r)), R);
  F(c, box(0, L * 0.46f, r * 0.7f, L * 0.05f), metal(pal::steel_dark, 1.f), R);
  F(c, box(0, L * 0.04f, r, L * 0.035f), metal(pal::steel_light, 0.5f), R);
}

void slim_rocket(Canvas& c, float L) {
  float r = L * 0.1f, R = L;
  F(c, polygon({{-r * 2.4f, L * 0.5f}, {-r, L * 0.2f}, {r, L * 0.2f}, {r * 2.4f, L * 0.5f}, {0, L * 0.42f}}),
    metal(pal::red_dark, 1.f), R);
  F(c, box(0, L * 0.06f, r, L * 0.4f, r * 0.5f), lined(metal(pal::steel_light, r)), R);
  // The nose base at -0.3L lies 0.04L below the body's top edge at -0.34L, so the cone must be
  // painted after the body to cover the join.
  F(c, polygon({{-r, -L * 0.3f}, {0, -L * 0.5f}, {r, -L * 0.3f}}), metal(pal::red, r), R);
  F(c, box(0, L * 0.1f, r, L * 0.03f), flat(pal::red), R);
}

void homing_rocket(Canvas& c, float L) {
  rocket(c, L, pal::white, pal::red);
  // Seeker eye.
  F(c, circle(0, -L * 0.3f, L * 0.07f), flat(pal::cyan), L);
}

void grenade(Canvas& c, float r) {
  // Lever and ring stick out past r, the ring to beyond -1.2r, so the fill bounds need to be
  // larger than the nominal radius.
  float R = r * 2;
  F(c, ellipse(0, r * 0.1f, r * 0.82f, r), lined(matte(pal::olive, r)), R);
  // Pineapple grooves.
  for (int i = -1; i <= 1; ++i) F(c, box(0, r * 0.1f + i * r * 0.45f, r * 0.8f, r * 0.05f), flat(with_alpha(pal::olive_dark, 0.7f)), R);
  F(c, box(0, -r * 0.95f, r * 0.35f, r * 0.2f), metal(pal::steel, 1), R);
  F(c, capsule(r * 0.3f, -r * 0.95f, r * 0.75f, -r * 0.1f, r * 0.12f), metal(pal::steel_light, 1), R);
  F(c, ring(-r * 0.45f, -r * 1.05f, r * 0.22f, r * 0.1f), metal(pal::gold, 1), R);
}

void frag_bomb(Canvas& c, float r) {
  float R = r * 2;
  F(c, circle(0, r * 0.1f, r * 0.85f), metal(pal::steel_dark, r), R);
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3;
    // The studs share the shell's centre at 0.1r. Their outer edge is at 0.55r + 0.16r = 0.71r,
    // inside the shell's 0.85r, so they do not change the silhouette.
    F(c, circle(std::cos(a) * r * 0.55f, r * 0.1f + std::sin(a) * r * 0.55f, r * 0.16f), metal(pal::steel, r * 0.16f), R);
  }
  F(c, box(0, -r * 0.8f, r * 0.25f, r * 0.15f), metal(pal::steel_light, 1), R);
  F(c, capsule(0, -r * 0.9f, r * 0.3f, -r * 1.15f, r * 0.07f), flat(pal::wood), R);
}

void shard(Canvas& c, float r, int seed) {
  std::vector<Vec> p;
  for (int i = 0; i < 5; ++i) {
    // Corners are 72 degrees (1.257 rad) apart and the jitter adds at most 0.8 rad while hash01
    // stays within 0 to 1. Neighbours therefore keep their order and the outline cannot cross
    // itself. A jitter factor above 1.257 would lose that.
    float a = i * 2 * kPi / 5 + hash01(i, 1, seed) * 0.8f;
    float d = r * (0.45f + 0.55f * hash01(i, 2, seed));
    p.push_back({std::cos(a) * d, std::sin(a) * d});
  }
  F(c, polygon(p), metal(pal::steel, 1), r * 2);
}

void nail_bomb(Canvas& c, float r) {
  float R = r * 2;
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4 + 0.3f;
    // The nails start at 0.5r, beneath the pack painted next, so only their outer parts show. The
    // 1.1 stroke width is absolute and does not scale with r.
    c.line(std::cos(a) * r * 0.5f, std::sin(a) * r * 0.5f, std::cos(a) * r * 0.98f, std::sin(a) * r * 0.98f, 1.1f,
           pal::steel_light);
  }
  F(c, box(0, 0, r * 0.55f, r * 0.68f, r * 0.2f), lined(metal(pal::red_dark, r * 0.5f)), R);
  // Slightly wider than the pack (0.56r against 0.55r), so the band also covers the pack's edge.
  F(c, box(0, 0, r * 0.56f, r * 0.12f), flat(pal::yellow), R);
}

void big_grenade(Canvas& c, float r) {
  float R = r * 2;
  F(c, circle(0, r * 0.12f, r * 0.85f), lined(matte(pal::green_dark, r)), R);
  F(c, ring(0, r * 0.12f, r * 0.55f, r * 0.12f), flat(with_alpha(pal::olive_dark, 0.8f)), R);
  F(c, box(0, -r * 0.78f, r * 0.3f, r * 0.18f), metal(pal::steel, 1), R);
  F(c, capsule(r * 0.25f, -r * 0.85f, r * 0.8f, 0, r * 0.1f), metal(pal::steel_light, 1), R);
}

// A phase of zero or more means lit; a negative one leaves out the spark. The value has no other
// effect here, so the spark looks the same in each lit phase.
void dynamite(Canvas& c, float L, int phase) {
  float w = L * 0.24f, R = L;
  F(c, box(0, L * 0.06f, w, L * 0.42f, w * 0.5f), lined(matte(pal::red, w)), R);
  F(c, box(0, L * 0.06f, w * 1.02f, L * 0.04f), flat(pal::bone), R);
  c.line(0, -L * 0.36f, L * 0.12f, -L * 0.5f, 1.f, pal::ink);
  if (phase >= 0) c.blob(L * 0.12f, -L * 0.5f, 1.8f, pal::yellow, 0, 0, 1.f, true);
}

void spiked_ball(Canvas& c, float r) {
  float R = r * 2;
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    float ca = std::cos(a), sa = std::sin(a);
    // The tip lies at distance r along the angle, and the two base corners sit 0.22r to either
    // side of the point at 0.5r. For a = 0 they are (r, 0), (0.5r, 0.22r) and (0.5r, -0.22r). The
    // base corners are about 0.55r from the centre, so the ball of radius 0.62r hides them.
    F(c, polygon({{ca * r, sa * r}, {ca * r * 0.5f - sa * r * 0.22f, sa * r * 0.5f + ca * r * 0.22f},
                  {ca * r * 0.5f + sa * r * 0.22f, sa * r * 0.5f - ca * r * 0.22f}}),
      metal(pal::steel_light, 1), R);
  }
  F(c, circle(0, 0, r * 0.62f), metal(pal::steel_dark, r * 0.62f), R);
  F(c, ring(0, 0, r * 0.35f, r * 0.1f), flat(with_alpha(pal::red, 0.8f)), R);
}

void saw_disc(Canvas& c, float r) {
  std::vector<Vec> teeth;
  for (int i = 0; i < 24; ++i) {
    float a = i * kPi / 12;
    float d = (i % 2) ? r * 0.78f : r;
    // Even points are tips at r and odd points are notches at 0.78r, which gives 12 teeth. Moving
    // only the tips by 0.12 rad makes the teeth lean: a tip is about 0.38 rad after the previous
    // notch but only 0.14 rad before the next one.
    float a2 = a + ((i % 2) ? 0 : 0.12f);
    teeth.push_back({std::cos(a2) * d, std::sin(a2) * d});
  }
  F(c, polygon(teeth), metal(pal::steel_light, 1.5f), r * 2);
  F(c, ring(0, 0, r * 0.5f, r * 0.12f), flat(with_alpha(pal::steel_dark, 0.6f)), r * 2);
  F(c, circle(0, 0, r * 0.22f), metal(pal::gold, r * 0.22f), r * 2);
}

void canister(Canvas& c, float h, Col col, Col band) {
  float w = h * 0.34f, R = h;
  F(c, box(0, h * 0.06f, w, h * 0.4f, w * 0.35f), lined(metal(col, w * 0.9f)), R);
  F(c, box(0, h * 0.06f, w * 1.01f, h * 0.09f), flat(band), R);
  F(c, box(0, -h * 0.4f, w * 0.45f, h * 0.09f), metal(pal::steel, 1), R);
}

void molotov(Canvas& c, float L, int phase) {
  float R = L;
  // Joining belly and neck into one shape gives the bottle a single outline with no line across
  // the join. They overlap between y = -0.12L and -0.02L.
  F(c, unite(ellipse(0, L * 0.18f, L * 0.26f, L * 0.3f), box(0, -L * 0.2f, L * 0.09f, L * 0.18f)),
    lined(metal(with_alpha(rgb(0x3C8A3A), 0.92f), L * 0.2f)), R);
  F(c, box(0, L * 0.26f, L * 0.24f, L * 0.11f), flat(with_alpha(pal::orange, 0.55f)), R);
  F(c, capsule(0, -L * 0.36f, L * 0.06f, -L * 0.5f, L * 0.07f), matte(pal::bone, 1), R);
  // As in dynamite, a negative phase means unlit, but here the phase is also passed to the blob,
  // so the flame can differ from frame to frame.
  if (phase >= 0) c.blob(L * 0.06f, -L * 0.52f, L * 0.16f, pal::orange, 0.6f, phase, 1.f, true);
}

void body_bomb(Canvas& c, float r, bool lit) {
  float R = r * 2;
  // The sticks are 0.42r apart and 0.4r wide, which leaves a gap of 0.02r between them.
  for (int i = -1; i <= 1; ++i) F(c, box(i * r * 0.42f, 0, r * 0.2f, r * 0.7f, r * 0.12f), lined(matte(pal::red, r * 0.2f)), R);
  F(c, box(0, 0, r * 0.75f, r * 0.1f), matte(pal::black, 1), R);
  F(c, box(0, r * 0.05f, r * 0.36f, r * 0.26f, r * 0.05f), metal(pal::steel_dark, 1), R);
  F(c, circle(r * 0.15f, r * 0.05f, r * 0.1f), flat(lit ? pal::red : pal::red_dark), R);
  if (lit) c.blob(r * 0.15f, r * 0.05f, r * 0.3f, pal::red, 0, 0, 1.5f, true);
}

void roller(Canvas& c, float r) {
  float R = r * 2;
  F(c, circle(0, 0, r * 0.9f), lined(matte(pal::black, r * 0.4f)), R);
  F(c, circle(0, 0, r * 0.55f), metal(pal::yellow, r * 0.5f), R);
  for (int i = 0; i < 3; ++i) {
    float a = i * 2 * kPi / 3;
    c.line(0, 0, std::cos(a) * r * 0.5f, std::sin(a) * r * 0.5f, 1.f, pal::ink);
  }
}

void borer(Canvas& c, float L) {
  float w = L * 0.16f, R = L;
  F(c, box(0, L * 0.15f, w, L * 0.3f, w * 0.3f), lined(metal(pal::steel_dark, w)), R);
  F(c, polygon({{-w, -L * 0.15f}, {0, -L * 0.5f}, {w, -L * 0.15f}}), metal(pal::steel_light, w), R);
  for (int i = 0; i < 3; ++i) {
    float y = -L * 0.18f - i * L * 0.09f;
    // The half width shrinks from w to 0.7w to 0.4w as y goes from -0.18L to -0.36L, following the
    // cone, whose own half width at -0.36L is 0.4w. Changing the cone's height means changing the
    // 0.3 step too.
    c.line(-w * (1 - i * 0.3f), y, w * (1 - i * 0.3f), y - L * 0.06f, 0.8f, pal::steel_dark);
  }
  F(c, box(0, L * 0.42f, w * 1.3f, L * 0.05f), metal(pal::orange, 1), R);
}

void mud_ball(Canvas& c, float r, int seed) {
  Mat m = matte(pal::brown, r);
  m.noise = 0.5f;
  m.noise_scale = 0.9f;
  m.seed = seed;
  std::vector<Vec> p;
  for (int i = 0; i < 9; ++i) {
    float a = i * 2 * kPi / 9;
    // The angles are evenly spaced and only the distance varies, between 0.75r and r for a hash
    // within 0 to 1. The same seed also drives the surface noise, so shape and grain change
    // together.
    float d = r * (0.75f + 0.25f * hash01(i, 3, seed));
    p.push_back({std::cos(a) * d, std::sin(a) * d});
  }
  F(c, polygon(p), m, r * 2);
  F(c, circle(-r * 0.3f, -r * 0.3f, r * 0.15f), flat(with_alpha(rgb(0xA07850), 0.7f)), r * 2);
}

void atom_bomb(Canvas& c, float L, int phase) {
  float w = L * 0.3f, R = L;
  // Tail fins with a turning propeller.
  F(c, box(0, L * 0.36f, w * 0.9f, L * 0.1f, 1), lined(metal(pal::olive_dark, 1)), R);
  // Simulates the turning propeller by changing its apparent width. Phase 0 gives a half width of
  // 0.27L + 0.5 and phase 2 about 0.083L + 0.5. The sign is dropped, so the picture repeats every
  // five phases.
  float sp = std::cos(phase * kPi / 5);
  F(c, box(0, L * 0.47f, w * 0.9f * std::fabs(sp) + 0.5f, L * 0.025f), metal(pal::steel_light, 0.5f), R);
  F(c, ellipse(0, -L * 0.05f, w, L * 0.38f), lined(metal(pal::olive, w)), R);
  F(c, box(0, -L * 0.05f, w * 1.01f, L * 0.05f), flat(pal::yellow), R);
  // Radiation sign.
  for (int i = 0; i < 3; ++i) {
    float a = -kPi / 2 + i * 2 * kPi / 3;
    // Each blade is a wedge of 0.5 rad either side of its angle, clipped by a circle. The wedge's
    // far edge is at w * cos(0.5), about 0.88w, well beyond the circle's 0.55w, so the rim comes
    // out round, not straight.
    F(c, intersect(circle(0, -L * 0.05f, w * 0.55f),
                   polygon({{0, -L * 0.05f},
                            {std::cos(a - 0.5f) * w, -L * 0.05f + std::sin(a - 0.5f) * w},
                            {std::cos(a + 0.5f) * w, -L * 0.05f + std::sin(a + 0.5f) * w}})),
      flat(pal::black), R);
  }
  F(c, circle(0, -L * 0.05f, w * 0.12f), flat(pal::black), R);
}

void land_mine(Canvas& c, float r, bool lit) {
  float R = r * 2;
  F(c, ellipse(0, r * 0.2f, r, r * 0.55f), lined(metal(pal::olive_dark, r * 0.5f)), R);
  F(c, ellipse(0, 0, r * 0.7f, r * 0.38f), metal(pal::olive, r * 0.35f), R);
  F(c, circle(0, -r * 0.2f, r * 0.2f), flat(lit ? rgb(0xFF4030) : pal::red_dark), R);
  if (lit) c.blob(0, -r * 0.2f, r * 0.6f, rgb(0xFF3020), 0, 0, 1.4f, true);
}

void sea_mine(Canvas& c, float r) {
  float R = r * 2;
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    // The horns begin at 0.5r, so they must be painted before the 0.66r ball that covers their
    // inner ends.
    F(c, capsule(std::cos(a) * r * 0.5f, std::sin(a) * r * 0.5f, std::cos(a) * r * 0.92f, std::sin(a) * r * 0.92f,
                 r * 0.1f),
      metal(pal::steel, 1), R);
  }
  F(c, circle(0, 0, r * 0.66f), lined(metal(rgb(0x3A4450), r * 0.66f)), R);
  F(c, ring(0, 0, r * 0.66f, r * 0.08f), flat(with_alpha(pal::red, 0.7f)), R);
}

void hook(Canvas& c, float r) {
  float R = r * 2;
  F(c, capsule(0, -r * 0.8f, 0, r * 0.4f, r * 0.12f), metal(pal::steel, 1), R);
  // The box covers y from 0.05r to 0.95r and so keeps roughly the lower half of the ring, which
  // forms the open curve of the hook.
  F(c, intersect(ring(0, r * 0.1f, r * 0.6f, r * 0.22f), box(0, r * 0.5f, r, r * 0.45f)), metal(pal::steel, 1), R);
  F(c, ring(0, -r * 0.8f, r * 0.18f, r * 0.1f), metal(pal::steel_light, 1), R);
}

void barrel(Canvas& c, float r) {
  float R = r * 2;
  F(c, box(0, 0, r * 0.7f, r * 0.92f, r * 0.25f), lined(metal(pal::red, r * 0.7f)), R);
  for (float y : {-0.6f, 0.6f}) F(c, box(0, y * r, r * 0.72f, r * 0.06f), metal(pal::red_dark, 1), R);
  // Flame mark.
  F(c, polygon({{0, -r * 0.36f}, {r * 0.26f, r * 0.05f}, {r * 0.12f, r * 0.32f}, {-r * 0.12f, r * 0.32f}, {-r * 0.26f, r * 0.05f}}),
    flat(pal::yellow), R);
  F(c, circle(0, r * 0.15f, r * 0.12f), flat(pal::orange), R);
}

void football(Canvas& c, float r) {
  F(c, circle(0, 0, r), lined(matte(pal::white, r)), r * 2);
  F(c, polygon({{0, -r * 0.35f}, {r * 0.33f, -r * 0.1f}, {r * 0.2f, r * 0.28f}, {-r * 0.2f, r * 0.28f}, {-r * 0.33f, -r * 0.1f}}),
    matte(pal::black, 1), r * 2);
  for (int i = 0; i < 5; ++i) {
    float a = -kPi / 2 + i * 2 * kPi / 5;
    // The patches are centred on the rim, so the second circle trims the half that would fall
    // outside the ball. Starting at -90 degrees in steps of 72 lines them up with the corners of
    // the central pentagon.
    F(c, intersect(circle(std::cos(a) * r * 1.0f, std::sin(a) * r * 1.0f, r * 0.3f), circle(0, 0, r)), matte(pal::black, 1),
      r * 2);
  }
}

void beach_ball(Canvas& c, float r) {
  Col cols[6] = {pal::red, pal::white, pal::blue, pal::white, pal::yellow, pal::white};
  for (int i = 0; i < 6; ++i) {
    float a0 = i * kPi / 3, a1 = a0 + kPi / 3;
    // Each sector is a triangle from the centre, trimmed by the circle. With far corners at 2r,
    // its outer edge is 2r * cos(30 degrees), about 1.73r from the centre, so it never cuts into
    // the rim. Corners placed at r would flatten each panel.
    F(c, intersect(circle(0, 0, r), polygon({{0, 0}, {std::cos(a0) * r * 2, std::sin(a0) * r * 2}, {std::cos(a1) * r * 2, std::sin(a1) * r * 2}})),
      matte(cols[i], r), r * 2);
  }
  F(c, circle(0, 0, r * 0.15f), matte(pal::white, 1), r * 2);
}

void apple(Canvas& c, float r) {
  F(c, unite(circle(-r * 0.35f, 0.1f * r, r * 0.72f), circle(r * 0.35f, 0.1f * r, r * 0.72f)), lined(matte(pal::red, r)), r * 2);
  c.line(0, -r * 0.5f, r * 0.15f, -r * 1.0f, 1.f, pal::wood_dark);
  F(c, ellipse(r * 0.4f, -r * 0.8f, r * 0.3f, r * 0.14f), matte(pal::green, 1), r * 2);
}

void stone(Canvas& c, float r, int seed, Col col) {
  std::vector<Vec> p;
  for (int i = 0; i < 8; ++i) {
    // The jitter of at most 0.4 rad is below the 0.785 rad spacing, so the corners stay in angular
    // order, as in shard.
    float a = i * kPi / 4 + hash01(i, 5, seed) * 0.4f;
    float d = r * (0.72f + 0.28f * hash01(i, 6, seed));
    p.push_back({std::cos(a) * d, std::sin(a) * d * 0.85f});
  }
  Mat m = matte(col, r * 0.6f);
  m.noise = 0.35f;
  // Ties the noise to the stone's size: r = 8 gives 1 and r = 4 gives 2, so the product with r
  // stays at 8. The radius must not be zero.
  m.noise_scale = 8.f / r;
  m.seed = seed;
  F(c, polygon(p), m, r * 2);
}

void brick(Canvas& c, float w) {
  Mat m = matte(rgb(0xB04A30), w * 0.12f);
  m.noise = 0.3f;
  m.noise_scale = 0.8f;
  F(c, box(0, 0, w * 0.48f, w * 0.22f, 0.8f), m, w);
  for (float x : {-0.2f, 0.2f}) F(c, circle(x * w, 0, w * 0.06f), flat(with_alpha(rgb(0x6A2A1A), 0.8f)), w);
}

void dagger(Canvas& c, float L) {
  float R = L;
  F(c, polygon({{-L * 0.07f, -L * 0.05f}, {0, -L * 0.5f}, {L * 0.07f, -L * 0.05f}}), metal(pal::steel_light, L * 0.06f), R);
  F(c, box(0, -L * 0.02f, L * 0.18f, L * 0.035f, 0.5f), metal(pal::gold, 1), R);
  F(c, box(0, L * 0.2f, L * 0.05f, L * 0.2f, 0.8f), matte(pal::wood_dark, 1), R);
  F(c, circle(0, L * 0.42f, L * 0.06f), metal(pal::gold, 1), R);
}

void cleaver(Canvas& c, float L) {
  float R = L;
  F(c, box(-L * 0.02f, -L * 0.18f, L * 0.2f, L * 0.3f, 1.f), lined(metal(pal::steel_light, L * 0.08f)), R);
  // The hole is a dark disc painted on the blade, not a cut through it, so the background does not
  // show there.
  F(c, circle(L * 0.08f, -L * 0.36f, L * 0.04f), flat(pal::ink), R);
  F(c, box(0.f, L * 0.3f, L * 0.055f, L * 0.18f, 1.f), matte(pal::wood_dark, 1), R);
}

void rifle(Canvas& c, float L) {
  // Horizontal, muzzle to the right.
  float R = L;
  // The barrel ends at 0.15L + 0.33L = 0.48L and the stock starts at -0.48L, which keeps the rifle
  // centred on the origin.
  F(c, box(L * 0.15f, -L * 0.02f, L * 0.33f, L * 0.035f), metal(pal::steel_dark, 1), R);
  F(c, polygon({{-L * 0.48f, -L * 0.02f}, {-L * 0.1f, -L * 0.06f}, {-L * 0.1f, L * 0.06f}, {-L * 0.46f, L * 0.14f}}),
    lined(matte(pal::wood, L * 0.05f)), R);
  F(c, box(-L * 0.02f, 0, L * 0.12f, L * 0.07f, 0.6f), metal(pal::steel, 1), R);
  F(c, box(0.02f * L, L * 0.12f, L * 0.03f, L * 0.08f), metal(pal::steel_dark, 1), R);
}

void anvil(Canvas& c, float s) {
  float R = s;
  // The corners run once round the outline and must stay in that order. The closing edge, from the
  // last corner back to the first, is the sloping underside of the horn on the left.
  F(c, polygon({{-s * 0.46f, -s * 0.16f}, {s * 0.3f, -s * 0.16f}, {s * 0.3f, -s * 0.02f}, {s * 0.12f, s * 0.04f},
                {s * 0.12f, s * 0.16f}, {s * 0.26f, s * 0.24f}, {-s * 0.26f, s * 0.24f}, {-s * 0.12f, s * 0.16f},
                {-s * 0.12f, s * 0.04f}, {-s * 0.22f, -s * 0.02f}}),
    lined(metal(rgb(0x4C5058), 2.5f)), R);
  F(c, box(s * 0.02f, -s * 0.17f, s * 0.26f, s * 0.02f), metal(pal::steel_light, 1), R);
}

void safe(Canvas& c, float s) {
  float R = s;
  F(c, box(0, 0, s * 0.36f, s * 0.38f, 2), lined(metal(rgb(0x3E5A4A), 3)), R);
  F(c, box(0, 0, s * 0.28f, s * 0.3f, 1), metal(rgb(0x4E6E5A), 2), R);
  F(c, circle(s * 0.02f, 0, s * 0.1f), metal(pal::steel_light, s * 0.1f), R);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    // The ticks use the dial's own centre at 0.02s and end on its 0.1s rim, so dial and ticks have
    // to be moved together.
    c.line(s * 0.02f + std::cos(a) * s * 0.06f, std::sin(a) * s * 0.06f, s * 0.02f + std::cos(a) * s * 0.1f,
           std::sin(a) * s * 0.1f, 0.6f, pal::steel_dark);
  }
  F(c, box(s * 0.2f, 0, s * 0.025f, s * 0.1f), metal(pal::gold, 1), R);
  for (float x : {-0.3f, 0.3f}) F(c, box(x * s, s * 0.41f, s * 0.05f, s * 0.03f), matte(pal::black, 1), R);
}

void piano(Canvas& c, float s) {
  float R = s;
  // Upright piano seen from the side: case, keyboard shelf, legs.
  F(c, box(0, -s * 0.05f, s * 0.4f, s * 0.3f, 2), lined(metal(rgb(0x2A1E1A), 3)), R);
  F(c, box(0, s * 0.14f, s * 0.44f, s * 0.05f, 1), metal(rgb(0x3A2A24), 1), R);
  for (int i = 0; i < 14; ++i) F(c, box(-s * 0.4f + i * s * 0.0615f + s * 0.03f, s * 0.1f, s * 0.026f, s * 0.022f), flat(pal::white), R);
  for (int i = 0; i < 13; ++i)
    if (i % 7 != 2 && i % 7 != 6)
      F(c, box(-s * 0.4f + i * s * 0.0615f + s * 0.06f, s * 0.085f, s * 0.014f, s * 0.012f), flat(pal::black), R);
  for (float x : {-0.36f, 0.36f}) F(c, box(x * s, s * 0.33f, s * 0.03f, s * 0.13f), metal(rgb(0x2A1E1A), 1), R);
  F(c, box(0, -s * 0.22f, s * 0.3f, s * 0.06f, 1), metal(pal::gold, 1.5f), R);
}

void minigun(Canvas& c, float L, int flash) {
  float R = L;
  F(c, box(-L * 0.3f, 0, L * 0.18f, L * 0.1f, 1), lined(metal(pal::steel_dark, 2)), R);
  for (int i = -1; i <= 1; ++i) F(c, box(L * 0.12f, i * L * 0.055f, L * 0.26f, L * 0.026f), metal(pal::steel, 1), R);
  F(c, box(L * 0.05f, 0, L * 0.03f, L * 0.12f), metal(pal::steel_light, 1), R);
  F(c, box(-L * 0.36f, L * 0.1f, L * 0.04f, L * 0.06f), matte(pal::black, 1), R);
  if (flash > 0) {
    // Zero or less draws no flash, 1 gives the small size and higher values the large one. The
    // barrels end at 0.38L and even the small flash reaches back to 0.33L, so it overlaps the
    // muzzles.
    c.blob(L * 0.45f, 0, L * (flash == 1 ? 0.12f : 0.16f), pal::yellow, 0.5f, flash, 1.f, true, 0.6f);
    c.blob(L * 0.43f, 0, L * 0.06f, pal::white, 0, 0, 1.f, true);
  }
}

void chainsaw(Canvas& c, float L, int phase) {
  // Blade to the left, engine on the right; the chain runs round the blade.
  float R = L;
  const float bx = -L * 0.22f, hw = L * 0.3f, hh = L * 0.085f;
  F(c, box(bx, 0, hw + L * 0.025f, hh + L * 0.03f, hh + L * 0.03f), metal(rgb(0x5A6068), 1.5f), R);
  F(c, box(bx, 0, hw, hh, hh), metal(pal::steel_light, 2), R);
  F(c, box(bx + L * 0.02f, 0, hw * 0.8f, L * 0.012f), flat(with_alpha(pal::steel_dark, 0.6f)), R);
  // Teeth: small hooks on the chain, moving along the top to the left.
  const float tooth = L * 0.05f;
  for (int i = 0; i < 14; ++i) {
    // Ten phases move a tooth by exactly one spacing, to where its neighbour was, so the animation
    // loops every ten phases without a jump. The phase should not be negative: fmod keeps the
    // sign, which would put teeth beyond the starting end.
    float t = std::fmod(i + phase / 10.f, 14.f) / 14.f;
    float x = bx + hw - t * 2 * hw;
    float ty = -(hh + L * 0.03f), by = hh + L * 0.03f;
    F(c, polygon({{x, ty}, {x - tooth, ty}, {x - tooth * 0.3f, ty - tooth * 0.7f}}), metal(pal::steel, 0.8f), R);
    // The lower teeth use the same t in the opposite direction, left to right, so the chain
    // appears to run round the blade.
    float xb = bx - hw + t * 2 * hw;
    F(c, polygon({{xb, by}, {xb + tooth, by}, {xb + tooth * 0.3f, by + tooth * 0.7f}}), metal(pal::steel, 0.8f), R);
  }
  // Painted after the blade and chain to cover their right end: the guide reaches x = 0.105L and
  // the engine starts at 0.09L.
  F(c, box(L * 0.25f, 0, L * 0.16f, L * 0.18f, 3), lined(metal(pal::orange, 4)), R);
  F(c, box(L * 0.25f, -L * 0.05f, L * 0.1f, L * 0.04f, 1), flat(pal::black), R);
  for (int i = 0; i < 3; ++i) F(c, box(L * 0.2f + i * L * 0.05f, L * 0.08f, L * 0.012f, L * 0.05f), flat(with_alpha(pal::black, 0.6f)), R);
  F(c, intersect(ring(L * 0.38f, -L * 0.02f, L * 0.14f, L * 0.04f), box(L * 0.45f, -L * 0.1f, L * 0.1f, L * 0.12f)),
    metal(pal::black, 1), R);
}

void hammer(Canvas& c, float L) {
  // Head at the left, handle to the right.
  float R = L;
  F(c, box(L * 0.18f, 0, L * 0.3f, L * 0.04f, 1), lined(matte(pal::wood, 3)), R);
  F(c, box(L * 0.42f, 0, L * 0.06f, L * 0.05f, 1), matte(pal::black, 2), R);
  F(c, box(-L * 0.3f, 0, L * 0.16f, L * 0.2f, 2), lined(metal(pal::steel, 5)), R);
  F(c, box(-L * 0.3f, 0, L * 0.165f, L * 0.03f), metal(pal::steel_dark, 1), R);
}

// The angle is in degrees, unlike the frame counters used elsewhere. With three equal blades the
// picture repeats every 120 degrees.
void fan(Canvas& c, float r, float angle) {
  float R = r * 2;
  F(c, ring(0, 0, r * 0.95f, r * 0.08f), lined(metal(pal::steel, 2)), R);
  for (int i = 0; i < 3; ++i) {
    float a = (angle + i * 120) * kPi / 180;
    float ca = std::cos(a), sa = std::sin(a);
    // Turns a point given along the blade (u) and across it (v) by the blade's angle, so the four
    // corners below can be written as if the blade pointed right.
    auto P = [&](float u, float v) { return Vec{ca * u - sa * v, sa * u + ca * v}; };
    F(c, polygon({P(r * 0.15f, -r * 0.1f), P(r * 0.8f, -r * 0.3f), P(r * 0.86f, r * 0.05f), P(r * 0.15f, r * 0.12f)}),
      metal(pal::steel_light, 3), R);
  }
  F(c, circle(0, 0, r * 0.18f), metal(pal::red, r * 0.18f), R);
  for (int i = 0; i < 4; ++i) {
    float a = i * kPi / 2 + kPi / 4;
    // The struts do not depend on the angle, so they stay still, and being painted after the
    // blades they appear in front of them.
    c.line(std::cos(a) * r * 0.2f, std::sin(a) * r * 0.2f, std::cos(a) * r * 0.92f, std::sin(a) * r * 0.92f, 0.8f,
           with_alpha(pal::steel_dark, 0.8f));
  }
}

void heart(Canvas& c, float r, Col col) {
  // All three parts are joined before the fill so that the outline follows the whole heart and not
  // each lobe.
  F(c, unite(unite(circle(-r * 0.45f, -r * 0.2f, r * 0.5f), circle(r * 0.45f, -r * 0.2f, r * 0.5f)),
             polygon({{-r * 0.92f, -r * 0.05f}, {r * 0.92f, -r * 0.05f}, {0, r * 0.9f}})),
    lined(matte(col, r * 0.5f)), r * 2);
}

void skull(Canvas& c, float r) {
  F(c, unite(circle(0, -r * 0.15f, r * 0.75f), box(0, r * 0.5f, r * 0.4f, r * 0.3f, r * 0.1f)), lined(matte(pal::bone, r * 0.6f)), r * 2);
  for (float x : {-0.32f, 0.32f}) F(c, circle(x * r, -r * 0.1f, r * 0.2f), flat(pal::ink), r * 2);
  F(c, polygon({{0, r * 0.12f}, {-r * 0.1f, r * 0.32f}, {r * 0.1f, r * 0.32f}}), flat(pal::ink), r * 2);
}

void bolt(Canvas& c, float h, Col col) {
  F(c, polygon({{h * 0.12f, -h * 0.5f}, {-h * 0.22f, h * 0.05f}, {-h * 0.02f, h * 0.05f}, {-h * 0.14f, h * 0.5f},
                {h * 0.24f, -h * 0.08f}, {h * 0.03f, -h * 0.08f}}),
    lined(matte(col, 1.5f)), h);
}

void flame_tongue(Canvas& c, float h, int phase, int seed) {
  // Layered blobs rising and swaying.
  for (int k = 0; k < 3; ++k) {
    Col col = k == 0 ? with_alpha(pal::red, 0.8f) : k == 1 ? pal::orange : pal::yellow;
    float s = 1.f - k * 0.28f;
    for (int i = 0; i < 4; ++i) {
      float t = i / 4.f;
      // Sway grows with height, from 0.06h at the bottom blob to 0.24h at the top one, so the base
      // stays nearly in place. It does not depend on k, which keeps the smaller orange and yellow
      // layers centred inside the red one.
      float sway = std::sin(phase * 0.5f + i * 1.3f + seed) * h * 0.06f * (1 + i);
      c.blob(sway, h * (0.25f - t * 0.5f), h * 0.28f * s * (1 - t * 0.55f), col, 0.5f, seed * 31 + phase * 7 + i,
             1.2f, false, 1.2f);
    }
  }
}

void cloud_puff(Canvas& c, float r, Col col, int seed) {
  for (int i = 0; i < 6; ++i) {
    // Centres lie up to 0.45r away and blob radii run from 0.45r to 0.65r for a hash within 0 to
    // 1, so the puff may reach about 1.1r. The second hash argument separates the draws for angle,
    // distance and size.
    float a = hash01(i, 1, seed) * 2 * kPi, d = hash01(i, 2, seed) * r * 0.45f;
    c.blob(std::cos(a) * d, std::sin(a) * d, r * (0.45f + 0.2f * hash01(i, 3, seed)), col, 0.7f, seed + i, 1.2f);
  }
}

void drop(Canvas& c, float r, Col col) {
  // At y = 0.1r the circle is about 0.67r wide to each side, more than the triangle's 0.6r, so the
  // base corners vanish inside it.
  F(c, unite(circle(0, r * 0.3f, r * 0.7f), polygon({{-r * 0.6f, r * 0.1f}, {0, -r}, {r * 0.6f, r * 0.1f}})),
    lined(matte(col, r * 0.7f)), r * 2);
}

void bat(Canvas& c, float s, int phase, bool hanging) {
  Col body = rgb(0x3A2E3A);
  // The hanging pose returns early and ignores the phase.
  if (hanging) {
    F(c, ellipse(0, 0, s * 0.2f, s * 0.36f), matte(body, 2), s);
    F(c, polygon({{-s * 0.22f, -s * 0.3f}, {-s * 0.3f, s * 0.25f}, {0, s * 0.4f}, {s * 0.3f, s * 0.25f}, {s * 0.22f, -s * 0.3f}}),
      matte(rgb(0x2A222C), 1), s);
    F(c, box(0, -s * 0.42f, s * 0.08f, s * 0.06f), flat(pal::black), s);
    return;
  }
  float flap = std::sin(phase * 2 * kPi / 8);
  // One beat takes eight phases. At phase 2 wy is -0.3s and the wings are up; at phase 6 it is
  // 0.3s and they are down. The shoulder corners do not use wy, so the wings stay attached to the
  // body.
  float wy = -flap * s * 0.3f;
  for (int side : {-1, 1})
    F(c, polygon({{side * s * 0.1f, -s * 0.05f}, {side * s * 0.48f, wy - s * 0.05f}, {side * s * 0.4f, wy + s * 0.12f},
                  {side * s * 0.28f, wy * 0.5f + s * 0.06f}, {side * s * 0.18f, s * 0.12f}}),
      matte(rgb(0x4A3A4A), 1), s);
  F(c, ellipse(0, s * 0.02f, s * 0.13f, s * 0.18f), matte(body, 2), s);
  F(c, polygon({{-s * 0.1f, -s * 0.12f}, {-s * 0.12f, -s * 0.26f}, {0, -s * 0.14f}, {s * 0.12f, -s * 0.26f}, {s * 0.1f, -s * 0.12f}}),
    matte(body, 1), s);
  for (float x : {-0.05f, 0.05f}) F(c, circle(x * s, -s * 0.08f, s * 0.03f), flat(pal::red), s);
}

void fish(Canvas& c, float L, Col body, Col fin, int phase) {
  // Facing right.
  float tail = std::sin(phase * 2 * kPi / 8) * L * 0.12f;
  F(c, polygon({{-L * 0.3f, 0}, {-L * 0.5f, -L * 0.22f + tail}, {-L * 0.46f, L * 0.22f + tail}}), matte(fin, 1), L);
  F(c, ellipse(L * 0.02f, 0, L * 0.36f, L * 0.2f), lined(metal(body, L * 0.18f)), L);
  F(c, polygon({{-L * 0.05f, -L * 0.15f}, {L * 0.1f, -L * 0.3f}, {L * 0.15f, -L * 0.15f}}), matte(fin, 1), L);
  F(c, circle(L * 0.24f, -L * 0.04f, L * 0.05f), flat(pal::black), L);
  F(c, circle(L * 0.25f, -L * 0.05f, L * 0.018f), flat(pal::white), L);
}

void eel(Canvas& c, float L, int phase) {
  Col body = rgb(0x4A6A3A);
  Vec prev{};
  for (int i = 0; i <= 10; ++i) {
    float t = i / 10.f;
    // Points run from the head at x = 0.45L to the tail at -0.45L. Multiplying the wave by t keeps
    // the head still and lets the tail swing most, so the eye can be painted at a fixed place
    // afterwards.
    Vec p{L * (0.45f - t * 0.9f), std::sin(t * 5 + phase * 2 * kPi / 8) * L * 0.12f * t};
    // The first point has no predecessor and only fills prev, so eleven points give ten capsules.
    if (i > 0) {
      float r = L * 0.07f * (1.1f - t * 0.7f);
      F(c, capsule(prev.x, prev.y, p.x, p.y, r), matte(body, r), L);
    }
    prev = p;
  }
  F(c, circle(L * 0.4f, -L * 0.02f, L * 0.025f), flat(pal::yellow), L);
}

void butterfly(Canvas& c, float s, int phase) {
  float open = 0.35f + 0.65f * std::fabs(std::cos(phase * 2 * kPi / 8));
  Col w1 = rgb(0xF0A020), w2 = rgb(0xE05030);
  for (int side : {-1, 1}) {
    // Centre and half width are scaled by the same factor, so the inner edge stays at the body
    // while the wing folds. The fixed 0.3 keeps small wings from becoming too thin. At phase 2 the
    // factor is at its lowest, 0.35.
    F(c, ellipse(side * s * 0.22f * open, -s * 0.12f, s * 0.22f * open + 0.3f, s * 0.22f), matte(w1, 1), s);
    F(c, ellipse(side * s * 0.16f * open, s * 0.16f, s * 0.15f * open + 0.3f, s * 0.15f), matte(w2, 1), s);
  }
  F(c, ellipse(0, 0, s * 0.05f, s * 0.3f), flat(pal::ink), s);
}

void pigeon(Canvas& c, float s, int phase, bool sitting) {
  Col grey = rgb(0x8A8E9A), dark = rgb(0x5A5E6A);
  // The flying wing is painted before the body and so lies behind it, while the folded wing of the
  // sitting bird comes last and lies on top. The phase matters only in flight.
  if (!sitting) {
    float flap = std::sin(phase * 2 * kPi / 8);
    F(c, polygon({{-s * 0.05f, -s * 0.02f}, {-s * 0.25f, -flap * s * 0.38f}, {s * 0.12f, -flap * s * 0.3f}, {s * 0.1f, 0}}),
      matte(dark, 1), s);
  }
  F(c, polygon({{-s * 0.45f, -s * 0.02f}, {-s * 0.2f, -s * 0.08f}, {-s * 0.2f, s * 0.08f}}), matte(dark, 1), s);
  F(c, ellipse(-s * 0.02f, s * 0.04f, s * 0.25f, s * 0.14f), lined(matte(grey, 3)), s);
  F(c, circle(s * 0.24f, -s * 0.1f, s * 0.1f), matte(rgb(0x6A7A8A), 2), s);
  F(c, polygon({{s * 0.32f, -s * 0.12f}, {s * 0.44f, -s * 0.08f}, {s * 0.32f, -s * 0.05f}}), flat(pal::orange), s);
  F(c, circle(s * 0.27f, -s * 0.12f, s * 0.025f), flat(pal::black), s);
  if (sitting) {
    F(c, ellipse(-s * 0.05f, s * 0.02f, s * 0.16f, s * 0.08f), matte(dark, 1), s);
    for (float x : {-0.05f, 0.05f}) c.line(x * s, s * 0.16f, x * s, s * 0.3f, 0.8f, pal::orange);
  }
}

// The figure runs from -0.48h at the head to 0.45h at the feet, so h is close to its full height.
// The legs start at 0.11h, just inside the torso's lower edge at 0.12h, to avoid a gap.
void person(Canvas& c, float h, Col shirt) {
  F(c, circle(0, -h * 0.36f, h * 0.12f), lined(matte(pal::skin, 2)), h);
  F(c, box(0, -h * 0.06f, h * 0.14f, h * 0.18f, h * 0.06f), lined(matte(shirt, 2)), h);
  for (float x : {-0.07f, 0.07f}) F(c, box(x * h, h * 0.28f, h * 0.05f, h * 0.17f, 1), matte(pal::blue_dark, 1), h);
}

}  // namespace obj
