// Lights: the terrain's lights (placed by objects and by the light tool, drawn behind or
// in front of the world, saved with terrains) and the light sources of the frame being
// drawn, which make the lens-flare overlay.
#pragma once
#include <array>
#include <cstdint>

#include "common/mathutil.h"

struct Game;
class Device;

constexpr int kMaxLights = 100;  // terrain lights, not configurable
constexpr int kMaxSplats = 100;  // the frame's light sources hold max_splats - 1

// A terrain light, as read from an object's properties file and stored with terrains.
struct TLight {
  int32_t x = 0, y = 0;
  uint8_t kind = 0;  // picture: 0 torch, 1 and 2 the two glows
  int16_t size = 0;
  int16_t angle = 0;
  int32_t colour = 0;  // drawing colour, intensity in the alpha byte
  uint8_t destroyable = 1;
  uint8_t effect = 0;  // 1: drawn additively
  uint8_t back = 0;    // drawn behind the terrain picture
};

// One light source of the current frame (lens flares), in screen pixels.
struct TDynamicLight {
  int32_t x = 0, y = 0;
  int32_t colour = 0;
  int32_t radius = 0;
};

// The light sources queued while one frame is drawn. It belongs to the renderer: it is
// emptied when a frame starts and never touches the simulation.
struct FrameLights {
  std::array<TDynamicLight, kMaxSplats - 1> lights{};
  int32_t count = 0;
};

// What the light tool places (the lights sub-page of the terrain-editing menu).
struct LightTool {
  int32_t colour = 0xFFFFFF;  // drawing colour, red in the low byte
  int32_t intensity = 200;    // 5..255: the alpha of the colour
  int32_t angle = 0;          // 0..255
  int32_t kind = 1;           // 0..2
  int32_t size = 120;         // 5..400
  int32_t effect = 1;         // 0..1
  int32_t destroyable = 1;
  int32_t back = 0;
};

// --- Terrain lights --------------------------------------------------------------------

// Appends a light at light_count + 1 and selects it; nothing when the list is full or the
// point lies outside 0..width, 0..height. Returns its index or 0.
int add_light(Game& g, Vec2 at, int32_t colour, int back, int destroyable, int effect, int angle, int size,
              int kind);
// add_light with the light tool's settings (values clamped to the menu's ranges).
int add_light_from_tool(Game& g, Vec2 at);
// The same for a light record read from a file or an object's properties.
int add_light(Game& g, const TLight& light);
// Removes light i (1..light_count): later records move down; selected_light stays in range.
void remove_light(Game& g, int i);
// The light editor (tick, light tool active): the light under the pointer is selected, and
// while the left button holds it the light follows the pointer.
void edit_lights_with_mouse(Game& g);
// Draws the lights whose back flag equals `back`, and queues their lens-flare sources.
void draw_lights(Game& g, Device& d, int back);

// --- Lens flares -----------------------------------------------------------------------

// Queues a source for this frame's flares (screen position including the shake); nothing
// when lens flares are off, the radius is 48 or less or the frame's list is full.
void add_dynamic_light(Game& g, Vec2 screen, int radius, int32_t colour);
// Empties the frame's list (the render, when a frame starts).
void clear_dynamic_lights(Game& g);
// Draws every queued source as seven flare elements lined up through the screen centre.
void draw_lens_flares(Game& g, Device& d);

// One element of a flare as draw_lens_flares places it: the square's top-left corner, its
// side, the pattern of "flara.tga" and the alpha (0 = not drawn).
struct FlareElement {
  float x = 0, y = 0;
  int side = 0;
  int pattern = 0;
  int alpha = 0;
};
// The seven elements of the flare of one light on a screen of the given size.
std::array<FlareElement, 7> lens_flare_elements(const TDynamicLight& l, int screen_w, int screen_h);
