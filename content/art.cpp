/*
 * Paints shapes into a buffer of float pixels and converts the result to 32-bit pictures. A shape
 * is a closure returning a signed distance; fill evaluates it at pixel centres, mapped back
 * through the current transform, and derives edge coverage, bevel shading and outline before blend
 * composites the pixel. The buffer stays premultiplied until get divides the alpha out for
 * to_picture. sheet gives its callback a new canvas for each frame, so neither paint nor transform
 * carries over to the next one.
 */
#include "art.h"

#include <algorithm>

namespace art {

Col rgb(uint32_t hex, float a) {
  return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, a};
}
Col mix(Col a, Col b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Col scale(Col c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Col with_alpha(Col c, float a) { return {c.r, c.g, c.b, a}; }

namespace pal {
// The palette is filled by calls to rgb during static initialisation, so a static initialiser in
// another source file cannot count on these colours being set yet.
const Col ink = rgb(0x1A1410);
const Col steel = rgb(0x8A939C), steel_dark = rgb(0x4A525A), steel_light = rgb(0xC8D0D8);
const Col olive = rgb(0x6B7A3A), olive_dark = rgb(0x414B22);
const Col red = rgb(0xC8322A), red_dark = rgb(0x7A1C18), orange = rgb(0xF08A24), yellow = rgb(0xF4D23C),
          gold = rgb(0xE0B040);
const Col green = rgb(0x4CB848), green_dark = rgb(0x2A6A2A), blue = rgb(0x3A78D0), blue_dark = rgb(0x20407A),
          cyan = rgb(0x5AD8F0);
const Col wood = rgb(0x9A6A3A), wood_dark = rgb(0x5E3C1E), brown = rgb(0x6E4A2E), stone = rgb(0x8C8478),
          stone_dark = rgb(0x5A544C);
const Col white = rgb(0xF4F2EC), bone = rgb(0xE8DEC4), black = rgb(0x202020), skin = rgb(0xE8B48C),
          purple = rgb(0x8A4AC8);
}  // namespace pal

// The casts to unsigned make negative coordinates and overflowing products wrap modulo 2^32. The
// shifts carry high bits down into the low ones, which hash01 uses.
uint32_t hash3(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
               static_cast<uint32_t>(seed) * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}
// Keeps 24 bits, which a float holds exactly, and divides by 2^24 - 1, so both 0 and 1 can occur.
float hash01(int x, int y, int seed) { return (hash3(x, y, seed) & 0xFFFFFF) / 16777215.f; }

// The edges must differ, because their distance is the divisor. With e0 > e1 the ramp falls: edges
// 1 and 0 at x = 0.25 give t = 0.75 and a result of about 0.84.
float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float value_noise(float x, float y, int seed) {
  // floor, not truncation, keeps the cells equally wide across zero: -0.5 belongs to cell -1 with
  // fraction 0.5.
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = hash01(xi, yi, seed), b = hash01(xi + 1, yi, seed);
  float c = hash01(xi, yi + 1, seed), d = hash01(xi + 1, yi + 1, seed);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

// Each octave has half the amplitude of the one before and its own seed. Dividing by the summed
// amplitudes (0.875 for three octaves) keeps the result in 0..1; octaves must be at least 1, or
// that sum is zero.
float fbm(float x, float y, int seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * value_noise(x, y, seed + i * 101);
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  return sum / norm;
}

Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
Sdf ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    // First-order distance estimate, good enough for small radii ratios.
    float gx = dx / rx, gy = dy / ry;
    float gl = std::sqrt(gx * gx + gy * gy);
    // The gradient vanishes at the centre, where the smaller radius serves as the depth. For equal
    // radii the estimate is exact: radius 5 at distance 10 gives k = 2, gl = 0.4 and a result of
    // 5.
    return gl > 1e-6f ? (k - 1) * k / gl : -std::min(rx, ry);
  };
}
// hw and hh are half sizes that already include the rounding. For box(0, 0, 10, 5, 2) the point
// (10, 0) has qx = 2 and qy = -3, so the result is 2 + 0 - 2 = 0, exactly on the edge.
Sdf box(float cx, float cy, float hw, float hh, float round) {
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - round;
  };
}
Sdf capsule(float x1, float y1, float x2, float y2, float r) {
  return [=](float x, float y) {
    float px = x - x1, py = y - y1, bx = x2 - x1, by = y2 - y1;
    float bb = bx * bx + by * by;
    // Coinciding end points would divide by zero; with h = 0 the shape becomes a circle.
    float h = bb > 0 ? std::clamp((px * bx + py * by) / bb, 0.f, 1.f) : 0.f;
    return std::hypot(px - bx * h, py - by * h) - r;
  };
}
Sdf polygon(std::vector<Vec> v) {
  return [v](float x, float y) {
    float d = 1e9f, s = 1;
    size_t n = v.size();
    // j trails i and starts at the last vertex, so the outline closes itself without repeating the
    // first point. An empty list leaves d at its large start value, which counts as far outside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      float wx = x - v[i].x, wy = y - v[i].y;
      float ee = ex * ex + ey * ey;
      float h = ee > 0 ? std::clamp((wx * ex + wy * ey) / ee, 0.f, 1.f) : 0.f;
      float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
      // Each edge that crosses the point's horizontal line on one side of it flips the sign. The
      // direction of the vertices therefore does not matter, and areas covered twice count as
      // outside.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}
// Inside an overlap the minimum can understate the true depth, so a bevel in fill may still follow
// the hidden edges there.
Sdf unite(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
// r is the middle of the band and width its full thickness: r = 10 and width = 4 cover the radii 8
// to 12.
Sdf ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2; };
}

Mat matte(Col c, float bevel) {
  Mat m;
  m.base = c;
  m.bevel = bevel;
  m.shine = 0.08f;
  return m;
}
Mat metal(Col c, float bevel) {
  Mat m;
  m.base = c;
  m.bevel = bevel;
  m.shine = 0.6f;
  m.ambient = 0.4f;
  return m;
}
Mat flat(Col c) {
  Mat m;
  m.base = c;
  m.flat = true;
  return m;
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.f) {}

void Canvas::reset() {
  ox_ = oy_ = ang_ = 0;
  scale_ = 1;
  cos_ = 1;
  sin_ = 0;
}
// The order of calls counts: after rotate_deg(90), translate(10, 0) moves the origin 10 pixels
// down the screen instead of to the right.
void Canvas::translate(float x, float y) {
  // In the current rotated and scaled frame.
  ox_ += (x * cos_ - y * sin_) * scale_;
  oy_ += (x * sin_ + y * cos_) * scale_;
}
void Canvas::rotate_deg(float deg) {
  ang_ += deg * kPi / 180.f;
  cos_ = std::cos(ang_);
  sin_ = std::sin(ang_);
}
// Replaces the scale, while rotate_deg and translate accumulate. It must not be zero, since
// to_local divides by it.
void Canvas::set_scale(float s) { scale_ = s; }

// Undoes the transform in reverse order: origin, then scale, then the rotation by its transposed
// matrix.
void Canvas::to_local(float sx, float sy, float& lx, float& ly) const {
  float dx = (sx - ox_) / scale_, dy = (sy - oy_) / scale_;
  lx = dx * cos_ + dy * sin_;
  ly = -dx * sin_ + dy * cos_;
}

// c is straight and the buffer premultiplied, hence c.r * a here. Pixels off the canvas are
// ignored, so callers may paint past its border.
void Canvas::blend(int x, int y, Col c, float k) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float a = clamp01(c.a * k);
  if (a <= 0) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

// What lies beneath is not dimmed first. Alpha rises as well, so a glow also shows on transparent
// ground.
void Canvas::add(int x, int y, Col c, float k) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float a = clamp01(c.a * k);
  if (a <= 0) return;
  float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  p[0] = std::min(1.f, p[0] + c.r * a);
  p[1] = std::min(1.f, p[1] + c.g * a);
  p[2] = std::min(1.f, p[2] + c.b * a);
  p[3] = std::min(1.f, p[3] + a);
}

void Canvas::fill(const Sdf& f, const Mat& m, float cx, float cy, float radius) {
  fill(f, m, cx - radius, cy - radius, cx + radius, cy + radius);
}

// The box must enclose the shape in local coordinates, because whatever lies beyond it is cut off
// apart from a small margin. All four corners are transformed, since a turned box needs larger
// screen bounds.
void Canvas::fill(const Sdf& f, const Mat& m, float bx0, float by0, float bx1, float by1) {
  // Screen bounds of the local box.
  float xs[4] = {bx0, bx1, bx1, bx0}, ys[4] = {by0, by0, by1, by1};
  float minx = 1e9f, miny = 1e9f, maxx = -1e9f, maxy = -1e9f;
  for (int i = 0; i < 4; ++i) {
    float sx = ox_ + (xs[i] * cos_ - ys[i] * sin_) * scale_;
    float sy = oy_ + (xs[i] * sin_ + ys[i] * cos_) * scale_;
    minx = std::min(minx, sx), maxx = std::max(maxx, sx);
    miny = std::min(miny, sy), maxy = std::max(maxy, sy);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minx)) - 1), x1 = std::min(w_ - 1, static_cast<int>(std::ceil(maxx)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(miny)) - 1), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxy)) + 1);
  // Light from the upper left, slightly in front.
  const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
  // Half vector between the light and a viewer looking straight along z; hl normalises it when the
  // highlight is computed.
  const float hx = lx, hy = ly, hz = lz + 1.f;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const float e = 0.25f;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float px, py;
      to_local(x + 0.5f, y + 0.5f, px, py);
      float d = f(px, py) * scale_;
      // d is in pixels here, so the edge is a ramp one pixel wide whatever the scale: d = 0 gives
      // half coverage, d = -0.5 full coverage and d = 0.5 none.
      float cov = clamp01(0.5f - d);
      if (cov <= 0) continue;
      Col c = m.base;
      if (!m.flat) {
        // Outward gradient in local space, turned to the screen.
        float gx = f(px + e, py) - f(px - e, py), gy = f(px, py + e) - f(px, py - e);
        float gl = std::sqrt(gx * gx + gy * gy);
        if (gl > 1e-6f) gx /= gl, gy /= gl;
        // The light is fixed to the screen, so the normal has to be turned with the shape;
        // otherwise the lit side would rotate along with a sprite.
        float sgx = gx * cos_ - gy * sin_, sgy = gx * sin_ + gy * cos_;
        float depth = std::max(0.f, -d);
        // Tilt runs from 1 at the edge to 0 at the bevel depth. With bevel 4, scale 1 and depth 1
        // it is 0.75, its root 0.87, and the normal's z part 0.5.
        float tilt = m.bevel > 0 ? clamp01(1.f - depth / (m.bevel * scale_)) : 0.f;
        tilt = std::sqrt(tilt);
        float nx = sgx * tilt, ny = sgy * tilt, nz = std::sqrt(std::max(0.f, 1 - tilt * tilt));
        float diff = std::max(0.f, nx * lx + ny * ly + nz * lz);
        float highlight = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hl), 18.f) * m.shine;
        // A surface facing the viewer has diff = 0.52, so an ambient of 0.5 gives k = 0.85. Slopes
        // turned to the light exceed 1, which is why the colours are capped below.
        float k = m.ambient + (1.f - m.ambient) * 1.35f * diff;
        // The noise is centred on zero, so m.noise = 0.2 varies the brightness by at most 20
        // percent either way. Local coordinates make the grain turn with the shape.
        if (m.noise > 0) k *= 1.f + m.noise * (fbm(px * m.noise_scale, py * m.noise_scale, m.seed, 3) - 0.5f) * 2.f;
        c = {std::min(1.f, c.r * k + highlight), std::min(1.f, c.g * k + highlight), std::min(1.f, c.b * k + highlight), c.a};
      }
      if (m.outline.a > 0) {
        // The outline lies inside the edge and grows with the scale. For a width of 1 at scale 1
        // it is half strength at d = -1 and gone at d = -1.5.
        float ow = clamp01(d + m.outline_w * scale_ + 0.5f);
        c = mix(c, m.outline, ow * m.outline.a);
        // mix blended the alpha too; restoring it keeps the outline from changing the shape's
        // opacity.
        c.a = m.base.a;
      }
      blend(x, y, c, cov);
    }
}

void Canvas::blob(float lcx, float lcy, float r, Col c, float roughness, int seed, float falloff, bool additive,
                  float stretch_y) {
  // The centre and radius follow the current transform.
  const float cx = ox_ + (lcx * cos_ - lcy * sin_) * scale_, cy = oy_ + (lcx * sin_ + lcy * cos_) * scale_;
  r *= scale_;
  int x0 = std::max(0, static_cast<int>(cx - r - 2)), x1 = std::min(w_ - 1, static_cast<int>(cx + r + 2));
  float ry = r * stretch_y;
  int y0 = std::max(0, static_cast<int>(cy - ry - 2)), y1 = std::min(h_ - 1, static_cast<int>(cy + ry + 2));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / ry;
      float d = std::sqrt(dx * dx + dy * dy);
      if (roughness > 0) {
        // Dividing by r gives about four noise cells per radius, so large and small blobs look
        // equally ragged.
        float n = fbm((x + 0.5f) * 4.f / r + seed * 0.37f, (y + 0.5f) * 4.f / r, seed, 4);
        d += (n - 0.5f) * roughness;
      }
      float k = clamp01(1.f - d);
      if (k <= 0) continue;
      // An exponent above 1 draws the colour towards the centre: k = 0.25 with 1.5 becomes 0.125.
      k = std::pow(k, falloff);
      if (additive) add(x, y, c, k);
      else blend(x, y, c, k);
    }
}

// The capsule gives round ends that reach half the width past both end points, so the bounds are
// widened by that plus one.
void Canvas::line(float x1, float y1, float x2, float y2, float width, Col c) {
  Mat m = flat(c);
  float r = width / 2;
  fill(capsule(x1, y1, x2, y2, r), m, std::min(x1, x2) - r - 1, std::min(y1, y2) - r - 1, std::max(x1, x2) + r + 1,
       std::max(y1, y2) + r + 1);
}

// Works in canvas pixels and ignores the transform. Both ends are inclusive, and a single row
// takes the top colour.
void Canvas::vgradient(int x0, int y0, int x1, int y1, Col top, Col bottom) {
  for (int y = y0; y <= y1; ++y) {
    Col c = mix(top, bottom, y1 > y0 ? float(y - y0) / float(y1 - y0) : 0.f);
    for (int x = x0; x <= x1; ++x) blend(x, y, c, 1);
  }
}
void Canvas::hgradient(int x0, int y0, int x1, int y1, Col left, Col right) {
  for (int x = x0; x <= x1; ++x) {
    Col c = mix(left, right, x1 > x0 ? float(x - x0) / float(x1 - x0) : 0.f);
    for (int y = y0; y <= y1; ++y) blend(x, y, c, 1);
  }
}

void Canvas::silhouette(Col c, float a) {
  // The alpha is copied first because the loop writes into px_; reading it live would let the
  // outline spread from pixel to pixel.
  std::vector<float> alpha(static_cast<size_t>(w_) * h_);
  for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = px_[i * 4 + 3];
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float m = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w_ || yy >= h_) continue;
          float w = (dx && dy) ? 0.6f : 1.f;
          m = std::max(m, alpha[static_cast<size_t>(yy) * w_ + xx] * w);
        }
      float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
      // Paints underneath: only the share still transparent takes the colour, so opaque pixels
      // stay as they are. An empty pixel beside an opaque one gets alpha a.
      float under = clamp01(m * a) * (1 - p[3]);
      p[0] += c.r * under;
      p[1] += c.g * under;
      p[2] += c.b * under;
      p[3] += under;
    }
}

void Canvas::drop_shadow(float dx, float dy, float a) {
  std::vector<float> src = px_;
  int ix = static_cast<int>(std::lround(dx)), iy = static_cast<int>(std::lround(dy));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int sx = x - ix, sy = y - iy;
      if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
      float sa = src[(static_cast<size_t>(sy) * w_ + sx) * 4 + 3] * a;
      float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
      float under = sa * (1 - p[3]);
      // Premultiplied black has zero colour components, so raising the alpha alone lays the shadow
      // underneath.
      p[3] += under;
    }
}

void Canvas::multiply_alpha(float k) {
  // All four components are scaled because the colour is premultiplied.
  for (float& v : px_) v *= k;
}

void Canvas::draw(const Canvas& src, float x, float y, float s, float alpha) {
  int w = static_cast<int>(std::ceil(src.w_ * s)), h = static_cast<int>(std::ceil(src.h_ * s));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int sx = static_cast<int>(i / s), sy = static_cast<int>(j / s);
      if (sx >= src.w_ || sy >= src.h_) continue;
      const float* q = &src.px_[(static_cast<size_t>(sy) * src.w_ + sx) * 4];
      int dx = static_cast<int>(x) + i, dy = static_cast<int>(y) + j;
      if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
      float* p = &px_[(static_cast<size_t>(dy) * w_ + dx) * 4];
      float a = q[3] * alpha;
      // q is premultiplied already, so its colour is multiplied by alpha alone and not by a.
      for (int k = 0; k < 3; ++k) p[k] = q[k] * alpha + p[k] * (1 - a);
      p[3] = a + p[3] * (1 - a);
    }
}

// x and y must lie on the canvas; unlike blend, this does no bounds test.
Col Canvas::get(int x, int y) const {
  const float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
  if (p[3] <= 0) return {};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Picture Canvas::to_picture() const {
  Picture pic;
  pic.width = w_;
  pic.height = h_;
  pic.pixels.resize(static_cast<size_t>(w_) * h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Col c = get(x, y);
      auto q = [](float v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255.f)); };
      uint32_t a = q(c.a);
      // An alpha that rounds to 0 yields an all-zero pixel, so no colour remains in transparent
      // areas.
      pic.pixels[static_cast<size_t>(y) * w_ + x] = a ? (a << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b)) : 0u;
    }
  return pic;
}

void blit(Picture& dst, const Picture& src, int x, int y) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      int dx = x + i, dy = y + j;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      dst.at(dx, dy) = src.at(i, j);
    }
}

Picture sheet(int pw, int ph, int count, int cols, const std::function<void(Canvas&, int)>& fn) {
  // At most count columns: 3 frames with cols = 10 give one row of three. A count of 0 gives one
  // column, no rows and an empty picture.
  cols = std::max(1, std::min(cols, count));
  int rows = (count + cols - 1) / cols;
  Picture out;
  out.width = pw * cols;
  out.height = ph * rows;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0u);
  for (int i = 0; i < count; ++i) {
    Canvas c(pw, ph);
    fn(c, i);
    blit(out, c.to_picture(), (i % cols) * pw, (i / cols) * ph);
  }
  return out;
}

Picture rotations(int pw, int ph, int n, int cols, float scale, const std::function<void(Canvas&)>& draw,
                  bool outline) {
  return sheet(pw, ph, n, cols, [&](Canvas& c, int i) {
    // Moving the origin first, while scale and angle are still neutral, puts it at the pattern's
    // centre in plain pixels.
    c.translate(pw / 2.f, ph / 2.f);
    c.rotate_deg(360.f / n * i);
    c.set_scale(scale);
    draw(c);
    c.reset();
    // Outlining after the turn keeps the line one pixel wide in each direction and at any scale.
    if (outline) c.silhouette(pal::ink, 0.85f);
  });
}

}  // namespace art
