// Terrain generation and crater-sized painting with the texture upload of the changed
// rectangle. The device is a fake whose upload copies the rectangle's bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "app/game.h"
#include "tests/arena/world/terrain_fake_device.h"
#include "world/terrain.h"

namespace {

std::unique_ptr<Game> make_game(uint32_t seed) {
  auto g = std::make_unique<Game>();
  g->game_dir = "/nonexistent-game-dir";
  create_pools(*g);
  g->rng.set_seed(seed);
  g->terrain_edit.options.objects = 0;
  return g;
}

void BM_Generate2000(benchmark::State& st) {
  auto g = make_game(1);
  for (auto _ : st) {
    generate_terrain(*g, 2000, 2000);
    benchmark::DoNotOptimize(g->terrain.picture.data());
  }
}
BENCHMARK(BM_Generate2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// With the generated objects, when ARENA_CONTENT_DIR names a makecontent output.
void BM_Generate2000WithObjects(benchmark::State& st) {
  const char* dir = std::getenv("ARENA_CONTENT_DIR");
  if (!dir) {
    st.SkipWithError("set ARENA_CONTENT_DIR");
    return;
  }
  auto g = make_game(1);
  g->game_dir = dir;
  g->terrain_edit.options.objects = 1;
  g->terrain_edit.look.objects = {"drzewo.tga", "choinka.tga", "dom.tga", "latarnia.tga", "krzak.tga", "glaz.tga"};
  for (auto _ : st) {
    generate_terrain(*g, 2000, 2000);
    benchmark::DoNotOptimize(g->terrain.picture.data());
  }
}
BENCHMARK(BM_Generate2000WithObjects)->Unit(benchmark::kMillisecond)->Iterations(5);

// Random games pick 640..1039 x 480..979.
void BM_GenerateRandomSize(benchmark::State& st) {
  auto g = make_game(2);
  int64_t pixels = 0;
  for (auto _ : st) {
    int w = 640 + g->random(400), h = 480 + g->random(500);
    generate_terrain(*g, w, h);
    pixels += static_cast<int64_t>(w) * h;
  }
  st.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GenerateRandomSize)->Unit(benchmark::kMillisecond)->Iterations(20);

struct DiscScene {
  std::unique_ptr<Game> g = make_game(3);
  RecordingDevice dev;
  DiscScene() {
    g->device = &dev;
    terrain_allocate(*g, 2000, 2000);
    terrain_flush_picture(*g);
  }
};

// A radius-60 textured disc into picture and mask, then its upload.
void BM_Disc60(benchmark::State& st) {
  DiscScene s;
  int i = 0;
  for (auto _ : st) {
    int x = 200 + (i * 97) % 1600, y = 200 + (i * 61) % 1600;
    ++i;
    paint_disc_textured(*s.g, x, y, 60, 5);
    terrain_flush_picture(*s.g);
    auto* img = static_cast<RecordingImage*>(s.g->terrain.image.get());
    img->uploads.clear();
  }
}
BENCHMARK(BM_Disc60)->Unit(benchmark::kMicrosecond);

// The floor: writing the same bytes directly (the disc's picture spans, its mask bytes,
// and the two copies of its bounding rectangle that the upload makes).
void BM_Disc60SameBytes(benchmark::State& st) {
  DiscScene s;
  TTerrain& t = s.g->terrain;
  auto* img = static_cast<RecordingImage*>(t.image.get());
  std::vector<std::array<int, 3>> spans;
  for_each_disc_row(0, 0, 60, 1 << 20, [&](int y, int x1, int x2) { spans.push_back({y, x1, x2}); });
  int i = 0;
  for (auto _ : st) {
    int cx = 200 + (i * 97) % 1600, cy = 200 + (i * 61) % 1600;
    uint32_t v = 0xFF000000u | static_cast<uint32_t>(i++);
    for (auto& sp : spans) {
      uint32_t* row = t.row(cy + sp[0]);
      std::fill(row + cx + sp[1], row + cx + sp[2] + 1, v);
      for (int x = cx + sp[1]; x <= cx + sp[2]; ++x) t.column(x)[cy + sp[0]] = 5;
    }
    uint32_t* dst = img->raw().data();
    for (int y = cy - 59; y <= cy + 59; ++y) {
      size_t at = static_cast<size_t>(y) * img->width() + static_cast<size_t>(cx - 60);
      std::memcpy(dst + at, t.row(y) + cx - 60, 121 * 4);
      std::memcpy(img->texture.data() + at, dst + at, 121 * 4);
    }
    benchmark::DoNotOptimize(dst);
  }
}
BENCHMARK(BM_Disc60SameBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
