// The foundation's costs: an empty match tick through the process callback, frames of
// many sprites on the software renderer (headless), and the state hash over a terrain.
// "budget" is the share of one 75 Hz tick (13.3 ms) that one iteration takes.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "app/game.h"
#include "app/loop.h"
#include "app/state_io.h"
#include "platform/sdl_device.h"
#include "budget.h"

namespace {

void BM_EmptyMatchTick(benchmark::State& state) {
  Game g;
  create_pools(g);
  g.screen_mode = 1;
  g.processing_enabled = true;
  Budget budget;
  for (auto _ : state) {
    // The tick number goes up before the callback and the clock is advanced after it; all three
    // steps are timed.
    ++g.tick;
    process_callback(g);
    clock_after_tick(g);
  }
  budget.report(state);
}
BENCHMARK(BM_EmptyMatchTick);

// Returns null after printing the reason when the device can't be made, so callers must test the
// result. The caller owns the device.
std::unique_ptr<SdlDevice> headless_device() {
  DeviceOptions o;
  o.headless = true;
  std::string err;
  auto d = SdlDevice::create(o, &err);
  if (!d) std::fprintf(stderr, "device: %s\n", err.c_str());
  return d;
}

// 256 x 256 picture of sixteen 64 x 64 patterns: soft discs with alpha.
std::unique_ptr<Image> sprite_sheet(Device& d) {
  std::vector<uint32_t> px(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      int cx = x % 64 - 32, cy = y % 64 - 32;
      // Alpha is 255 at a disc's centre and falls with the squared distance. At cx = -32, cy = 0
      // it would be 255 - 256 = -1, which the shift would turn into full opacity, hence the floor
      // of 0.
      int a = std::max(0, 255 - (cx * cx + cy * cy) / 4);
      px[static_cast<size_t>(y) * 256 + x] = static_cast<uint32_t>(a) << 24 | 0xC08040u;
    }
  return d.create_image(256, 256, px.data(), 64, 64);
}

void BM_SpriteFrame(benchmark::State& state) {
  auto d = headless_device();
  if (!d) {
    // SkipWithError only marks the run as failed; the return is what keeps the null device from
    // being used.
    state.SkipWithError("no device");
    return;
  }
  // Declared after the device, so the picture is destroyed first.
  auto img = sprite_sheet(*d);
  const int n = static_cast<int>(state.range(0));
  uint32_t seed = 1;
  // The seed wraps at 32 bits, and the high half of seed * m is a number from 0 to m - 1. The
  // first call, rnd(640), has seed 0x08088406 and gives 20, so the first sprite's x is -12.
  auto rnd = [&](int m) {
    seed = seed * 0x08088405u + 1u;
    return static_cast<int>((static_cast<uint64_t>(seed) * static_cast<uint64_t>(m)) >> 32);
  };
  std::vector<std::array<int, 4>> sprites(static_cast<size_t>(n));
  // Left, top, pattern and angle. Starting at -32 lets some sprites hang over the left and top
  // edges; rnd(16) stays within the sheet's sixteen patterns.
  for (auto& s : sprites) s = {rnd(640) - 32, rnd(480) - 32, rnd(16), rnd(256)};
  const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  Budget budget;
  for (auto _ : state) {
    d->begin_scene();
    d->clear(0xFF302010u);
    for (int i = 0; i < n; ++i) {
      const auto& s = sprites[static_cast<size_t>(i)];
      // With 200 sprites, 50 take this path and 150 the plain one. The angle s[3] is used only
      // here, where box_rotated fills the four corners that texture_map then draws.
      if (i % 4 == 3) {  // every fourth sprite turned about its centre, additive
        PointF p[4];
        Device::box_rotated(static_cast<float>(s[0]), static_cast<float>(s[1]), 64, 64, 32, 32, s[3], 1.0f, p);
        d->texture_map(*img, p, white, s[2], kEffectAddAlpha);
      } else {
        d->draw_pattern(*img, static_cast<float>(s[0]), static_cast<float>(s[1]), s[2], kEffectBlend);
      }
    }
    d->end_scene();
    d->present();
  }
  budget.report(state);
  // Counts sprites rather than frames, so the rate can be compared between the 200 and 1000 runs.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SpriteFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PrimitiveFrame(benchmark::State& state) {
  auto d = headless_device();
  if (!d) {
    state.SkipWithError("no device");
    return;
  }
  Budget budget;
  for (auto _ : state) {
    d->begin_scene();
    d->clear(0xFF000000u);
    for (int i = 0; i < 1000; ++i) {
      float x = static_cast<float>(i * 7 % 640), y = static_cast<float>(i * 13 % 480);
      d->line(x, y, x + 40, y + 15, 0xFF0000FFu, 0x00FF0000u, kEffectBlendDiffuse);
      // The line's coordinates are swapped for the pixel, and the remainder keeps the second below
      // 480: i = 100 starts its line at 60, 340 and puts its pixel at 340, 60.
      d->pixel(static_cast<int>(y), static_cast<int>(x) % 480, 0xFFFFFFFFu, kEffectOpaque);
    }
    d->end_scene();
    d->present();
  }
  budget.report(state);
}
BENCHMARK(BM_PrimitiveFrame)->Unit(benchmark::kMillisecond);

void BM_StateHash(benchmark::State& state) {
  Game g;
  create_pools(g);
  terrain_allocate(g, 2000, 1000);
  // The fills cover whatever size the arrays have, so they must follow terrain_allocate.
  std::fill(g.terrain.mask.begin(), g.terrain.mask.end(), 1);
  std::fill(g.terrain.picture.begin(), g.terrain.picture.end(), 0xFF808080u);
  Budget budget;
  // Handing the hash to DoNotOptimize keeps the compiler from dropping an unused result.
  for (auto _ : state) benchmark::DoNotOptimize(hash_state(g));
  budget.report(state);
}
BENCHMARK(BM_StateHash)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN because SDL's video must be up before a benchmark creates
// a device.
int main(int argc, char** argv) {
  // Must come before SDL_Init, which reads it. The final 0 leaves a driver already chosen in the
  // environment as it is.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
