// Small painting helpers for the terrain textures and objects: tileable noise, colours,
// and anti-aliased shapes composited over a transparent picture, lit from the top left.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "common/image_io.h"

namespace tart {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
inline Rgb operator*(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb mix(Rgb a, Rgb b, double t) { return a * (1 - t) + b * t; }
inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double smooth(double e0, double e1, double x) {
  double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

inline uint32_t pack(Rgb c, double a = 1.0) {
  auto q = [](double v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255.0)); };
  return q(a) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}
inline Rgb unpack(uint32_t p) {
  return {((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0};
}

inline uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
inline double hash01(int x, int y, uint32_t seed) { return (hash(x, y, seed) >> 8) * (1.0 / 16777216.0); }
inline int wrap(int v, int p) { return ((v % p) + p) % p; }

// Value noise on a lattice that repeats every `period` cells: tileable when a picture
// spans a whole number of periods.
inline double value_noise(double x, double y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return hash01(wrap(i, period), wrap(j, period), seed); };
  double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Fractal sum over a picture of side `size`: u, v in pixels, `cells` lattice cells across
// the picture at the lowest octave. Result roughly in 0..1, tileable.
inline double fbm(double u, double v, int size, int cells, int octaves, uint32_t seed, double gain = 0.5) {
  double sum = 0, amp = 1, norm = 0;
  int p = cells;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * value_noise(u * p / size, v * p / size, p, seed + static_cast<uint32_t>(o) * 101u);
    norm += amp;
    amp *= gain;
    p *= 2;
  }
  return sum / norm;
}

// Cellular noise: distances to the nearest and second nearest feature point (one per
// cell, `cells` across a picture of side `size`), in cell units, and the nearest cell's id.
struct Cell {
  double f1 = 9, f2 = 9;
  uint32_t id = 0;
};
inline Cell cellular(double u, double v, int size, int cells, uint32_t seed) {
  double x = u * cells / size, y = v * cells / size;
  int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  Cell c;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = cx + i, gy = cy + j;
      int wx = wrap(gx, cells), wy = wrap(gy, cells);
      double px = gx + 0.15 + 0.7 * hash01(wx, wy, seed), py = gy + 0.15 + 0.7 * hash01(wx, wy, seed + 7);
      double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
      if (d < c.f1) {
        c.f2 = c.f1;
        c.f1 = d;
        c.id = hash(wx, wy, seed + 13);
      } else if (d < c.f2) {
        c.f2 = d;
      }
    }
  return c;
}

// Direction the light comes from (top left, a little toward the viewer), normalised.
inline void light_dir(double& lx, double& ly, double& lz) {
  lx = -0.55;
  ly = -0.65;
  lz = 0.52;
}
// Brightness of a surface normal (nx, ny, nz): ambient plus diffuse.
inline double lit(double nx, double ny, double nz) {
  double lx, ly, lz;
  light_dir(lx, ly, lz);
  return 0.45 + 0.75 * std::max(0.0, nx * lx + ny * ly + nz * lz);
}

inline Picture blank(int w, int h) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, 0);
  return p;
}

// Source-over with straight alpha.
inline void blend(Picture& p, int x, int y, Rgb c, double a) {
  if (x < 0 || y < 0 || x >= p.width || y >= p.height || a <= 0) return;
  uint32_t& d = p.at(x, y);
  double da = (d >> 24) / 255.0;
  double oa = a + da * (1 - a);
  if (oa <= 0) return;
  Rgb dc = unpack(d);
  Rgb o = (c * a + dc * (da * (1 - a))) * (1.0 / oa);
  d = pack(o, oa);
}

// An anti-aliased shape: inside(x, y) over 4 x 4 samples per pixel gives the coverage,
// colour(x, y) at the pixel centre gives the colour. The box limits the work.
using Inside = std::function<bool(double, double)>;
using Shade = std::function<Rgb(double, double)>;
inline void fill(Picture& p, double x0, double y0, double x1, double y1, const Inside& inside, const Shade& colour,
                 double alpha = 1.0) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  int ix1 = std::min(p.width - 1, static_cast<int>(std::ceil(x1))), iy1 = std::min(p.height - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      int n = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) n += inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
      if (n) blend(p, x, y, colour(x + 0.5, y + 0.5), alpha * n / 16.0);
    }
}

// A shaded ellipse (a ball seen from the side) with an optional noise texture.
inline void ball(Picture& p, double cx, double cy, double rx, double ry, Rgb base, uint32_t seed = 0,
                 double grain = 0.0) {
  fill(
      p, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1,
      [&](double x, double y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; },
      [&](double x, double y) {
        double nx = (x - cx) / rx, ny = (y - cy) / ry, q = 1 - nx * nx - ny * ny;
        double nz = std::sqrt(std::max(0.0, q));
        double k = lit(nx, ny, nz);
        if (grain > 0) k *= 1 - grain / 2 + grain * hash01(static_cast<int>(x), static_cast<int>(y), seed);
        return base * k;
      });
}

// A shaded upright cylinder (trunk, post): the colour darkens away from the light side.
inline void column(Picture& p, double x0, double y0, double x1, double y1, Rgb base, uint32_t seed = 0,
                   double grain = 0.0) {
  double cx = (x0 + x1) / 2, r = (x1 - x0) / 2;
  fill(
      p, x0, y0, x1, y1, [&](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; },
      [&](double x, double y) {
        double nx = std::clamp((x - cx) / r, -1.0, 1.0);
        double k = lit(nx, 0, std::sqrt(1 - nx * nx));
        if (grain > 0) k *= 1 - grain / 2 + grain * hash01(static_cast<int>(x) / 2, static_cast<int>(y) / 5, seed);
        return base * k;
      });
}

// A convex or concave polygon (even-odd rule).
inline bool in_polygon(const double* xs, const double* ys, int n, double x, double y) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++)
    if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]) in = !in;
  return in;
}

// A thick line segment with round ends.
inline bool near_segment(double x, double y, double ax, double ay, double bx, double by, double r) {
  double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? clamp01(((x - ax) * dx + (y - ay) * dy) / l2) : 0;
  double px = ax + t * dx - x, py = ay + t * dy - y;
  return px * px + py * py <= r * r;
}

// A dark rim around everything opaque so small objects read against any terrain.
inline void outline(Picture& p, Rgb c, double strength = 0.6) {
  Picture src = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if ((src.at(x, y) >> 24) >= 250) continue;
      double m = 0;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          int xx = x + i, yy = y + j;
          if (xx < 0 || yy < 0 || xx >= p.width || yy >= p.height) continue;
          m = std::max(m, (src.at(xx, yy) >> 24) / 255.0);
        }
      double own = (src.at(x, y) >> 24) / 255.0;
      double a = (m - own) * strength;
      if (a <= 0) continue;
      // Behind the existing pixel: the rim only fills what is not already covered.
      Rgb oc = unpack(src.at(x, y));
      double oa = own + a * (1 - own);
      Rgb o = (oc * own + c * (a * (1 - own))) * (1.0 / oa);
      p.at(x, y) = pack(o, oa);
    }
}

}  // namespace tart
