// Terrain lights, the frame's light sources and the lens flares.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "app/state_io.h"
#include "effects_world.h"
#include "entities/explosion.h"
#include "match/match.h"
#include "world/light.h"

using fxworld::World;

namespace {

TDynamicLight light_at(int x, int y, int radius, uint32_t colour) {
  TDynamicLight l;
  l.x = x;
  l.y = y;
  l.radius = radius;
  l.colour = static_cast<int32_t>(colour);
  return l;
}

int add(World& w, int x, int y, int back = 0, int kind = 1, int size = 100) {
  return add_light(w.g, Vec2{static_cast<double>(x), static_cast<double>(y)}, static_cast<int32_t>(0xFF80C0FFu), back,
                   1, 0, 0, size, kind);
}

}  // namespace

TEST(LensFlares, ElementsAtTheCentreAndTowardTheEdge) {
  // At the centre: every element, side size factor * 250 / 250 + 3, alpha factor * 255.
  const auto centre = lens_flare_elements(light_at(320, 240, 250, 0xFFFFFFFFu), 640, 480);
  const int sides[7] = {83, 53, 27, 13, 31, 51, 93};
  const int alphas[7] = {51, 229, 255, 255, 204, 102, 51};
  const int patterns[7] = {0, 3, 1, 2, 0, 1, 3};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(centre[k].side, sides[k]) << k;
    EXPECT_EQ(centre[k].alpha, alphas[k]) << k;
    EXPECT_EQ(centre[k].pattern, patterns[k]) << k;
    EXPECT_FLOAT_EQ(centre[k].x, 320 - sides[k] / 2.0f) << k;
    EXPECT_FLOAT_EQ(centre[k].y, 240 - sides[k] / 2.0f) << k;
  }

  // Half way to the edge (150 right, f = 0.5), radius 100: the elements line up through the
  // centre at their position factors, at half their alpha.
  const auto half = lens_flare_elements(light_at(470, 240, 100, 0x80FFFFFFu), 640, 480);
  const int half_sides[7] = {35, 23, 12, 7, 14, 22, 39};           // Trunc(size factor * 0.4 + 3)
  const int half_alphas[7] = {12, 57, 64, 64, 51, 25, 12};         // Trunc(alpha factor * 64)
  const float half_x[7] = {557.5f, 413.5f, 359, 331.5f, 268, 159, 75.5f};  // 150 * position + 320 - side / 2
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(half[k].side, half_sides[k]) << k;
    EXPECT_EQ(half[k].alpha, half_alphas[k]) << k;
    EXPECT_FLOAT_EQ(half[k].x, half_x[k]) << k;
    EXPECT_FLOAT_EQ(half[k].y, 240 - half_sides[k] / 2.0f) << k;
  }

  // 300 pixels away (scaled with the screen's width), or more: nothing.
  for (auto [x, y, w, h] : {std::array{620, 240, 640, 480}, std::array{320, 540, 640, 480},
                            std::array{1240, 480, 1280, 960}, std::array{-500, -500, 640, 480}}) {
    for (const FlareElement& e : lens_flare_elements(light_at(x, y, 250, 0xFFFFFFFFu), w, h))
      EXPECT_EQ(e.alpha, 0) << x << "," << y;
  }
  // A wide screen reaches further: 300 * 1280 / 640 = 600.
  EXPECT_GT(lens_flare_elements(light_at(1100, 480, 250, 0xFFFFFFFFu), 1280, 960)[2].alpha, 0);
}

TEST(LensFlares, QueueingAndDrawing) {
  World w;
  w.pictures();
  FrameLights& f = w.g.match.frame_lights;
  // Radius above 48 only; flares off queue nothing.
  add_dynamic_light(w.g, Vec2{320, 240}, 48, -1);
  EXPECT_EQ(f.count, 0);
  w.g.lens_flares_on = 0;
  add_dynamic_light(w.g, Vec2{320, 240}, 200, -1);
  EXPECT_EQ(f.count, 0);
  w.g.lens_flares_on = 1;
  add_dynamic_light(w.g, Vec2{320.7, 240.2}, 49, static_cast<int32_t>(0xFF2040C0u));
  ASSERT_EQ(f.count, 1);
  EXPECT_EQ(f.lights[0].x, 320);
  EXPECT_EQ(f.lights[0].radius, 49);
  // At most max_splats - 1 a frame.
  for (int i = 0; i < 200; ++i) add_dynamic_light(w.g, Vec2{10, 10}, 60, -1);
  EXPECT_EQ(f.count, kMaxSplats - 1);

  clear_dynamic_lights(w.g);
  EXPECT_EQ(f.count, 0);
  add_dynamic_light(w.g, Vec2{320, 240}, 250, static_cast<int32_t>(0xFF2040C0u));
  draw_lens_flares(w.g, w.dev);
  const auto tex = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(tex.size(), 7u);
  EXPECT_EQ(tex[0].image, w.g.gfx.flare.image.get());
  EXPECT_EQ(tex[0].effect, kEffectAddDiffuse);
  EXPECT_EQ(tex[0].c[0], 0x332040C0u);  // alpha Trunc(0.2 * 255) = 51
  EXPECT_EQ(tex[1].pattern, 3);
  EXPECT_FLOAT_EQ(tex[6].p[0].x, 320 - 93 / 2.0f);
  EXPECT_FLOAT_EQ(tex[6].p[1].x - tex[6].p[0].x, 93);
}

TEST(TerrainLights, AddRemoveAndSelection) {
  World w(200, 150);
  // Outside 0..width, 0..height: refused.
  EXPECT_EQ(add(w, 201, 10), 0);
  EXPECT_EQ(add(w, 10, -1), 0);
  EXPECT_EQ(add(w, 200, 150), 1);  // the far edges are inside
  EXPECT_EQ(add(w, 20, 20, 1), 2);
  EXPECT_EQ(add(w, 30, 30, 0), 3);
  EXPECT_EQ(add(w, 40, 40, 1), 4);
  EXPECT_EQ(w.g.selected_light, 4);
  // Removing one moves the later ones down with all their fields; the selection stays in range.
  remove_light(w.g, 2);
  ASSERT_EQ(w.g.light_count, 3);
  EXPECT_EQ(w.g.selected_light, 3);
  EXPECT_EQ(w.g.lights[2].x, 30);
  EXPECT_EQ(w.g.lights[2].back, 0);
  EXPECT_EQ(w.g.lights[3].x, 40);
  EXPECT_EQ(w.g.lights[3].back, 1);
  remove_light(w.g, 9);  // no such light
  remove_light(w.g, 0);
  EXPECT_EQ(w.g.light_count, 3);

  // A full list refuses more.
  World f(200, 150);
  for (int i = 0; i < kMaxLights; ++i) ASSERT_EQ(add(f, i, i), i + 1);
  EXPECT_EQ(add(f, 5, 5), 0);
  EXPECT_EQ(f.g.light_count, kMaxLights);

  // The tool's settings are kept inside the menu's ranges.
  World t(200, 150);
  t.g.light_tool.colour = 0x123456;
  t.g.light_tool.intensity = 900;
  t.g.light_tool.size = 2;
  t.g.light_tool.kind = 7;
  ASSERT_EQ(add_light_from_tool(t.g, Vec2{50, 60}), 1);
  const TLight& l = t.g.lights[1];
  EXPECT_EQ(static_cast<uint32_t>(l.colour), 0xFF123456u);
  EXPECT_EQ(l.size, 5);
  EXPECT_EQ(l.kind, 2);
}

TEST(TerrainLights, EditingWithTheMouse) {
  World w(400, 300);
  w.g.screen_h = 480;
  w.g.menu_height = 76;
  add(w, 100, 100);
  add(w, 300, 200);
  w.g.ui_state = 6;
  w.g.camera_x = 50;
  // Hovering within 15 pixels selects; pressing the button starts moving it.
  w.g.mouse_x = 260;  // world 310
  w.g.mouse_y = 190;
  edit_lights_with_mouse(w.g);
  EXPECT_EQ(w.g.selected_light, 2);
  EXPECT_EQ(w.g.ui_state, 6);
  w.g.mouse_x = 40;  // world 90: the first light
  w.g.mouse_y = 95;
  w.g.input.buttons[0] = 1;
  edit_lights_with_mouse(w.g);
  EXPECT_EQ(w.g.selected_light, 1);
  EXPECT_EQ(w.g.ui_state, 5);
  // While held it follows the pointer, kept on the terrain.
  w.g.mouse_x = 170;
  w.g.mouse_y = 20;
  edit_lights_with_mouse(w.g);
  EXPECT_EQ(w.g.lights[1].x, 220);
  EXPECT_EQ(w.g.lights[1].y, 20);
  w.g.mouse_x = 500;
  edit_lights_with_mouse(w.g);
  EXPECT_EQ(w.g.lights[1].x, 400);
  // Let go: editing again, the light stays.
  w.g.input.buttons[0] = 0;
  edit_lights_with_mouse(w.g);
  EXPECT_EQ(w.g.ui_state, 6);
  EXPECT_EQ(w.g.lights[1].x, 400);
}

TEST(TerrainLights, Drawing) {
  World w(400, 300);
  w.pictures();
  w.g.shake_x = 2;
  const int front = add(w, 100, 100, 0, 2, 120);
  w.g.lights[front].angle = 10;
  w.g.lights[front].effect = 1;
  add(w, 200, 100, 1, 0, 80);
  add(w, 900, 100, 0, 1, 120);  // refused: outside the terrain
  w.g.lights[1].colour = static_cast<int32_t>(0x80FFFFFFu);
  draw_lights(w.g, w.dev, 0);
  const auto tex = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(tex.size(), 1u);
  EXPECT_EQ(tex[0].image, w.g.gfx.glows[1].image.get());
  EXPECT_EQ(tex[0].effect, kEffectAddDiffuse);  // translucent and additive
  EXPECT_EQ(tex[0].c[0], 0x80FFFFFFu);
  // Side 120 centred on (102, 100), turned by (102 + 100) div 2 + 10 = 111 steps.
  EXPECT_NEAR((tex[0].p[0].x + tex[0].p[2].x) / 2, 102, 1e-3);
  EXPECT_NEAR(std::atan2(tex[0].p[1].y - tex[0].p[0].y, tex[0].p[1].x - tex[0].p[0].x), 111 * 2 * M_PI / 256, 1e-4);
  // Its lens-flare source, radius its size.
  ASSERT_EQ(w.g.match.frame_lights.count, 1);
  EXPECT_EQ(w.g.match.frame_lights.lights[0].radius, 120);
  EXPECT_EQ(w.g.match.frame_lights.lights[0].x, 102);

  w.dev.calls.clear();
  draw_lights(w.g, w.dev, 1);
  const auto back = w.dev.of(FakeDevice::Op::Texture);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].image, w.g.gfx.torch.image.get());
  EXPECT_EQ(back[0].effect, kEffectBlend);  // opaque colour, not additive
}

TEST(TerrainLights, TheFrameDrawsTheLightsBehindOnceAndLeavesTheSimulationAlone) {
  World w(640, 480);
  w.pictures();
  w.g.screen_mode = 1;
  w.g.lights_on = 1;
  w.g.lens_flares_on = 1;
  w.g.sky.visible = {};  // no sun, moon or stars with glares and flares of their own
  add(w, 100, 100, 1, 1, 120);
  spawn_explosion(w.g, 0, 0, 1, 300, 200, 0, 0, 0, 300, 0, false, 0);  // a fireball with its light
  const uint64_t before = hash_state(w.g);
  for (int frame = 0; frame < 3; ++frame) {
    w.dev.calls.clear();
    game_render(w.g);
    int glows = 0;
    for (const auto& c : w.dev.of(FakeDevice::Op::Texture)) glows += c.image == w.g.gfx.glows[0].image.get();
    EXPECT_EQ(glows, 1) << frame;
    // Each frame queues its own sources: the light and the fireball, never more.
    EXPECT_EQ(w.g.match.frame_lights.count, 2) << frame;
  }
  EXPECT_EQ(hash_state(w.g), before);
}
