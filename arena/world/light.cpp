/*
 * Keeps the terrain's list of lights, lets the mouse select and drag them, and draws them with
 * their lens flares. The list counts from 1: slot 0 is never filled here, and index 0 means no
 * light. draw_lights also queues the lights in view into match.frame_lights through
 * add_dynamic_light, and draw_lens_flares turns that queue into pictures. A frame therefore needs
 * clear_dynamic_lights first, then draw_lights for both layers, then the flares.
 */
#include "world/light.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "common/delphi.h"
#include "gfx/sprite.h"
#include "platform/device.h"

namespace {

// Highest index that may be read: light_count, held to the array's end should the count ever
// exceed it.
int last_light(const Game& g) { return std::min(g.light_count, static_cast<int>(g.lights.size()) - 1); }

// The picture of a light by its kind: the torch, then the two glows.
const TSprite& light_sprite(const Game& g, int kind) {
  // Terrain records may carry a kind up to 255; those above 2 show the second glow.
  switch (std::clamp(kind, 0, 2)) {
    case 1: return g.gfx.glows[0];
    case 2: return g.gfx.glows[1];
    default: return g.gfx.torch;
  }
}

bool light_page_open(const Game& g) { return g.menu_page == 1 && g.edit_mode == 4; }

// The seven flare elements: size factor, pattern of "flara.tga", position factor along the
// line through the screen centre, alpha factor.
struct FlareSpec {
  double size, position, alpha;
  int pattern;
};
// Values follow the struct's order: size, position, alpha, pattern. Position 1 would lie on the
// light and 0 on the screen centre; 1.7 lies beyond the light, negative ones on the opposite side.
constexpr FlareSpec kFlare[7] = {
    {80, 1.7, 0.2, 0}, {50, 0.7, 0.9, 3}, {24, 0.3, 1.0, 1}, {10, 0.1, 1.0, 2},
    {28, -0.3, 0.8, 0}, {48, -1.0, 0.4, 1}, {90, -1.5, 0.2, 3},
};

// A ring of the given radius drawn as short lines.
void ring(Device& d, float x, float y, float r, uint32_t colour, int effect) {
  constexpr int kSteps = 32;
  for (int k = 0; k < kSteps; ++k) {
    const double a0 = 2 * 3.14159265358979 * k / kSteps, a1 = 2 * 3.14159265358979 * (k + 1) / kSteps;
    d.line(static_cast<float>(x + r * std::cos(a0)), static_cast<float>(y + r * std::sin(a0)),
           static_cast<float>(x + r * std::cos(a1)), static_cast<float>(y + r * std::sin(a1)), colour, colour, effect);
  }
}

}  // namespace

int add_light(Game& g, Vec2 at, int32_t colour, int back, int destroyable, int effect, int angle, int size, int kind) {
  const int max_lights = static_cast<int>(g.lights.size()) - 1;
  if (g.light_count >= max_lights || g.light_count < 0) return 0;
  // Written as a negated test so that a NaN coordinate is refused too. Both far edges are allowed.
  if (!(at.x >= 0 && at.x <= g.terrain.width && at.y >= 0 && at.y <= g.terrain.height)) return 0;
  TLight l;
  l.x = static_cast<int32_t>(delphi::trunc(at.x));
  l.y = static_cast<int32_t>(delphi::trunc(at.y));
  // Clamped to the width of the record's fields, so an outsized value stops at the limit instead
  // of wrapping.
  l.kind = static_cast<uint8_t>(std::clamp(kind, 0, 255));
  l.size = static_cast<int16_t>(std::clamp(size, -32768, 32767));
  l.angle = static_cast<int16_t>(std::clamp(angle, -32768, 32767));
  l.colour = colour;
  l.destroyable = destroyable ? 1 : 0;
  l.effect = static_cast<uint8_t>(std::clamp(effect, 0, 255));
  l.back = back ? 1 : 0;
  g.light_count += 1;
  g.lights[static_cast<size_t>(g.light_count)] = l;
  g.selected_light = g.light_count;
  return g.light_count;
}

int add_light(Game& g, const TLight& l) {
  return add_light(g, Vec2{static_cast<double>(l.x), static_cast<double>(l.y)}, l.colour, l.back, l.destroyable,
                   l.effect, l.angle, l.size, l.kind);
}

int add_light_from_tool(Game& g, Vec2 at) {
  const LightTool& t = g.light_tool;
  // The intensity becomes the top byte: colour 0xFFFFFF at intensity 200 gives 0xC8FFFFFF.
  const uint32_t colour = (static_cast<uint32_t>(t.colour) & 0xFFFFFFu) |
                          (static_cast<uint32_t>(std::clamp(t.intensity, 5, 255)) << 24);
  return add_light(g, at, static_cast<int32_t>(colour), t.back, t.destroyable, std::clamp(t.effect, 0, 1),
                   std::clamp(t.angle, 0, 255), std::clamp(t.size, 5, 400), std::clamp(t.kind, 0, 2));
}

void remove_light(Game& g, int i) {
  const int n = last_light(g);
  if (i < 1 || i > n) return;
  // Closing the gap keeps 1..light_count contiguous. blast_terrain relies on this: after a removal
  // it looks at the same index again.
  for (int k = i; k < n; ++k) g.lights[static_cast<size_t>(k)] = g.lights[static_cast<size_t>(k + 1)];
  g.lights[static_cast<size_t>(n)] = TLight{};
  g.light_count = n - 1;
  if (g.selected_light > g.light_count) g.selected_light = g.light_count;
}

void edit_lights_with_mouse(Game& g) {
  // 5: a light is being moved; 6: the lights are being edited.
  if (g.ui_state != 5 && g.ui_state != 6) return;
  const int wx = g.mouse_x + g.camera_x, wy = g.mouse_y + g.camera_y;
  const bool held = g.input.button(0);
  if (g.ui_state == 5) {
    // Tested before the menu check, so a drag goes on over the menu. Once the button is up or the
    // selection is out of range, the state falls back to 6 and this same tick looks for a light
    // under the pointer.
    if (held && g.selected_light >= 1 && g.selected_light <= last_light(g)) {
      TLight& l = g.lights[static_cast<size_t>(g.selected_light)];
      l.x = std::clamp(wx, 0, std::max(0, g.terrain.width));
      l.y = std::clamp(wy, 0, std::max(0, g.terrain.height));
      return;
    }
    g.ui_state = 6;
  }
  if (g.mouse_y >= g.screen_h - g.menu_height) return;  // over the menu
  for (int i = 1; i <= last_light(g); ++i) {
    const TLight& l = g.lights[static_cast<size_t>(i)];
    // A square reaching 15 pixels each way, whatever the light's size; where lights overlap, the
    // lowest index wins.
    if (std::abs(l.x - wx) > 15 || std::abs(l.y - wy) > 15) continue;
    g.selected_light = i;
    if (held) g.ui_state = 5;
    return;
  }
}

void draw_lights(Game& g, Device& d, int back) {
  const float sw = g.screen_w, sh = g.screen_h;
  for (int i = 1; i <= last_light(g); ++i) {
    const TLight& l = g.lights[static_cast<size_t>(i)];
    if ((l.back != 0) != (back != 0)) continue;
    const int sx = l.x - g.camera_x + g.shake_x, sy = l.y - g.camera_y + g.shake_y;
    // Within 15 pixels of the screen, or within reach of its own picture.
    const float margin = std::max(15.0f, std::fabs(static_cast<float>(l.size)) / 2);
    if (sx < -margin || sx > sw + margin || sy < -margin || sy > sh + margin) continue;
    const uint32_t colour = static_cast<uint32_t>(l.colour);
    // Only full alpha takes the plain blend. The step of 2 below needs each additive effect to
    // stay numbered two above its plain form.
    int effect = (colour >> 24) == 255 ? kEffectBlend : kEffectBlendDiffuse;
    if (l.effect == 1) effect += 2;  // the additive forms 6 and 7
    const TSprite& s = light_sprite(g, l.kind);
    if (s.image) {
      const float side = l.size;
      // The angle depends on the screen position, so the picture turns as the view scrolls: at
      // (100, 60) with angle 10 it is 80 + 10 = 90.
      const int turn = static_cast<int>(delphi::div(sx + sy, 2)) + l.angle;
      PointF p[4];
      Device::box_rotated(static_cast<float>(sx), static_cast<float>(sy), side, side, side / 2, side / 2, turn, 1.0f, p);
      const uint32_t c[4] = {colour, colour, colour, colour};
      d.texture_map(*s.image, p, c, 0, effect);
    }
    if (i == g.selected_light && light_page_open(g))
      ring(d, static_cast<float>(sx), static_cast<float>(sy), l.size / 2.0f, 0x7000FF00u, kEffectBlendDiffuse);
    // Queued even when the picture is missing. The full size serves as radius, so 49 is the
    // smallest size that flares.
    add_dynamic_light(g, Vec2{static_cast<double>(sx), static_cast<double>(sy)}, l.size, l.colour);
  }
}

// ---------------------------------------------------------------------------------------
// Lens flares

void add_dynamic_light(Game& g, Vec2 screen, int radius, int32_t colour) {
  FrameLights& f = g.match.frame_lights;
  if (!g.lens_flares_on || radius <= 48) return;
  // A full list drops the newcomer and keeps the sources queued earlier.
  if (f.count < 0 || f.count >= static_cast<int>(f.lights.size())) return;
  TDynamicLight& l = f.lights[static_cast<size_t>(f.count)];
  // Limited while still 64-bit, so that the cast to int32_t cannot overflow.
  l.x = static_cast<int32_t>(std::clamp<int64_t>(delphi::trunc(screen.x), -(1 << 24), 1 << 24));
  l.y = static_cast<int32_t>(std::clamp<int64_t>(delphi::trunc(screen.y), -(1 << 24), 1 << 24));
  l.colour = colour;
  l.radius = radius;
  f.count += 1;
}

// Resetting the count is enough: old records are never read past it and get overwritten.
void clear_dynamic_lights(Game& g) { g.match.frame_lights.count = 0; }

std::array<FlareElement, 7> lens_flare_elements(const TDynamicLight& l, int screen_w, int screen_h) {
  std::array<FlareElement, 7> out{};
  const double cx = screen_w / 2.0, cy = screen_h / 2.0;
  const double dx = l.x - cx, dy = l.y - cy;
  const double reach = screen_w / 640.0 * 300;
  // Strength falls from 1 at the screen centre to 0 at the reach, which is 300 pixels on a
  // 640-wide screen and 600 on a 1280-wide one.
  const double f = reach > 0 ? std::clamp(1 - std::sqrt(dx * dx + dy * dy) / reach, 0.0, 1.0) : 0.0;
  const int alpha = static_cast<int>((static_cast<uint32_t>(l.colour) >> 24) & 0xFF);
  for (size_t k = 0; k < out.size(); ++k) {
    const FlareSpec& s = kFlare[k];
    FlareElement& e = out[k];
    e.pattern = s.pattern;
    const int64_t m = delphi::trunc(s.alpha * f * alpha);
    // Too faint to draw: alpha stays 0, which draw_lens_flares skips.
    if (m <= 0) continue;
    e.alpha = static_cast<int>(std::min<int64_t>(m, 255));
    // On 640x480, a light at (470, 240) with radius 125 and alpha 200 has f = 0.5. Its first
    // element gets alpha 0.2 * 0.5 * 200 = 20, side 80 * 125 / 250 + 3 = 43 and top-left corner
    // (150 * 1.7 + 320 - 21.5, 240 - 21.5) = (553.5, 218.5).
    e.side = static_cast<int>(delphi::trunc(s.size * l.radius / 250 + 3));
    e.x = static_cast<float>(dx * s.position + cx - e.side / 2.0);
    e.y = static_cast<float>(dy * s.position + cy - e.side / 2.0);
  }
  return out;
}

void draw_lens_flares(Game& g, Device& d) {
  const TSprite& s = g.gfx.flare;
  if (!s.image) return;
  const FrameLights& f = g.match.frame_lights;
  const int n = std::clamp<int>(f.count, 0, static_cast<int>(f.lights.size()));
  for (int i = 0; i < n; ++i) {
    const TDynamicLight& l = f.lights[static_cast<size_t>(i)];
    for (const FlareElement& e : lens_flare_elements(l, g.screen_w, g.screen_h)) {
      if (e.alpha <= 0) continue;
      PointF p[4];
      Device::box(e.x, e.y, static_cast<float>(e.side), static_cast<float>(e.side), p);
      // The light's own alpha is already part of e.alpha, so it is replaced here rather than
      // applied twice.
      const uint32_t c = (static_cast<uint32_t>(l.colour) & 0xFFFFFFu) | (static_cast<uint32_t>(e.alpha) << 24);
      const uint32_t cs[4] = {c, c, c, c};
      d.texture_map(*s.image, p, cs, e.pattern, kEffectAddDiffuse);
    }
  }
}
