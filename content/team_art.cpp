/*
 * Draws the pictures of the skeleton's bones from a team's look, purely by calculation. Shapes are
 * signed-distance functions over bone coordinates, joined or cut by unite and intersect; paint
 * turns a shape and a colour function into pixels, and put blends each one over what the picture
 * already holds. Later layers cover earlier ones, so pictures are built from dark silhouette to
 * shaded body to details, and the order of the paint calls matters. make_bone_pictures assembles
 * the set and derives the far-side limbs from the finished near ones, while draw_blood_spot uses
 * the same painter on an existing picture.
 */
#include "team_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Field = std::function<double(double u, double v)>;    // signed distance, negative inside
using Shade = std::function<uint32_t(double u, double v)>;  // 0xRRGGBB

// Picture in bone coordinates: u along the bone from its start, v across it (0 on the axis,
// positive towards the bottom rows).
struct BoneCanvas {
  Tobr pic;
  explicit BoneCanvas(int w, int h) {
    pic.width = w;
    pic.height = h;
    pic.pivot_x = w / 2;
    pic.pivot_y = h / 2;
    // Transparent white: put weighs the old colour by its alpha, so the white does not tint the
    // first layer.
    pic.pixels.assign(static_cast<size_t>(w) * h, rgba(255, 255, 255, 0));
  }
  double u_of(double px) const { return px; }
  // The half pixel lays the axis through the middle of the pivot row: with 9 rows pivot_y is 4,
  // and that row's centre at 4.5 gives v = 0.
  double v_of(double py) const { return py - (pic.pivot_y + 0.5); }
};

uint8_t cb(uint32_t c, int shift) { return static_cast<uint8_t>(c >> shift); }

// Factors above 1 brighten, hence the clamp: 0xF0 at 1.18 would be 283 and is held at 255.
uint32_t scale_rgb(uint32_t c, double f) {
  auto s = [&](int shift) {
    double v = cb(c, shift) * f;
    return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return (s(16) << 16) | (s(8) << 8) | s(0);
}

// t is the share of b and must lie in 0..1, because the result is not clamped; 0.25 keeps three
// quarters of a.
uint32_t mix_rgb(uint32_t a, uint32_t b, double t) {
  auto m = [&](int shift) {
    return static_cast<uint32_t>(std::lround(cb(a, shift) * (1 - t) + cb(b, shift) * t));
  };
  return (m(16) << 16) | (m(8) << 8) | m(0);
}

// Straight-alpha "over" of an 0xRRGGBB colour with the given opacity.
void put(Tobr& p, int x, int y, uint32_t rgb, double alpha) {
  // Zero alpha must leave here: over a transparent pixel oa would be 0 and chan would divide by
  // it.
  if (x < 0 || y < 0 || x >= p.width || y >= p.height || alpha <= 0) return;
  uint32_t& d = p.at(x, y);
  double da = ((d >> 24) & 0xFF) / 255.0;
  double oa = alpha + da * (1 - alpha);
  auto chan = [&](int src_shift, int dst_shift) {
    double s = (rgb >> src_shift) & 0xFF;
    double t = (d >> dst_shift) & 0xFF;
    return static_cast<uint8_t>(std::lround((s * alpha + t * da * (1 - alpha)) / oa));
  };
  // The shifts differ because rgb holds red in its high byte and a Tobr pixel in its low one. Half
  // covering a clear pixel stores alpha 128 and the unmixed source colour.
  d = rgba(chan(16, 0), chan(8, 8), chan(0, 16), static_cast<uint8_t>(std::lround(oa * 255)));
}

// Paints a shape with 4 x 4 supersampled coverage.
void paint(BoneCanvas& c, const Field& f, const Shade& shade, double inset = 0) {
  for (int y = 0; y < c.pic.height; ++y) {
    for (int x = 0; x < c.pic.width; ++x) {
      int inside = 0;
      // Sixteen sample points measure the coverage, so 4 hits give opacity 0.25. A positive inset
      // moves the edge inwards, which lets a shape be repainted smaller on top of its own rim.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (f(c.u_of(x + (sx + 0.5) / 4), c.v_of(y + (sy + 0.5) / 4)) < -inset) ++inside;
      if (!inside) continue;
      // The colour is taken once, at the pixel centre, which can lie just outside the shape when
      // only part of the pixel is covered.
      put(c.pic, x, y, shade(c.u_of(x + 0.5), c.v_of(y + 0.5)), inside / 16.0);
    }
  }
}

// A dark rim, then the shaded body inside it.
void outlined(BoneCanvas& c, const Field& f, uint32_t base, const Shade& shade, double rim = 0.7) {
  // The dark pass fills the whole shape and the second one only points deeper than rim, so a dark
  // edge stays visible. Swapping them would hide the body.
  paint(c, f, [&](double, double) { return scale_rgb(base, 0.42); });
  paint(c, f, shade, rim);
}

// Projects the point onto the segment and clamps it to the ends, which gives rounded caps. A
// segment of zero length becomes a distance to a point.
double seg_dist(double u, double v, double u0, double v0, double u1, double v1) {
  double du = u1 - u0, dv = v1 - v0;
  double l2 = du * du + dv * dv;
  double t = l2 > 0 ? std::clamp(((u - u0) * du + (v - v0) * dv) / l2, 0.0, 1.0) : 0;
  return std::hypot(u - (u0 + t * du), v - (v0 + t * dv));
}

// The radius runs linearly from r0 at u0 to r1 at u1; the max keeps the division defined if both
// ends coincide. Values are captured by copy, as in the other shape builders, because the returned
// function outlives the call.
Field capsule(double u0, double u1, double r0, double r1) {
  return [=](double u, double v) {
    double t = std::clamp((u - u0) / std::max(1e-6, u1 - u0), 0.0, 1.0);
    return seg_dist(u, v, u0, 0, u1, 0) - (r0 + (r1 - r0) * t);
  };
}

Field circle(double cu, double cv, double r) {
  return [=](double u, double v) { return std::hypot(u - cu, v - cv) - r; };
}

// The distance is scaled by the smaller radius, so an inset eats more along the longer axis: with
// radii 5.15 and 1.0, an inset of 0.45 removes 0.45 across but about 2.3 lengthwise.
Field ellipse(double cu, double cv, double ru, double rv) {
  return [=](double u, double v) {
    double k = std::hypot((u - cu) / ru, (v - cv) / rv);
    return (k - 1) * std::min(ru, rv);
  };
}

// Exact inside, where paint's inset needs it; beyond a corner the value is smaller than the true
// distance but keeps its sign.
Field box(double u0, double v0, double u1, double v1) {
  return [=](double u, double v) {
    double du = std::max(u0 - u, u - u1), dv = std::max(v0 - v, v - v1);
    return std::max(du, dv);
  };
}

// A point must lie deeper than the inset in both shapes, so a dome cut flat at the bottom keeps
// its dark rim along the cut as well.
Field intersect(Field a, Field b) {
  return [=](double u, double v) { return std::max(a(u, v), b(u, v)); };
}
Field unite(Field a, Field b) {
  return [=](double u, double v) { return std::min(a(u, v), b(u, v)); };
}

// Round limb shading: bright along the axis, darker towards the rims.
Shade cylinder(uint32_t base, double r) {
  // The brightest line lies a quarter pixel above the axis; brightness falls with the square of
  // the distance, from 1.18 there to 0.80 at r and beyond.
  return [=](double, double v) {
    double k = std::clamp(std::abs(v + 0.25) / std::max(0.5, r), 0.0, 1.0);
    return scale_rgb(base, 1.18 - 0.38 * k * k);
  };
}

Shade flat(uint32_t c) {
  return [=](double, double) { return c; };
}

constexpr uint32_t kBlood = 0x9A0E0E;

// ---- the bone pictures ----

Tobr torso(const TeamLook& L) {
  BoneCanvas c(12, 9);
  const double len = kBones.torso;
  Field body = capsule(0.6, len + 0.2, 2.8, 2.55);
  outlined(c, body, L.shirt, [&](double u, double v) {
    uint32_t base = u > len - 1.6 ? L.trousers : L.shirt;
    double k = std::clamp(std::abs(v + 0.3) / 2.4, 0.0, 1.0);
    uint32_t col = scale_rgb(base, 1.17 - 0.4 * k * k);
    // With a torso of 8 the trousers begin past u = 6.4. The belt band covers 5.95 to 6.85, and
    // since colours are sampled at pixel centres only column 6 (u = 6.5) becomes belt.
    if (std::abs(u - (len - 1.6)) < 0.45) col = scale_rgb(base == L.trousers ? L.trousers : L.shirt, 0.55);  // belt
    return col;
  });
  return c.pic;
}

Tobr limb(double len, double r0, double r1, uint32_t colour) {
  // The height is odd so that one row is centred on the axis. The shin (4.8 long, radii 1.5 and
  // 1.3) gets 8 x 5 pixels.
  BoneCanvas c(static_cast<int>(std::ceil(len + r1 + 1.5)), 2 * static_cast<int>(std::ceil(std::max(r0, r1) + 0.5)) + 1);
  outlined(c, capsule(0.4, len, r0, r1), colour, cylinder(colour, std::max(r0, r1)), 0.6);
  return c.pic;
}

Tobr forearm(const TeamLook& L) {
  const double len = kBones.forearm;
  BoneCanvas c(static_cast<int>(len + 3), 5);
  uint32_t sleeve = L.long_sleeves ? L.shirt : L.skin;
  Field arm = capsule(0.4, len - 0.6, 1.25, 1.1);
  Field hand = circle(len, 0, 1.35);
  // Arm and hand share one silhouette painted first; outlining them one after the other would draw
  // the hand's rim across the wrist.
  paint(c, unite(arm, hand), [&](double, double) { return scale_rgb(sleeve, 0.42); });
  paint(c, arm, cylinder(sleeve, 1.2), 0.55);
  paint(c, hand, [&](double u, double v) { return scale_rgb(L.skin, 1.12 - 0.1 * (std::abs(v) + std::abs(u - len))); }, 0.55);
  return c.pic;
}

Tobr foot(const TeamLook& L) {
  const double len = kBones.foot;
  BoneCanvas c(static_cast<int>(len + 3), 5);
  // The sole is on the bottom rows (the foot points forward, its picture turned by 0).
  Field shoe = unite(capsule(0.2, len + 0.2, 1.3, 1.15), box(-0.2, 0.0, len + 0.6, 1.25));
  // Row centres fall on whole values of v, so the darker sole is the row at v = 1, the lowest one
  // the shoe reaches.
  outlined(c, shoe, L.shoes, [&](double u, double v) { return scale_rgb(L.shoes, v > 0.6 ? 0.7 : 1.15 - 0.1 * std::abs(v)); }, 0.55);
  return c.pic;
}

Tobr head(const TeamLook& L) {
  // The head bone points up from the neck: u runs up the head, +v is the face side.
  BoneCanvas c(14, 11);
  // The skull spans u 0.55 to 7.65 of a canvas 14 long, leaving space above for hats. Headwear is
  // placed from cu, cv and r, but the long hair's strand and the stubble also use fixed u values.
  const double cu = 4.1, cv = 0.3, r = 3.55;
  const uint32_t outline = scale_rgb(L.skin, 0.42);
  Field skull = circle(cu, cv, r);
  Field neck = capsule(0.0, 1.8, 1.25, 1.25);
  Field nose = circle(cu - 0.4, cv + r - 0.1, 0.75);
  Field face = unite(unite(skull, neck), nose);
  paint(c, face, flat(outline));
  Shade skin = [&](double u, double v) {
    double d = std::hypot(u - (cu + 0.9), v - (cv + 0.9)) / (r + 1.2);
    return scale_rgb(L.skin, 1.16 - 0.36 * d * d);
  };
  paint(c, face, skin, 0.6);
  // Hair or headwear.
  auto hair_cap = [&](double from_u, uint32_t col, double back_extra) {
    // The min joins two regions, above from_u or behind a line at the back, and the slightly
    // larger circle trims both. Near the neck the line retreats backwards; a positive back_extra
    // brings the hair further towards the face.
    Field hair = intersect(circle(cu, cv - 0.15, r + 0.25), [=](double u, double v) {
      // The top of the head, and the back of it down to the neck.
      return std::min(from_u - u, (v - (cv - 1.2 + back_extra)) * 1.0 + std::max(0.0, 1.2 - u));
    });
    paint(c, hair, [&](double u, double v) { return scale_rgb(col, 1.1 - 0.08 * std::abs(v) + 0.04 * (u - cu)); }, 0.0);
  };
  const uint32_t hat_out = scale_rgb(L.hat, 0.45);
  // There is no default: a new Headwear value without a case here gives a bare head with only the
  // eye and mouth added.
  switch (L.headwear) {
    case Headwear::kCap: {
      hair_cap(cu + 0.8, L.hair, 0);
      Field crown = intersect(circle(cu + 0.2, cv, r + 0.45), [=](double u, double) { return cu + 1.1 - u; });
      Field brim = [=](double u, double v) { return seg_dist(u, v, cu + 1.2, cv + 1.0, cu + 0.9, cv + 5.6) - 0.7; };
      paint(c, unite(crown, brim), flat(hat_out));
      paint(c, crown, cylinder(L.hat, 3.0), 0.55);
      // The brim is only 0.7 thick on each side of its axis, so it takes a smaller inset than the
      // crown, leaving 0.25 of colour per side.
      paint(c, brim, flat(L.hat2), 0.45);
      break;
    }
    case Headwear::kHeadband: {
      hair_cap(cu + 0.9, L.hair, 0.3);
      // Spiky hair sticking up above the band.
      Field spikes = [=](double u, double v) {
        // The cosine moves the tips between u = 8.05 and 9.25, and the second term pushes away
        // points outside the skull's width. The band, painted later, covers the roots.
        return std::max(u - (cu + r + 1.0 + 0.6 * std::cos(v * 2.6)), cu + 1.5 - u) +
               std::max(0.0, std::abs(v - cv) - r);
      };
      paint(c, spikes, flat(scale_rgb(L.hair, 0.9)));
      Field band = intersect(circle(cu, cv, r + 0.35), [=](double u, double) { return std::abs(u - (cu + 1.5)) - 0.75; });
      paint(c, band, flat(L.hat));
      // A knot trailing at the back.
      paint(c, [=](double u, double v) { return seg_dist(u, v, cu + 1.5, cv - r, cu + 0.2, cv - r - 2.2) - 0.55; }, flat(L.hat2));
      break;
    }
    case Headwear::kMohawk: {
      Field crest = intersect(ellipse(cu + 1.2, cv - 0.3, r + 1.6, 1.0), [=](double u, double) { return cu - u; });
      paint(c, crest, flat(scale_rgb(L.hair, 0.5)));
      paint(c, crest, [&](double u, double) { return scale_rgb(L.hair, 0.9 + 0.07 * (u - cu)); }, 0.45);
      // Shaved sides: a faint stubble on the back of the head.
      paint(c, intersect(skull, [=](double u, double v) { return std::max(v - (cv - 1.5), 2.0 - u); }),
            [&](double, double) { return mix_rgb(L.skin, L.hair, 0.25); }, 0.6);
      break;
    }
    case Headwear::kHardHat: {
      hair_cap(cu + 0.8, L.hair, 0);
      Field dome = intersect(circle(cu + 0.4, cv, r + 0.6), [=](double u, double) { return cu + 1.1 - u; });
      Field rim = [=](double u, double v) { return std::max(std::abs(u - (cu + 1.1)) - 0.55, std::abs(v - cv) - (r + 1.6)); };
      paint(c, unite(dome, rim), flat(hat_out));
      paint(c, dome, cylinder(L.hat, 3.4), 0.5);
      paint(c, rim, flat(L.hat2), 0.4);
      break;
    }
    case Headwear::kLongHair: {
      // The mane covers the top and back of the head, joined to a strand that runs down to u = -1,
      // past the left edge, so the hair reaches the end of the picture.
      Field mane = unite(intersect(circle(cu, cv - 0.2, r + 0.6), [=](double u, double v) { return std::min(cu + 0.8 - u, v - (cv - 0.6)); }),
                   [=](double u, double v) { return seg_dist(u, v, 4.0, cv - 2.6, -1.0, cv - 2.9) - 1.3; });
      paint(c, mane, flat(scale_rgb(L.hair, 0.5)));
      paint(c, mane, [&](double u, double v) { return scale_rgb(L.hair, 1.05 + 0.05 * (u - cu) - 0.05 * std::abs(v)); }, 0.5);
      // A flower clip in the team colour.
      paint(c, circle(cu + 1.8, cv - 1.6, 0.9), flat(L.hat));
      break;
    }
    case Headwear::kHelmet: {
      Field shell = intersect(circle(cu + 0.3, cv - 0.1, r + 0.75), [=](double u, double) { return cu + 0.9 - u; });
      Field lip = [=](double u, double v) { return std::max(std::abs(u - (cu + 0.9)) - 0.5, std::abs(v - cv) - (r + 1.2)); };
      paint(c, unite(shell, lip), flat(hat_out));
      paint(c, shell, [&](double u, double v) {
        // The patches come from a fixed wave in u and v, not random numbers, so a look gives the
        // same helmet on each run.
        uint32_t col = scale_rgb(L.hat, 1.12 - 0.08 * std::abs(v) + 0.03 * (u - cu));
        // Mottled camouflage.
        if (std::sin(u * 2.3 + v * 1.7) + std::cos(v * 2.9 - u * 0.7) > 1.1) col = L.hat2;
        return col;
      }, 0.5);
      // Chin strap.
      paint(c, [=](double u, double v) { return seg_dist(u, v, cu + 0.9, cv + r - 0.3, cu - 2.2, cv + 1.2) - 0.3; }, flat(0x2A2A20));
      break;
    }
    case Headwear::kFlatCap: {
      hair_cap(cu + 0.8, L.hair, -0.2);
      Field cap = intersect(ellipse(cu + 1.7, cv + 0.6, 2.2, r + 1.0), [=](double u, double) { return cu + 1.1 - u; });
      Field peak = [=](double u, double v) { return seg_dist(u, v, cu + 1.2, cv + 1.5, cu + 0.9, cv + 5.2) - 0.55; };
      paint(c, unite(cap, peak), flat(hat_out));
      paint(c, cap, [&](double u, double v) {
        // floor keeps the cells equally wide on both sides of v = 0, and comparing with 0 also
        // works for negative sums, whose odd remainder is -1.
        bool check = (static_cast<int>(std::floor(u * 1.3)) + static_cast<int>(std::floor(v * 1.3))) % 2 == 0;
        return scale_rgb(check ? L.hat : L.hat2, 1.05 - 0.05 * std::abs(v));
      }, 0.5);
      paint(c, peak, flat(L.hat2), 0.4);
      break;
    }
    case Headwear::kSailor: {
      hair_cap(cu + 0.8, L.hair, 0);
      Field top = [=](double u, double v) { return std::max(std::abs(u - (cu + 2.9)) - 0.85, std::abs(v - cv) - (r + 0.9)); };
      Field band = [=](double u, double v) { return std::max(std::abs(u - (cu + 1.6)) - 0.65, std::abs(v - cv) - (r - 0.1)); };
      // After the insets the band's colour ends at cu + 1.9 and the top's starts at cu + 2.5; the
      // shared silhouette shows between them as a dark line.
      paint(c, unite(top, band), flat(scale_rgb(L.hat2, 0.5)));
      paint(c, top, cylinder(L.hat, 2.0), 0.45);
      paint(c, band, flat(L.hat2), 0.35);
      // Ribbons at the back.
      paint(c, [=](double u, double v) { return seg_dist(u, v, cu + 1.6, cv - r, cu - 0.6, cv - r - 1.7) - 0.45; }, flat(L.hat2));
      break;
    }
    case Headwear::kBeanie: {
      Field cap = intersect(circle(cu, cv, r + 0.55), [=](double u, double) { return cu + 0.9 - u; });
      Field pom = circle(cu + r + 1.3, cv - 0.5, 1.2);
      paint(c, unite(cap, pom), flat(hat_out));
      paint(c, cap, [&](double u, double v) {
        uint32_t col = (static_cast<int>(std::floor(u * 1.4)) % 2) ? L.hat : scale_rgb(L.hat, 0.85);
        return scale_rgb(col, 1.1 - 0.07 * std::abs(v));
      }, 0.5);
      paint(c, [=](double u, double v) { return std::max(std::abs(u - (cu + 1.1)) - 0.6, std::abs(v - cv) - (r + 0.4)); },
            flat(L.hat2));
      paint(c, pom, flat(L.hat2), 0.45);
      break;
    }
    case Headwear::kCowboy: {
      hair_cap(cu + 0.8, L.hair, 0);
      Field crown = [=](double u, double v) {
        // The crown narrows upwards: its half width is 3.25 at the brim and about 2.31 at the top,
        // 3.75 higher.
        return std::max(std::max(cu + 1.2 - u, u - (cu + r + 1.4)), std::abs(v - cv) - (r - 0.3) + 0.25 * (u - cu - 1.2));
      };
      Field brim = [=](double u, double v) {
        // u grows upwards, so the square curls both ends of the brim up: 4 pixels from the middle
        // it is raised by 1.12.
        double bend = 0.07 * (v - cv) * (v - cv);
        return std::max(std::abs(u - cu - 1.3 - bend) - 0.55, std::abs(v - cv) - (r + 2.4));
      };
      paint(c, unite(crown, brim), flat(hat_out));
      paint(c, crown, cylinder(L.hat, 2.8), 0.5);
      paint(c, brim, flat(L.hat), 0.4);
      paint(c, [=](double u, double v) { return std::max(std::abs(u - (cu + 1.9)) - 0.35, std::abs(v - cv) - (r - 0.6)); },
            flat(L.hat2));
      break;
    }
  }
  // The eye, looking forward, and a hint of a mouth.
  paint(c, circle(cu + 0.35, cv + 1.95, 0.6), flat(0x161010));
  // Eye and mouth come after the headwear so that no brim or strap covers them.
  paint(c, circle(cu - 1.35, cv + 2.05, 0.35), flat(scale_rgb(L.skin, 0.55)));
  return c.pic;
}

Tobr darker(const Tobr& p) {
  Tobr out = p;
  for (uint32_t& px : out.pixels) {
    uint32_t a = px >> 24;
    // Integer scaling to 72 percent (200 becomes 144); alpha is kept, so the copy has the same
    // soft edges as the near limb.
    uint32_t r = (px & 0xFF) * 72 / 100, g = ((px >> 8) & 0xFF) * 72 / 100, b = ((px >> 16) & 0xFF) * 72 / 100;
    px = (a << 24) | (b << 16) | (g << 8) | r;
  }
  return out;
}

}  // namespace

void draw_blood_spot(Tobr& pic, double cx, double cy, double r) {
  // The canvas works on a copy of the picture, so the spot blends over its present contents; the
  // changed pivot row is put back at the end.
  BoneCanvas c(pic.width, pic.height);
  const int pivot = pic.pivot_y;
  c.pic = pic;
  c.pic.pivot_y = -1;  // v_of(py) = py + 0.5: plain pixel coordinates
  auto f = [=](double u, double v) { return std::hypot(u - cx, v - cy) - r; };
  paint(c, f, [&](double u, double v) {
    // Brightness falls from 1.25 at a point 0.4 up and left of the centre to 0.75 one radius away;
    // the floor of 0.5 avoids dividing by a zero radius.
    double d = std::hypot(u - cx + 0.4, v - cy + 0.4) / std::max(0.5, r);
    return scale_rgb(kBlood, 1.25 - 0.5 * d);
  });
  pic = c.pic;
  pic.pivot_y = pivot;
}

std::vector<Tobr> make_bone_pictures(const TeamLook& L) {
  std::vector<Tobr> p(kPicCount);
  // Shoulder and upper arm are shirt-coloured for every look; long_sleeves changes only the
  // forearm.
  const uint32_t sleeve = L.shirt;
  p[kPicTorso] = torso(L);
  p[kPicShin] = limb(kBones.shin, 1.5, 1.3, L.trousers);
  p[kPicUpperArm] = limb(kBones.upper_arm, 1.4, 1.25, sleeve);
  p[kPicFoot] = foot(L);
  p[kPicShoulder] = limb(kBones.shoulder, 1.6, 1.45, sleeve);
  p[kPicHead] = head(L);
  p[kPicThigh] = limb(kBones.thigh, 1.85, 1.55, L.trousers);
  p[kPicForearm] = forearm(L);
  // The far copies read finished near pictures, so they must come after them. Torso and head have
  // no far copy.
  p[kPicFarShin] = darker(p[kPicShin]);
  p[kPicFarUpperArm] = darker(p[kPicUpperArm]);
  p[kPicFarFoot] = darker(p[kPicFoot]);
  p[kPicFarShoulder] = darker(p[kPicShoulder]);
  p[kPicFarThigh] = darker(p[kPicThigh]);
  p[kPicFarForearm] = darker(p[kPicForearm]);
  return p;
}
