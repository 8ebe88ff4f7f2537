// Objects in "Objects\" for the terrain generator and the object stamp tool: 32-bit
// pictures with alpha, standing on their lowest row, lit from the top left. Objects that
// glow carry a properties file with their lights (sections "light0", "light1", ...).
#include <cmath>
#include <string>

#include "content.h"
#include "terrain_art.h"

using namespace tart;

namespace {

// Paints the stock objects and writes each one as a picture, with a lights file for those that
// shine. Each object has a painter that starts from a transparent picture and lays shapes over one
// another, so what is painted later covers what came before. Except for the torch, a painter ends
// with outline(), which reads the finished alpha and so has to follow every shape.
// generate_objects runs the painters and hands the results to write_object. Noise comes from fixed
// seeds, so a rerun paints the same pictures.
const Rgb kOutline = rgb(24, 20, 16);

Picture tree() {
  Picture p = blank(96, 128);
  // Trunk, widening to the roots, with two branches.
  fill(
      p, 38, 60, 58, 128,
      [](double x, double y) {
        // t runs from 0 at y = 60 to 1 at the ground, and the cube keeps the trunk slim until near
        // the roots: the half width is 5 at the top, 5.5 halfway and 9 at the bottom.
        double t = (y - 60) / 68.0, half = 5 + 4 * t * t * t;
        return std::abs(x - 48 - 2 * std::sin(t * 3)) < half;
      },
      [](double x, double y) {
        double t = (y - 60) / 68.0;
        // Centre line and half width must match the shape test above, or the shading slides off
        // the trunk. The clamp is needed because colour is taken at the pixel centre, which can
        // lie just outside the shape in a partly covered edge pixel; sqrt would then get a
        // negative number.
        double nx = std::clamp((x - 48 - 2 * std::sin(t * 3)) / (5 + 4 * t * t * t), -1.0, 1.0);
        double bark = 0.85 + 0.3 * hash01(static_cast<int>(x) / 2, static_cast<int>(y) / 6, 3);
        return rgb(104, 72, 44) * (lit(nx, 0, std::sqrt(1 - nx * nx)) * bark);
      });
  fill(p, 30, 50, 60, 80, [](double x, double y) { return near_segment(x, y, 47, 78, 30, 56, 2.5) || near_segment(x, y, 49, 72, 64, 52, 2.2); },
       [](double, double) { return rgb(92, 64, 40); });
  // Canopy: overlapping leaf balls, back ones darker.
  struct B { double x, y, r; };
  const B balls[] = {{30, 50, 20}, {66, 48, 20}, {48, 56, 22}, {36, 30, 20}, {60, 28, 20},
                     {48, 18, 17}, {22, 40, 14}, {74, 38, 14}, {48, 38, 22}};
  int i = 0;
  for (const B& b : balls) {
    // Balls 0 to 5 are dimmed to 0.85 and the last three keep full brightness, so the order of the
    // table decides which leaves look near.
    Rgb leaf = mix(rgb(48, 112, 40), rgb(80, 150, 56), (i % 3) / 2.0) * (i < 6 ? 0.85 : 1.0);
    ball(p, b.x, b.y, b.r, b.r * 0.9, leaf, 17u + static_cast<uint32_t>(i), 0.35);
    ++i;
  }
  outline(p, kOutline, 0.5);
  return p;
}

Picture pine() {
  Picture p = blank(64, 128);
  column(p, 28, 96, 36, 128, rgb(96, 64, 40), 5, 0.3);
  for (int k = 0; k < 5; ++k) {
    // Each tier starts 20 rows below the last but is 34 high, so its tip is painted over the
    // lowest 14 rows of the tier above. The bottom one, k = 4, spans y 84 to 118 with half width
    // 32, exactly the width of the picture.
    double top = 4 + k * 20, bottom = top + 34, half = 10 + k * 5.5;
    double xs[3] = {32, 32 - half, 32 + half}, ys[3] = {top, bottom, bottom};
    fill(
        p, 32 - half, top, 32 + half, bottom,
        [&](double x, double y) { return in_polygon(xs, ys, 3, x, y); },
        [&](double x, double y) {
          double side = (x - 32) / half;
          double depth = (y - top) / (bottom - top);
          // The light term is 0.947 at the left edge and 0.067 at the right, which lit() turns
          // into 1.16 and 0.5. The second factor darkens each tier by a quarter toward its skirt.
          double k2 = lit(side * 0.8, -0.3, 0.6) * (0.75 + 0.25 * (1 - depth));
          k2 *= 0.85 + 0.3 * hash01(static_cast<int>(x), static_cast<int>(y) / 2, 23);
          return rgb(40, 96, 52) * k2;
        });
  }
  outline(p, kOutline, 0.5);
  return p;
}

Picture bush() {
  Picture p = blank(64, 40);
  const double b[][3] = {{16, 26, 13}, {46, 26, 14}, {30, 22, 16}, {22, 16, 10}, {40, 14, 11}};
  int i = 0;
  for (auto& c : b) {
    ball(p, c[0], c[1], c[2], c[2] * 0.85, mix(rgb(56, 118, 44), rgb(84, 148, 60), (i % 2) * 0.6), 31u + i, 0.4);
    ++i;
  }
  // Small red berries.
  for (int k = 0; k < 7; ++k) ball(p, 14 + k * 6.5, 18 + 8 * hash01(k, 1, 33), 1.6, 1.6, rgb(190, 40, 40));
  // Cut flat at the ground line.
  for (int x = 0; x < 64; ++x) p.at(x, 39) &= (p.at(x, 38) >> 24) ? 0xFFFFFFFFu : 0u;
  outline(p, kOutline, 0.5);
  return p;
}

// An irregular rounded stone: an ellipse whose radius wanders with the angle.
void stone_shape(Picture& p, double cx, double cy, double rx, double ry, Rgb base, uint32_t seed) {
  // Radius factor at angle a: 1 plus four sine waves of falling height. Whole multiples of a make
  // the outline close where atan2 jumps from pi to -pi, and starting at k = 2 leaves out the wave
  // that would mostly shift the stone instead of denting it. The seed sets only the phases here.
  auto radius = [&](double a) {
    double r = 1;
    for (int k = 2; k <= 5; ++k) r += 0.08 / k * 3 * std::sin(k * a + hash01(k, 0, seed) * 6.28);
    return r;
  };
  fill(
      p, cx - rx * 1.3, cy - ry * 1.3, cx + rx * 1.3, cy + ry * 1.3,
      [&](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return std::sqrt(dx * dx + dy * dy) <= radius(std::atan2(dy, dx));
      },
      [&](double x, double y) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry, rr = radius(std::atan2(dy, dx));
        double nx = dx / rr, ny = dy / rr, nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
        double g = 0.85 + 0.3 * fbm(x * 4, y * 4, 256, 16, 3, seed);
        return base * (lit(nx, ny, nz) * g);
      });
}

Picture stone() {
  Picture p = blank(32, 22);
  stone_shape(p, 16, 13, 14, 9, rgb(138, 134, 126), 41);
  outline(p, kOutline, 0.6);
  return p;
}

Picture boulder() {
  Picture p = blank(72, 48);
  stone_shape(p, 36, 26, 33, 21, rgb(120, 112, 104), 43);
  stone_shape(p, 56, 38, 12, 9, rgb(132, 126, 118), 45);
  // Moss on the top.
  fill(p, 10, 4, 62, 20, [](double x, double y) { return y < 12 + 3 * std::sin(x * 0.3) && y > 5; },
       [](double x, double y) { return rgb(76, 118, 52) * (0.8 + 0.4 * hash01(static_cast<int>(x), static_cast<int>(y), 47)); }, 0.55);
  outline(p, kOutline, 0.6);
  return p;
}

Picture house() {
  Picture p = blank(120, 104);
  // Walls: plaster with grain, lit on the left.
  fill(p, 12, 44, 108, 104, [](double x, double y) { return x >= 12 && x < 108 && y >= 44 && y < 104; },
       [](double x, double y) {
         double g = 0.9 + 0.12 * fbm(x * 3, y * 3, 256, 16, 3, 51);
         return rgb(222, 206, 172) * (g * (1.05 - (x - 12) / 96 * 0.2));
       });
  // Timber frame.
  for (double bx : {12.0, 58.0, 104.0}) fill(p, bx, 44, bx + 4, 104, [&](double x, double) { return x >= bx && x < bx + 4; }, [](double, double) { return rgb(92, 60, 36); });
  fill(p, 12, 44, 108, 48, [](double, double y) { return y < 48; }, [](double, double) { return rgb(84, 54, 32); });
  // Chimney behind the roof.
  column(p, 82, 8, 94, 30, rgb(150, 70, 52), 53, 0.2);
  // Roof: tiles in rows, darker toward the eaves.
  double xs[3] = {60, 2, 118}, ys[3] = {6, 48, 48};
  fill(
      p, 2, 6, 118, 48, [&](double x, double y) { return in_polygon(xs, ys, 3, x, y); },
      [](double x, double y) {
        // Tiles are 5 high and 8 wide, with odd rows shifted by half a tile. Pixel centre (20.5,
        // 12.5) is in row 2, unshifted, with lx = 4.5 and ly = 2.5, so k is 1 - 0.125 = 0.875,
        // then about 0.92 on the left slope.
        int row = static_cast<int>(y) / 5;
        double off = (row % 2) * 4;
        double lx = std::fmod(x + off, 8.0), ly = std::fmod(y, 5.0);
        double k = 1.0 - 0.25 * (ly / 5) - (lx < 1 ? 0.25 : 0);
        k *= x < 60 ? 1.05 : 0.85;
        return rgb(172, 64, 44) * (k * (0.9 + 0.2 * hash01(static_cast<int>(x + off) / 8, row, 55)));
      });
  // Door and windows (lit from inside).
  fill(p, 70, 70, 90, 104, [](double x, double y) { return x >= 70 && x < 90 && y >= 70; },
       [](double x, double y) { return rgb(110, 70, 40) * (0.8 + 0.25 * (std::fmod(x, 5.0) < 4)); });
  ball(p, 86, 88, 1.5, 1.5, rgb(220, 190, 90));
  for (double wx : {24.0, 38.0})
    fill(p, wx, 58, wx + 12, 76, [&](double x, double y) { return x >= wx && x < wx + 12 && y >= 58 && y < 76; },
         [&](double x, double y) {
           bool bar = std::abs(x - wx - 6) < 0.8 || std::abs(y - 67) < 0.8;
           return bar ? rgb(80, 52, 30) : mix(rgb(255, 226, 130), rgb(230, 170, 70), (y - 58) / 18);
         });
  outline(p, kOutline, 0.6);
  return p;
}

Picture lamp_post() {
  Picture p = blank(28, 100);
  // Foot, pole, arm and a glass lantern with a warm glow.
  fill(p, 6, 90, 22, 100, [](double x, double y) { return std::abs(x - 14) < 4 + (y - 90) * 0.4; },
       [](double x, double) { return rgb(52, 56, 60) * lit((x - 14) / 8, -0.2, 0.9); });
  column(p, 12, 22, 16, 92, rgb(60, 64, 70));
  fill(p, 4, 10, 24, 26, [](double x, double y) { double xs[4] = {7, 21, 18, 10}, ys[4] = {12, 12, 24, 24}; return in_polygon(xs, ys, 4, x, y); },
       [](double x, double y) {
         double d = std::hypot(x - 14, y - 17) / 8;
         return mix(rgb(255, 250, 210), rgb(250, 190, 80), clamp01(d));
       });
  fill(p, 5, 6, 23, 13, [](double x, double y) { double xs[3] = {14, 5, 23}, ys[3] = {5, 13, 13}; return in_polygon(xs, ys, 3, x, y); },
       [](double x, double) { return rgb(50, 54, 58) * lit((x - 14) / 9, -0.5, 0.7); });
  fill(p, 6, 23, 22, 26, [](double, double y) { return y >= 23 && y < 26; }, [](double, double) { return rgb(44, 48, 52); });
  outline(p, kOutline, 0.5);
  return p;
}

// Works pixel by pixel instead of through fill(), because the opacity varies inside the shape. The
// flame widens from its tip to 0.7 of the picture width at the bottom.
Picture flame(int w, int h, uint32_t seed) {
  Picture p = blank(w, h);
  double cx = w / 2.0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double t = static_cast<double>(y) / h;  // 0 top, 1 bottom
      // A shift of at most 2 pixels either way, scaled by 1 - t below so that the tip sways while
      // the base stays put.
      double wob = (fbm(x * 2, y * 2, 256, 8, 3, seed) - 0.5) * 4;
      double half = (w / 2.0) * std::sqrt(t) * (1 - 0.3 * t);
      // Distance from the wobbling axis, 0 on it and 1 at the edge. The floor of 0.5 avoids
      // dividing by zero in the top row, where half is 0.
      double d = std::abs(x + 0.5 - cx - wob * (1 - t)) / std::max(0.5, half);
      if (d > 1) continue;
      double core = 1 - d;
      Rgb c = mix(rgb(230, 60, 10), rgb(255, 200, 60), core * t);
      c = mix(c, rgb(255, 250, 210), smooth(0.6, 1.0, core) * t);
      blend(p, x, y, c, smooth(0.0, 0.35, core) * smooth(0.0, 0.25, t));
    }
  return p;
}

// Lays src over dst with its top left corner at (ox, oy). blend() drops transparent pixels and
// those falling outside dst, so src may hang over the edge.
void paste(Picture& dst, const Picture& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      uint32_t s = src.at(x, y);
      blend(dst, ox + x, oy + y, unpack(s), (s >> 24) / 255.0);
    }
}

Picture torch() {
  Picture p = blank(18, 56);
  column(p, 7, 20, 11, 56, rgb(120, 82, 48), 61, 0.3);
  fill(p, 5, 18, 13, 26, [](double x, double y) { return std::abs(x - 9) < 4 && y >= 18 && y < 26; },
       [](double x, double y) { return rgb(70, 50, 36) * (0.8 + 0.3 * (std::fmod(y, 3.0) < 1.5)); });
  // The flame goes on last, over the head of the torch. No outline() follows: it darkens pixels
  // that are less opaque than a neighbour, which would put a rim on the fading flame.
  paste(p, flame(16, 22, 63), 1, 0);
  return p;
}

Picture campfire() {
  Picture p = blank(44, 36);
  fill(p, 2, 24, 42, 36, [](double x, double y) { return near_segment(x, y, 6, 32, 36, 27, 3.2) || near_segment(x, y, 8, 27, 38, 32, 3.2); },
       [](double x, double y) { return rgb(110, 74, 44) * (0.8 + 0.3 * hash01(static_cast<int>(x) / 3, static_cast<int>(y), 71)); });
  for (int k = 0; k < 7; ++k) stone_shape(p, 4 + k * 6, 33, 3.2, 2.6, rgb(120, 116, 110), 73u + k);
  paste(p, flame(24, 26, 75), 10, 3);
  outline(p, kOutline, 0.35);
  return p;
}

Picture crate() {
  Picture p = blank(32, 32);
  fill(p, 0, 0, 32, 32, [](double x, double y) { return x >= 0.5 && x < 31.5 && y >= 0.5 && y < 31.5; },
       [](double x, double y) {
         bool frame = x < 4 || x >= 28 || y < 4 || y >= 28;
         bool diag = std::abs((x - 4) - (y - 4)) < 2.5 && !frame;
         double grain = 0.88 + 0.22 * hash01(static_cast<int>(y) / 8, static_cast<int>(x), 81);
         // Frame and brace share the darker wood, as || binds tighter than ?:. Elsewhere one row
         // in six is dimmed as a gap between boards, since of the pixel centres 0.5, 1.5 and so on
         // only 0.5 is below 0.8.
         Rgb wood = frame || diag ? rgb(150, 104, 58) : rgb(182, 134, 80) * (std::fmod(y - 4, 6.0) < 0.8 ? 0.7 : 1.0);
         double k = (x < 1.5 || y < 1.5) ? 1.25 : (x > 30 || y > 30) ? 0.65 : 1.0;
         return wood * (grain * k);
       });
  for (double cx : {2.0, 30.0})
    for (double cy : {2.0, 30.0}) ball(p, cx, cy, 1.2, 1.2, rgb(180, 180, 170));
  outline(p, kOutline, 0.7);
  return p;
}

Picture girder() {
  Picture p = blank(128, 20);
  // Two flanges and a web cut by a row of triangular openings, rivets along the flanges.
  fill(
      p, 0, 0, 128, 20,
      [](double x, double y) {
        if (y < 4 || y >= 16) return true;
        // The web repeats every 16 pixels, eight times in 128: uprights at the middle and borders
        // of each bay, and a diagonal from lx = 1 at the top to 15 at the bottom. Where this
        // returns false the picture stays transparent, so the openings are real holes.
        double lx = std::fmod(x, 16.0);
        double t = (y - 4) / 12.0;
        return std::abs(lx - 8) < 1.6 + 0 * t || lx < 1.6 || lx > 14.4 || std::abs(lx - 8 - (t - 0.5) * 14) < 1.6;
      },
      [](double x, double y) {
        double k = y < 1 ? 1.3 : (y < 4 ? 1.05 : (y >= 19 ? 0.6 : (y >= 16 ? 0.85 : 0.95)));
        return rgb(176, 84, 44) * (k * (0.9 + 0.2 * hash01(static_cast<int>(x), static_cast<int>(y), 91)));
      });
  for (int k = 0; k < 16; ++k) {
    ball(p, 4 + k * 8, 2, 1.1, 1.1, rgb(200, 110, 70));
    ball(p, 4 + k * 8, 18, 1.1, 1.1, rgb(200, 110, 70));
  }
  outline(p, kOutline, 0.6);
  return p;
}

Picture barrel() {
  Picture p = blank(28, 36);
  fill(
      p, 0, 0, 28, 36, [](double x, double y) { double bulge = 12 + 1.8 * std::sin(y / 36 * M_PI); return std::abs(x - 14) < bulge && y >= 0.5; },
      [](double x, double y) {
        // Half width 12 at the top and bottom and 13.8 at y = 18, just inside the 14 the picture
        // allows. The shape test repeats the formula and has to stay equal to it.
        double bulge = 12 + 1.8 * std::sin(y / 36 * M_PI);
        double nx = std::clamp((x - 14) / bulge, -1.0, 1.0);
        bool band = std::abs(y - 6) < 1.6 || std::abs(y - 30) < 1.6;
        bool stave = std::fmod(x + 100, 5.0) < 0.6;
        Rgb c = band ? rgb(90, 92, 96) : rgb(152, 96, 52) * (stave ? 0.75 : 1.0);
        return c * lit(nx, 0, std::sqrt(1 - nx * nx));
      });
  outline(p, kOutline, 0.6);
  return p;
}

Picture fence() {
  Picture p = blank(96, 34);
  for (double y0 : {10.0, 22.0})
    fill(p, 0, y0, 96, y0 + 4, [&](double, double y) { return y >= y0 && y < y0 + 4; },
         [&](double x, double y) { return rgb(160, 116, 70) * ((y < y0 + 1 ? 1.2 : 0.9) * (0.9 + 0.2 * hash01(static_cast<int>(x) / 6, 0, 101))); });
  for (int k = 0; k < 4; ++k) {
    double x0 = 4 + k * 29;
    double xs[5] = {x0, x0 + 3, x0 + 6, x0 + 6, x0}, ys[5] = {3, 0, 3, 34, 34};
    fill(p, x0, 0, x0 + 6, 34, [&](double x, double y) { return in_polygon(xs, ys, 5, x, y); },
         [&](double x, double y) { return rgb(140, 98, 58) * lit((x - x0 - 3) / 3, 0, 0.8) * (0.9 + 0.2 * hash01(static_cast<int>(x), static_cast<int>(y) / 4, 103)); });
  }
  outline(p, kOutline, 0.6);
  return p;
}

Picture sign() {
  Picture p = blank(36, 48);
  column(p, 16, 14, 20, 48, rgb(120, 84, 50), 111, 0.3);
  fill(p, 2, 4, 34, 22, [](double x, double y) { return x >= 2 && x < 34 && y >= 4 && y < 22; },
       [](double x, double y) {
         double k = (y < 5.5 || x < 3.5) ? 1.2 : (y > 20.5 || x > 32.5) ? 0.7 : 1.0;
         Rgb c = rgb(196, 152, 96) * (k * (0.9 + 0.15 * hash01(static_cast<int>(y) / 3, static_cast<int>(x) / 9, 113)));
         // A painted arrow pointing right.
         double ax = x - 8, ay = y - 13;
         // A shaft from ax = 0 to 12 and a head whose half height shrinks from 4.8 at ax = 10 to 0
         // at 18, which puts the tip at (26, 13).
         bool arrow = (ax >= 0 && ax < 12 && std::abs(ay) < 1.6) || (ax >= 10 && ax < 18 && std::abs(ay) < (18 - ax) * 0.6);
         return arrow ? rgb(150, 30, 24) : c;
       });
  outline(p, kOutline, 0.6);
  return p;
}

Picture mushroom() {
  Picture p = blank(22, 24);
  column(p, 8, 11, 14, 24, rgb(236, 228, 210));
  // The cap is an ellipse cut off at y = 13. It is painted after the stem, which starts at y = 11,
  // and so hides the joint.
  fill(p, 1, 1, 21, 14, [](double x, double y) { return (x - 11) * (x - 11) / 100 + (y - 12) * (y - 12) / 110 <= 1 && y < 13; },
       [](double x, double y) {
         double nx = (x - 11) / 10, ny = (y - 12) / 10.5;
         Rgb c = rgb(200, 36, 30);
         for (auto [sx, sy] : {std::pair{7.0, 6.0}, {14.0, 5.0}, {11.0, 9.0}, {4.5, 10.0}, {17.0, 9.5}})
           if (std::hypot(x - sx, y - sy) < 1.6) c = rgb(250, 246, 236);
         return c * lit(nx, ny, std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny)));
       });
  outline(p, kOutline, 0.6);
  return p;
}

// The light sections of a properties file. Colours are drawing colours: red in the low byte.
struct LightDef {
  int x, y, type, size, angle;
  uint32_t color;
  int intensity, destroyable, effect, back;
};
// Numbers the sections in list order, starting at light0. An empty list gives an empty string, for
// which write_object writes no file.
std::string light_ini(std::initializer_list<LightDef> lights) {
  std::string s;
  int i = 0;
  for (const LightDef& l : lights) {
    char buf[400];
    // The labels and eleven numbers at their longest come to about 200 characters, so 400 is
    // enough. The colour goes out in decimal: 0x60C0FF becomes 6340863, which is red 255, green
    // 192, blue 96.
    std::snprintf(buf, sizeof buf,
                  "[light%d]\nx=%d\ny=%d\ntype=%d\nsize=%d\nangle=%d\ncolor=%u\nintensity=%d\ndestroyable=%d\neffect=%d\nback=%d\n\n",
                  i++, l.x, l.y, l.type, l.size, l.angle, l.color, l.intensity, l.destroyable, l.effect, l.back);
    s += buf;
  }
  return s;
}

void write_object(Content& c, const std::string& name, const Picture& p, const std::string& ini = {}) {
  c.write_tga("Objects\\" + name + ".tga", p, false);  // uncompressed: the scenario editor previews them
  if (!ini.empty()) c.write("Objects\\" + name + ".ini", std::vector<uint8_t>(ini.begin(), ini.end()));
}

// Light positions are pixels of the object's own picture: (30, 67) and (44, 67) are the window
// centres of the house, and (14, 18) is inside the lamp's pane. Nothing in the code links them, so
// a change to a painter's layout has to be carried over here by hand.
void generate_objects(Content& c) {
  write_object(c, "drzewo", tree());
  write_object(c, "choinka", pine());
  write_object(c, "krzak", bush());
  write_object(c, "kamien", stone());
  write_object(c, "glaz", boulder());
  write_object(c, "dom", house(),
               light_ini({{30, 67, 1, 60, 0, 0x60C0FFu, 120, 1, 1, 0}, {44, 67, 1, 60, 0, 0x60C0FFu, 120, 1, 1, 0}}));
  write_object(c, "latarnia", lamp_post(), light_ini({{14, 18, 1, 130, 0, 0x90E0FFu, 210, 1, 1, 0}}));
  write_object(c, "pochodnia", torch(), light_ini({{9, 10, 2, 90, -1, 0x2080FFu, 200, 1, 1, 0}}));
  write_object(c, "ognisko", campfire(), light_ini({{22, 18, 2, 120, -1, 0x1870FFu, 220, 1, 1, 1}}));
  write_object(c, "skrzynia", crate());
  write_object(c, "belka", girder());
  write_object(c, "beczka", barrel());
  write_object(c, "plot", fence());
  write_object(c, "drogowskaz", sign());
  write_object(c, "grzyb", mushroom());
}

}  // namespace

REGISTER_GENERATOR(terrain_objects, 31, generate_objects);
