// A small 2D painting library for the generated content: anti-aliased shapes given as
// signed distance functions, shaded from one light direction (upper left), outlines,
// gradients, soft noisy blobs for fire, smoke and light, and sprite sheets of frames.
// Everything is deterministic: no clock, no global random state.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/image_io.h"

namespace art {

constexpr float kPi = 3.14159265358979f;

// Straight (not premultiplied) colour with components 0..1.
struct Col {
  float r = 0, g = 0, b = 0, a = 0;
};
Col rgb(uint32_t hex, float a = 1.f);  // 0xRRGGBB
Col mix(Col a, Col b, float t);
Col scale(Col c, float k);  // colour times k, alpha kept
Col with_alpha(Col c, float a);

// The shared palette: every generator draws from these.
namespace pal {
extern const Col ink;         // outlines
extern const Col steel, steel_dark, steel_light;
extern const Col olive, olive_dark;
extern const Col red, red_dark, orange, yellow, gold;
extern const Col green, green_dark, blue, blue_dark, cyan;
extern const Col wood, wood_dark, brown, stone, stone_dark;
extern const Col white, bone, black, skin, purple;
}  // namespace pal

// Deterministic noise: integer hash, value noise and fractal noise in 0..1.
uint32_t hash3(int x, int y, int seed);
float hash01(int x, int y, int seed);
float value_noise(float x, float y, int seed);
float fbm(float x, float y, int seed, int octaves = 4);
float smoothstep(float e0, float e1, float x);
float clamp01(float v);

struct Vec {
  float x = 0, y = 0;
};

// Signed distance functions (negative inside) in local coordinates.
using Sdf = std::function<float(float, float)>;
Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf box(float cx, float cy, float hw, float hh, float round = 0);
Sdf capsule(float x1, float y1, float x2, float y2, float r);
Sdf polygon(std::vector<Vec> pts);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf ring(float cx, float cy, float r, float width);

// How a filled shape is coloured.
struct Mat {
  Col base;
  float bevel = 2.f;     // depth over which the surface rounds off; the radius gives a sphere
  float shine = 0.25f;   // specular highlight strength
  float ambient = 0.5f;  // light in the shadow
  float noise = 0.f;     // surface grain
  float noise_scale = 0.35f;
  int seed = 1;
  Col outline{0, 0, 0, 0};  // drawn on the inner edge when its alpha > 0
  float outline_w = 1.f;
  bool flat = false;  // no shading at all
};
Mat matte(Col c, float bevel = 2.f);
Mat metal(Col c, float bevel = 2.f);
Mat flat(Col c);

// A picture being painted: premultiplied float pixels, a current transform (local
// coordinates to pixels: translate, rotate, uniform scale) and a global light.
class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }

  // Transform: local point p maps to origin + R(angle) * p * scale.
  void reset();
  void translate(float x, float y);
  void rotate_deg(float deg);  // clockwise on screen
  void set_scale(float s);

  void fill(const Sdf& f, const Mat& m, float bx0, float by0, float bx1, float by1);
  // As fill with the bounds given by a radius around a local centre.
  void fill(const Sdf& f, const Mat& m, float cx, float cy, float radius);
  // Composites a colour over a pixel with coverage k (premultiplied blend).
  void blend(int x, int y, Col c, float k);
  void add(int x, int y, Col c, float k);  // additive, for glows
  // Soft radial blob (centre and radius in local coordinates, unturned): colour at the centre fading to nothing at radius r, shaped by
  // noise (roughness 0..1) and a falloff exponent; additive when add is set.
  void blob(float cx, float cy, float r, Col c, float roughness, int seed, float falloff = 1.5f,
            bool additive = false, float stretch_y = 1.f);
  void line(float x1, float y1, float x2, float y2, float width, Col c);
  // Vertical or horizontal gradient over a rectangle of pixels.
  void vgradient(int x0, int y0, int x1, int y1, Col top, Col bottom);
  void hgradient(int x0, int y0, int x1, int y1, Col left, Col right);
  // A dark outline around everything painted so far (silhouette), alpha a.
  void silhouette(Col c, float a = 1.f);
  // A soft shadow of what is painted so far, shifted by (dx, dy).
  void drop_shadow(float dx, float dy, float a);
  void multiply_alpha(float k);
  // Draws another canvas at (x, y), scaled by s.
  void draw(const Canvas& src, float x, float y, float s = 1.f, float alpha = 1.f);

  Col get(int x, int y) const;  // straight colour
  Picture to_picture() const;
  std::vector<float>& raw() { return px_; }

 private:
  void to_local(float sx, float sy, float& lx, float& ly) const;
  int w_, h_;
  std::vector<float> px_;  // premultiplied r, g, b, a
  float ox_ = 0, oy_ = 0, ang_ = 0, scale_ = 1, cos_ = 1, sin_ = 0;
};

// A sheet of frames of pw x ph, cols across, count frames, each painted by fn.
Picture sheet(int pw, int ph, int count, int cols, const std::function<void(Canvas&, int)>& fn);
// The same frame rotated to 60 (or n) directions: frame i is turned 360 / n * i degrees
// clockwise about the pattern's centre. Shapes are drawn around (0, 0).
Picture rotations(int pw, int ph, int n, int cols, float scale, const std::function<void(Canvas&)>& draw,
                  bool outline = true);
// Copies one picture into another at (x, y) (replacing pixels).
void blit(Picture& dst, const Picture& src, int x, int y);

}  // namespace art
