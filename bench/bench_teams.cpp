// Skeletal rendering (the animator's redraw and the generator's export) and reading a
// team file of realistic size.
#include <benchmark/benchmark.h>

#include "common/anim_file.h"
#include "common/skeleton.h"
#include "common/team_file.h"

namespace {

Animation bench_animation() {
  Animation a = default_skeleton();
  Tobr p;
  p.width = 9;
  p.height = 5;
  p.pivot_x = 4;
  p.pivot_y = 2;
  // 45 is width times height (9 x 5), so it must change with them; the pivot (4, 2) is the middle
  // pixel.
  p.pixels.assign(45, rgba(180, 120, 90, 255));
  a.pictures.assign(kDefaultPictureCount, p);
  return a;
}

void BM_RenderFrame(benchmark::State& state) {
  Animation a = bench_animation();
  int f = 0;
  for (auto _ : state) {
    Picture p = render_frame(a, f, true);
    benchmark::DoNotOptimize(p.pixels.data());
    // Steps through the frames and wraps to 0, so the average covers different poses; frame_count
    // must not be zero.
    f = (f + 1) % a.frame_count;
  }
}
BENCHMARK(BM_RenderFrame);

void BM_ReadTeamFile(benchmark::State& state) {
  // A team the size of a default one: 19 strips, 6 part strips, 16 sounds.
  TeamFile t;
  // Each strip is 36,018 filler bytes and each part strip 47,058; with the sounds, the payload
  // comes to 1,286,690 bytes.
  for (int k = 0; k < teamfile::kAnimCount; ++k) t.set_file(k, std::vector<uint8_t>(18 + 30 * 30 * 4 * 10, 1));
  for (int k = 0; k < teamfile::kPartCount; ++k) t.set_file(teamfile::part_file(k), std::vector<uint8_t>(18 + 14 * 14 * 4 * 60, 2));
  for (int k = 0; k < teamfile::kSoundCount; ++k) t.set_file(teamfile::sound_file(k), std::vector<uint8_t>(20000, 3));
  for (auto& f : t.frames) f.resize(10);
  // Serialized once before the loop, so only reading from memory is timed.
  std::vector<uint8_t> bytes = write_team_file(t);
  TeamReadOptions skip;
  // Arg(0) reads with load_files off, Arg(1) with it on.
  skip.load_files = state.range(0) != 0;
  for (auto _ : state) {
    // A fresh target for each pass, so no read reuses the previous one's storage.
    TeamFile out;
    benchmark::DoNotOptimize(read_team_file(bytes, out, skip));
  }
  // Counts the whole serialized size for both arguments, even with load_files off.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTeamFile)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
