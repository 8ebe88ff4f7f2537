// draw_characters over a full pool of 999 characters (a quarter of them in view, with
// bars, rifles, flames and bubbles) and one tick of team_arrivals with 20 entrances.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "characters/arrivals.h"
#include "characters/character.h"
#include "characters/character_draw.h"
#include "counting_device.h"

namespace {

// Gives a sprite blank pictures of w x h cut into pw x ph patterns; no pixels are passed, as only
// calls are counted. Halves round down, so the 7 x 7 pointer gets 3 and 3.
void sprite(CountingDevice& d, TSprite& s, int w, int h, int pw, int ph) {
  s.image = d.create_image(w, h, nullptr, pw, ph);
  s.pattern_w = pw;
  s.pattern_h = ph;
  s.half_w = pw / 2;
  s.half_h = ph / 2;
  s.pattern_count = s.image->pattern_count();
}

// The limit is set before the pools are made, and terrain and teams are ready before the first
// spawn. The fixed seed repeats the same random draws in each run.
void fill_pool(Game& g, int n) {
  g.general.max_characters = n;
  create_pools(g);
  terrain_allocate(g, 2000, 1000);
  std::fill(g.terrain.mask.begin(), g.terrain.mask.end(), MASK_EMPTY);
  g.rng.set_seed(7);
  for (int t = 0; t <= 9; ++t) {
    Tdruzyna& team = g.team(t);
    team.initial_strength = 100;
    team.max_oxygen = 100;
    team.max_ammo = {5, 5, 20, 3};
    team.bubble_texts[0] = {"Hmm...", "Nudzi mi sie"};
    team.hold_points[kAnimStand].assign(8, TeamBodyPoint{4, -2, 224});
  }
  // Teams take turns, so 999 characters give teams 0 to 8 a hundred each and team 9 ninety-nine.
  // Character 40 lands at 1480 % 1280 = 200, 2120 % 960 = 200.
  for (int i = 0; i < n; ++i) spawn_character(g, i, static_cast<uint8_t>(i % 10), (i * 37) % 1280, (i * 53) % 960, 0, 0);
}

}  // namespace

static void BM_DrawCharacters999(benchmark::State& state) {
  Game g;
  CountingDevice dev;
  g.device = &dev;
  build_glyph_map(g.glyph_map);
  fill_pool(g, 999);
  sprite(dev, g.gfx.pointer, 7, 7, 7, 7);
  sprite(dev, g.gfx.pointer_big, 16, 12, 16, 12);
  sprite(dev, g.gfx.energy, 30, 16, 30, 4);
  sprite(dev, g.gfx.team_mark, 10, 8, 10, 8);
  sprite(dev, g.gfx.minigun, 34, 27, 34, 9);
  sprite(dev, g.gfx.flame, 250, 300, 50, 50);
  sprite(dev, g.gfx.font_bubble, 128, 160, 8, 10);
  for (int t = 0; t <= 9; ++t) {
    TeamSprite& a = g.team(t).anims[kAnimStand];
    // 240 / 30 gives the 8 patterns set below, matching the 8 hold points that fill_pool assigned
    // for this animation.
    a.image = dev.create_image(240, 30, nullptr, 30, 30);
    a.pattern_count = 8;
  }
  // The different remainders mix the cases: character 45 burns and shows bubble text 1, while
  // character 180 has low oxygen, a held weapon, flames and a bubble together.
  for (int i = 0; i < 999; ++i) {
    TCharacter& c = g.characters[i];
    c.state = kStand;
    c.oxygen = i % 3 == 0 ? 50 : 100;
    if (i % 4 == 0) {
      c.held_kind = 3;
      c.held_count = 10;
    }
    if (i % 9 == 0) c.burning = 1;
    if (i % 5 == 0) {
      c.bubble_timer = 50;
      c.bubble_text = i % 2;
    }
  }
  g.followed_character = 3;
  for (auto _ : state) {
    draw_characters(g);
    benchmark::DoNotOptimize(dev.calls);
  }
  // The call count runs on through the whole loop, so it is divided by the iterations.
  state.counters["draw_calls_per_frame"] =
      benchmark::Counter(static_cast<double>(dev.calls) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DrawCharacters999)->Unit(benchmark::kMicrosecond);

static void BM_TeamArrivals20Entrances(benchmark::State& state) {
  Game g;
  fill_pool(g, 999);
  // Entrances are opened from slot 1, at x = 90 to 1800, inside the 2000-wide terrain.
  for (int i = 1; i <= 20; ++i) {
    add_entrance(g, i * 90, 100);
    g.entrances[static_cast<size_t>(i)].admitted_teams.fill(1);
  }
  for (int t = 0; t <= 9; ++t) {
    g.team(t).wanted_count = 100;
    g.team(t).alive_count = 99;  // always one short: every tick looks for a way in
  }
  for (auto _ : state) {
    // Cleared within the timed loop so that no iteration starts with an entrance still counting
    // down; these 21 writes are part of the measured time.
    for (int i = 0; i <= 20; ++i) g.entrances[static_cast<size_t>(i)].countdown = 0;
    team_arrivals(g);
    benchmark::DoNotOptimize(g.entrances);
  }
}
BENCHMARK(BM_TeamArrivals20Entrances)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
