// game_render: the world back to front, then the menu, the heads-up texts and the cursor.
#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "characters/arrivals.h"
#include "characters/character.h"
#include "characters/character_draw.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/particle.h"
#include "gfx/graphics.h"
#include "gfx/text.h"
#include "match/hud.h"
#include "match/match.h"
#include "match/tool_use.h"
#include "missions/mission_ammo.h"
#include "missions/mission.h"
#include "platform/device.h"
#include "weapons/beam.h"
#include "weapons/flung.h"
#include "weapons/lightning.h"
#include "weapons/melee.h"
#include "world/light.h"
#include "world/liquid.h"
#include "world/terrain.h"
#include "world/weather.h"
#include "menus/ingame_menu.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The clamp lets callers pass a ramp that overshoots: 1600 gives full alpha and a negative value
// gives 0, where a bare cast would spill into wrong bits.
uint32_t white_alpha(int a) {
  return (static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24) | 0xFFFFFFu;
}

// Returns the length of the longest line and sets *lines. Only '\r' starts a line and '\n' is
// skipped, so "\r\n" counts once: "ab\r\ncde" gives 3 characters and 2 lines. An empty text gives
// 0 characters but still 1 line. One byte is one character in Windows-1250.
int text_width_chars(const std::string& s, int* lines) {
  int longest = 0, cur = 0;
  *lines = 1;
  for (char c : s) {
    if (c == '\r') {
      ++*lines;
      cur = 0;
    } else if (c != '\n') {
      longest = std::max(longest, ++cur);
    }
  }
  return longest;
}

// A loaded picture of the fixed list by file name, or null.
Image* image(Game& g, std::string_view file) {
  TSprite* s = find_sprite(g.gfx, std::string(file));
  return s ? s->image.get() : nullptr;
}

// The pointers are borrowed from the sprites in g.gfx, so game_render collects them afresh each
// frame instead of keeping them across a texture reload.
SkyImages sky_images(Game& g) {
  SkyImages img;
  img.sun = g.gfx.sun.image.get();
  img.moon = g.gfx.moon.image.get();
  img.star = g.gfx.star.image.get();
  img.rain = g.gfx.rain.image.get();
  img.snow = g.gfx.snow.image.get();
  img.cloud = g.gfx.cloud.image.get();
  img.glare = g.gfx.glows[0].image.get();
  return img;
}

// Converts degrees to the 256-step circle of box_rotated: 360 / 256 = 1.40625, so 90 becomes 64.
// It truncates toward zero and does not wrap, so 360 gives 256 and -90 gives -64.
int to256(double degrees) { return static_cast<int>(delphi::trunc(degrees / 1.40625)); }

void quad_image(Device& d, Image* img, float x, float y, float w, float h, int pattern,
                uint32_t colour, int effect) {
  // A missing picture draws nothing, which lets callers pass the result of image() straight in.
  if (!img) return;
  PointF p[4];
  Device::box(x, y, w, h, p);
  const uint32_t c[4] = {colour, colour, colour, colour};
  d.texture_map(*img, p, c, pattern, effect);
}

// px and py are measured inside the w by h picture: the aiming pointer, 51 by 51, passes 25.5 and
// 25.5 to turn about its middle.
void rotated_image(Device& d, Image* img, float x, float y, float w, float h, float px, float py,
                   int angle256, int pattern, uint32_t colour, int effect) {
  if (!img) return;
  PointF p[4];
  Device::box_rotated(x, y, w, h, px, py, angle256, 1.0f, p);
  const uint32_t c[4] = {colour, colour, colour, colour};
  d.texture_map(*img, p, c, pattern, effect);
}

// A pattern at its own size centred on (x, y).
void centred_pattern(Device& d, Image* img, float x, float y, int pattern, uint32_t colour) {
  // Needed here although quad_image tests as well, because the pattern size is read from the
  // picture first.
  if (!img) return;
  const float w = static_cast<float>(img->pattern_width()),
              h = static_cast<float>(img->pattern_height());
  quad_image(d, img, x - w / 2, y - h / 2, w, h, pattern, colour, kEffectBlendDiffuse);
}

void draw_floating_texts(Game& g) {
  for (const FloatingText& t : g.match.texts) {
    // Texts whose life has run out can still be in the list.
    if (t.life <= 0) continue;
    const TextPlacement p = floating_text_placement(g, t);
    draw_text_sized(g, t.text, p.colour, p.char_w, false, p.char_h, Vec2{p.x, p.y});
  }
}

void draw_info_box(Game& g) {
  Device& d = *g.device;
  const int idx = g.hud_character;
  // hud_character is only an index; its character may have died or the index may no longer be
  // valid.
  if (!g.characters.valid(idx) || !g.characters[idx].alive) return;
  const CharacterInfo c = character_info(g, idx);
  const InfoBox b = info_box(g, c);
  // The colour's own alpha byte is masked off and replaced by 0x60, so the box stays translucent
  // for any team colour.
  const uint32_t fill = (static_cast<uint32_t>(c.team_colour) & 0xFFFFFFu) | 0x60000000u;
  d.frame_rect(static_cast<float>(b.box.x), static_cast<float>(b.box.y),
               static_cast<float>(b.box.w), static_cast<float>(b.box.h), fill, 0x90909090u,
               kEffectBlend);
  const TCharacter& ch = g.characters[idx];
  // Joins the box corner nearest the cursor to the character, whose world position becomes a
  // screen position by subtracting the camera.
  d.line(static_cast<float>(b.corner_x), static_cast<float>(b.corner_y),
         static_cast<float>(ch.x - g.camera_x), static_cast<float>(ch.y - g.camera_y), 0x90909090u,
         0x90909090u, kEffectBlend);
  // Rows are 8 pixels apart from 2 pixels below the top edge, so the fifth spans 34 to 42 and fits
  // the box height of 44.
  for (int i = 0; i < 5; ++i)
    draw_text_sized(g, b.lines[static_cast<size_t>(i)], kWhite, 6, false, 8,
                    Vec2{b.box.x + 2.0, b.box.y + 2.0 + 8 * i});
}

void draw_statistics(Game& g) {
  MatchState& m = g.match;
  if (!g.show_statistics) return;
  if (m.stats_display_ticks < kStatsShowTicks) {
    const uint32_t colour = statistics_colour(m.stats_display_ticks);
    for (const StatLine& l : statistics_lines(g))
      draw_text_small(g, l.text, g.screen_w - 1, l.y, true, colour);
  }
}

void draw_message_and_tooltip(Game& g) {
  MatchState& m = g.match;
  // The tick count runs down, so the text is solid until the last 14 ticks and then fades from
  // alpha 224 to 16.
  if (m.message_ticks > 0)
    draw_text_sized(g, m.message, fading_white(m.message_ticks, 14), 8, false, 10, Vec2{0, 0});
  if (g.world.paused) draw_text(g, "-PAUZA-", g.screen_w / 2 - 32, 20);
  if (m.tooltip_ticks > 0) {
    const Rect r = tooltip_rect(g);
    draw_text_small(g, m.tooltip, r.x, r.y, false, fading_white(m.tooltip_ticks, 15));
  }
}

}  // namespace

// Kind 1 draws no cursor and kind 2 a translucent one. Otherwise cursor_shape decides: -3 to -1
// are special pictures, 0 is the aiming pointer with its tool badge, and other values are pattern
// numbers in kursor.tga.
void draw_cursor(Game& g) {
  if (!g.device) return;
  MatchState& m = g.match;
  Device& d = *g.device;
  const int kind = g.cursor_kind;
  if (kind == 1) return;
  const uint32_t ca = white_alpha(kind == 2 ? 120 : 255);
  const float mx = static_cast<float>(g.mouse_x), my = static_cast<float>(g.mouse_y);
  const int a = g.throw_angle;
  const int s = g.throw_strength;
  // The throw angle is in degrees with 0 pointing up and 90 to the right, hence x uses +sine and y
  // uses -cosine below.
  const double sn = sin_table(a), cs = cos_table(a);
  Image* kursor = image(g, "kursor.tga");

  // The grab marker does not depend on the shape and is drawn first, so the shape covers it where
  // they overlap.
  if (g.grab_active) centred_pattern(d, kursor, mx + 25, my - 25, 11, ca);

  const ToolUse& tu = g.tools;
  const SpecialWeaponsState& ws = g.weapons;
  switch (g.cursor_shape) {
    case -3: {
      Image* fan = image(g, "wentylator.tga");
      // The pattern count is the divisor of the modulo below, so a picture with no patterns must
      // be kept out.
      if (fan && fan->pattern_count() > 0)
        centred_pattern(d, fan, mx, my,
                        static_cast<int>(delphi::trunc(tu.fan_rotation)) % fan->pattern_count(),
                        ca);
      break;
    }
    case -2: {
      // The swing follows a sine: phase 0 rests at a + 180 degrees, phase 10 adds the full 90, and
      // phase 20 is back at rest.
      const double turn = sin_table(9 * ws.hammer_phase) * 90 + a + 180;
      rotated_image(d, image(g, "mlotek1.tga"), mx, my, 150, 65, 130, 35, to256(turn), 0, ca,
                    kEffectBlendDiffuse);
      break;
    }
    case -1: {
      float px = mx, py = my;
      // A running chainsaw shakes by whole pixels. The offsets come from render_rng, so each frame
      // drawn here advances that generator twice.
      if (ws.chainsaw_running) {
        px += static_cast<float>(m.render_rng.next(9) - 5);
        py += static_cast<float>(m.render_rng.next(9) - 5);
      }
      // The blade picture steps through patterns 0 to 9, one for each world tick.
      rotated_image(d, image(g, "pila.tga"), px, py, 100, 43, 77, 25, to256(a + 90.0),
                    static_cast<int>(g.world_ticks % 10), ca, kEffectBlendDiffuse);
      break;
    }
    case 0: {
      if (kursor) {
        // The mouse kick tilts the pointer in 256ths of a turn: a kick sum of 6.4 gives 64, a
        // quarter turn.
        rotated_image(d, kursor, mx, my, 51, 51, 25.5f, 25.5f,
                      static_cast<int>(delphi::trunc(10.0 * (g.mouse_kick_x + g.mouse_kick_y))), 0,
                      ca, kEffectBlendDiffuse);
      }
      if (m.pointer_in_world) {
        // Strength lengthens the aim line: 0 gives 15 pixels and 90 gives 45. The integer copy len
        // sizes the picture, while reach places its middle and its tip.
        const double reach = s / 3.0 + 15;
        const int len = s / 3 + 15;
        // The line picture turns about its middle, so the middle goes at half the reach; the line
        // then runs from the pointer to the crosshair.
        const float cx = static_cast<float>(delphi::trunc(mx + sn * reach / 2));
        const float cy = static_cast<float>(delphi::trunc(my - cs * reach / 2));
        rotated_image(d, image(g, "celownik.tga"), cx, cy, 1, static_cast<float>(len), 0.5f,
                      len / 2.0f, to256(a), 0, ca, kEffectBlendDiffuse);
        centred_pattern(d, kursor, mx + static_cast<float>(delphi::trunc(sn * reach)),
                        my - static_cast<float>(delphi::trunc(cs * reach)), 1, ca);
      }
      // The tool badge on the side opposite the aim.
      const uint32_t cb =
          white_alpha(tu.tool_cooldown == 0 ? 255 : std::max(16, 176 - 5 * tu.tool_cooldown));
      // Gives whole-pixel offsets, truncated toward zero. Callers subtract the sine part and add
      // the cosine part, the reverse of the aim, so at angle 0 the badge sits 30 pixels below the
      // pointer.
      auto off = [&](double r, double v) { return static_cast<float>(delphi::trunc(r * v)); };
      d.line(mx - off(6, sn), my + off(6, cs), mx - off(26, sn), my + off(26, cs), 0x60707070u,
             0xE0606060u, kEffectBlend);
      const float bx = mx - off(30, sn), by = my + off(30, cs);
      const int tool = g.current_tool;
      // Each tool owns 20 consecutive patterns, so tool 3 in phase 5 uses pattern 65; a tool
      // number out of range would pick a wrong one. The tint cb shows the cooldown: alpha 171 at
      // 1, falling by 5 a tick to a floor of 16, then 255 once it reaches 0.
      if (tool_in_range(tool))
        quad_image(d, image(g, "kursor-podb.tga"), bx - 7, by - 7, 14, 14,
                   tool * 20 + g.anim_phase, cb, kEffectBlendDiffuse);
      quad_image(d, g.gfx.tool_icon.image.get(), bx - 6, by - 6, 12, 12, g.anim_phase, cb, kEffectBlendDiffuse);
      // The grid goes over the icon to mark a tool that cannot be used now, with the same cooldown
      // fade.
      if (!tool_available(g, tool))
        quad_image(d, image(g, "menukratka22x22.tga"), bx - 6, by - 6, 12, 12, 1, cb,
                   kEffectBlendDiffuse);
      // A negative count means there is no number to show, while 0 is still drawn. The number sits
      // 40 pixels out, just beyond the badge.
      if (g.mission_active && mission_ammo(g, tool) >= 0) {
        draw_text_sized(g, std::to_string(mission_ammo(g, tool)), kWhite, 8, false, 11,
                        Vec2{mx - off(40, sn) - 6.0, my + off(40, cs) - 6.0});
      }
      break;
    }
    default: centred_pattern(d, kursor, mx, my, g.cursor_shape, ca); break;
  }
}

// Puts a dot before each group of three digits counted from the right: 1234567 at width 9 becomes
// "001.234.567". A leading minus is copied first and left out of the count, so no dot can follow
// it directly.
std::string grouped_zeros(int64_t value, int width) {
  std::string s = format_zeros(value, width);
  if (s.size() <= 3) return s;
  const size_t lead = (s[0] == '-') ? 1 : 0;
  const size_t n = s.size() - lead;
  std::string out(s, 0, lead);
  for (size_t i = 0; i < n; ++i) {
    // n - i is the number of digits still to come; i > 0 prevents a dot at the front when n is a
    // multiple of three.
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += s[lead + i];
  }
  return out;
}

std::array<StatLine, 4> statistics_lines(const Game& g) {
  const Statistics& s = g.stats;
  // Negative play time shows as zero. Hours are not wrapped: 3725 seconds reads "C:1:02:05".
  const int64_t secs = std::max<int64_t>(0, s.play_seconds);
  return {{{"P:" + grouped_zeros(s.points, 9), 0},
           {"T:" + format_zeros(s.corpses, 9), 11},
           {"PC:" + format_zeros(s.packages, 7), 22},
           {"C:" + std::to_string(secs / 3600) + ":" + format_zeros((secs / 60) % 60, 2) + ":" +
                format_zeros(secs % 60, 2),
            33}}};
}

// Solid white up to tick 340, then alpha falls by 16 every four ticks, from 240 at tick 341 to 0
// at tick 400.
uint32_t statistics_colour(int32_t ticks) {
  if (ticks < 341) return kWhite;
  return white_alpha(16 * (100 - ticks / 4));
}

// For a counter that runs down: above fade it is solid, and from there alpha is 16 per remaining
// tick, so 5 ticks left gives 80.
uint32_t fading_white(int32_t ticks, int32_t fade) {
  return ticks <= fade ? white_alpha(16 * ticks) : kWhite;
}

TextPlacement floating_text_placement(const Game& g, const FloatingText& t) {
  TextPlacement p;
  // The two branches meet without a jump: 8 * 20 is 160, which is 0xA0.
  p.colour = t.life > 20 ? 0xA0FFFFFFu : white_alpha(8 * t.life);
  const double len = static_cast<double>(t.text.size());
  const double sx = t.x - g.camera_x + g.shake_x;
  const double sy = t.y - g.camera_y + g.shake_y;
  // Style 0 grows while it rises. At life 96 the size is 0 at the anchor, at 48 it is 16 and 48
  // pixels higher, and near 0 it is 32 and 96 higher. Half the text width is subtracted to keep it
  // centred.
  if (t.style == 0) {
    const int size = 32 - t.life / 3;
    p.char_w = p.char_h = size;
    p.x = sx - size * len / 2;
    p.y = sy + t.life - 96;
  } else {
    p.char_w = 6;
    p.char_h = 9;
    p.x = sx - 6 * len / 2;
    // Other styles keep their size and rise half as far, 48 pixels between life 96 and 0.
    p.y = sy - (96 - t.life) / 2;
  }
  return p;
}

// Allows 6 pixels per character and 13 per line. With tooltip_x at -1 the box follows the mouse,
// and 3 * chars is half its width, which centres it on the pointer.
Rect tooltip_rect(const Game& g) {
  const MatchState& m = g.match;
  int lines = 1;
  const int chars = text_width_chars(m.tooltip, &lines);
  Rect r;
  r.w = 6 * chars;
  r.h = 13 * lines;
  if (m.tooltip_x == -1) {
    r.x = g.mouse_x - 3 * chars;
    r.y = g.mouse_y - 13;
  } else {
    r.x = m.tooltip_x;
    r.y = m.tooltip_y;
  }
  // The upper limit is applied before the lower one, so a text wider than the screen starts at 0
  // and runs off the right. On a 640 wide screen a 60 wide tooltip gets no further right than 577.
  r.x = std::max(0, std::min(r.x, g.screen_w - 3 - r.w));
  r.y = std::max(0, std::min(r.y, g.screen_h - 10 - r.h));
  return r;
}

CharacterInfo character_info(const Game& g, int index) {
  CharacterInfo info;
  if (!g.characters.valid(index)) return info;
  const TCharacter& c = g.characters[index];
  // The team number indexes the team records below, so one outside 0..9 leaves with the default
  // values.
  if (c.team < 0 || c.team > 9) return info;
  const Tdruzyna& t = g.team(c.team);
  info.team = c.team;
  info.strength = c.strength;
  info.initial_strength = t.initial_strength;
  info.held_kind = c.held_kind;
  info.held_count = c.held_count;
  // Held kinds 1..4 map to max_ammo[0..3]; empty hands have no entry and show 0.
  info.max_ammo = c.held_kind >= 1 && c.held_kind <= 4 ? t.max_ammo[static_cast<size_t>(c.held_kind - 1)] : 0;
  info.oxygen = c.oxygen;
  info.max_oxygen = t.max_oxygen;
  info.team_colour = t.colour;
  return info;
}

// Opens the box toward the middle of the screen, 50 pixels from the cursor on both axes. On an 800
// wide screen, mouse x 100 puts it at 150 to 250 and mouse x 700 at 550 to 650. The corner is the
// one facing the cursor, where the connecting line starts.
InfoBox info_box(const Game& g, const CharacterInfo& c) {
  InfoBox b;
  b.box.w = 100;
  b.box.h = 44;
  const bool left = g.mouse_x < g.screen_w / 2;
  const bool upper = g.mouse_y < g.screen_h / 2;
  b.box.x = left ? g.mouse_x + 50 : g.mouse_x - 50 - b.box.w;
  b.box.y = upper ? g.mouse_y + 50 : g.mouse_y - 50 - b.box.h;
  b.corner_x = left ? b.box.x : b.box.x + b.box.w;
  b.corner_y = upper ? b.box.y : b.box.y + b.box.h;
  static const std::array<std::string, 5> kItems = {"brak", "granat", "bomba", "karabin",
                                                    "dynamit"};
  // An unknown kind falls back to "brak", which keeps the index inside kItems.
  const int kind = (c.held_kind >= 0 && c.held_kind < 5) ? c.held_kind : 0;
  // Labels with Polish letters are converted because the text routines take Windows-1250 bytes;
  // plain ASCII labels need no conversion. Teams count from 0 but are shown from 1.
  b.lines[0] = cp1250::from_utf8("druż:") + std::to_string(c.team + 1);
  b.lines[1] = cp1250::from_utf8("siła:") + std::to_string(c.strength) + "/" +
               std::to_string(c.initial_strength);
  b.lines[2] = cp1250::from_utf8("broń:") + kItems[static_cast<size_t>(kind)];
  b.lines[3] = "amun:" + std::to_string(c.held_count) + "/" + std::to_string(c.max_ammo);
  b.lines[4] = "tlen:" + std::to_string(c.oxygen) + "/" + std::to_string(c.max_oxygen);
  return b;
}

// The screen area the world is drawn in: the part above the menu, narrowed and centred on an axis
// where the terrain is smaller. A terrain 600 wide on an 800 wide screen gives x 100 and width
// 600.
Rect world_view(const Game& g) {
  Rect r;
  const int view_h = std::max(0, g.screen_h - g.menu_height);
  r.x = 0;
  r.y = 0;
  r.w = g.screen_w;
  r.h = view_h;
  if (g.terrain.width < g.screen_w) {
    r.w = std::max(0, g.terrain.width);
    r.x = (g.screen_w - r.w) / 2;
  }
  if (g.terrain.height < view_h) {
    r.h = std::max(0, g.terrain.height);
    r.y = (view_h - r.h) / 2;
  }
  return r;
}

Rect scope_clip(const Game& g, const Rect& v) {
  // The visible square is 140 pixels wide, or 420 while button 1 is held, before it is cut to the
  // view.
  const int half = g.input.button(1) ? 210 : 70;
  const int x1 = std::max(v.x, g.mouse_x - half), y1 = std::max(v.y, g.mouse_y - half);
  const int x2 = std::min(v.x + v.w, g.mouse_x + half), y2 = std::min(v.y + v.h, g.mouse_y + half);
  // Width and height stop at 0, so a square wholly outside the view becomes empty and not
  // negative.
  return Rect{x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

void game_render(Game& g) {
  if (!g.device) return;
  Device& d = *g.device;
  MatchState& m = g.match;
  const int view_h = g.screen_h - g.menu_height;

  clear_dynamic_lights(g);  // this frame's lens-flare sources are queued from here on

  // The view and its clip (or the sniper's scope).
  if (g.terrain.width < g.screen_w || g.terrain.height < view_h) d.clear(kOpaqueBlack);
  d.begin_scene();
  const Rect view = world_view(g);
  // Kept in the match state for the whole frame, since the overlay and the cursor further down
  // depend on it too.
  m.scope_clip = g.current_tool == 29 && g.ui_state == 0 && g.mouse_x >= view.x &&
                 g.mouse_x < view.x + view.w && g.mouse_y >= view.y && g.mouse_y < view.y + view.h;
  if (m.scope_clip) {
    // Blacks out the whole view before the clip shrinks; afterwards nothing outside the square can
    // be painted, and the previous picture would remain there.
    d.rect(static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
           static_cast<float>(view.h), kOpaqueBlack, kEffectOpaque);
    const Rect c = scope_clip(g, view);
    d.set_clip(c.x, c.y, c.w, c.h);
  } else {
    d.set_clip(view.x, view.y, view.w, view.h);
  }

  const SkyImages sky = sky_images(g);
  draw_sky(g, d, sky);
  if (g.world.clouds) draw_clouds(g, d, sky, true);
  // The mask view replaces the terrain together with the light layer behind it.
  if (g.ui_state == 1 && g.edit_settings.mask_view) {
    draw_mask_view(g);
  } else {
    // Lights come in two passes: layer 1 here, so the terrain covers it, and layer 0 after the
    // liquid, over the world drawn so far.
    if (g.lights_on) draw_lights(g, d, 1);
    draw_terrain(g);
  }
  if (g.mission_active) draw_mission_flags(g);

  // The pools.
  draw_items(g);
  draw_characters(g);
  draw_mines(g);
  draw_gore(g);
  draw_heavy(g);
  draw_animals(g);
  draw_particles(g, d);
  draw_projectiles(g);
  const bool beam = g.weapons.beam_length > 0;
  if (beam) draw_beams(g, d);
  // Runs in every frame, beam or not, so that the sound code also learns when the beam has
  // stopped.
  update_beam_sounds(g, beam);
  if (g.weapons.lightning_timer > 0) draw_lightning(g, d);
  draw_ray_light(g);
  draw_bubbles(g, d);
  draw_explosions(g, d);
  if (g.world.rain || g.world.snow) draw_precipitation(g, d, sky);
  if (g.world.clouds) draw_clouds(g, d, sky, false);

  draw_rope_preview(g);  // while a rope mine is being laid
  if (g.world.liquid_kind != 0) draw_liquid(g, d);
  if (g.lights_on) draw_lights(g, d, 0);
  // Comes after the liquid and the front lights, so flung bodies are covered by neither.
  draw_flung_bodies(g, d);
  if (g.menu_page == 4) draw_entrances(g);
  if (g.lens_flares_on) draw_lens_flares(g, d);
  if (m.scope_clip) draw_scope_overlay(g);
  if (g.menu_page == 1) draw_edit_previews(g);

  // Texts over the world, the menu, the information box.
  d.set_clip(0, 0, g.screen_w, std::max(0, view_h));
  // The clip was just widened from the view or scope square, so texts may reach past a small
  // terrain or the scope but not into the menu.
  draw_floating_texts(g);
  // The menu lies below the world area, so the clip must be lifted before it is drawn.
  d.reset_clip();
  if (g.menu_height > 0) ingame_menu::draw_menu(g);
  // The mouse test hides the box while the pointer is over the menu.
  if (g.show_character_info && g.hud_character >= 0 && g.mouse_y < view_h) draw_info_box(g);

  // Placing an entrance or a light.
  if (g.menu_page == 4 && g.ui_state == 2) {
    Image* img = image(g, "wejscia.tga");
    if (img)
      d.draw_pattern_color(*img, static_cast<float>(g.mouse_x - 20),
                           static_cast<float>(g.mouse_y - 20), 0, kWhite, kEffectBlendDiffuse);
  }
  if (g.menu_page == 1 && g.ui_state == 4) {
    // The 50 by 50 preview is shifted by 25 to centre it on the pointer.
    quad_image(d, image(g, "latarka.tga"), static_cast<float>(g.mouse_x - 25),
               static_cast<float>(g.mouse_y - 25), 50, 50, 0, 0x70FFFFFFu, kEffectAddAlpha);
  }

  draw_statistics(g);
  if (g.mission_active) draw_mission_hud(g);
  draw_message_and_tooltip(g);
  // The briefing while it is shown, the result once the mission has ended.
  if (mission_screen_shown(g)) draw_mission_screen(g);
  // Drawn last so that it lies over the menu and the mission screen; in the scope view the overlay
  // takes its place.
  if (!m.scope_clip) draw_cursor(g);
  d.end_scene();
  d.present();
}
