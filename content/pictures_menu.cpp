// The main menu's pictures and the credits' pictures:
// - "Graphics\glmenu.tga": the menu picture with its eight screens, every button's plate
//   and caption at the rectangle the menu's layout table gives, panels behind the lists
//   and texts, titles, and decorations between the screens;
// - "Graphics\pasekkolor.tga": the red, green and blue strips of the team colour sliders;
// - "Graphics\logoautorzy.tga": the credits' turning logo (bright on black: drawn added);
// - "Data\slajd1.tga" .. "slajd8.tga": scenes of the game for the credits, composed from
//   the generated textures, objects, explosions, projectiles and the default teams' poses.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "art.h"
#include "common/binstream.h"
#include "common/image_io.h"
#include "content.h"
#include "fonts.h"
#include "menu_layout.h"
#include "objects.h"
#include "team_anims.h"
#include "team_art.h"

using namespace art;
namespace ml = menu_layout;

namespace {

// ---- picture helpers ------------------------------------------------------------------

uint32_t argb(Col c) {
  // Values outside 0 to 1 are clamped first, so callers may pass sums above full brightness. Alpha
  // goes in the top byte, then red, green and blue: {1, 0.5, 0, 1} gives 0xFFFF8000.
  auto q = [](float v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255.f)); };
  return q(c.a) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}
// The inverse of argb(): any 32-bit pixel survives the trip through floats and back unchanged, so
// pixels can be read, blended and stored repeatedly.
Col col_of(uint32_t p) {
  return {((p >> 16) & 0xFF) / 255.f, ((p >> 8) & 0xFF) / 255.f, (p & 0xFF) / 255.f, (p >> 24) / 255.f};
}

// src over dst at (x, y), scaled by s (nearest texel of a bilinear-free sample is fine for
// the small factors used), with an overall alpha; additive when add is set.
void stamp(Picture& dst, const Picture& src, int sx, int sy, int sw, int sh, float x, float y, float s = 1.f,
           float alpha = 1.f, bool add = false) {
  // The target size is cut down to whole pixels, so a very small scale leaves an empty loop and
  // nothing is drawn.
  const int w = static_cast<int>(sw * s), h = static_cast<int>(sh * s);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int dx = static_cast<int>(x) + i, dy = static_cast<int>(y) + j;
      // Clipping is done per pixel, so a stamp may hang over any edge of the target.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      // Dividing by the scale finds the source texel: at s = 0.5, target column 3 reads source
      // column 6. The min keeps rounding from stepping past the last column or row of the source
      // part.
      const int u = sx + std::min(sw - 1, static_cast<int>(i / s)), v = sy + std::min(sh - 1, static_cast<int>(j / s));
      if (u < 0 || v < 0 || u >= src.width || v >= src.height) continue;
      const Col c = col_of(src.at(u, v));
      const float a = c.a * alpha;
      if (a <= 0) continue;
      Col d = col_of(dst.at(dx, dy));
      if (add) {
        // Sums may pass 1 here; argb() clamps them when the pixel is stored. The result is always
        // opaque.
        d = {d.r + c.r * a, d.g + c.g * a, d.b + c.b * a, 1};
      } else {
        // The target's colour is mixed as if it were opaque, and the larger of the two alphas is
        // kept. Over an opaque picture this is the usual "over" blend.
        d = {d.r * (1 - a) + c.r * a, d.g * (1 - a) + c.g * a, d.b * (1 - a) + c.b * a, std::max(d.a, a)};
      }
      dst.at(dx, dy) = argb(d);
    }
}
void stamp_all(Picture& dst, const Picture& src, float x, float y, float s = 1.f, float alpha = 1.f, bool add = false) {
  stamp(dst, src, 0, 0, src.width, src.height, x, y, s, alpha, add);
}

// A generated picture by its game path: remembered from this run, else read back from
// the output directory (a user's own file counts too). Empty when neither exists.
Picture find_picture(const Content& c, const std::string& game_path) {
  // Pictures made in this run win over files on disk. The name must match exactly, including the
  // folder and its backslash.
  for (const Content::Sheet& s : c.pictures())
    if (s.name == game_path) return s.pic;
  Picture p;
  std::vector<uint8_t> bytes;
  if (read_file(c.real_path(game_path), bytes)) {
    std::string err;
    // A failed decode may leave a half-filled picture, so it is replaced by an empty one; callers
    // can then tell failure from success by the width alone.
    if (!decode_tga(bytes.data(), bytes.size(), p, &err)) p = Picture{};
  }
  return p;
}

// Centred text with a soft dark shadow.
void label_centred(Picture& p, float cx, float cy, const std::string& text, uint32_t colour, int px, bool bold = true) {
  // The width must be measured with the same size and weight that are drawn below, or the text
  // would sit off centre.
  const int w = label_width(text, px, bold);
  const int x = static_cast<int>(cx - w / 2.f), y = static_cast<int>(cy - px * 0.62f);
  // Two half-transparent copies, one and two pixels down and to the right, overlap into the soft
  // shadow. They go first so that the text covers them.
  for (int oy = 1; oy <= 2; ++oy) draw_label(p, x + oy, y + oy, text, 0x90000000u, px, bold);
  draw_label(p, x, y, text, colour, px, bold);
}
void label_at(Picture& p, int x, int y, const std::string& text, uint32_t colour, int px, bool bold = true) {
  draw_label(p, x + 1, y + 2, text, 0xA0000000u, px, bold);
  draw_label(p, x, y, text, colour, px, bold);
}

// A material with the dark outline of the game's small sprites.
Mat lined(Mat m) {
  // The material is taken by value, so adding the outline leaves the caller's own material as it
  // was.
  m.outline = with_alpha(pal::ink, 0.85f);
  m.outline_w = 1.2f;
  return m;
}

// ---- the menu picture -------------------------------------------------------------------

// Accent colour of each screen (0..7).
const Col kAccent[8] = {rgb(0xE0A040), rgb(0x60C060), rgb(0x40B0E0), rgb(0xB08050),
                        rgb(0xD05050), rgb(0xE0D060), rgb(0xA070E0), rgb(0xB08050)};

// A rectangle in pixels of the whole menu picture, as opposed to the coordinates inside a single
// screen.
struct PRect {
  float l, t, r, b;
};
// Converts two opposite corners from a screen's own coordinates to the big picture; everything
// given per screen has to pass through here or through to_picture() itself.
PRect layout_rect(int screen, float l, float t, float r, float b) {
  const ml::PointD a = ml::to_picture(screen, l, t), z = ml::to_picture(screen, r, b);
  return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(z.x), static_cast<float>(z.y)};
}

// box() wants a centre and half sizes, so the edges are converted. The area handed to fill is 3
// pixels larger on each side, which leaves room for the 1.2 pixel outline of lined() materials.
void fill_rect(Canvas& k, PRect r, float radius, const Mat& m) {
  const float cx = (r.l + r.r) / 2, cy = (r.t + r.b) / 2, hw = (r.r - r.l) / 2, hh = (r.b - r.t) / 2;
  k.fill(box(cx, cy, hw, hh, radius), m, r.l - 3, r.t - 3, r.r + 3, r.b + 3);
}

void paint_background(Canvas& k) {
  const int w = k.width(), h = k.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float n = fbm(x * 0.006f, y * 0.006f, 71, 4);
      const float grain = hash01(x, y, 5) * 0.03f;
      // Dark slate with warmer veins, lit a little toward the top left.
      const float vein = smoothstep(0.62f, 0.7f, fbm(x * 0.013f + 9, y * 0.013f, 72, 3));
      // The last term darkens along the diagonal, from nothing at the top left to 0.03 at the
      // bottom right; against a base of 0.09 that is visible but mild.
      float v = 0.09f + 0.07f * n + grain - 0.03f * (x + y) / float(w + h);
      Col c{v * 0.92f, v * 0.95f, v * 1.1f, 1};
      c = mix(c, rgb(0x5A2A10), vein * 0.35f);
      k.blend(x, y, c, 1);
    }
  // Cables between the screens the menu flies between, glowing faintly.
  const std::pair<int, int> links[] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 6}, {1, 3}};
  for (auto [a, b] : links) {
    const ml::View &va = ml::view_of(a), &vb = ml::view_of(b);
    // Three strokes of falling width, 14, 5 and 1.5, each on top of the one before: dark casing,
    // cable, glowing core. The screen plates are painted later and cover the cables' ends.
    k.line(float(va.x), float(va.y), float(vb.x), float(vb.y), 14, with_alpha(rgb(0x0C0C10), 0.9f));
    k.line(float(va.x), float(va.y), float(vb.x), float(vb.y), 5, with_alpha(rgb(0x303848), 1));
    k.line(float(va.x), float(va.y), float(vb.x), float(vb.y), 1.5f, with_alpha(rgb(0xFF9030), 0.5f));
  }
}

void paint_screen_plate(Canvas& k, int screen) {
  // The screen number also indexes kAccent, so it must lie in 0 to 7. The plate keeps a margin of
  // 6 at the sides and 4 at top and bottom.
  const PRect r = layout_rect(screen, 6, 4, 634, 476);
  const Col a = kAccent[screen];
  // A heavy bevelled frame, then the recessed face.
  fill_rect(k, {r.l - 10, r.t - 10, r.r + 10, r.b + 10}, 18, metal(mix(rgb(0x3A3E48), a, 0.12f), 9));
  // Painted over the larger frame, so only a rim 10 pixels wide stays visible around the face.
  fill_rect(k, r, 10, matte(mix(rgb(0x181A20), a, 0.06f), 3));
  for (int y = int(r.t); y < int(r.b); ++y)
    for (int x = int(r.l); x < int(r.r); ++x) {
      const float n = fbm(x * 0.02f, y * 0.02f, 100 + screen, 3);
      // Clouded noise at 45% opacity over the face. The screen number is part of the noise seed,
      // so the plates do not share one pattern.
      k.blend(x, y, with_alpha(mix(rgb(0x0A0B0E), scale(a, 0.25f), n * 0.4f), 0.45f), 1);
    }
  // Rivets in the frame's corners and an accent line under the title.
  for (float x : {r.l - 3, r.r + 3})
    for (float y : {r.t - 3, r.b + 3}) k.fill(circle(x, y, 4), metal(pal::steel_light, 4), x, y, 6);
  // The line fades in over 100 pixels from the left, and sits 30 pixels below the plate's top on
  // screen 2 but 44 on the others.
  for (float x = r.l + 20; x < r.r - 20; x += 1)
    k.blend(int(x), int(r.t + (screen == 2 ? 30 : 44)), a, 0.5f * smoothstep(r.l + 20, r.l + 120, x));
}

void paint_panel(Canvas& k, int screen, const ml::Rect& rr) {
  const PRect r = layout_rect(screen, float(rr.left), float(rr.top), float(rr.right), float(rr.bottom));
  fill_rect(k, r, 6, flat(with_alpha(rgb(0x050608), 0.72f)));
  // The rim is a box with a smaller box cut out. The inner one is 1.2 smaller on each side and
  // moved down by 0.6, so the rim is 1.8 thick at the top, 1.2 at the sides and 0.6 at the bottom.
  k.fill(subtract(box((r.l + r.r) / 2, (r.t + r.b) / 2, (r.r - r.l) / 2, (r.b - r.t) / 2, 6),
                  box((r.l + r.r) / 2, (r.t + r.b) / 2 + 0.6f, (r.r - r.l) / 2 - 1.2f, (r.b - r.t) / 2 - 1.2f, 5)),
         flat(with_alpha(scale(kAccent[screen], 0.8f), 0.55f)), r.l - 2, r.t - 2, r.r + 2, r.b + 2);
}

void paint_button(Canvas& k, const ml::Button& b) {
  // Button rectangles are already in picture pixels, so they skip layout_rect(), unlike the
  // panels. Their right and bottom are the last pixels inside, hence the + 1 to get the outer
  // edge.
  const PRect r{float(b.rect.left), float(b.rect.top), float(b.rect.right + 1), float(b.rect.bottom + 1)};
  const Col a = kAccent[b.screen];
  // There is no default: a plate kind without a case here paints nothing.
  switch (b.plate) {
    case ml::Plate::kField:
      fill_rect(k, {r.l - 2, r.t - 2, r.r + 2, r.b + 2}, 3, metal(rgb(0x50545E), 2));
      fill_rect(k, r, 2, flat(rgb(0x040506)));
      // Both ends have the same colour, so this is an even dark band of three rows, the shadow
      // that makes the field look sunken.
      k.hgradient(int(r.l), int(r.t), int(r.r), int(r.t) + 3, with_alpha(pal::black, 0.8f), with_alpha(pal::black, 0.8f));
      break;
    case ml::Plate::kBack: {
      fill_rect(k, r, 5, lined(metal(mix(rgb(0x4A505A), a, 0.25f), 4)));
      // The arrow is sized by the shorter side: on a 50 by 30 button s is 9, so it reaches 10.8
      // left and 9.9 right of the centre.
      const float cx = (r.l + r.r) / 2, cy = (r.t + r.b) / 2, s = std::min(r.r - r.l, r.b - r.t) * 0.3f;
      k.fill(polygon({{cx - s * 1.2f, cy}, {cx + s * 0.1f, cy - s}, {cx + s * 0.1f, cy - s * 0.4f}, {cx + s * 1.1f, cy - s * 0.4f},
                      {cx + s * 1.1f, cy + s * 0.4f}, {cx + s * 0.1f, cy + s * 0.4f}, {cx + s * 0.1f, cy + s}}),
             lined(matte(mix(pal::white, a, 0.3f), 2)), cx, cy, s * 2);
      break;
    }
    // Both kinds share the same plate. They differ in what goes on it: a blank one gets the disk
    // symbol below, a wide one its text from paint_caption().
    case ml::Plate::kWide:
    case ml::Plate::kBlank: {
      const float h = r.b - r.t;
      fill_rect(k, {r.l - 2, r.t - 2, r.r + 2, r.b + 2}, 7, flat(with_alpha(pal::black, 0.7f)));
      // The bevel is limited to a third of the height so that it fits low buttons: 12 pixels high
      // gives 4, and 18 or more gives the full 6.
      fill_rect(k, r, 6, lined(metal(mix(rgb(0x3C424E), a, 0.35f), std::min(6.f, h / 3))));
      // A lit stripe along the top and the accent's glow along the bottom.
      for (int x = int(r.l) + 6; x < int(r.r) - 6; ++x) {
        // The stripes start and end 6 pixels inside the edges, which keeps them off the rounded
        // corners of radius 6.
        k.blend(x, int(r.t) + 2, pal::white, 0.25f);
        k.add(x, int(r.b) - 3, a, 0.35f);
      }
      if (b.plate == ml::Plate::kBlank) {
        // A disk symbol: the plate saves or loads a terrain.
        const float cx = r.l + h * 0.6f, cy = (r.t + r.b) / 2, s = h * 0.32f;
        // Body, shutter and label are stacked in that order, each covering part of the one before.
        // All sizes follow the button's height: at 40 the symbol's centre is 24 from the left edge
        // and its half size 12.8.
        k.fill(box(cx, cy, s, s, 1.5f), lined(metal(pal::steel_dark, 2)), cx, cy, s + 2);
        k.fill(box(cx, cy - s * 0.5f, s * 0.6f, s * 0.35f), flat(pal::steel_light), cx, cy, s + 2);
        k.fill(box(cx, cy + s * 0.45f, s * 0.75f, s * 0.4f), flat(pal::white), cx, cy, s + 2);
      }
      break;
    }
  }
}

void paint_caption(Picture& p, const ml::Button& b) {
  // The caption is dereferenced for a wide plate, so it must not be null there; an empty string
  // means no text.
  if (b.plate != ml::Plate::kWide || !*b.caption) return;
  const float w = float(b.rect.right - b.rect.left), h = float(b.rect.bottom - b.rect.top);
  // Starts at half the button's height, at most 22, then shrinks until the text leaves 14 pixels
  // free. It stops at 9, so a very long caption can still come out wider than that limit.
  int px = std::min(22, static_cast<int>(h * 0.5f));
  while (px > 9 && label_width(b.caption, px, true) > w - 14) --px;
  // The added half pixel matches the inclusive right edge: columns 10 to 19 have their middle at
  // 15, not 14.5.
  label_centred(p, (b.rect.left + b.rect.right) / 2.f + 0.5f, (b.rect.top + b.rect.bottom) / 2.f + 1.f, b.caption,
                0xFFF4ECD8u, px);
}

// The emblem shared by the menu's empty corner and the credits' logo: rings, spokes and a
// skull, drawn bright on transparency.
void paint_emblem(Canvas& k, float cx, float cy, float r, Col tint, bool glow) {
  // Painted first so that the rings and the skull lie on top of the glow.
  if (glow) k.blob(cx, cy, r * 1.05f, with_alpha(tint, 0.35f), 0.4f, 7, 1.4f, true);
  k.fill(ring(cx, cy, r * 0.92f, r * 0.05f), metal(mix(pal::white, tint, 0.4f), 3), cx, cy, r);
  k.fill(ring(cx, cy, r * 0.74f, r * 0.025f), flat(mix(pal::white, tint, 0.5f)), cx, cy, r);
  // Ticks every 15 degrees between the two rings. Even ones run from 0.76 to 0.9 of the radius and
  // odd ones from 0.78 to 0.86, so a long tick comes every 30 degrees.
  for (int i = 0; i < 24; ++i) {
    const float a = i * kPi / 12;
    const float r0 = r * (i % 2 ? 0.78f : 0.76f), r1 = r * (i % 2 ? 0.86f : 0.9f);
    k.line(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1, r * 0.02f,
           mix(pal::white, tint, 0.3f));
  }
  // Eight thin wedges 45 degrees apart, turned by 22.5 so that none points straight up or
  // sideways. The tips end at 0.72 of the radius, just inside the inner ring at 0.74.
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4 + kPi / 8;
    k.fill(polygon({{cx + std::cos(a - 0.06f) * r * 0.45f, cy + std::sin(a - 0.06f) * r * 0.45f},
                    {cx + std::cos(a) * r * 0.72f, cy + std::sin(a) * r * 0.72f},
                    {cx + std::cos(a + 0.06f) * r * 0.45f, cy + std::sin(a + 0.06f) * r * 0.45f}}),
           flat(with_alpha(tint, 0.8f)), cx, cy, r);
  }
  // The skull is drawn around the origin, so it needs a translation, while the rings above use
  // absolute positions. The reset afterwards matters, because callers go on with absolute
  // coordinates.
  k.reset();
  k.translate(cx, cy - r * 0.04f);
  obj::skull(k, r * 0.38f);
  k.reset();
}

void generate_menu_picture(Content& c) {
  // The order is the layering: background, plates, panels, buttons, then the corners, and all text
  // last.
  Canvas k(ml::kPictureW, ml::kPictureH);
  paint_background(k);
  for (int s = 0; s <= 6; ++s) paint_screen_plate(k, s);  // screen 7 shares screen 3's place
  for (const ml::Panel& pn : ml::kPanels) paint_panel(k, pn.screen, pn.rect);
  for (const ml::Button& b : ml::kButtons) paint_button(k, b);
  // The empty corners: the emblem above, a glowing battlefield below.
  paint_emblem(k, 915, 215, 190, rgb(0xFF8030), true);
  for (int x = 1270; x < ml::kPictureW; ++x) {
    const float ground = 1300 + 60 * fbm(x * 0.006f, 3, 77, 3);
    for (int y = 930; y < ml::kPictureH; ++y) {
      // Reaches 1 at y = 1310, near the horizon. It is squared below so that the warm colour stays
      // low: halfway down, at y = 1120, only a quarter of it is mixed in.
      const float sky = clamp01((y - 930) / 380.f);
      if (y < ground) k.blend(x, y, mix(rgb(0x101018), rgb(0x6A2A10), sky * sky), 0.85f);
      else k.blend(x, y, mix(rgb(0x0A0806), rgb(0x1A1410), fbm(x * 0.05f, y * 0.05f, 78, 2)), 1);
    }
  }
  k.blob(1560, 1270, 140, with_alpha(rgb(0xFF7020), 0.5f), 0.6f, 31, 1.3f, true);
  k.blob(1560, 1230, 70, with_alpha(rgb(0xFFD080), 0.6f), 0.6f, 32, 1.5f, true);
  for (int i = 0; i < 7; ++i) {
    // Drops the previous figure's offset before the next one is placed. The first four figures are
    // red and the last three blue, with every second one moved 13 pixels to the right to break the
    // even spacing.
    k.reset();
    k.translate(1330.f + i * 70.f + (i % 2) * 13.f, 1290.f + 30 * fbm(i * 2.f, 1, 79, 2));
    obj::person(k, 34, i < 4 ? rgb(0xC02A20) : rgb(0x2A58D8));
  }
  k.reset();
  // The hidden spot: an unremarkable bolt head between the main buttons.
  k.fill(circle(919.5f, 675, 9), metal(pal::steel_dark, 9), 919.5f, 675, 11);
  k.fill(box(919.5f, 675, 5, 1.2f), flat(with_alpha(pal::black, 0.7f)), 919.5f, 675, 11);

  // Labels are drawn into a Picture, not a Canvas, so all shapes must be finished by here;
  // anything painted on k after this line would not reach the file.
  Picture p = k.to_picture();
  for (const ml::Button& b : ml::kButtons) paint_caption(p, b);
  for (const ml::Title& t : ml::kTitles) {
    const ml::PointD at = ml::to_picture(t.screen, t.x, t.y);
    label_at(p, int(at.x), int(at.y), t.text, 0xFFFFD890u, 24);
  }
  label_centred(p, 915, 462, "MORBAK 3", 0xFFFFC060u, 34);
  // Labels of the two text fields.
  const ml::Rect& terrain = ml::kButtons[11].rect;
  label_at(p, terrain.left, terrain.top - 20, "NAZWA TERENU", 0xFFD0D8E0u, 12);
  // The two fields are picked by their position in kButtons, 11 and 18. Inserting or removing a
  // button before them in the table moves these labels to the wrong place.
  const ml::Rect& name = ml::kButtons[18].rect;
  // Right-aligned: the label's own width is subtracted so that it ends kFieldLabelGap pixels
  // before the field. The size 13 must be the same in the measuring and the drawing.
  label_at(p, name.left - label_width("TWOJE IMIĘ", 13, true) - ml::kFieldLabelGap, name.top + 1, "TWOJE IMIĘ",
           0xFFD0D8E0u, 13);
  c.write_tga("Graphics\\glmenu.tga", p);
}

// ---- the colour strips and the logo ---------------------------------------------------------

void generate_colour_strip(Content& c) {
  // Three strips of 16 rows, 256 pixels wide, so a column's number is the channel value it shows:
  // column 128 stands for 128 of 255.
  Picture p;
  p.width = 256;
  p.height = 48;
  p.pixels.assign(256 * 48, 0);
  for (int ch = 0; ch < 3; ++ch)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 256; ++x) {
        // A glassy ramp from black to the full channel: lit at the top, shaded at the bottom.
        const float v = x / 255.f;
        // White light on the top five rows only, falling in equal steps from 0.25 in row 0 to 0.05
        // in row 4.
        const float light = y < 5 ? 0.25f * (1 - y / 5.f) : 0.f;
        const float shade = 1.f - 0.35f * smoothstep(8, 15, float(y));
        Col col{ch == 0 ? v : 0.f, ch == 1 ? v : 0.f, ch == 2 ? v : 0.f, 1};
        col = scale(col, shade);
        // The light goes on after the shading and into all three channels, so even the black end
        // gleams. Full red in row 0 becomes 1.25, 0.25, 0.25, which argb() stores as 0xFFFF4040.
        col = {col.r + light, col.g + light, col.b + light, 1};
        p.at(x, ch * 16 + y) = argb(col);
      }
  c.write_tga("Graphics\\pasekkolor.tga", p);
}

void generate_credits_logo(Content& c) {
  Canvas k(480, 480);
  // A radius of 220 in a 480 pixel square leaves 20 pixels free on each side. The glow is left out
  // here.
  paint_emblem(k, 240, 240, 220, rgb(0xFFA040), false);
  Picture p = k.to_picture();
  label_centred(p, 240, 400, "MORBAK 3", 0xFFFFE0B0u, 30);
  c.write_tga("Graphics\\logoautorzy.tga", p);
}

// ---- the slides --------------------------------------------------------------------------------

struct Scene {
  // Scenes are filled in by position in generate_slides(), so a field added or moved here must be
  // added or moved in every row there. Colours are written as 0xRRGGBB.
  uint32_t sky_top, sky_bottom;
  const char* texture;
  uint32_t grass;    // colour of the top edge
  float ground_y;    // mean height of the surface
  float hills;       // amplitude of the hills
  // Goes into the noise and the random placement, so a slide comes out the same on each run and
  // changing the seed rearranges it.
  int seed;
  bool night;
  uint32_t liquid;   // 0 none, else the liquid's colour
  float liquid_y;
  int weather;       // 0 clear, 1 rain, 2 snow
  // These names carry their ".tga" ending, while texture above is given without it; paint_slide()
  // adds it only there.
  std::vector<std::pair<const char*, float>> objects;  // object picture, x
  int explosions;
  int rockets;
  int teams;         // characters of two teams
};

const TeamLook kLookRed = {0xF0C8A0, 0x5A3418, 0xD02A22, 0x34405E, 0x2A2220, 0xE0302A, 0xF4F0E8, false, Headwear::kCap};
const TeamLook kLookBlue = {0xC8946A, 0x1E1612, 0x2A58D8, 0xE8E8E8, 0xF0F0F0, 0x2A58D8, 0xF2F2F2, false, Headwear::kHeadband};

// Frames of the default skeleton for a look: standing, walking, running, cheering.
std::vector<Picture> character_frames(const TeamLook& look) {
  std::vector<Picture> out;
  const std::vector<Tobr> pics = make_bone_pictures(look);
  for (int anim : {0, 1, 2, 4}) {
    const Animation a = build_animation(anim, pics);
    // Takes about every third of an animation: 20 frames give a step of 6 and the frames 0, 6, 12
    // and 18. The max keeps the step at 1 for animations shorter than three frames, where a step
    // of 0 would never end.
    for (int f = 0; f < a.frame_count; f += std::max(1, a.frame_count / 3)) out.push_back(render_frame(a, f));
  }
  return out;
}

Picture mirrored(const Picture& p) {
  // The copy supplies the size; pixels are then read from the original, because mirroring in place
  // would overwrite the half still to be read.
  Picture m = p;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) m.at(x, y) = p.at(p.width - 1 - x, y);
  return m;
}

void paint_slide(Content& c, int index, const Scene& s, const std::vector<Picture>& red,
                 const std::vector<Picture>& blue) {
  // Layers are painted from back to front: sky, terrain, objects, liquid, characters, effects,
  // vignette. The sky and the effects need a Canvas for their shapes; the rest works directly on
  // the Picture's pixels.
  const int W = 640, H = 480;
  Canvas k(W, H);
  k.vgradient(0, 0, W, H, rgb(s.sky_top), rgb(s.sky_bottom));
  if (s.night) {
    for (int i = 0; i < 140; ++i) {
      // The second argument of hash01 differs for each property, so a star's place and brightness
      // are independent of each other. Stars stay in the upper 60% of the picture.
      const float x = hash01(i, 1, s.seed) * W, y = hash01(i, 2, s.seed) * H * 0.6f;
      k.add(int(x), int(y), pal::white, 0.3f + 0.7f * hash01(i, 3, s.seed));
    }
    k.blob(520, 80, 60, with_alpha(rgb(0xC0D0FF), 0.35f), 0, 0, 1.6f, true);
    k.fill(circle(520, 80, 22), matte(rgb(0xE8ECF0), 22), 520, 80, 24);
  } else {
    k.blob(110, 70, 120, with_alpha(rgb(0xFFF0C0), 0.45f), 0, 0, 1.4f, true);
    k.fill(circle(110, 70, 24), flat(rgb(0xFFF8E0)), 110, 70, 26);
  }
  for (int i = 0; i < 5; ++i) {
    k.reset();
    k.translate(60.f + i * 140.f + 40 * hash01(i, 4, s.seed), 60.f + 50 * hash01(i, 5, s.seed));
    obj::cloud_puff(k, 30 + 14 * hash01(i, 6, s.seed), s.night ? rgb(0x404858) : mix(pal::white, rgb(s.sky_bottom), 0.3f),
                    s.seed + i);
  }
  k.reset();
  Picture p = k.to_picture();

  // The terrain: a textured height field with a shaded top edge and a few craters.
  const Picture tex = find_picture(c, std::string("Textures\\") + s.texture + ".tga");
  std::vector<float> surface(W);
  // Holds the y of the topmost ground pixel for each column; y grows downward, so a larger value
  // is lower ground. With ground_y 330, hills 60 and noise 0.75 the surface lies at 360.
  for (int x = 0; x < W; ++x) surface[x] = s.ground_y + s.hills * (fbm(x * 0.005f, 0.5f, s.seed, 4) - 0.5f) * 2;
  struct Crater {
    float x, y, r;
  };
  std::vector<Crater> craters;
  for (int i = 0; i < 3; ++i) {
    const float x = 80 + 480 * hash01(i, 9, s.seed);
    // The centre sits 4 pixels below the surface, so a little more than half of the circle cuts
    // into the ground.
    craters.push_back({x, surface[static_cast<size_t>(x)] + 4, 22 + 18 * hash01(i, 10, s.seed)});
  }
  const Col grass = rgb(s.grass);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float depth = y - surface[static_cast<size_t>(x)];
      if (depth < 0) continue;
      bool hole = false;
      float burn = 0;
      for (const Crater& cr : craters) {
        const float d = std::hypot(x - cr.x, y - cr.y);
        if (d < cr.r) hole = true;
        // Full at the crater's rim and gone 7 pixels further out. Taking the maximum keeps
        // overlapping craters from adding up their burn.
        burn = std::max(burn, 1 - smoothstep(cr.r, cr.r + 7, d));
      }
      // The pixel is left as it is, so the sky painted earlier shows through the hole.
      if (hole) continue;
      // The texture repeats through the remainder. Without a texture the ground is plain brown and
      // the slide is still made.
      Col t = tex.width > 0 ? col_of(tex.at(x % tex.width, y % tex.height)) : rgb(0x6A5A48);
      t = scale(t, 1.f - 0.45f * smoothstep(0, 160, depth));
      // The top 3 pixels are pure edge colour, which then fades into the texture until depth 7.
      if (depth < 7) t = mix(grass, t, smoothstep(3, 7, depth));
      t = mix(t, rgb(0x140C08), burn * 0.75f);
      t.a = 1;
      p.at(x, y) = argb(t);
    }
  // Objects on the surface.
  for (auto [name, x] : s.objects) {
    const Picture o = find_picture(c, std::string("Objects\\") + name);
    if (o.width == 0) continue;
    // The clamp keeps the lookup inside the 640 columns even for an object placed beyond the
    // picture's edge.
    const float y = surface[static_cast<size_t>(std::clamp(int(x), 0, W - 1))];
    // Centred on x and sunk 6 pixels into the ground, so that no gap shows under the object on a
    // slope.
    stamp_all(p, o, x - o.width / 2.f, y - o.height + 6);
  }
  // The liquid.
  if (s.liquid) {
    const Col lc = rgb(s.liquid);
    for (int y = int(s.liquid_y); y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // The surface moves by up to 2 pixels, and the slide's number shifts the wave so that
        // slides differ.
        const float wave = 2 * std::sin(x * 0.05f + index);
        if (y < s.liquid_y + wave) continue;
        Col d = col_of(p.at(x, y));
        // The top two rows are nearly solid and form a bright edge; below, 45% of the picture
        // stays visible, so terrain and objects show through. Characters are stamped later and are
        // not tinted.
        const float edge = y < s.liquid_y + wave + 2 ? 0.9f : 0.55f;
        d = mix(d, scale(lc, 1.f - 0.3f * clamp01((y - s.liquid_y) / 200.f)), edge);
        d.a = 1;
        p.at(x, y) = argb(d);
      }
  }
  // Two teams facing each other.
  for (int i = 0; i < s.teams; ++i) {
    const bool left = i % 2 == 0;
    // Even numbers stand on the left, odd ones on the right, each further along than the one
    // before. The count is therefore an upper limit: number 11 starts at 380 + 264 = 644 and is
    // dropped by the next line.
    const float x = left ? 60 + 28 * i + 40 * hash01(i, 11, s.seed) : 380 + 24 * i + 40 * hash01(i, 12, s.seed);
    // Besides keeping figures in the picture, this bounds the surface lookup at x + 15 below: 600
    // + 15 is still under 640.
    if (x < 10 || x > W - 40) continue;
    const std::vector<Picture>& frames = left ? red : blue;
    if (frames.empty()) continue;
    const Picture& f = frames[static_cast<size_t>(hash3(i, 13, s.seed) % frames.size())];
    const float y = surface[static_cast<size_t>(x + 15)];
    // Ground lower than the liquid's level means the figure would stand under it, so it is left
    // out.
    if (s.liquid && y > s.liquid_y) continue;
    // The left team's frames are used as they are and the right team's are mirrored, which turns
    // the two towards each other. The feet sink 3 pixels into the ground.
    stamp_all(p, left ? f : mirrored(f), x, y - f.height + 3, 1.f);
  }
  // Rockets with smoke trails, explosions, weather.
  Canvas fx(W, H);
  for (int i = 0; i < s.rockets; ++i) {
    const float x0 = 120 + 200 * hash01(i, 14, s.seed), y0 = 140 + 80 * hash01(i, 15, s.seed);
    // The trail runs back to the left and downward in a curve. Each puff is larger and fainter
    // than the last, from opacity 0.35 down to 0.09 at the fourteenth.
    for (int t = 0; t < 14; ++t)
      fx.blob(x0 - t * 9, y0 + t * 4 + t * t * 0.2f, 4 + t * 0.7f, with_alpha(rgb(0xB0B0B0), 0.35f - t * 0.02f), 0.5f, i * 20 + t);
    fx.reset();
    fx.translate(x0 + 8, y0 - 3);
    fx.rotate_deg(63);
    obj::rocket(fx, 16, pal::olive, pal::red);
    // The flame below is placed in absolute coordinates, so the rocket's shift and rotation must
    // be gone first.
    fx.reset();
    fx.blob(x0 - 2, y0 + 1, 7, with_alpha(rgb(0xFFC040), 0.9f), 0.3f, i, 1.2f, true);
  }
  for (int i = 0; i < s.explosions; ++i) {
    const float x = 100 + 440 * hash01(i, 16, s.seed);
    const float y = surface[static_cast<size_t>(x)] - 10 - 30 * hash01(i, 17, s.seed);
    const float r = 40 + 30 * hash01(i, 18, s.seed);
    // Three blobs around one centre, from wide and dim red to small and bright, make the fireball;
    // the order keeps the hot core on top.
    fx.blob(x, y, r * 1.6f, with_alpha(rgb(0xFF6010), 0.35f), 0.6f, i + 40, 1.2f, true);
    fx.blob(x, y, r, with_alpha(rgb(0xFFA030), 0.8f), 0.7f, i + 50, 1.1f, true);
    fx.blob(x, y, r * 0.5f, with_alpha(rgb(0xFFF0C0), 0.9f), 0.5f, i + 60, 1.3f, true);
    for (int sm = 0; sm < 6; ++sm)
      fx.blob(x + (hash01(sm, 19, i) - 0.5f) * r, y - r * 0.6f - sm * 12, r * 0.5f, with_alpha(rgb(0x2A2624), 0.5f), 0.6f,
              i * 7 + sm);
  }
  if (s.weather == 1)
    for (int i = 0; i < 260; ++i) {
      const float x = hash01(i, 20, s.seed) * W, y = hash01(i, 21, s.seed) * H;
      fx.line(x, y, x - 3, y + 12, 1.f, with_alpha(rgb(0xA0B8D0), 0.5f));
    }
  // The position is computed twice, for the circle and for the area to fill. The same hash
  // arguments give the same numbers, so the two agree.
  if (s.weather == 2)
    for (int i = 0; i < 220; ++i)
      fx.fill(circle(hash01(i, 22, s.seed) * W, hash01(i, 23, s.seed) * H, 1.2f + hash01(i, 24, s.seed)),
              flat(with_alpha(pal::white, 0.85f)), hash01(i, 22, s.seed) * W, hash01(i, 23, s.seed) * H, 3);
  // The effects lie on their own transparent layer; stamp() skips its empty pixels, so only the
  // smoke, fire and weather change the slide.
  stamp_all(p, fx.to_picture(), 0, 0);
  // A gentle vignette.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float dx = (x - W / 2.f) / W, dy = (y - H / 2.f) / H;
      // Brightness falls with the square of the distance from the centre: 1 in the middle, about
      // 0.7 at the middle of an edge and about 0.4 in the corners.
      const float v = 1.f - 0.55f * (dx * dx + dy * dy) * 2.2f;
      Col d = scale(col_of(p.at(x, y)), v);
      d.a = 1;
      p.at(x, y) = argb(d);
    }
  c.write_tga("Data\\slajd" + std::to_string(index) + ".tga", p);
}

void generate_slides(Content& c) {
  // The poses are rendered once and shared by all eight slides.
  const std::vector<Picture> red = character_frames(kLookRed), blue = character_frames(kLookBlue);
  const Scene scenes[8] = {
      {0x3A7AD0, 0xB8D8F0, "trawa", 0x3C9A32, 330, 60, 11, false, 0, 0, 0, {{"drzewo.tga", 140}, {"dom.tga", 470}, {"krzak.tga", 300}}, 1, 1, 10},
      {0x6A3A70, 0xF0A050, "piasek", 0xC8A060, 350, 40, 12, false, 0, 0, 0, {{"glaz.tga", 200}, {"drogowskaz.tga", 520}}, 2, 1, 8},
      {0x05060E, 0x302040, "skala", 0x504848, 300, 90, 13, true, 0xFF6010, 400, 0, {{"pochodnia.tga", 250}, {"ognisko.tga", 420}}, 2, 0, 6},
      {0x6A7A90, 0xD0D8E0, "snieg", 0xF0F4F8, 320, 70, 14, false, 0, 0, 2, {{"choinka.tga", 100}, {"choinka.tga", 540}, {"skrzynia.tga", 330}}, 1, 0, 10},
      {0x1A1E28, 0x4A5060, "ziemia", 0x3A6A2A, 340, 50, 15, false, 0, 0, 1, {{"drzewo.tga", 420}, {"plot.tga", 200}}, 1, 2, 8},
      {0x4A8AD8, 0xC0E0F0, "piasek", 0xD0B070, 300, 110, 16, false, 0x2060C0, 390, 0, {{"beczka.tga", 300}, {"krzak.tga", 120}}, 0, 1, 8},
      {0x080A18, 0x283050, "cegla", 0x606060, 360, 20, 17, true, 0, 0, 0, {{"dom.tga", 150}, {"latarnia.tga", 330}, {"dom.tga", 500}}, 1, 1, 8},
      {0x301018, 0xE07030, "metal", 0x707880, 340, 60, 18, false, 0, 0, 0, {{"belka.tga", 220}, {"skrzynia.tga", 470}}, 4, 2, 12},
  };
  // The files are numbered from 1, so scene 0 becomes slajd1.tga.
  for (int i = 0; i < 8; ++i) paint_slide(c, i + 1, scenes[i], red, blue);
}

}  // namespace

REGISTER_GENERATOR(menu_picture, 55, generate_menu_picture);
REGISTER_GENERATOR(colour_strip, 55, generate_colour_strip);
REGISTER_GENERATOR(credits_logo, 55, generate_credits_logo);
// The slides look up textures and objects through find_picture(), so those should exist before
// this runs; otherwise the ground turns plain brown and the objects are left out, without an
// error.
REGISTER_GENERATOR(slides, 61, generate_slides);
