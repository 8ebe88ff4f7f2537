/*
 * Draws the characters with their rifle, flames, bars and speech bubbles, and the entrance
 * markers, by subtracting the camera from world positions and adding the shake. draw_characters
 * works in passes, so the bars lie over the bodies and the bubbles over the bars, while a
 * character outside the view shrinks to a marker on its edge. Most pictures are placed as four
 * corners and painted by textured, where the top byte of the colour carries the opacity, so fading
 * only changes the alpha handed down. Absent pictures are skipped quietly.
 */
#include "characters/character_draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game.h"
#include "characters/character.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "gfx/sprite.h"
#include "gfx/text.h"
#include "platform/device.h"

namespace {

constexpr uint32_t kWhiteRgb = 0x00FFFFFFu;

// The old alpha is cleared first, so a tint of 0xFFFFFFFF with alpha 128 gives 0x80FFFFFF. Without
// the clamp an alpha of 300 would wrap round to 44 when shifted into the top byte.
uint32_t with_alpha(uint32_t rgb, int alpha) {
  return (rgb & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

int trunc_i(double v) { return static_cast<int>(delphi::trunc(v)); }

// The menu takes its height off the screen, so clamping and visibility tests for the world must
// use this height and not screen_h.
int view_height(const Game& g) { return g.screen_h - g.menu_height; }

// World to screen, with the screen shake applied to everything drawn in the world.
float screen_x(const Game& g, int wx) { return static_cast<float>(wx - g.camera_x + g.shake_x); }
float screen_y(const Game& g, int wy) { return static_cast<float>(wy - g.camera_y + g.shake_y); }

int render_random(Game& g, int n) { return g.match.render_rng.next(n); }

// All four corners get the same colour, which tints the picture evenly instead of with a gradient.
void textured(Game& g, Image& img, const PointF p[4], uint32_t colour, int pattern) {
  const uint32_t c[4] = {colour, colour, colour, colour};
  g.device->texture_map(img, p, c, pattern, kEffectBlendDiffuse);
}

// Swaps the picture's left and right edges on an already placed quad.
void mirror_quad(PointF p[4]) {
  // The picture's corners go by index, so exchanging positions within the pairs flips the picture
  // but leaves the covered area as it was, even on a rotated quad.
  std::swap(p[0], p[1]);
  std::swap(p[2], p[3]);
}

// Pattern 0 of the edge marker centred on a screen point clamped into the view.
void edge_marker(Game& g, int sx, int sy, uint32_t colour) {
  const TSprite& s = g.gfx.pointer;
  if (!s.image) return;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. On
  // a view 800 wide, a point at 950 is moved to 799.
  const int x = std::clamp(sx, 0, std::max(0, g.screen_w - 1));
  const int y = std::clamp(sy, 0, std::max(0, view_height(g) - 1));
  g.device->draw_pattern_color(*s.image, static_cast<float>(x - s.half_w), static_cast<float>(y - s.half_h), 0,
                               colour, kEffectBlendDiffuse);
}

// Null means that no point is recorded for this animation and frame; draw_rifle then falls back to
// a zero offset and a level rifle.
const TeamBodyPoint* hold_point(const Tdruzyna& t, const TCharacter& c, int frame) {
  if (c.animation < 0 || c.animation >= kTeamAnimCount) return nullptr;
  const auto& points = t.hold_points[static_cast<size_t>(c.animation)];
  if (frame < 0 || frame >= static_cast<int>(points.size())) return nullptr;
  return &points[static_cast<size_t>(frame)];
}

void draw_rifle(Game& g, const TCharacter& c, const Tdruzyna& t, int frame, int alpha) {
  const TSprite& s = g.gfx.minigun;
  if (!s.image) return;
  int pattern = 0;
  // For six frames from the action frame on, one of the patterns 1 and 2 is picked anew at each
  // drawing, which makes the flash flicker. With action frame 4 these are frames 4 to 9; otherwise
  // pattern 0 is shown.
  if (c.state == kThrow && c.animation >= 0 && c.animation < kTeamAnimCount) {
    const int action = t.anim_points[static_cast<size_t>(c.animation)].action_frame;
    if (frame >= action && frame <= action + 5) pattern = 1 + render_random(g, 2);
  }
  const bool left = c.direction != 1;
  const TeamBodyPoint* hp = hold_point(t, c, frame);
  int angle;
  // Angles here count 256 to a full turn, hence 360 / 256 = 1.40625 degrees a step. An aim of 90
  // degrees gives 0, a level rifle facing right; 270 degrees facing left gives 128 + 128 = 256, a
  // whole turn, so it is level too and only mirrored. A negative aim_x means no aim, and the
  // recorded angle of the frame is used.
  if (c.state == kThrow && c.aim_x >= 0)
    angle = trunc_i((c.aim_angle - 90) / 1.40625) + (left ? 128 : 0);
  else
    angle = hp ? (left ? 256 - hp->angle : hp->angle) : 0;
  const int hx = hp ? hp->x : 0, hy = hp ? hp->y : 0;
  PointF p[4];
  Device::box_rotated(screen_x(g, trunc_i(hx + c.x)), screen_y(g, trunc_i(hy + c.y)),
                      static_cast<float>(s.pattern_w), static_cast<float>(s.pattern_h), left ? 28.0f : 6.0f, 5.0f,
                      angle, 1.0f, p);
  // Mirroring comes after the rotation, which is why the pivot above already differs between the
  // two facings.
  if (left) mirror_quad(p);
  textured(g, *s.image, p, with_alpha(kWhiteRgb, alpha), pattern);
}

// In the listed states the flames stand upright; in the others draw_flames lays them on their
// side, trailing behind the character.
bool flames_rise(uint8_t state) {
  switch (state) {
    case 0: case 3: case 4: case 5: case 8: case 11: case 12: case 14: case 15: case 16: return true;
    default: return false;
  }
}

void draw_flames(Game& g, const TCharacter& c) {
  const TSprite& s = g.gfx.flame;
  if (!s.image) return;
  // 256 is a whole turn, so upright flames keep a positive angle after the random -15 to 14 is
  // added. Lying flames get a quarter turn either way and move 6 pixels against the facing.
  int o = 256, shift = 0;
  if (!flames_rise(c.state)) {
    o = c.direction != 1 ? 64 : 192;
    shift = c.direction != 1 ? 6 : -6;
  }
  // Two flames are drawn 8 pixels apart in height, each with a fresh pattern, opacity, tilt and
  // jitter at every drawing. The first lies 3 to 7 pixels above the character's position, the
  // second 1 to 5 below it. The picture has to offer 26 patterns.
  for (int j = 0; j < 2; ++j) {
    const int pattern = render_random(g, 26);
    const int alpha = 180 + render_random(g, 70);
    const int angle = render_random(g, 30) - 15 + o;
    const int cx = trunc_i(c.x) + render_random(g, 3) + shift - 1;
    const int cy = trunc_i(c.y) + 8 * j - render_random(g, 5) - 3;
    PointF p[4];
    Device::box_rotated(screen_x(g, cx), screen_y(g, cy), static_cast<float>(s.pattern_w),
                        static_cast<float>(s.pattern_h), s.pattern_w / 2.0f, s.pattern_h / 2.0f, angle, 1.0f, p);
    textured(g, *s.image, p, with_alpha(kWhiteRgb, alpha), pattern);
  }
}

void draw_follow_marker(Game& g, const TCharacter& c, const Tdruzyna& t) {
  const TSprite& s = g.gfx.pointer_big;
  if (!s.image) return;
  const int p = g.world_ticks % 360;
  // The opacity swings between 48 and 240. The bob below uses the absolute value of a sine, so the
  // marker bounces up by 0 to 6 pixels and never dips below its resting height.
  const int alpha = trunc_i(sin_table(4 * p) * 96 + 144);
  const int bob = trunc_i(std::fabs(sin_table(6 * p) * 6));
  g.device->draw_pattern_color(*s.image, screen_x(g, trunc_i(c.x) - s.half_w), screen_y(g, trunc_i(c.y - 29 - bob)),
                               0, with_alpha(static_cast<uint32_t>(t.colour), alpha), kEffectBlendDiffuse);
}

void draw_character(Game& g, int i) {
  const TCharacter& c = g.characters[i];
  const Tdruzyna& t = g.team(c.team);
  const int alpha = character_alpha(c.invisible_timer);
  // The marker position leaves out the shake, so it stays steady at the edge. Returning here also
  // skips the rifle, the flames and the follow marker.
  if (!character_in_view(g, c)) {
    edge_marker(g, trunc_i(c.x) - g.camera_x, trunc_i(c.y) - g.camera_y, with_alpha(kWhiteRgb, alpha & 0x7F));
    return;
  }
  // A frame beyond the animation shows its first picture; the update wraps the counter.
  int frame = c.frame;
  if (c.animation >= 0 && c.animation < kTeamAnimCount) {
    const TeamSprite& anim = t.anims[static_cast<size_t>(c.animation)];
    if (frame < 0 || frame >= anim.pattern_count) frame = 0;
    if (anim.image && anim.pattern_count > 0) {
      PointF p[4];
      // The position is the centre of the body: the picture is fitted into a 30 by 30 box that
      // starts 15 pixels to the left and above.
      const float x = screen_x(g, trunc_i(c.x - 15)), y = screen_y(g, trunc_i(c.y - 15));
      if (c.direction != 1)
        Device::box_mirrored(x, y, 30, 30, p);
      else
        Device::box(x, y, 30, 30, p);
      textured(g, *anim.image, p, with_alpha(static_cast<uint32_t>(c.tint), alpha), frame);
    }
  } else {
    // Without a valid animation no body is drawn, but the rifle and the flames still are, and they
    // need a usable frame number.
    frame = 0;
  }
  if (c.held_kind == 3 && c.held_count > 0) draw_rifle(g, c, t, frame, alpha);
  if (c.burning) draw_flames(g, c);
  if (i == g.followed_character) draw_follow_marker(g, c, t);
}

// A bar of the energy picture stretched to n (at most 24) x 3 pixels.
void draw_bar(Game& g, int pattern, int wx, int wy, int n, int alpha) {
  const TSprite& s = g.gfx.energy;
  // A value above its full amount stops at 24 pixels, and an empty or negative one draws nothing.
  const int w = std::min(n, 24);
  if (!s.image || w <= 0) return;
  PointF p[4];
  Device::box(screen_x(g, wx), screen_y(g, wy), static_cast<float>(w), 3, p);
  textured(g, *s.image, p, with_alpha(kWhiteRgb, alpha), pattern);
}

// n of a bar: value / full * 24; a full value of 0 or less shows a full bar.
int bar_length(int value, int full) {
  if (full <= 0) return 24;
  // The cast prevents an integer division, which would give 0 for anything below full. 50 of 100
  // gives 12 pixels; 4 of 100 gives 0.96, cut to 0, so no bar appears.
  return trunc_i(static_cast<double>(value) / full * 24);
}

// The bars are stacked without gaps, 3 pixels apart: strength lowest, then ammunition, then
// oxygen, which appears only while it is below the team's maximum.
void draw_bars(Game& g, const TCharacter& c) {
  const Tdruzyna& t = g.team(c.team);
  const int alpha = character_bar_alpha(c.invisible_timer);
  if (alpha <= 0) return;
  const int bx = trunc_i(c.x - 9);
  if (c.strength > 0) draw_bar(g, 0, bx, trunc_i(c.y - 21), bar_length(c.strength, t.initial_strength), alpha);
  if (c.held_count > 0) {
    const int kind = c.held_kind;
    // max_ammo starts at index 0 for kind 1. A kind outside 1 to 4 gets 0, which bar_length turns
    // into a full bar.
    const int max = kind >= 1 && kind <= 4 ? t.max_ammo[static_cast<size_t>(kind - 1)] : 0;
    draw_bar(g, 1, bx, trunc_i(c.y - 24), bar_length(c.held_count, max), alpha);
  }
  if (c.oxygen < t.max_oxygen && t.max_oxygen > 0)
    draw_bar(g, 2, bx, trunc_i(c.y - 27), bar_length(c.oxygen, t.max_oxygen), alpha);
  const TSprite& tag = g.gfx.team_mark;
  if (tag.image)
    g.device->draw_pattern_color(*tag.image, screen_x(g, trunc_i(c.x - 15)), screen_y(g, trunc_i(c.y - 27)), 0,
                                 with_alpha(static_cast<uint32_t>(t.colour), alpha), kEffectBlendDiffuse);
}

}  // namespace

// A timer of 10 gives 155 and one of 25 gives 5. The value never reaches 0, so even a fully
// invisible character remains faintly drawn.
int character_alpha(int32_t t) {
  if (t <= 0) return 255;
  if (t <= 25) return 255 - 10 * t;
  return 8;
}

// A timer of 10 gives 90 and one of 25 gives 15; the 0 after that makes draw_bars leave early,
// team tag included.
int character_bar_alpha(int32_t t) {
  if (t <= 0) return 140;
  if (t <= 25) return 140 - 5 * t;
  return 0;
}

// The timer counts down, so the high values are the start: 100 gives 0, 98 gives 100, 95 gives
// 250, then 255 down to 11, and from 10 to 1 it falls from 250 to 25. Timers above 100 would go
// negative and are held at 0.
int bubble_alpha(int32_t t) {
  if (t >= 95) return std::max(0, 250 - 50 * (t - 95));
  if (t >= 11) return 255;
  return std::max(0, 25 * t);
}

// The shake is left out on purpose of a stable answer: a character near the border does not flip
// between body and edge marker while the screen shakes.
bool character_in_view(const Game& g, const TCharacter& c) {
  const double sx = c.x - g.camera_x, sy = c.y - g.camera_y;
  return sx + 12 >= 0 && sy + 12 >= 0 && sx - 12 <= g.screen_w && sy - 15 <= view_height(g);
}

void draw_bubble(Game& g, int i) {
  if (!g.device || !g.characters.valid(i)) return;
  const TCharacter& c = g.characters[i];
  if (c.bubble_timer <= 0 || c.bubble_slot < 0 || c.bubble_slot >= kTeamAnimCount) return;
  const Tdruzyna& t = g.team(c.team);
  const auto& lines = t.bubble_texts[static_cast<size_t>(c.bubble_slot)];
  // The slot and the text number index the team's own lists, so a number beyond the list shows no
  // bubble instead of reading past its end.
  if (c.bubble_text < 0 || c.bubble_text >= static_cast<int>(lines.size())) return;
  const std::string& text = lines[static_cast<size_t>(c.bubble_text)];
  const int a = bubble_alpha(c.bubble_timer);
  if (a <= 0) return;

  const int n = static_cast<int>(text.size());
  // Each byte of the text takes 6 pixels, with a margin of 5 on both sides: 10 letters make a
  // bubble 70 wide.
  const int w = 6 * n + 10, h = 15;
  int left = trunc_i(c.x) - w / 4, top = trunc_i(c.y) - 45;
  // The lower bound is applied last, so a bubble wider than the terrain starts at 0 and not at a
  // negative position.
  left = std::max(0, std::min(left, g.terrain.width - w));
  top = std::max(0, std::min(top, g.terrain.height - h));
  // The tail leaves the bubble around a third of its width, while its tip stays at the character.
  // When the bubble was pushed back into the terrain, the tail therefore slants. With a width of
  // 70 it joins between 17 and 29 pixels from the left.
  const int tail_x1 = left + w / 3 - 6, tail_x2 = left + w / 3 + 6, tip_x = trunc_i(c.x),
            tip_y = trunc_i(c.y - 17);

  const uint32_t colour = static_cast<uint32_t>(t.colour);
  const uint32_t fill = with_alpha(colour, a / 3), edge = with_alpha(colour, a / 2);
  Device& d = *g.device;
  const float x0 = screen_x(g, left), y0 = screen_y(g, top), x1 = screen_x(g, left + w), y1 = screen_y(g, top + h);
  d.rect(x0, y0, static_cast<float>(w), static_cast<float>(h), fill, kEffectBlend);
  // The last two corners coincide, which turns the quad into a triangle.
  const PointF tail[4] = {{screen_x(g, tail_x1), y1}, {screen_x(g, tail_x2), y1},
                          {screen_x(g, tip_x), screen_y(g, tip_y)}, {screen_x(g, tip_x), screen_y(g, tip_y)}};
  const uint32_t fills[4] = {fill, fill, fill, fill};
  d.quad(tail, fills, kEffectBlend);
  // The outline leaves the bottom edge open where the tail joins it.
  d.line(x0, y0, x1, y0, edge, edge, kEffectBlend);
  d.line(x1, y0, x1, y1, edge, edge, kEffectBlend);
  d.line(x0, y0, x0, y1, edge, edge, kEffectBlend);
  d.line(x0, y1, tail[0].x, y1, edge, edge, kEffectBlend);
  d.line(tail[1].x, y1, x1, y1, edge, edge, kEffectBlend);
  d.line(tail[0].x, y1, tail[2].x, tail[2].y, edge, edge, kEffectBlend);
  d.line(tail[1].x, y1, tail[2].x, tail[2].y, edge, edge, kEffectBlend);
  draw_text_bubble(g, text, with_alpha(kWhiteRgb, a), 6, false, 10, Vec2{x0 + 5.0, y0 + 2.0});
}

void draw_characters(Game& g) {
  if (!g.device) return;
  // Later pictures cover earlier ones, so where characters overlap the lowest index ends up on
  // top.
  for (int i = g.characters.size() - 1; i >= 0; --i)
    if (g.characters[i].alive) draw_character(g, i);
  if (g.show_character_bars) {
    for (int i = 0; i < g.characters.size(); ++i) {
      const TCharacter& c = g.characters[i];
      if (c.alive && character_in_view(g, c)) draw_bars(g, c);
    }
  }
  // Bubbles keep their timer while they are switched off; they are not shown then.
  if (g.speech_bubbles == 0) return;
  for (int i = 0; i < g.characters.size(); ++i) {
    const TCharacter& c = g.characters[i];
    if (c.alive && c.bubble_timer > 0 && character_in_view(g, c)) draw_bubble(g, i);
  }
}

// Entrances count from 1, so slot 0 is skipped. One that lies more than 20 pixels outside the view
// is shown as an edge marker, even when the entrance picture itself is absent.
void draw_entrances(Game& g) {
  if (!g.device) return;
  const TSprite& s = g.gfx.entrances;
  const int view_h = view_height(g);
  const int count = std::clamp(g.entrance_count, 0, kMaxEntrances);
  for (int i = 1; i <= count; ++i) {
    const TEntrance& e = g.entrances[static_cast<size_t>(i)];
    const bool selected = i == g.selected_entrance && g.menu_page == 4;
    const int sx = e.x - g.camera_x, sy = e.y - g.camera_y;
    if (sx >= -20 && sy >= -20 && sx <= g.screen_w + 20 && sy <= view_h + 20) {
      if (!s.image || s.pattern_count <= 0) continue;
      int pattern = trunc_i(e.marker_phase);
      // A negative phase is caught first because % keeps the sign in C++. A phase of 9.7 with 8
      // patterns shows pattern 1.
      pattern = pattern < 0 ? 0 : pattern % s.pattern_count;
      g.device->draw_pattern_color(*s.image, screen_x(g, e.x - 20), screen_y(g, e.y - 20), pattern,
                                   selected ? 0xFF0050FFu : 0xFFFFFFFFu, kEffectBlendDiffuse);
    } else {
      edge_marker(g, sx, sy, selected ? 0xF00040F0u : 0x80F0A010u);
    }
  }
}
