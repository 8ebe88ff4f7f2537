// Terrain textures in "Textures\": seamless (every noise repeats with the picture), detail
// at 1:1, lit from the top left where they have relief.
#include <cmath>

#include "content.h"
#include "terrain_art.h"

using namespace tart;

namespace {

// Computes the nine ground textures and writes them out. A texture is a function from pixel to
// colour that make() runs over the whole S x S picture; grass_soil then draws tufts on top of the
// result. Rock, snow and cobbles also pass a height function to relief() for their shading. The
// edges meet only while noise, waves and grids fit S a whole number of times, so S can't be
// changed freely.
constexpr int S = 256;

// f gets whole pixel coordinates and may return a colour above 1, since pack() clamps it. The
// picture comes out fully opaque.
template <class F>
Picture make(F&& f) {
  Picture p = blank(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) p.at(x, y) = pack(f(x, y));
  return p;
}

// Height field relief: brightness from the slope of h toward the light.
template <class H>
double relief(H&& h, int x, int y, double depth) {
  // Differences wrap at the borders, so the relief is seamless if h is. Ground rising to the right
  // tilts the normal left, toward the light: dx = 0.1 at depth 5 gives nx = -0.5 and a brightness
  // of 0.95, against 0.79 for flat ground.
  double dx = h(wrap(x + 1, S), y) - h(wrap(x - 1, S), y);
  double dy = h(x, wrap(y + 1, S)) - h(x, wrap(y - 1, S));
  double lx, ly, lz;
  light_dir(lx, ly, lz);
  double nx = -dx * depth, ny = -dy * depth, nz = 1;
  double l = std::sqrt(nx * nx + ny * ny + nz * nz);
  return 0.35 + 0.85 * std::max(0.0, (nx * lx + ny * ly + nz * lz) / l);
}

// Rock: layered, warped stone with broken cracks and relief.
Picture rock() {
  auto warp_x = [](int x, int y) { return 18 * (fbm(x, y, S, 4, 3, 13) - 0.5); };
  auto warp_y = [](int x, int y) { return 18 * (fbm(x, y, S, 4, 3, 17) - 0.5); };
  auto crack = [&](int x, int y) {
    Cell c = cellular(x + warp_x(x, y), y + warp_y(x, y), S, 5, 11);
    double broken = smooth(0.40, 0.55, fbm(x, y, S, 8, 2, 19));
    // f2 - f1 is 0 on the border between two cells, so a thin line along it becomes the crack;
    // broken, from separate noise, wipes it out in places.
    return (1 - smooth(0.0, 0.045, c.f2 - c.f1)) * broken;
  };
  auto h = [&](int x, int y) { return 0.7 * fbm(x, y, S, 8, 5, 21) - 0.3 * crack(x, y); };
  return make([&](int x, int y) {
    double n = fbm(x, y, S, 4, 4, 31);
    // Seven whole waves down the picture, bent by noise of up to 30 pixels. A fractional count
    // would show a seam.
    double strata = 0.5 + 0.5 * std::sin((y + 30 * fbm(x, y, S, 2, 3, 33)) * 2 * M_PI * 7 / S);
    Rgb base = mix(rgb(92, 86, 80), rgb(138, 126, 110), n);
    base = mix(base, rgb(118, 104, 88), 0.35 * strata);
    double k = relief(h, x, y, 5.0);
    Rgb out = base * (k * (0.9 + 0.2 * hash01(x, y, 41)));
    return mix(out, rgb(46, 40, 36), 0.75 * crack(x, y));
  });
}

Picture earth() {
  return make([](int x, int y) {
    double n = fbm(x, y, S, 8, 5, 51);
    Rgb base = mix(rgb(92, 62, 38), rgb(124, 86, 52), n);
    // Pebbles: small cells with a lit top edge.
    Cell c = cellular(x, y, S, 24, 53);
    // About one cell in five holds a pebble, a disc of radius 0.28 cells or 3 pixels. Its shade
    // goes by distance alone, from 1.2 at the centre to 0.8 at the rim.
    double pebble = c.f1 < 0.28 && (c.id % 5) == 0 ? 1 : 0;
    if (pebble) {
      double shade = 0.8 + 0.4 * (0.28 - c.f1) / 0.28;
      base = mix(base, rgb(140, 124, 104) * shade, 0.85);
    }
    double grain = 0.88 + 0.24 * hash01(x, y, 57);
    return base * grain;
  });
}

Picture grass_soil() {
  Picture p = make([](int x, int y) {
    double n = fbm(x, y, S, 8, 5, 61);
    Rgb base = mix(rgb(64, 46, 28), rgb(92, 66, 40), n);
    double roots = fbm(x, y, S, 32, 2, 63);
    // A narrow band around the middle value follows a contour of the noise, which draws thin
    // winding threads.
    if (std::abs(roots - 0.5) < 0.02) base = mix(base, rgb(120, 96, 60), 0.6);
    return base * (0.9 + 0.2 * hash01(x, y, 65));
  });
  // Tufts of grass blades scattered over the soil, wrapping at the edges.
  for (int t = 0; t < 170; ++t) {
    int bx = static_cast<int>(hash01(t, 0, 67) * S), by = static_cast<int>(hash01(t, 1, 67) * S);
    int blades = 4 + static_cast<int>(hash01(t, 2, 67) * 6);
    for (int b = 0; b < blades; ++b) {
      // The second hash argument keeps the random draws apart: with at most 9 blades, the offsets
      // 10, 30, 50 and 70 never meet. More than 20 blades would make lengths reuse the lean
      // values.
      double len = 5 + hash01(t, b + 10, 67) * 9, lean = (hash01(t, b + 30, 67) - 0.5) * 0.9;
      double x0 = bx + (hash01(t, b + 50, 67) - 0.5) * 8;
      Rgb c = mix(rgb(58, 120, 40), rgb(120, 176, 64), hash01(t, b + 70, 67));
      for (int s = 0; s <= static_cast<int>(len * 2); ++s) {
        double f = s / (len * 2);
        double px = x0 + lean * f * len, py = by - f * len;
        Rgb col = c * (0.7 + 0.5 * f);
        blend(p, wrap(static_cast<int>(px), S), wrap(static_cast<int>(py), S), col, 0.9);
      }
    }
  }
  return p;
}

Picture sand() {
  return make([](int x, int y) {
    double warp = fbm(x, y, S, 4, 3, 71);
    // Ripples: whole waves across the picture so the edges meet.
    double ripple = 0.5 + 0.5 * std::sin((y + 18 * warp) * 2 * M_PI * 8 / S + x * 2 * M_PI * 1 / S);
    double n = fbm(x, y, S, 16, 3, 73);
    Rgb base = mix(rgb(206, 178, 120), rgb(228, 204, 148), n);
    base = base * (0.93 + 0.1 * ripple);
    double grain = hash01(x, y, 75);
    // About three grains in a hundred turn dark and three turn light.
    if (grain > 0.97) base = base * 0.75;
    else if (grain < 0.03) base = base * 1.12;
    return base * (0.96 + 0.08 * hash01(x, y, 77));
  });
}

Picture snow() {
  auto h = [](int x, int y) { return fbm(x, y, S, 4, 4, 81); };
  return make([&](int x, int y) {
    double k = relief(h, x, y, 10.0);
    // Flat snow has a relief of about 0.79 and so lands near the middle of the two colours,
    // leaving room for slopes either way.
    Rgb base = mix(rgb(196, 212, 232), rgb(246, 250, 255), clamp01(k - 0.3));
    if (hash01(x, y, 83) > 0.995) base = rgb(255, 255, 255);
    return base;
  });
}

Picture ice() {
  return make([](int x, int y) {
    double n = fbm(x, y, S, 4, 4, 91);
    double streak = fbm(x + y, y - x, S, 4, 3, 93);  // diagonal, still whole periods
    Rgb base = mix(rgb(120, 176, 210), rgb(186, 226, 246), n);
    base = mix(base, rgb(226, 244, 255), smooth(0.55, 0.75, streak) * 0.6);
    Cell c = cellular(x, y, S, 4, 95);
    double crack = 1 - smooth(0.0, 0.03, c.f2 - c.f1);
    base = mix(base, rgb(240, 252, 255), crack * 0.8);
    return base;
  });
}

Picture brick() {
  constexpr int bw = 32, bh = 16, mortar = 2;
  auto brick_at = [](int x, int y, int& bx, int& by, int& lx, int& ly) {
    by = y / bh;
    // Odd rows shift by half a brick and wrap, so a brick cut by the right edge goes on at the
    // left with the same tint: in row 1, x = 250 gives bx 0, lx 10 and x = 4 gives bx 0, lx 20.
    // The number of rows in S, 16 here, must stay even, or two rows with equal offset meet at the
    // seam.
    int off = (by % 2) * (bw / 2);
    bx = wrap(x + off, S) / bw;
    lx = wrap(x + off, S) % bw;
    ly = y % bh;
  };
  return make([&](int x, int y) {
    int bx, by, lx, ly;
    brick_at(x, y, bx, by, lx, ly);
    Rgb mortar_c = rgb(150, 142, 128) * (0.85 + 0.2 * hash01(x, y, 101));
    if (lx < mortar || ly < mortar) return mortar_c;
    double v = hash01(bx, by, 103);
    Rgb base = mix(rgb(140, 58, 40), rgb(176, 84, 56), v);
    base = base * (0.85 + 0.3 * fbm(x, y, S, 16, 3, 105));
    // Bevel: lit top and left edges, shaded bottom and right ones.
    double k = 1.0;
    if (ly < mortar + 2 || lx < mortar + 2) k = 1.18;
    // Tested second, so shade wins over light where the two meet in a corner.
    if (ly >= bh - 2 || lx >= bw - 2) k = 0.72;
    return base * k;
  });
}

Picture metal() {
  constexpr int plate = 64;
  return make([&](int x, int y) {
    int lx = x % plate, ly = y % plate;
    double brushed = fbm(x, y * 4.0, S, 2, 4, 111);  // stretched along x: brushed streaks
    Rgb base = mix(rgb(108, 114, 122), rgb(150, 156, 164), brushed);
    base = base * (0.9 + 0.15 * hash01(x / plate, y / plate, 113));
    double k = 1.0;
    if (lx < 2 || ly < 2) k = 1.3;
    else if (lx >= plate - 2 || ly >= plate - 2) k = 0.55;
    base = base * k;
    // Rivets near the corners: small lit domes.
    for (int cy : {6, plate - 7})
      for (int cx : {6, plate - 7}) {
        // The rivet radius is 3.2 and 10.24 is its square; the division gives the normal of a half
        // sphere.
        double dx = lx - cx, dy = ly - cy, d = std::sqrt(dx * dx + dy * dy);
        if (d < 3.2) base = rgb(170, 176, 184) * lit(dx / 3.2, dy / 3.2, std::sqrt(std::max(0.0, 1 - d * d / 10.24)));
      }
    return base;
  });
}

Picture cobbles() {
  return make([](int x, int y) {
    Cell c = cellular(x, y, S, 10, 121);
    double edge = c.f2 - c.f1;
    double v = (c.id % 1000) / 1000.0;
    Rgb stone = mix(rgb(100, 98, 96), rgb(150, 142, 130), v);
    // Rounded stones: brighter toward the light side of each cell centre.
    double h = smooth(0.0, 0.35, edge);
    // Needs the same cell count and seed as c above, or the slopes would not match the joints.
    // relief() calls it four times per pixel.
    auto hf = [](int xx, int yy) {
      Cell d = cellular(xx, yy, S, 10, 121);
      return smooth(0.0, 0.35, d.f2 - d.f1);
    };
    double k = relief(hf, x, y, 4.0);
    Rgb out = stone * k * (0.92 + 0.16 * hash01(x, y, 123));
    return mix(rgb(52, 48, 44), out, smooth(0.0, 0.12, h));
  });
}

void generate_textures(Content& c) {
  // Uncompressed: the scenario editor previews them.
  c.write_tga("Textures\\skala.tga", rock(), false);
  c.write_tga("Textures\\ziemia.tga", earth(), false);
  c.write_tga("Textures\\trawa.tga", grass_soil(), false);
  c.write_tga("Textures\\piasek.tga", sand(), false);
  c.write_tga("Textures\\snieg.tga", snow(), false);
  c.write_tga("Textures\\lod.tga", ice(), false);
  c.write_tga("Textures\\cegla.tga", brick(), false);
  c.write_tga("Textures\\metal.tga", metal(), false);
  c.write_tga("Textures\\bruk.tga", cobbles(), false);
}

}  // namespace

REGISTER_GENERATOR(terrain_textures, 30, generate_textures);
