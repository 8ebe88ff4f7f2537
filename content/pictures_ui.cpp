// Cursor, pointers, bars, items, the bottom menu's pictures, the small menu symbols,
// mission flags, entrance markers and the loading screen picture.
#include <cmath>
#include <cstdio>

#include "art.h"
#include "content.h"
#include "fonts.h"
#include "objects.h"

using namespace art;

namespace {

// Paints the interface art in code and hands it to Content as TGA files under Graphics. A
// generator either draws on a Canvas and turns it into a Picture, or calls sheet, whose callback
// gets a canvas and a frame number and paints that one frame. The frame number carries the
// meaning, so cases can't be reordered without changing whoever picks frames from the sheet.
// Shifts and rotations add up until reset, so callbacks that use them reset before the silhouette
// pass. symbol is shared by the menu symbols, tabs, tool symbols and large icons, and the
// registrations at the end are the entry points.
void put(Content& c, const char* name, const Picture& p) { c.write_tga(std::string("Graphics\\") + name, p); }

// Takes the material by value and returns the changed copy, so a caller can wrap any flat, matte
// or metal material in place without altering a shared one.
Mat lined(Mat m) {
  m.outline = with_alpha(pal::ink, 0.9f);
  m.outline_w = 1.f;
  return m;
}

// Cursor sheet, 51 x 51 patterns: 0 crosshair, 1 aim marker, 2 editing ring, 3 move,
// 4 dropper, 5 brush, 6 eraser, 7 stamp, 8 light, 9 forbidden, 10 arrow pointer, 11 grab
// hand, 12..15 crosshair variants.
void cursor_frame(Canvas& k, int i) {
  // Half of 51, so c is the centre of the pattern on both axes; the symbols are laid out around
  // it.
  const float c = 25.5f;
  Col red = rgb(0xFF3A2A), white = pal::white;
  // The last argument is the reach of the painted area around the centre: radius plus stroke width
  // plus one spare pixel, so the ring's soft edge isn't cut off.
  auto ring_at = [&](float r, float w, Col col) { k.fill(ring(c, c, r, w), flat(col), c, c, r + w + 1); };
  switch (i) {
    case 0: case 12: case 13: case 14: case 15: {
      // Pattern 0 has radius 9; the variants grow by 2 from 7, giving 7, 9, 11 and 13 for 12 to
      // 15. With 13 the ticks below end at 13 + 12 = 25, half a pixel inside the 25.5 available,
      // so a larger radius would run out of the pattern.
      float r = i == 0 ? 9.f : 7.f + (i - 12) * 2.f;
      // The wide dark stroke goes down first and the narrow white one over it, which leaves a dark
      // rim on both sides and keeps the ring readable on light and dark scenery. The ticks use the
      // same pair of widths.
      ring_at(r, 3.2f, with_alpha(pal::ink, 0.7f));
      ring_at(r, 1.4f, white);
      // Four ticks a quarter turn apart, each starting 3 pixels outside the ring so a gap stays
      // between ring and tick.
      for (int q = 0; q < 4; ++q) {
        float a = q * kPi / 2;
        float x1 = c + std::cos(a) * (r + 3), y1 = c + std::sin(a) * (r + 3);
        float x2 = c + std::cos(a) * (r + 12), y2 = c + std::sin(a) * (r + 12);
        k.line(x1, y1, x2, y2, 3.2f, with_alpha(pal::ink, 0.7f));
        k.line(x1, y1, x2, y2, 1.4f, white);
      }
      k.fill(circle(c, c, 1.6f), flat(red), c, c, 3);
      break;
    }
    case 1:
      ring_at(4, 3, with_alpha(pal::ink, 0.7f));
      ring_at(4, 1.4f, red);
      k.fill(circle(c, c, 1.2f), flat(white), c, c, 3);
      break;
    case 2:
      ring_at(12, 3, with_alpha(pal::ink, 0.6f));
      ring_at(12, 1.2f, pal::yellow);
      k.line(c - 3, c, c + 3, c, 1, white), k.line(c, c - 3, c, c + 3, 1, white);
      break;
    case 3:
      // One upward arrow is drawn four times, turned by 0, 90, 180 and 270 degrees. The reset at
      // the start of each pass is needed because translate and rotate would otherwise add to those
      // of the pass before.
      for (int q = 0; q < 4; ++q) {
        k.reset();
        k.translate(c, c);
        k.rotate_deg(q * 90.f);
        k.fill(polygon({{0, -16}, {-5, -9}, {-2, -9}, {-2, -2}, {2, -2}, {2, -9}, {5, -9}}), matte(white, 1), -18, -18, 18, 18);
      }
      k.reset();
      break;
    case 4:
      k.line(c - 10, c + 10, c + 6, c - 6, 3.5f, pal::steel_light);
      k.fill(circle(c + 8, c - 8, 4), matte(pal::red, 3), c + 8, c - 8, 6);
      break;
    case 5:
      k.line(c + 12, c - 12, c + 2, c - 2, 3, pal::wood);
      k.fill(polygon({{c + 3, c - 3}, {c - 1, c + 1}, {c - 6, c + 6}, {c + 1, c - 1}}), matte(pal::red, 2), c - 8, c - 8, c + 8, c + 8);
      k.fill(circle(c - 3, c + 3, 3), matte(pal::red, 2), c - 3, c + 3, 5);
      break;
    case 6:
      k.reset();
      k.translate(c, c);
      // Both boxes are given in the turned coordinates, so the coloured end stays aligned with the
      // eraser's body whatever the angle.
      k.rotate_deg(-35);
      k.fill(box(0, 0, 9, 5, 1.5f), matte(rgb(0xF0A0B0), 2), -12, -12, 12, 12);
      k.fill(box(-5, 0, 4, 5, 1.5f), matte(pal::blue, 2), -12, -12, 12, 12);
      k.reset();
      break;
    case 7:
      k.fill(box(c, c - 4, 5, 7, 2), matte(pal::wood, 3), c - 8, c - 12, c + 8, c + 8);
      k.fill(box(c, c + 5, 10, 3, 1), metal(pal::steel, 2), c - 12, c, c + 12, c + 10);
      break;
    case 8:
      // The glow is laid down first so that the bulb and its socket cover its middle.
      k.blob(c, c, 16, with_alpha(pal::yellow, 0.5f), 0.2f, 1, 1.5f, true);
      k.fill(circle(c, c - 2, 6), matte(rgb(0xFFF0A0), 5), c, c, 9);
      k.fill(box(c, c + 6, 3, 2.5f), metal(pal::steel, 1), c, c + 6, 5);
      break;
    case 9:
      ring_at(10, 3, red);
      k.line(c - 7, c + 7, c + 7, c - 7, 3, red);
      break;
    case 10: {
      // Arrow with its tip on the pattern centre.
      std::vector<Vec> a = {{c, c}, {c, c + 19}, {c + 4.5f, c + 14.5f}, {c + 8, c + 22}, {c + 11, c + 20.5f},
                            {c + 7.5f, c + 13.5f}, {c + 13.5f, c + 13.5f}};
      // The tip sits at the centre like the middle of the crosshair, so one hot spot serves both.
      // The shape therefore fills only the lower right part of the pattern, down to c + 22 = 47.5
      // of 51.
      k.fill(polygon(a), lined(matte(white, 2)), c - 2, c - 2, c + 16, c + 24);
      break;
    }
    case 11: {
      // Open grabbing hand.
      Mat m = matte(pal::skin, 3);
      k.fill(box(c, c + 4, 7, 7, 3), m, c - 10, c - 6, c + 10, c + 14);
      // The finger tips spread slightly more than the roots, 3.6 against 3.4 per finger. The term
      // with abs shortens the outer ones: fingers 0 and 3 end at c - 7.75, fingers 1 and 2 at c -
      // 9.25.
      for (int f = 0; f < 4; ++f) k.fill(capsule(c - 5 + f * 3.4f, c - 2, c - 5.5f + f * 3.6f, c - 10 + std::abs(f - 1.5f) * 1.5f, 1.6f), m,
                                         c - 10, c - 14, c + 10, c);
      k.fill(capsule(c - 6, c + 5, c - 11, c - 1, 1.8f), m, c - 14, c - 4, c, c + 8);
      break;
    }
  }
  // Runs once for whichever pattern was drawn. The cases that shift or turn the canvas have reset
  // it by now, and a new one must do the same.
  k.silhouette(pal::ink, 0.6f);
}

// Writes the cursor sheet and the small marks that go with it. The blocks in braces are
// independent: each has its own canvas and output file, so their order doesn't matter.
void generate_cursor(Content& c) {
  put(c, "kursor.tga", sheet(51, 51, 16, 4, cursor_frame));
  // Aim line: a 2 x 30 strip, brighter toward the aim marker.
  {
    Canvas k(2, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 2; ++x) k.blend(x, y, mix(rgb(0xFF4030), rgb(0xFFD0A0), y / 29.f), (y % 4 < 2 ? 0.9f : 0.35f));
    put(c, "celownik.tga", k.to_picture());
  }
  // Edge marker: a bright dot with a dark rim.
  {
    Canvas k(7, 7);
    k.fill(circle(3.5f, 3.5f, 3.2f), lined(matte(rgb(0xFFB040), 3)), 3.5f, 3.5f, 4);
    put(c, "wskaznik1.tga", k.to_picture());
  }
  // Marker above the followed character: a white arrow pointing down (tinted by the team).
  {
    Canvas k(11, 10);
    k.fill(polygon({{0.5f, 0.5f}, {10.5f, 0.5f}, {5.5f, 9.5f}}), lined(matte(pal::white, 3)), 0, 0, 11, 10);
    put(c, "wskaznik2.tga", k.to_picture());
  }
  // Team sign: a small white shield.
  {
    Canvas k(12, 13);
    // The box covers rows 0.5 to 8.5 and the triangle starts at 6, so they overlap. Joining them
    // before filling gives one outline around the whole shield instead of a line across the seam.
    k.fill(unite(box(6, 4.5f, 5, 4, 1), polygon({{1, 6}, {11, 6}, {6, 12.5f}})), lined(matte(pal::white, 3)), 0, 0, 12, 13);
    k.fill(box(6, 6, 1, 4), flat(with_alpha(pal::steel, 0.6f)), 0, 0, 12, 13);
    put(c, "znakteam.tga", k.to_picture());
  }
  // Bars: 0 strength, 1 oxygen, 2 burning, 3 neutral; white highlights along the top.
  Col bars[4] = {rgb(0x40D040), rgb(0x40A0FF), rgb(0xFF8020), rgb(0xC0C0C0)};
  put(c, "energia.tga", sheet(30, 4, 4, 1, [&](Canvas& k, int i) {
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 30; ++x) {
            // Three tones make the bar look round: row 0 is halfway to white, rows 1 and 2 are the
            // plain colour and row 3 is darkened to 0.55.
            Col col = y == 0 ? mix(bars[i], pal::white, 0.5f) : y == 3 ? scale(bars[i], 0.55f) : bars[i];
            k.blend(x, y, col, 1);
          }
      }));
}

// Items, 13 x 12, 6 frames: the object bobbing slightly with a glint passing over it.
void item(Content& c, const char* name, const std::function<void(Canvas&)>& draw) {
  put(c, name, sheet(13, 12, 6, 6, [&](Canvas& k, int i) {
        // Frames 2 and 3 are lifted by half a pixel, and y grows downward, hence the minus sign.
        k.translate(6.5f, 6.f + (i == 2 || i == 3 ? -0.5f : 0.f));
        draw(k);
        // draw may have left any shift or rotation behind, so the canvas is brought back to plain
        // frame coordinates before the passes over the whole frame.
        k.reset();
        k.silhouette(pal::ink, 0.85f);
        // Glint.
        float gx = -4 + i * 4.f;
        for (int y = 0; y < 12; ++y)
          for (int x = 0; x < 13; ++x) {
            // Horizontal distance from a slanted line that leans right toward the top. In frame 2,
            // gx is 4, so the line crosses the top row at x = 10 and the bottom row at x = 4.5.
            float d = std::fabs((x - gx) - (12 - y) * 0.5f);
            Col p = k.get(x, y);
            // The alpha test keeps the glint on the object and off the transparent surroundings.
            // The strength falls with the distance from the line, from at most 0.24 down to
            // nothing at 0.8 pixels.
            if (p.a > 0.5f && d < 0.8f) k.add(x, y, pal::white, 0.3f * (0.8f - d));
          }
      }));
}

// Each callback draws around the origin set by item. Later fills cover earlier ones, so bodies
// come first and bands, crosses and pupils after them.
void generate_items(Content& c) {
  item(c, "przedm-apteczka.tga", [](Canvas& k) {
    k.fill(box(0, 0.5f, 5.5f, 4.5f, 1), matte(pal::white, 2), -7, -7, 7, 7);
    k.fill(box(0, 0.5f, 1, 3), flat(pal::red), -7, -7, 7, 7);
    k.fill(box(0, 0.5f, 3, 1), flat(pal::red), -7, -7, 7, 7);
  });
  item(c, "przedm-granat.tga", [](Canvas& k) {
    k.fill(box(0, 1, 6, 4, 0.5f), matte(pal::olive_dark, 2), -7, -7, 7, 7);
    for (int i = -1; i <= 1; ++i) {
      // From the reset on, positions are counted from the frame's corner, not from item's origin:
      // 6.5 is the middle column, so the grenades stand at x = 3, 6.5 and 10. The crate's top edge
      // is near y = 3, so at 3.5 they look out of it.
      k.reset();
      k.translate(6.5f + i * 3.5f, 3.5f);
      obj::grenade(k, 2.2f);
    }
  });
  item(c, "przedm-bomba.tga", [](Canvas& k) {
    k.fill(box(0, 1, 6, 4, 0.5f), matte(pal::olive_dark, 2), -7, -7, 7, 7);
    // Same change to frame coordinates as in the grenade crate, with the bomb placed over the
    // crate's upper edge.
    k.reset();
    k.translate(6.5f, 4.f);
    obj::frag_bomb(k, 3.6f);
  });
  item(c, "przedm-karabin.tga", [](Canvas& k) {
    k.rotate_deg(-20);
    obj::rifle(k, 14);
  });
  item(c, "przedm-dynamit.tga", [](Canvas& k) {
    // Three sticks 2.6 wide, set 2.8 apart, which leaves a thin gap between them. Their outer
    // edges lie at 4.1, so the band drawn next, 4.3 to each side, reaches just past the bundle.
    for (int i = -1; i <= 1; ++i) k.fill(box(i * 2.8f, 1, 1.3f, 4.5f, 0.5f), matte(pal::red, 1.5f), -7, -7, 7, 7);
    k.fill(box(0, 1, 4.3f, 0.7f), flat(pal::bone), -7, -7, 7, 7);
    // The fuse begins at -3.5, the top of the middle stick (1 - 4.5).
    k.line(0, -3.5f, 1.5f, -5, 0.7f, pal::ink);
  });
  item(c, "przedm-tlen.tga", [](Canvas& k) {
    k.rotate_deg(25);
    obj::canister(k, 11, pal::blue, pal::white);
  });
  item(c, "przedm-predator.tga", [](Canvas& k) {
    k.fill(ellipse(0, 0, 5.5f, 3.2f), matte(pal::white, 2), -7, -7, 7, 7);
    k.fill(circle(0, 0, 2.3f), matte(rgb(0x60C040), 2), -7, -7, 7, 7);
    k.fill(circle(0, 0, 1.1f), flat(pal::black), -7, -7, 7, 7);
  });
  item(c, "przedm-paczkagracza.tga", [](Canvas& k) {
    k.fill(box(0, 1, 5.5f, 4.5f, 0.8f), matte(pal::gold, 2), -7, -7, 7, 7);
    k.fill(box(0, 1, 0.9f, 4.5f), flat(pal::red), -7, -7, 7, 7);
    k.fill(box(0, 1, 5.5f, 0.9f), flat(pal::red), -7, -7, 7, 7);
    // The two loops of the bow sit on the parcel's top edge at -3.5, one on each side of the
    // upright ribbon.
    k.fill(ellipse(-1.5f, -3.8f, 1.6f, 1.f), flat(pal::red), -7, -7, 7, 7);
    k.fill(ellipse(1.5f, -3.8f, 1.6f, 1.f), flat(pal::red), -7, -7, 7, 7);
  });
}

// Small menu symbols, 20 x 20, used by the menu pages. Their order:
//  0 none, 1 power, 2 time, 3 count, 4 wind, 5 clouds, 6 storm, 7 rain, 8 snow, 9 water,
// 10 hardness, 11 size, 12 acid, 13 blood, 14 mud, 15 level, 16 time of day, 17 pause,
// 18 aggression, 19 gravity, 20 information, 21 bars, 22 sound, 23 music, 24 next,
// 25 switch, 26 people, 27 strength, 28 weapon, 29 ammunition, 30 entrance, 31 all,
// 32 add, 33 delete, 34 throw out, 35 range, 36 reflect, 37 sky, 38 light, 39 brush.
void symbol(Canvas& k, int i) {
  const float c = 10;
  Col w = pal::white;
  // Starts from a reset, so it can be called several times in one case, as for the storm symbol,
  // without the shifts adding up. After it, coordinates are relative to the symbol's middle; cases
  // without it count from the top left corner.
  auto at = [&](float x, float y, float deg = 0) {
    k.reset();
    k.translate(c + x, c + y);
    k.rotate_deg(deg);
  };
  switch (i) {
    case 0: break;
    case 1:
      // Centre and half height change by the same 2.5 per bar, so the bottoms stay level: bar 0
      // ends at 16 + 1.5 and bar 3 at 8.5 + 9, both 17.5.
      for (int b = 0; b < 4; ++b) k.fill(box(4 + b * 4.f, 16 - b * 2.5f, 1.3f, 1.5f + b * 2.5f), matte(mix(pal::yellow, pal::red, b / 3.f), 1), c, c, 12);
      break;
    case 2:
      k.fill(circle(c, c, 7.5f), lined(matte(w, 3)), c, c, 9);
      k.line(c, c, c, c - 5, 1.4f, pal::ink), k.line(c, c, c + 3.5f, c + 1, 1.4f, pal::ink);
      break;
    case 3:
      for (int d = 0; d < 3; ++d) k.fill(circle(5 + d * 5.f, c, 2.2f), matte(pal::yellow, 2), c, c, 12);
      break;
    case 4:
      for (int l = 0; l < 3; ++l) k.line(3, 5 + l * 5.f, 14 + (l % 2) * 3.f, 5 + l * 5.f, 1.5f, rgb(0xC0E0FF));
      break;
    case 5: at(0, 1); obj::cloud_puff(k, 8, rgb(0xE0E4EC), 2); break;
    case 6: at(0, -3); obj::cloud_puff(k, 7, rgb(0x707880), 3); at(1, 4); obj::bolt(k, 10, pal::yellow); break;
    // The reset at the end of this line matters, because the rain strokes below are given from the
    // corner and not from the cloud's middle.
    case 7: at(0, -3); obj::cloud_puff(k, 7, rgb(0xA0A8B0), 5); k.reset();
      for (int d = 0; d < 3; ++d) k.line(6 + d * 4.f, 13, 5 + d * 4.f, 17, 1.2f, pal::cyan);
      break;
    case 8:
      for (int r = 0; r < 3; ++r) {
        // Three strokes through the centre, 60 degrees apart, make the six arms of the flake.
        float a = r * kPi / 3;
        k.line(c - std::cos(a) * 7, c - std::sin(a) * 7, c + std::cos(a) * 7, c + std::sin(a) * 7, 1.5f, w);
      }
      break;
    case 9: case 12: case 13: case 14: {
      // Water, acid, blood and mud are one drop shape told apart by colour alone.
      Col col = i == 9 ? pal::blue : i == 12 ? rgb(0x80E040) : i == 13 ? pal::red : pal::brown;
      at(0, 0); obj::drop(k, 7, col);
      break;
    }
    case 10: at(0, 0); obj::brick(k, 17); break;
    case 11: k.fill(circle(c, c, 7), lined(matte(pal::steel_light, 7)), c, c, 9); break;
    case 15:
      k.vgradient(2, 10, 17, 17, with_alpha(pal::blue, 0.8f), with_alpha(pal::blue_dark, 0.9f));
      k.line(10, 2, 10, 8, 1.5f, w);
      // The arrow's tip ends at 9.5, just above the water surface at row 10.
      k.fill(polygon({{7, 6}, {13, 6}, {10, 9.5f}}), flat(w), c, c, 10);
      break;
    case 16:
      k.blob(c, c, 9, with_alpha(pal::yellow, 0.6f), 0.1f, 1, 1.5f, true);
      k.fill(circle(c, c, 4.5f), matte(pal::yellow, 4), c, c, 6);
      break;
    case 17: k.fill(box(7, c, 1.8f, 6), matte(w, 1), c, c, 10); k.fill(box(13, c, 1.8f, 6), matte(w, 1), c, c, 10); break;
    case 18: at(0, 0); obj::skull(k, 7); break;
    case 19:
      k.line(c, 2, c, 13, 2.f, w);
      k.fill(polygon({{5, 12}, {15, 12}, {10, 18}}), flat(w), c, c, 10);
      break;
    case 20:
      k.fill(circle(c, c, 8), lined(matte(pal::blue, 4)), c, c, 9);
      k.fill(box(c, c + 2, 1.2f, 3.5f), flat(w), c, c, 9);
      k.fill(circle(c, c - 4, 1.3f), flat(w), c, c, 9);
      break;
    case 21:
      k.fill(box(c, 6, 7, 1.3f), flat(pal::green), c, c, 10);
      k.fill(box(c - 2, 10, 5, 1.3f), flat(pal::blue), c, c, 10);
      k.fill(box(c - 3, 14, 4, 1.3f), flat(pal::orange), c, c, 10);
      break;
    case 22:
      k.fill(polygon({{3, 7}, {7, 7}, {12, 3}, {12, 17}, {7, 13}, {3, 13}}), matte(w, 2), c, c, 10);
      // Cutting the ring with a box from x = 14 to 20 keeps only the arc to the right of the
      // speaker as a sound wave.
      k.fill(intersect(ring(12, c, 5, 1.2f), box(17, c, 3, 6)), flat(w), c, c, 10);
      break;
    case 23:
      k.fill(ellipse(6, 15, 2.8f, 2.f), matte(w, 2), c, c, 10);
      k.fill(ellipse(14, 13, 2.8f, 2.f), matte(w, 2), c, c, 10);
      k.line(8.5f, 15, 8.5f, 4, 1.2f, w), k.line(16.5f, 13, 16.5f, 2, 1.2f, w), k.line(8.5f, 4, 16.5f, 2, 2.f, w);
      break;
    case 24: case 34:
      // Symbols 24 and 34 share the double arrow and differ in colour only, so a change of shape
      // affects both.
      k.fill(polygon({{4, 4}, {12, c}, {4, 16}}), matte(i == 24 ? w : pal::orange, 2), c, c, 10);
      k.fill(polygon({{10, 4}, {18, c}, {10, 16}}), matte(i == 24 ? w : pal::orange, 2), c, c, 10);
      break;
    case 25:
      // The corner radius equals the half height, which turns the box into a pill for the knob to
      // sit in.
      k.fill(box(c, c, 8, 4.5f, 4.5f), lined(matte(pal::steel_dark, 2)), c, c, 10);
      k.fill(circle(c + 3.5f, c, 3.3f), matte(pal::green, 3), c, c, 10);
      break;
    case 26: at(-3, 1); obj::person(k, 15, pal::red); at(4, 2); obj::person(k, 14, pal::blue); break;
    case 27: at(0, 0); obj::heart(k, 7.5f, pal::red); break;
    case 28: at(0, 0, -25); obj::rifle(k, 19); break;
    case 29:
      for (int b = 0; b < 3; ++b) {
        k.fill(box(5 + b * 5.f, 12, 1.6f, 5), metal(pal::gold, 1.5f), c, c, 10);
        k.fill(circle(5 + b * 5.f, 7, 1.6f), metal(pal::steel, 1.5f), c, c, 10);
      }
      break;
    case 30:
      k.fill(box(c, c + 1, 6, 8, 1), lined(matte(pal::wood, 2)), c, c, 10);
      k.fill(box(c, c + 2, 3.5f, 6.5f, 3), flat(pal::black), c, c, 10);
      break;
    case 31:
      for (int b = 0; b < 2; ++b) k.fill(box(6 + b * 8.f, c, 3.5f, 3.5f, 0.5f), lined(matte(b ? pal::green : pal::white, 1)), c, c, 10);
      break;
    case 32: k.fill(unite(box(c, c, 7, 2), box(c, c, 2, 7)), lined(matte(pal::green, 2)), c, c, 10); break;
    // The plus of symbol 32 turned by 45 degrees becomes a cross. The area bounds are centred on 0
    // here because at has moved the origin.
    case 33: at(0, 0, 45); k.fill(unite(box(0, 0, 7, 2), box(0, 0, 2, 7)), lined(matte(pal::red, 2)), -10, -10, 10, 10); break;
    case 35:
      k.fill(box(c, c, 8, 3, 0.5f), lined(matte(pal::yellow, 1)), c, c, 10);
      // Six marks from x = 3.5 to 16.5; the even ones are longer, as on a ruler.
      for (int m = 0; m < 6; ++m) k.line(3.5f + m * 2.6f, 7, 3.5f + m * 2.6f, m % 2 ? 9 : 10.5f, 0.8f, pal::ink);
      break;
    case 36:
      k.line(c, 2, c, 18, 1.f, with_alpha(w, 0.6f));
      k.fill(polygon({{8, 5}, {3, c}, {8, 15}}), matte(w, 2), c, c, 10);
      k.fill(polygon({{12, 5}, {17, c}, {12, 15}}), matte(with_alpha(w, 0.5f), 2), c, c, 10);
      break;
    case 37: k.vgradient(2, 2, 17, 17, rgb(0x3060C0), rgb(0xA0D0FF)); k.fill(circle(14, 6, 2.5f), flat(pal::yellow), c, c, 10); break;
    case 38:
      k.blob(c, c - 2, 9, with_alpha(pal::yellow, 0.5f), 0.1f, 2, 1.5f, true);
      k.fill(circle(c, c - 2, 5), matte(rgb(0xFFF0A0), 4), c, c, 10);
      k.fill(box(c, c + 5, 2.5f, 2.5f), metal(pal::steel, 1), c, c, 10);
      break;
    case 39:
      k.line(16, 3, 9, 10, 2.f, pal::wood);
      k.fill(polygon({{9, 9}, {11, 11}, {6, 17}, {3, 17}, {3, 14}}), matte(pal::red, 2), c, c, 10);
      break;
  }
  // Several cases leave the canvas shifted or turned, so this reset must come before the outline.
  // It also ends any transform the caller had set.
  k.reset();
  k.silhouette(pal::ink, 0.7f);
}

// Writes the bottom menu's art: symbols, tabs, backgrounds, slot frames, sliders, tool symbols and
// the large icons. The outputs don't depend on each other, apart from drawing on symbol.
void generate_menus(Content& c) {
  // The three symbol sheets share one order (see symbol()).
  for (const char* name : {"ikomenu.tga", "ikomenuwar.tga", "ikomenudruz.tga"}) {
    // One column of 40 frames, so symbol n starts at pixel row 20 * n. Adding a symbol means
    // raising this count as well as adding a case.
    Picture p = sheet(20, 20, 40, 1, symbol);
    put(c, name, p);
  }
  // Page tabs, 40 x 15: weapons, editing, world, teams, entrances.
  put(c, "ikowybmenu.tga", sheet(40, 15, 5, 1, [](Canvas& k, int i) {
        k.fill(box(20, 7.5f, 19.5f, 7, 3), metal(rgb(0x3A4048), 4), 20, 7.5f, 21);
        k.reset();
        // The tab's middle is the starting origin. The branches below either use it directly or
        // reset and choose their own; exactly one of them runs for each tab.
        k.translate(20, 7.5f);
        if (i == 0) { k.rotate_deg(70); obj::rocket(k, 16, pal::olive, pal::red); }
        if (i == 1) { k.reset(); symbol(k, 39); }
        if (i == 2) { k.reset(); k.translate(20, 8); obj::cloud_puff(k, 6, pal::white, 7); }
        if (i == 3) { k.translate(-3, 1); obj::person(k, 13, pal::red); k.reset(); k.translate(24, 8); obj::person(k, 12, pal::blue); }
        // The shift carries the symbol's middle from (10, 10) to (20, 8), about the middle of the
        // tab. It survives because the entrance symbol draws without at.
        if (i == 4) { k.reset(); k.translate(10, -2); symbol(k, 30); }
        k.reset();
      }));
  // Menu background, 640 x 76 per page: brushed dark metal with a lit top edge, rivets
  // and a page-coloured stripe; the right-hand continuation without the left end.
  Col accents[5] = {pal::red, pal::gold, pal::cyan, pal::green, pal::purple};
  // The same painter makes both sheets: pass 0 the 640 wide main part, pass 1 the 512 wide
  // continuation. Anything that belongs to the left end only is guarded by right.
  for (int right = 0; right < 2; ++right) {
    int w = right ? 512 : 640;
    put(c, right ? "menudprawo.tga" : "menud1.tga", sheet(w, 76, 5, 1, [&](Canvas& k, int page) {
          Col a = accents[page];
          for (int y = 0; y < 76; ++y)
            for (int x = 0; x < w; ++x) {
              // Brushed metal, darker toward the bottom, with a faint accent tint.
              float n = fbm(x * 0.02f, y * 0.7f, 500 + right, 3);
              // v is the grey level; the last term takes off up to 0.08 toward the bottom. In the
              // next line blue is raised and red lowered a little for a cold steel tone, then 12
              // percent of the page colour is mixed in.
              float v = 0.24f + 0.07f * n - 0.08f * (y / 76.f);
              Col col = mix(Col{v * 0.95f, v, v * 1.08f, 0.94f}, with_alpha(scale(a, v * 1.6f), 0.94f), 0.12f);
              // Lit top bevel and a dark groove under it.
              if (y < 3) col = mix(col, pal::steel_light, 0.55f - y * 0.18f);
              if (y == 3) col = scale(col, 0.5f);
              k.blend(x, y, col, 1);
            }
          // Accent stripe under the bevel.
          for (int x = 0; x < w; ++x) {
            // On the main part the stripe fades in over the first 60 pixels. The continuation has
            // no left end, so its stripe starts at full strength to join on.
            float fade = right ? 1.f : smoothstep(0, 60, float(x));
            k.blend(x, 4, a, 0.7f * fade), k.blend(x, 5, a, 0.3f * fade);
          }
          // Recessed panel where the items sit.
          int x0 = right ? 0 : 44, x1 = right ? w - 8 : 592;
          for (int y = 8; y < 72; ++y)
            for (int x = x0; x < x1; ++x) {
              bool edge_top = y == 8, edge_bottom = y == 71;
              // A dark upper edge, a light lower edge and a slightly darkened inside make the
              // panel look sunk in under light from above.
              k.blend(x, y, edge_top ? pal::black : edge_bottom ? pal::steel : pal::black, edge_top ? 0.5f : edge_bottom ? 0.3f : 0.18f);
            }
          // Rivets on the side plates.
          for (float y : {14.f, 40.f, 66.f}) {
            if (!right) k.fill(circle(22, y, 2.2f), metal(pal::steel, 2.2f), 22, y, 4);
            k.fill(circle(w - 4.f, y, 2.2f), metal(pal::steel, 2.2f), w - 4.f, y, 4);
          }
          if (!right) {
            // The page emblem on the left plate and the tab column at the right end.
            k.fill(circle(22, 40, 9), metal(scale(a, 0.8f), 9), 22, 40, 11);
            k.fill(ring(22, 40, 9, 1.5f), metal(pal::steel_light, 1), 22, 40, 11);
            k.vgradient(596, 6, 639, 75, with_alpha(pal::black, 0.3f), with_alpha(pal::black, 0.5f));
          }
        }));
  }
  // Slot frame 22 x 22: 0 frame, 1 unavailable (hatched), 2 selected, 3 hovered.
  put(c, "menukratka22x22.tga", sheet(22, 22, 4, 4, [](Canvas& k, int i) {
        Col col = i == 2 ? pal::yellow : i == 3 ? pal::white : pal::steel;
        // The hatching and the cross go under the frame, which is drawn last for each of the four
        // states. Frame 1 takes the plain steel colour from the line above.
        if (i == 1) {
          for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 22; ++x) k.blend(x, y, ((x + y) % 5 < 2) ? rgb(0x200808) : rgb(0x100404), 0.7f);
          k.line(4, 4, 18, 18, 2, with_alpha(pal::red, 0.9f));
          k.line(18, 4, 4, 18, 2, with_alpha(pal::red, 0.9f));
        }
        // Taking the inner box from the outer one leaves a border 1.5 pixels wide. In the other
        // three states the middle stays transparent, so a slot's content can show through.
        k.fill(subtract(box(11, 11, 11, 11, 2), box(11, 11, 9.5f, 9.5f, 1)), metal(col, 1), 11, 11, 12);
      }));
  // Sliders: the groove (32-bit), the knob and the filled part (32-bit).
  {
    Canvas k(150, 10);
    k.fill(box(75, 5, 74.5f, 4, 4), flat(with_alpha(pal::black, 0.6f)), 75, 5, 76);
    // The inner box is set half a pixel lower and is a pixel less high at each half, so the rim is
    // 1.5 pixels thick at the top and 0.5 at the bottom, which makes the groove look hollow.
    k.fill(subtract(box(75, 5, 74.5f, 4.5f, 4.5f), box(75, 5.5f, 73.5f, 3.5f, 3.5f)), flat(with_alpha(pal::steel, 0.5f)), 75, 5, 76);
    put(c, "menusuw1.tga", k.to_picture());
  }
  {
    Canvas k(9, 16);
    k.fill(box(4.5f, 8, 4, 7.5f, 2), lined(metal(pal::steel_light, 3)), 4.5f, 8, 9);
    k.line(2.5f, 8, 6.5f, 8, 0.8f, pal::steel_dark);
    put(c, "menusuwp1.tga", k.to_picture());
  }
  {
    Canvas k(150, 10);
    // One pixel is left free all round, so the filling lies inside the groove's rim, whose picture
    // has the same 150 x 10 size.
    for (int y = 1; y < 9; ++y)
      for (int x = 1; x < 149; ++x) {
        Col col = mix(rgb(0x2060C0), rgb(0x60C0FF), x / 149.f);
        col = mix(col, pal::white, y < 3 ? 0.4f : 0.f);
        // Rows 1 and 8 get half the opacity, which softens the long edges; rows 1 and 2 were also
        // lightened above as a gloss.
        k.blend(x, y, col, 0.85f * (y == 1 || y == 8 ? 0.5f : 1.f));
      }
    put(c, "menusuw2.tga", k.to_picture());
  }
  // Painting tool symbols for the editing page, 20 x 20: brush round, brush square,
  // spray, line, fill, eraser, mask only, picture only, object stamp, shading.
  put(c, "ryscien.tga", sheet(20, 20, 10, 1, [](Canvas& k, int i) {
        Col w = pal::white;
        switch (i) {
          case 0: k.fill(circle(10, 10, 7), lined(matte(pal::wood, 6)), 10, 10, 9); break;
          case 1: k.fill(box(10, 10, 6.5f, 6.5f), lined(matte(pal::wood, 3)), 10, 10, 9); break;
          // The scatter is computed from the dot number, with 1 and 2 separating the x and y
          // values, so the spray doesn't come out as a diagonal line.
          case 2: for (int d = 0; d < 14; ++d) k.fill(circle(4 + hash01(d, 1, 3) * 12, 4 + hash01(d, 2, 3) * 12, 1.f), flat(w), 10, 10, 10); break;
          case 3: k.line(3, 16, 17, 4, 2.5f, w); break;
          case 4: k.fill(polygon({{4, 8}, {10, 3}, {16, 9}, {10, 15}}), lined(matte(pal::steel, 3)), 10, 10, 10);
                  k.fill(circle(16, 14, 2.5f), matte(pal::blue, 2), 10, 10, 10); break;
          // Reuses the delete symbol, which brings its own outline pass; the one after the switch
          // then runs over it again.
          case 5: symbol(k, 33); break;
          case 6: k.fill(box(10, 10, 7, 7), flat(with_alpha(pal::black, 0.8f)), 10, 10, 10);
                  k.fill(box(10, 10, 4, 4), flat(w), 10, 10, 10); break;
          case 7: k.vgradient(3, 3, 16, 16, rgb(0x60A040), rgb(0x806040)); break;
          case 8: k.fill(box(10, 7, 3.5f, 4, 1), matte(pal::wood, 2), 10, 10, 10);
                  k.fill(box(10, 13, 7, 2, 0.5f), metal(pal::steel, 1), 10, 10, 10); break;
          case 9: k.hgradient(3, 3, 16, 16, with_alpha(pal::white, 0.9f), with_alpha(pal::black, 0.9f)); break;
        }
        k.reset();
        k.silhouette(pal::ink, 0.7f);
      }));
  // Single icons, 40 x 40: 0 friendly, 1 hostile, 2 one-sided, 3 neutral, 4 sky entrance,
  // 5 ground entrance, 6 yes, 7 no, 8 locked, 9 mission goal, 10 light, 11 object,
  // 12 texture, 13 flag, 14 time limit, 15 points.
  put(c, "ikony\\pojedyncze.tga", sheet(40, 40, 16, 8, [](Canvas& k, int i) {
        auto at = [&](float x, float y, float deg = 0, float s = 1) {
          k.reset();
          k.translate(20 + x, 20 + y);
          k.rotate_deg(deg);
          k.set_scale(s);
        };
        switch (i) {
          case 0: at(0, 0); obj::heart(k, 14, pal::green); break;
          // Each at starts from a reset, so the second dagger is turned to -45 degrees from
          // upright and not back from the first one's 45.
          case 1: at(0, 0, 45); obj::dagger(k, 30); at(0, 0, -45); obj::dagger(k, 30); break;
          case 2: at(0, 0); obj::heart(k, 12, pal::gold); k.reset(); k.fill(polygon({{24, 8}, {36, 20}, {24, 32}}), lined(matte(pal::red, 3)), 20, 20, 20); break;
          case 3: at(0, 0); k.fill(ring(0, 0, 12, 4), lined(matte(pal::steel, 3)), -18, -18, 18, 18); break;
          case 4: at(0, -6); obj::cloud_puff(k, 14, pal::white, 9); k.reset();
                  k.fill(polygon({{14, 22}, {26, 22}, {26, 28}, {31, 28}, {20, 37}, {9, 28}, {14, 28}}), lined(matte(pal::yellow, 3)), 20, 20, 20);
                  break;
          case 5: at(0, 0); k.fill(box(0, 2, 11, 15, 2), lined(matte(pal::wood, 4)), -18, -18, 18, 18);
                  k.fill(box(0, 4, 7, 13, 7), flat(pal::black), -18, -18, 18, 18); break;
          case 6: k.fill(polygon({{6, 20}, {12, 14}, {17, 20}, {30, 6}, {36, 12}, {17, 32}}), lined(matte(pal::green, 4)), 20, 20, 20); break;
          case 7: at(0, 0, 45); k.fill(unite(box(0, 0, 15, 4), box(0, 0, 4, 15)), lined(matte(pal::red, 4)), -18, -18, 18, 18); break;
          case 8: k.fill(box(20, 25, 12, 10, 2), lined(metal(pal::gold, 4)), 20, 20, 20);
                  // The box keeps only rows 2 to 18 of the ring, leaving an open shackle instead
                  // of a full circle running down over the lock's body.
                  k.fill(intersect(ring(20, 15, 8, 3.5f), box(20, 10, 12, 8)), metal(pal::steel, 2), 20, 20, 20);
                  k.fill(box(20, 14, 2, 2), flat(pal::black), 20, 20, 20); break;
          case 9: at(0, 0); k.fill(ring(0, 0, 14, 3), flat(pal::red), -18, -18, 18, 18);
                  k.fill(ring(0, 0, 7, 3), flat(pal::red), -18, -18, 18, 18);
                  k.fill(circle(0, 0, 2.5f), flat(pal::red), -18, -18, 18, 18); break;
          // Twice the size fits the 20 x 20 symbol to the 40 x 40 icon, with its middle moving
          // from 10 to 20. This works for the light and the time symbols because neither uses at,
          // which would drop the scale.
          case 10: k.reset(); k.set_scale(2); symbol(k, 38); break;
          case 11: at(0, 2, 10); obj::stone(k, 13, 5, pal::stone); break;
          // The conditions keep x and y within 5 to 34, a patch of 30 x 30 with an even margin of
          // 5 pixels.
          case 12: for (int y = 0; y < 40; ++y) for (int x = 0; x < 40; ++x) if (x > 4 && x < 35 && y > 4 && y < 35)
                     k.blend(x, y, mix(rgb(0x4A7A30), rgb(0x7A5A30), fbm(x * 0.15f, y * 0.15f, 4, 3)), 1);
                   break;
          case 13: k.line(12, 6, 12, 36, 2.5f, pal::steel_light);
                   k.fill(polygon({{13, 6}, {32, 11}, {13, 18}}), lined(matte(pal::red, 3)), 20, 20, 20); break;
          case 14: k.reset(); k.set_scale(2); symbol(k, 2); break;
          case 15: k.fill(circle(20, 20, 14), lined(metal(pal::gold, 14)), 20, 20, 16);
                   k.fill(polygon({{20, 10}, {23, 17}, {30, 17}, {24.5f, 21.5f}, {27, 29}, {20, 24.5f}, {13, 29}, {15.5f, 21.5f}, {10, 17}, {17, 17}}),
                          flat(pal::white), 20, 20, 20); break;
        }
        k.reset();
        k.silhouette(pal::ink, 0.8f);
      }));
}

// Writes the flag cloth, its pole and the entrance portal. Cloth and pole are separate pictures,
// so the cloth can be tinted and animated while the pole keeps its metal colours.
void generate_markers(Content& c) {
  // Mission flag cloth, 19 x 15, 8 frames of waving; white so the kind's colour tints it.
  put(c, "flaga.tga", sheet(19, 15, 8, 8, [](Canvas& k, int i) {
        for (int y = 0; y < 15; ++y)
          for (int x = 0; x < 19; ++x) {
            // The factor x / 19 holds the cloth still at the pole and lets it swing up to about 2
            // pixels at the free end. The phase covers one full turn in 8 frames, so frame 7 leads
            // smoothly back to frame 0.
            float wave = std::sin(x * 0.45f - i * 2 * kPi / 8) * (x / 19.f) * 2.f;
            float yy = y - wave;
            // yy is the row in the unbent cloth. Pixels outside 1 to 13.5 are skipped, and the
            // distance to the nearer border serves as opacity, so the wavy edges come out soft.
            if (yy < 1 || yy > 13.5f) continue;
            // The cosine follows the slope of the sine wave, so the light changes on the flanks of
            // each fold. The brightness stays between 0.56 and 1.
            float shade = 0.78f + 0.22f * std::cos(x * 0.45f - i * 2 * kPi / 8);
            float edge = clamp01(std::min(yy - 1, 13.5f - yy));
            k.blend(x, y, scale(pal::white, shade), edge);
          }
        k.silhouette(pal::ink, 0.5f);
      }));
  {
    Canvas k(3, 34);
    k.fill(box(1.5f, 17, 1, 16.5f, 0.5f), metal(pal::steel_light, 1), 1.5f, 17, 18);
    k.fill(circle(1.5f, 1.5f, 1.5f), metal(pal::gold, 1.5f), 1.5f, 1.5f, 2);
    put(c, "flagaslupek.tga", k.to_picture());
  }
  // Entrance marker, 40 x 40, 30 frames: a turning portal of light, white (tinted).
  put(c, "wejscia.tga", sheet(40, 40, 30, 10, [](Canvas& k, int i) {
        // Twelve degrees per frame, one full turn in 30 frames, so the animation closes without a
        // jump.
        float a0 = i * 2 * kPi / 30;
        k.blob(20, 20, 18, with_alpha(rgb(0xE0E8FF), 0.35f), 0.3f, i, 1.6f, true);
        for (int arm = 0; arm < 3; ++arm)
          for (int s = 0; s < 24; ++s) {
            // t runs from the inner to the outer end of an arm. Along it the angle advances by up
            // to about 3 radians and the radius grows from 3 toward 17, forming a spiral, while
            // the dots shrink and fade.
            float t = s / 24.f;
            float a = a0 + arm * 2 * kPi / 3 + t * 3.2f;
            float r = 3 + t * 14;
            k.blob(20 + std::cos(a) * r, 20 + std::sin(a) * r, 2.2f - t * 0.9f, with_alpha(pal::white, 0.9f - t * 0.6f), 0, 0, 1.f,
                   true);
          }
        k.fill(ring(20, 20, 17, 1.5f), flat(with_alpha(pal::white, 0.7f)), 20, 20, 20);
      }));
}

// Builds the emblem from back to front: glow, disc, rim, rays, inner glow, skull. The title comes
// last because draw_label works on the finished Picture.
void generate_loading(Content& c) {
  // Loading screen emblem, 200 x 200: a dark medallion with a burst, a skull and the title.
  Canvas k(200, 200);
  k.blob(100, 100, 98, with_alpha(rgb(0xFF6010), 0.35f), 0.6f, 5, 1.6f, true);
  k.fill(circle(100, 100, 82), metal(rgb(0x2A2A30), 40), 100, 100, 84);
  k.fill(ring(100, 100, 80, 5), metal(pal::gold, 3), 100, 100, 86);
  for (int r = 0; r < 16; ++r) {
    // Sixteen rays, 22.5 degrees apart, in two alternating colours. Each is a thin triangle from
    // radius 30 to 72, which ends inside the gold ring at 80.
    float a = r * kPi / 8;
    k.fill(polygon({{100 + std::cos(a - 0.09f) * 30, 100 + std::sin(a - 0.09f) * 30}, {100 + std::cos(a) * 72, 100 + std::sin(a) * 72},
                    {100 + std::cos(a + 0.09f) * 30, 100 + std::sin(a + 0.09f) * 30}}),
           flat(with_alpha(r % 2 ? pal::orange : pal::red, 0.55f)), 100, 100, 80);
  }
  k.blob(100, 92, 40, with_alpha(pal::yellow, 0.5f), 0.5f, 9, 1.3f, true);
  k.reset();
  k.translate(100, 88);
  obj::skull(k, 30);
  k.reset();
  // Has to follow the drawing of the emblem and come before to_picture, so that the shadow is part
  // of the picture. The title is added later and brings its own shadow copy.
  k.drop_shadow(2, 3, 0.5f);
  Picture p = k.to_picture();
  const std::string title = "MORBAK 3";
  // The measured width centres the title on x = 100: a width of 120 would start it at 40. Size and
  // flag must match those given to draw_label, or the text is off centre.
  int tw = label_width(title, 24, true);
  // This copy, shifted by 2 pixels both ways, must be drawn first so that the title lies on top of
  // it.
  draw_label(p, 100 - tw / 2 + 2, 136, title, 0xC0000000u, 24, true);
  draw_label(p, 100 - tw / 2, 134, title, 0xFFFFE0A0u, 24, true);
  c.write_tga("Graphics\\wczytywanie.tga", p);
}

}  // namespace

// The generators live in the unnamed namespace and nothing above calls them, so a new one has to
// be registered here, in this same file, to have any effect.
REGISTER_GENERATOR(cursor, 50, generate_cursor);
REGISTER_GENERATOR(items, 50, generate_items);
REGISTER_GENERATOR(menus, 50, generate_menus);
REGISTER_GENERATOR(markers, 50, generate_markers);
REGISTER_GENERATOR(loading, 50, generate_loading);
