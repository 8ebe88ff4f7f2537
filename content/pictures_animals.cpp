// Animals: flying or swimming frames (8, facing right), perching frames (4) and
// remains (4 variants), at the pattern sizes the game loads them with.
#include <cmath>

#include "art.h"
#include "content.h"
#include "objects.h"

using namespace art;

namespace {

// Builds the animal pictures and writes them under the Graphics folder. Each animal is a small
// callback that paints one pose around the origin for a given frame number; the same callback
// usually feeds both the moving frames and the remains. The two sheet builders place the origin,
// call it, then reset the canvas before they outline the result.
void put(Content& c, const char* name, const Picture& p) { c.write_tga(std::string("Graphics\\") + name, p); }

using Draw = std::function<void(Canvas&, int)>;

Picture frames(int p, int n, const Draw& draw) {
  return sheet(p, p, n, n, [&](Canvas& k, int i) {
    k.translate(p / 2.f, p / 2.f);
    draw(k, i);
    // A callback may leave its own turn or shift behind, as the hanging bat does, so the transform
    // is dropped before the outline.
    k.reset();
    k.silhouette(pal::ink, 0.8f);
  });
}

// Remains: the animal lying turned over, darkened, with a little blood.
Picture remains(int p, const Draw& draw) {
  return sheet(p, p, 4, 4, [&](Canvas& k, int i) {
    k.translate(p / 2.f, p / 2.f + p * 0.12f);
    // The four variants lie at 150, 170, 190 and 210 degrees.
    k.rotate_deg(180 + (i - 1.5f) * 20);
    // Doubling the index takes poses 0, 2, 4 and 6, spread over the eight-frame cycle.
    draw(k, i * 2);
    k.reset();
    // Only the three colour values of each pixel are scaled, not the fourth. This comes before the
    // blood, which would otherwise be darkened too.
    for (size_t q = 0; q < k.raw().size(); q += 4) {
      k.raw()[q] *= 0.6f, k.raw()[q + 1] *= 0.55f, k.raw()[q + 2] *= 0.55f;
    }
    k.blob(p / 2.f + (i - 1.5f), p * 0.72f, p * 0.22f, with_alpha(pal::red_dark, 0.8f), 0.5f, i, 1.f);
    k.silhouette(pal::ink, 0.7f);
  });
}

void generate_animals(Content& c) {
  Draw bat = [](Canvas& k, int i) { obj::bat(k, 12, i, false); };
  Draw bat_hang = [](Canvas& k, int i) {
    // Gives 0, 6, 0 and -6 degrees, a swing that loops over four frames.
    k.rotate_deg(std::sin(i * kPi / 2) * 6);
    obj::bat(k, 12, i, true);
  };
  Draw fish1 = [](Canvas& k, int i) { obj::fish(k, 12, rgb(0xE08A30), rgb(0xF0C040), i); };
  Draw butterfly = [](Canvas& k, int i) { obj::butterfly(k, 10, i); };
  Draw eel = [](Canvas& k, int i) { obj::eel(k, 15, i); };
  Draw pigeon = [](Canvas& k, int i) { obj::pigeon(k, 14, i, false); };
  Draw pigeon_sit = [](Canvas& k, int i) {
    k.translate(0, (i % 2) * 0.5f);
    obj::pigeon(k, 14, i, true);
  };
  Draw fish3 = [](Canvas& k, int i) { obj::fish(k, 11, rgb(0x7A90A8), rgb(0x506070), i); };

  put(c, "netoper.tga", frames(12, 8, bat));
  put(c, "netoper-s.tga", frames(12, 4, bat_hang));
  put(c, "netoper-t.tga", remains(12, bat));
  put(c, "rybka1.tga", frames(12, 8, fish1));
  put(c, "rybka1-t.tga", remains(12, fish1));
  put(c, "motyl.tga", frames(10, 8, butterfly));
  // These remains use an 8 pixel pattern, so the 10 pixel callback above would not fit.
  put(c, "motyl-t.tga", remains(8, [](Canvas& k, int i) { obj::butterfly(k, 8, i); }));
  put(c, "wegorz.tga", frames(15, 8, eel));
  put(c, "wegorz-t.tga", remains(15, eel));
  put(c, "golab.tga", frames(14, 8, pigeon));
  put(c, "golab-s.tga", frames(14, 4, pigeon_sit));
  put(c, "golab-t.tga", remains(14, pigeon));
  put(c, "ryba3.tga", frames(11, 8, fish3));
  put(c, "ryba3-t.tga", remains(11, fish3));
}

}  // namespace

REGISTER_GENERATOR(animals, 50, generate_animals);
