#include "world/liquid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "app/game.h"
#include "entities/blast.h"
#include "sound/sound.h"
#include "common/delphi.h"
#include "common/mathutil.h"
#include "platform/device.h"
#include "world/terrain.h"

namespace {

constexpr int32_t kSprayColour = 0xDF8030;  // particles of the liquid take the preset's colour
constexpr int kBands = 20;
// Far more droplets than any pool holds; keeps a huge radius from looping for long.
constexpr int64_t kMaxDropletAttempts = 10000;

bool has_liquid(const Game& g) { return g.world.liquid_kind >= 1 && g.world.liquid_kind <= 5; }

int last_column(const Game& g) { return static_cast<int>(g.liquid_columns.size()) - 1; }

// Random(n) with n a truncated Double that may lie outside the 32-bit range.
int32_t random_upto(Game& g, double n) {
  const int64_t k = delphi::trunc(n);
  return g.random(static_cast<int32_t>(std::clamp<int64_t>(k, 0, std::numeric_limits<int32_t>::max())));
}

// Steps 6 and 7 of the surface step for one column.
void clamp_column(TLiquidColumn& c, double level) {
  if (c.height < level - kLiquidReach) {
    if (c.velocity < -0.3) c.velocity = -0.3;
    c.height = level - kLiquidReach;
  }
  if (c.height > level + kLiquidReach) {
    if (c.velocity > 0.3) c.velocity = 0.3;
    c.height = level + kLiquidReach;
  }
}

// A random point of the surface inside the view: x, or -1 when the point lies outside
// the terrain or the mask is solid at (x, air_y).
int surface_point(Game& g, int air_y) {
  const int x = g.camera_x + g.random(g.screen_w);
  if (x < 0 || x >= g.terrain.width) return -1;
  if (terrain_solid_at(g.terrain, x, air_y)) return -1;
  return x;
}

// Direction of a spark or spatter thrown up from the surface, in degrees.
int spray_direction(Game& g) {
  const int side = g.random(2);
  const int a = g.random(90) + 180;
  return side * a + g.random(90);
}

// n sparks or spatters (particle preset `preset`) thrown up from the surface point x at up to
// max_speed; lava sparks and blood spatter differ only in these.
void surface_spray(Game& g, int x, int level, int n, double max_speed, int preset) {
  for (int k = 0; k < n; ++k) {
    const int size = g.random(4);
    const int dir = spray_direction(g);
    const double speed = g.random_real() * max_speed;
    spawn_particle(g, true, size, false, x, level - 1, dir, speed, 0, true, 255, preset, kSprayColour);
  }
}

void lava_effects(Game& g) {
  const int level = g.world.liquid_y;
  const int kind = g.world.liquid_kind;
  if (g.random(2) == 0) {
    const int x = surface_point(g, level - 1);
    if (x >= 0) {
      if (g.random(2) == 0) {
        // A puff of steam.
        const int ticks = g.random(5);
        const double vx = g.random_real() / 2 - 0.25;
        const double vy = -1.5 * g.random_real();
        const int opacity = 50 + g.random(150);
        const int size = 100 + g.random(350);
        spawn_explosion(g, 1, 1, ticks, x, level - 2, vx, vy, opacity, size, 0x00FFFF, true, 0);
      } else {
        // A flame leaping out.
        const double vx = 0.5 - g.random_real();
        const double vy = -g.random_real() / 1.6;
        const int gravity = -20 - g.random(15);
        const int fuse = 8 + g.random(10);
        spawn_projectile(g, false, -1, 10, x, level - 1, vx, vy, 5, 4, gravity, 5, 0, fuse, 1, 0, 0, 0);
      }
    }
  } else if (g.random(10) == 0) {
    const int x = surface_point(g, level - 1);
    if (x >= 0) {
      surface_spray(g, x, level, g.random(5) + 2, 8, 2);
    }
  }
  if (g.random(100) == 0) {
    const int x = surface_point(g, level - 1);
    if (x >= 0) {
      // A gush: droplets thrown up and a dent in the surface.
      const int s = liquid_level_at(g, x);
      const int n = g.random(15) + 6;
      for (int k = 0; k < n; ++k) {
        const int size = g.random(5);
        const double vx = 2 * g.random_real() - 1;
        const double vy = -std::fabs(1.4 * g.random_real() + 0.6);
        spawn_particle(g, false, size, false, x, s - 2, vx, vy, 2, true, 0, kind, kSprayColour);
      }
      disturb_liquid(g, 9, 25 + g.random(25), -0.75, x);
    }
  }
}

void acid_effects(Game& g) {
  const int level = g.world.liquid_y;
  int x = surface_point(g, level);
  if (x >= 0) {
    // Fizzing: the bubble starts downward and turns up.
    const int opacity = 55 + g.random(200);
    const int size = 30 + g.random(150);
    const double vy = g.random_real();
    spawn_bubble(g, opacity, size, x, liquid_level_at(g, x) + 1, 0, vy);
  }
  if (g.random(20) == 0) {
    x = surface_point(g, level - 1);
    if (x >= 0) {
      const double vx = 0.5 - g.random_real();
      const double vy = -g.random_real() - 0.4;
      const int fuse = 120 + g.random(40);
      const int opacity = 10 + g.random(60);
      spawn_projectile(g, false, -1, 20, x, level - 1, vx, vy, 16, 14, 0, 16, 1, fuse, opacity, 0, 0, 0);
    }
  }
}

void blood_effects(Game& g) {
  const int level = g.world.liquid_y;
  if (g.random(20) != 0) return;
  const int x = surface_point(g, level - 1);
  if (x < 0) return;
  surface_spray(g, x, level, g.random(6) + 4, 3, 0);
}

uint32_t abgr(int a, int b, int g, int r) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return c(a) << 24 | c(b) << 16 | c(g) << 8 | c(r);
}

// The acid's shimmer: added to the red of its colours.
int acid_shimmer(int lava_phase) { return static_cast<int>(delphi::trunc(sin_table(2 * lava_phase) * 20)); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Surface

void init_liquid_columns(Game& g, int count) {
  const TLiquidColumn rest{static_cast<double>(g.world.liquid_y), 0.0};
  g.liquid_columns.assign(static_cast<size_t>(std::max(count, 0)) + 1, rest);
}

int32_t liquid_level_at(const Game& g, double x) {
  const int32_t level = g.world.liquid_y;
  if (!(x >= 0) || x >= g.terrain.width) return level;  // also NaN
  const size_t i = static_cast<size_t>(x / LIQUID_COLUMN_WIDTH);
  if (i >= g.liquid_columns.size()) return level;
  return static_cast<int32_t>(delphi::trunc(g.liquid_columns[i].height));
}

void disturb_liquid(Game& g, int32_t span, double strength, double velocity, double x) {
  if (!std::isfinite(x) || !std::isfinite(velocity) || !std::isfinite(strength)) return;
  const int64_t max = last_column(g);
  const double half = span / 2.0 / LIQUID_COLUMN_WIDTH;
  int64_t first = delphi::trunc(x / LIQUID_COLUMN_WIDTH - half);
  int64_t last = delphi::trunc(x / LIQUID_COLUMN_WIDTH + half);
  if (first > max || last < 0) return;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, max);
  if (std::fabs(velocity) < 1 && g.random(5) == 0) velocity = velocity > 0 ? 1 : -1;
  const double add = velocity / 10 * strength / 2;
  for (int64_t i = first; i <= last; ++i) g.liquid_columns[static_cast<size_t>(i)].velocity += add;
}

void stir_liquid(Game& g) {
  const int max = last_column(g);
  for (int i = 1; i <= max; i += g.random(3) + 1)
    g.liquid_columns[static_cast<size_t>(i)].height += (g.random_real() - 0.5) * 4;
}

void update_liquid(Game& g) {
  if (!has_liquid(g) || g.liquid_columns.empty()) return;
  const int kind = g.world.liquid_kind;
  const double D = liquid_springs[kind].damping;
  const double K = liquid_springs[kind].divisor;
  const double level = g.world.liquid_y;
  auto& col = g.liquid_columns;
  const int max = last_column(g);
  for (int i = 0; i <= max; ++i) {
    TLiquidColumn& c = col[static_cast<size_t>(i)];
    if (i < max) c.velocity += (col[static_cast<size_t>(i + 1)].height - c.height) / K;
    if (i > 0) c.velocity += (col[static_cast<size_t>(i - 1)].height - c.height) / K;
    c.height += c.velocity;
    c.velocity *= D;
    c.height = (c.height - level) * D + level;
    clamp_column(c, level);
  }

  // The wind ruffles every liquid but lava; lava and acid also boil. The touched column
  // is held within the limits like the others.
  if (kind != 2) {
    const double wind = g.world.wind;
    const int n = static_cast<int>(delphi::trunc(10 - std::fabs(wind * 15)));
    if (g.random(n) == 0) {
      TLiquidColumn& c = col[static_cast<size_t>(g.random(max))];
      c.height += (std::fabs(wind * 24) + 0.4) * (g.random_real() - 0.5);
      clamp_column(c, level);
    }
  }
  if (kind == 2 || kind == 3) {
    TLiquidColumn& c = col[static_cast<size_t>(g.random(max))];
    c.height += (g.random_real() - 0.5) * 2 * kind;
    clamp_column(c, level);
  }
}

void clamp_liquid(Game& g) {
  if (!has_liquid(g)) return;
  const double level = g.world.liquid_y;
  for (TLiquidColumn& c : g.liquid_columns) clamp_column(c, level);
}

void liquid_splash(Game& g, double factor, double r, Vec2 at) {
  const double x = at.x, y = at.y;
  if (!has_liquid(g)) return;
  if (!std::isfinite(r) || !std::isfinite(x) || !std::isfinite(y)) return;
  const double level = g.world.liquid_y;
  if (std::fabs(level - y) > r) return;  // the blast does not reach the rest surface

  // Droplets.
  if (factor > 0) {
    const int64_t n = delphi::trunc((r / 2 + random_upto(g, r / 2) + 10) / factor) + 1;
    const int kind = g.world.liquid_kind;
    const int iy = static_cast<int>(level) - 1;
    const double lift = std::fabs((r - std::fabs(level - y)) / 40);
    for (int64_t k = 0; k < std::min(n, kMaxDropletAttempts); ++k) {
      const int64_t px = delphi::trunc(random_upto(g, 2 * r) + x - r);
      if (px < 0 || px >= g.terrain.width) continue;
      if (terrain_solid_at(g.terrain, static_cast<int>(px), iy)) continue;
      const int size = g.random(5);
      const double vx = g.random_real() / 2 - 0.25;
      const double vy = -std::fabs(g.random_real()) * lift;
      spawn_particle(g, false, size, false, static_cast<double>(px), iy, vx, vy, 2, true, 0, kind, kSprayColour);
    }
  }

  // The wave: down where the blast hits from above, up where it comes from below.
  const double s = liquid_level_at(g, x);
  const double m = r / 2;
  if (s < y - m || s > y + m) return;
  const double o = std::fabs(s - y);
  const double v = s >= y ? m - o / 2 : -(m - o) / 2;
  const int64_t span = std::clamp<int64_t>(delphi::trunc(1.5 * m), 0, std::numeric_limits<int32_t>::max());
  disturb_liquid(g, static_cast<int32_t>(span), r / 14, v, x);
}

void liquid_ambience(Game& g) {
  if (!has_liquid(g)) return;
  TWorld& w = g.world;
  w.liquid_y = w.liquid_rest_y;
  g.lava_phase += 2;
  if (g.lava_phase > 359) g.lava_phase -= 360;

  if (g.random(40) == 0) {
    const int opacity = 55 + g.random(200);
    const int size = 30 + g.random(300);
    const int x = g.random(g.terrain.width);
    spawn_bubble(g, opacity, size, x, g.terrain.height, 0, 0);
  }
  switch (w.liquid_kind) {
    case 2: lava_effects(g); break;
    case 3: acid_effects(g); break;
    case 4: blood_effects(g); break;
    default: break;  // water and mud: bubbles only
  }
}

// ---------------------------------------------------------------------------------------
// Drawing

uint32_t liquid_surface_colour(int kind, int lava_phase) {
  switch (kind) {
    case 1: return 0x47FFA050u;
    case 2: return 0x98000BB3u;
    case 3: return 0x6830A050u + static_cast<uint32_t>(acid_shimmer(lava_phase));
    case 4: return 0x880020EFu;
    case 5: return 0xC7204050u;
    default: return 0;
  }
}

uint32_t liquid_band_colour(int kind, int M, int lava_phase) {
  switch (kind) {
    case 1: return abgr(71 + 2 * M, 255 - 4 * M, 160 - 4 * M, 80 - M);
    case 2: return abgr(152 + 2 * M, 0, 17 + 5 * M, 179 + 4 * M);
    case 3: return abgr(104 + 2 * M, 48 - M, 160 - 4 * M, 80 - M + acid_shimmer(lava_phase));
    case 4: return abgr(136 + 4 * M, 0, 32 - M / 2, 239 - 3 * M);
    case 5: return abgr(199 + 2 * M, 32 - M, 64 - M, 80 - M);
    default: return 0;
  }
}

void draw_liquid(Game& g, Device& d) {
  if (!has_liquid(g)) return;
  const int level = g.world.liquid_y;
  const int sw = g.screen_w, sh = g.screen_h;
  if (sh < level - g.camera_y - 5) return;  // the surface lies below the view
  const int kind = g.world.liquid_kind;

  // Surface strip: one quad per column from the previous surface point to this one, down
  // to the top of the bands.
  const uint32_t sc = liquid_surface_colour(kind, g.lava_phase);
  const uint32_t cols[4] = {sc, sc, sc, sc};
  const float bottom = static_cast<float>(std::min(level + static_cast<int>(kLiquidReach) - g.camera_y, sh));
  const auto& col = g.liquid_columns;
  for (size_t i = 0; i < col.size(); ++i) {
    const int x2 = LIQUID_COLUMN_WIDTH * static_cast<int>(i) - g.camera_x;
    const int x1 = i > 0 ? x2 - LIQUID_COLUMN_WIDTH : x2;
    if (x2 < 0 || x1 > sw) continue;  // outside the view
    const int y2 = static_cast<int>(delphi::trunc(col[i].height)) - g.camera_y;
    const int y1 = i > 0 ? static_cast<int>(delphi::trunc(col[i - 1].height)) - g.camera_y : y2;
    if (y1 >= sh && y2 >= sh) continue;
    const PointF p[4] = {{static_cast<float>(x1), static_cast<float>(y1)},
                         {static_cast<float>(x2), static_cast<float>(y2)},
                         {static_cast<float>(x2), bottom},
                         {static_cast<float>(x1), bottom}};
    d.quad(p, cols, kEffectBlend);
    d.line(p[0].x, p[0].y, p[1].x, p[1].y, sc, sc, kEffectBlend);
  }

  // Body: 20 bands from the bottom of the strip down, the last reaching the screen's
  // bottom edge.
  const double depth = g.world.liquid_level;
  const int base = level + static_cast<int>(kLiquidReach) - g.camera_y;
  for (int M = 0; M < kBands; ++M) {
    const int top = static_cast<int>(delphi::trunc(depth / kBands * M)) + base;
    const int bot = M == kBands - 1 ? sh : static_cast<int>(delphi::trunc(depth / kBands * (M + 1))) + base;
    if (bot - 1 < top || bot <= 0) continue;
    d.rect(0, static_cast<float>(top), static_cast<float>(sw), static_cast<float>(bot - top),
           liquid_band_colour(kind, M, g.lava_phase), kEffectBlend);
  }
}

// ---------------------------------------------------------------------------------------
// Explosions

void burn_disc(Game& g, int cx, int cy, int R, bool destroy) {
  TTerrain& t = g.terrain;
  if (R <= 0 || t.width <= 0 || t.height <= 0) return;
  R = std::min(R, 1 << 16);
  // cos(70 degrees x offset / R) for every column offset -R..R.
  thread_local std::vector<double> ring;
  ring.resize(static_cast<size_t>(2 * R + 1));
  const double step = 70.0 * std::numbers::pi / 180.0 / R;
  for (int k = -R; k <= R; ++k) ring[static_cast<size_t>(k + R)] = std::cos(step * k);

  // The disc's rows first; then the pixels in strips a few columns wide, so that both the
  // picture (by rows) and the mask (by columns) are read close to where they were last read.
  // Every pixel is worked out on its own, so the order changes nothing in the result.
  struct Span {
    int y, a, b;
    double row_cos;
  };
  thread_local std::vector<Span> spans;
  spans.clear();
  int left = t.width, right = -1;
  for_each_disc_row(cx, cy, R, t.height, [&](int y, int x1, int x2) {
    const int a = std::max(x1, 0), b = std::min(x2, t.width - 1);
    if (b < a) return;
    spans.push_back(Span{y, a, b, std::cos(step * (cy - y))});
    left = std::min(left, a);
    right = std::max(right, b);
    terrain_mark_dirty(t, a, y, b, y);
  });
  // Rows top to bottom; strips of 16 pixels on 64-byte boundaries of the picture's rows, the
  // picture's line a few rows ahead asked for early (its rows lie far apart in memory).
  std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.y < r.y; });
  constexpr int kStrip = 16, kAhead = 6;
  for (int s0 = left & ~(kStrip - 1); s0 <= right; s0 += kStrip) {
    const int s1 = std::min(s0 + kStrip - 1, right);
    for (size_t k = 0; k < spans.size(); ++k) {
      if (k + kAhead < spans.size()) {
        const Span& next = spans[k + kAhead];
        __builtin_prefetch(t.row(next.y) + std::clamp(s0, next.a, next.b), 1);
      }
      const Span& sp = spans[k];
      const int a = std::max(sp.a, s0), b = std::min(sp.b, s1);
      if (b < a) continue;
      uint32_t* px = t.row(sp.y);
      for (int x = a; x <= b; ++x) {
        const int64_t mm = delphi::trunc((sp.row_cos + ring[static_cast<size_t>(cx - x + R)]) * 130 - 120);
        int m = static_cast<int>(std::clamp<int64_t>(mm, 0, 255));
        uint32_t& p = px[x];
        const bool opaque = (p >> 24) != 0;
        uint8_t& v = t.column(x)[sp.y];
        bool last_hit = false, decoration = false;
        if (destroy && m > 104) {
          last_hit = v == 1;
          decoration = v == 0 && opaque;
          if (v >= 1 && v <= 9) --v;  // indestructible ground is never lowered
        }
        if (destroy && ((m > 75 && last_hit) || (m > 125 && decoration))) {
          p = 0x00FFFFFFu;
        } else if (opaque) {
          m = std::max(0, m - (v != 0 ? 20 : 40));
          const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, bl = p & 0xFF;
          if (r > 40 || gr > 40 || bl > 40)  // already black pixels stay as they are
            p = 0xFF000000u | static_cast<uint32_t>(std::max(0, r - m)) << 16 |
                static_cast<uint32_t>(std::max(0, gr - m)) << 8 | static_cast<uint32_t>(std::max(0, bl - m));
        }
      }
    }
  }
}

void blast_terrain(Game& g, int destroy, int scorch, int push, int points, int single_target, int owner,
                   int flames, double r, Vec2 at) {
  const double x = at.x, y = at.y;
  if (!std::isfinite(r) || !std::isfinite(x) || !std::isfinite(y)) return;
  auto clamp_int = [](double v) {
    return static_cast<int>(std::clamp<int64_t>(delphi::trunc(v), std::numeric_limits<int32_t>::min() / 2,
                                                std::numeric_limits<int32_t>::max() / 2));
  };
  if (destroy || scorch) burn_disc(g, clamp_int(x), clamp_int(y), clamp_int(r / 1.3), destroy != 0);
  if (push) blast_entities(g, 1, 1, flames, points, single_target, owner, r / 2, at);
  if (!(push && r > 10 && destroy)) return;

  // Screen shake.
  const int third = clamp_int(r / 3);
  g.shake_time = static_cast<int32_t>(std::min<int64_t>(int64_t{g.shake_time} + third, 1 << 30));
  const double v = (third - 3 + g.random(7)) / 150.0;
  if (v > g.shake_strength) g.shake_strength = static_cast<float>(v / 2);
  if (g.shake_time > 50) g.shake_time = 50 - g.random(5);

  // Lights within half the radius go out for good.
  if (g.lights_on) {
    for (int i = 1; i <= g.light_count && i < static_cast<int>(g.lights.size());) {
      const TLight& l = g.lights[static_cast<size_t>(i)];
      if (l.destroyable && std::hypot(l.x - x, l.y - y) <= r / 2)
        remove_light(g, i);  // the next light moves into slot i
      else
        ++i;
    }
  }
  liquid_splash(g, 1, r, at);
}

