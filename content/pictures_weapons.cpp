// Projectiles, mines, thrown objects, heavy objects, melee tools and the minigun:
// rotation sheets of 60 frames (6 degrees apart, frame 0 upright) unless noted.
#include <cmath>

#include "art.h"
#include "content.h"
#include "objects.h"

using namespace art;

namespace {

// Draws the weapon and object pictures and writes them as TGA files under Graphics. Things that
// tumble or fly at any angle go through rot or strip, which have one callback drawn at 60 angles,
// 360 / 60 = 6 degrees apart. Effects and tools with their own animation use sheet instead, where
// the callback gets the frame number and must place, reset and outline the object itself. The
// object shapes come from the obj functions; this code chooses sizes, colours and frame layout.
constexpr int kTurns = 60;

// Writes the 60 angles as a grid of 10 columns and 6 rows. p is the frame width and ph its height;
// left at 0, the height follows the width. The callbacks draw around the origin without moving it,
// since rotations sets up the turned canvas for them.
void rot(Content& c, const char* name, int p, const std::function<void(Canvas&)>& draw, int ph = 0) {
  c.write_tga(std::string("Graphics\\") + name, rotations(p, ph ? ph : p, kTurns, 10, 1.f, draw));
}

// A vertical strip of 60 square rotation frames as wide as the picture.
void strip(Content& c, const char* name, int p, const std::function<void(Canvas&)>& draw) {
  c.write_tga(std::string("Graphics\\") + name, rotations(p, p, kTurns, 1, 1.f, draw));
}

void generate_projectiles(Content& c) {
  // Bullet tracer: a 1 x 30 streak bright at the head.
  {
    Canvas k(1, 30);
    for (int y = 0; y < 30; ++y) {
      float t = y / 29.f;
      // The opacity falls with the square of the distance from the head at row 0: 1 at the top,
      // about 0.29 halfway and 0.05 in the last row, so the tail thins out but never quite
      // vanishes.
      k.blend(0, y, mix(pal::white, pal::orange, t), (1 - t) * (1 - t) * 0.95f + 0.05f);
    }
    c.write_tga("Graphics\\pocisk0.tga", k.to_picture());
  }
  // Frame size and object size are given side by side and belong together: the frame has to hold
  // the object at each of the 60 angles, so enlarge both at once.
  rot(c, "pocisk1.tga", 12, [](Canvas& k) { obj::rocket(k, 11, pal::olive, pal::red); });
  rot(c, "pocisk2.tga", 12, [](Canvas& k) { obj::grenade(k, 4.2f); });
  rot(c, "pocisk3.tga", 16, [](Canvas& k) { obj::frag_bomb(k, 6.f); });
  rot(c, "pocisk4.tga", 8, [](Canvas& k) { obj::shard(k, 3.2f, 7); });
  rot(c, "pociskD.tga", 15, [](Canvas& k) { obj::nail_bomb(k, 6.5f); });
  rot(c, "pocisk7.tga", 16, [](Canvas& k) { obj::big_grenade(k, 6.2f); });
  rot(c, "pocisk8.tga", 12, [](Canvas& k) { obj::dynamite(k, 11, 0); });
  rot(c, "pocisk9.tga", 20, [](Canvas& k) { obj::spiked_ball(k, 9.f); });
  rot(c, "pociskB.tga", 14, [](Canvas& k) { obj::saw_disc(k, 6.3f); });
  rot(c, "pociskE.tga", 12, [](Canvas& k) { obj::canister(k, 11, pal::yellow, pal::black); });
  rot(c, "molotov.tga", 14, [](Canvas& k) { obj::molotov(k, 12.5f, 3); });
  rot(c, "pociskC.tga", 14, [](Canvas& k) { obj::homing_rocket(k, 13); });
  rot(c, "pociskF.tga", 22, [](Canvas& k) { obj::body_bomb(k, 9.f, true); });
  rot(c, "pociskG.tga", 12, [](Canvas& k) { obj::roller(k, 5.2f); });
  rot(c, "pociskH.tga", 19, [](Canvas& k) { obj::slim_rocket(k, 18); });
  rot(c, "pociskI.tga", 15, [](Canvas& k) { obj::borer(k, 14); });
  rot(c, "pociskJ.tga", 15, [](Canvas& k) { obj::mud_ball(k, 6.3f, 3); });
  rot(c, "pociskK.tga", 13, [](Canvas& k) { obj::canister(k, 12, pal::red, pal::yellow); });
  // Atomic bomb: 10 frames of its turning tail propeller.
  c.write_tga("Graphics\\bomba.tga", sheet(28, 45, 10, 10, [](Canvas& k, int i) {
                // Half of the 28 x 45 frame. Unlike rotations, sheet leaves the origin to the
                // callback, so the bomb has to be centred here.
                k.translate(14, 22.5f);
                obj::atom_bomb(k, 43, i);
                k.reset();
                k.silhouette(pal::ink, 0.85f);
              }));
  // Photon bolt: 20 frames of a pulsing plasma orb with a turning corona.
  c.write_tga("Graphics\\pociskA.tga", sheet(40, 40, 20, 10, [](Canvas& k, int i) {
                // One full turn over 20 frames, 18 degrees each. It drives both the circling
                // corona and the pulse, so both return to their start together and the loop
                // closes.
                float ph = i * 2 * kPi / 20;
                k.blob(20, 20, 17, with_alpha(rgb(0x3060FF), 0.55f), 0.9f, 11 + i, 1.8f, true);
                for (int s = 0; s < 3; ++s) {
                  float a = ph + s * 2 * kPi / 3;
                  // i * 3 + s is different for each lobe of each frame, so the three don't flicker
                  // alike.
                  k.blob(20 + std::cos(a) * 7, 20 + std::sin(a) * 7, 6, with_alpha(pal::cyan, 0.7f), 0.4f, i * 3 + s, 1.5f, true);
                }
                // The radius swings between 7.5 and 10.5 once per loop.
                k.blob(20, 20, 9 + std::sin(ph) * 1.5f, pal::cyan, 0.3f, 40 + i, 1.2f, true);
                k.blob(20, 20, 5, pal::white, 0, 0, 1.f, true);
              }));
}

// Fire: 26 frames of a flame tongue (pointing up), and 26 of a rolling fireball.
void generate_fire(Content& c) {
  c.write_tga("Graphics\\napalm4.tga", sheet(50, 50, 26, 13, [](Canvas& k, int i) {
                float ph = i * 2 * kPi / 26;
                // From the dark outer flame to the bright core, each layer shorter and narrower
                // (1, 0.7 and 0.4 of full size). The order matters, as the later layers have to
                // cover the middle of the earlier ones.
                for (int layer = 0; layer < 3; ++layer) {
                  Col col = layer == 0 ? with_alpha(rgb(0xC02010), 0.75f) : layer == 1 ? rgb(0xF07818) : rgb(0xFFE070);
                  float s = 1.f - layer * 0.3f;
                  for (int j = 0; j < 6; ++j) {
                    float t = j / 6.f;
                    // The sway grows with t, so the root stays in place while the topmost blob, at
                    // t = 5/6, moves up to 5 pixels to either side.
                    float sway = std::sin(ph + j * 0.9f) * 3.f * t * 2;
                    // Smaller y is higher up. The outer layer climbs from 38 to 13 and the core
                    // only from 34 to 24, which keeps the core low inside the flame.
                    float y = 38 - t * 30 * s - layer * 2;
                    k.blob(25 + sway, y, (12 - t * 9) * s + 1, col, 0.6f, i * 13 + j * 5 + layer, 1.1f, false, 1.25f);
                  }
                }
                k.blob(25, 38, 9, with_alpha(pal::white, 0.7f), 0.3f, i, 1.5f, true);
              }));
  c.write_tga("Graphics\\napalm2.tga", sheet(50, 50, 26, 13, [](Canvas& k, int i) {
                float ph = i * 2 * kPi / 26;
                k.blob(25, 25, 22, with_alpha(rgb(0xB02010), 0.6f), 0.9f, 100 + i, 1.3f);
                // Five lobes, 72 degrees apart, circle the middle once in 26 frames and make the
                // ball seem to roll. The yellow and white blobs follow so that they stay on top.
                for (int j = 0; j < 5; ++j) {
                  float a = ph + j * 2 * kPi / 5;
                  k.blob(25 + std::cos(a) * 9, 25 + std::sin(a) * 9, 10, rgb(0xF08020), 0.7f, i * 7 + j, 1.2f);
                }
                k.blob(25, 25, 12, rgb(0xFFD050), 0.6f, 200 + i, 1.1f);
                k.blob(25, 25, 6, pal::white, 0.3f, 300 + i, 1.2f, true);
              }));
}

void generate_mines(Content& c) {
  // Both land mines have the same size and frame and differ only in the last flag, so the pictures
  // can be exchanged in place.
  rot(c, "mina0.tga", 12, [](Canvas& k) { obj::land_mine(k, 5.2f, false); });
  rot(c, "mina1.tga", 12, [](Canvas& k) { obj::land_mine(k, 5.2f, true); });
  rot(c, "minawodna.tga", 13, [](Canvas& k) { obj::sea_mine(k, 6.f); });
  rot(c, "minawhak.tga", 9, [](Canvas& k) { obj::hook(k, 4.f); });
  rot(c, "beczka.tga", 23, [](Canvas& k) { obj::barrel(k, 10.5f); });
}

void generate_throwables(Content& c) {
  strip(c, "pilka1.tga", 10, [](Canvas& k) { obj::football(k, 4.4f); });
  strip(c, "pilka2.tga", 12, [](Canvas& k) { obj::beach_ball(k, 5.4f); });
  strip(c, "jablko.tga", 9, [](Canvas& k) { obj::apple(k, 3.6f); });
  strip(c, "kamol1.tga", 10, [](Canvas& k) { obj::stone(k, 4.6f, 21, pal::stone); });
  strip(c, "cegla.tga", 14, [](Canvas& k) { obj::brick(k, 13); });
  strip(c, "sztylet.tga", 16, [](Canvas& k) { obj::dagger(k, 15); });
  strip(c, "tasak.tga", 16, [](Canvas& k) { obj::cleaver(k, 15); });
  // The dropped rifle uses the 10 column grid, unlike the single column strips above it.
  rot(c, "smiecikarabin.tga", 22, [](Canvas& k) { obj::rifle(k, 21); });
}

// The four heavy objects share 45 pixel frames, so each sheet measures 450 x 270.
void generate_heavy(Content& c) {
  rot(c, "kowadlo.tga", 45, [](Canvas& k) { obj::anvil(k, 43); });
  rot(c, "kamol.tga", 45, [](Canvas& k) { obj::stone(k, 20, 77, pal::stone_dark); });
  rot(c, "sejf.tga", 45, [](Canvas& k) { obj::safe(k, 43); });
  rot(c, "fortepian.tga", 45, [](Canvas& k) { obj::piano(k, 43); });
}

void generate_tools(Content& c) {
  // Chainsaw: 10 frames of the running chain; the handle point (77, 25) on the engine.
  c.write_tga("Graphics\\pila.tga", sheet(100, 43, 10, 1, [](Canvas& k, int i) {
                // The handle point (77, 25) results from this origin and the length below.
                // Changing either moves the saw in its frame and calls for a new handle point.
                k.translate(50, 24);
                obj::chainsaw(k, 98, i);
                k.reset();
                k.silhouette(pal::ink, 0.8f);
              }));
  // Hammer: one picture, head at the left, the grip point (130, 35) on the handle.
  c.write_tga("Graphics\\mlotek1.tga", sheet(150, 65, 1, 1, [](Canvas& k, int) {
                // The grip at (130, 35) lies 55 pixels to the right of this origin on the same
                // row, so both have to move together.
                k.translate(75, 35);
                obj::hammer(k, 148);
                k.reset();
                k.silhouette(pal::ink, 0.8f);
              }));
  // Fan: 15 frames of the three blades turning through 120 degrees.
  c.write_tga("Graphics\\wentylator.tga", sheet(80, 80, 15, 5, [](Canvas& k, int i) {
                k.translate(40, 40);
                // 15 steps of 8 degrees make 120, the spacing of the three blades, so the frame
                // after the last would look like the first. With another frame count the step has
                // to be 120 divided by it.
                obj::fan(k, 37, i * 8.f);
                k.reset();
                k.silhouette(pal::ink, 0.7f);
              }));
  // Minigun: 0 plain, 1 and 2 with the muzzle flash.
  c.write_tga("Graphics\\minigan.tga", sheet(34, 9, 3, 1, [](Canvas& k, int i) {
                // The origin lies 2 pixels left of the frame's middle at 17, which leaves more
                // room on the right.
                k.translate(15, 4.5f);
                obj::minigun(k, 28, i);
                k.reset();
                k.silhouette(pal::ink, 0.7f);
              }));
}

}  // namespace

// As the generators are local to this file, these lines are what makes them reachable; each one
// writes its own set of pictures and needs none of the others.
REGISTER_GENERATOR(projectiles, 20, generate_projectiles);
REGISTER_GENERATOR(fire, 20, generate_fire);
REGISTER_GENERATOR(mines, 20, generate_mines);
REGISTER_GENERATOR(throwables, 20, generate_throwables);
REGISTER_GENERATOR(heavy, 20, generate_heavy);
REGISTER_GENERATOR(tools, 20, generate_tools);
