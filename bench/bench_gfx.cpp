// Cost of the sprite and text layer above the drawing device: a device that only
// counts calls, so the figures are this layer's own work per frame.
#include <benchmark/benchmark.h>

#include "app/game.h"
#include "counting_device.h"
#include "common/cp1250.h"
#include "gfx/sprite.h"
#include "gfx/text.h"

namespace {


struct Setup {
  Game g;
  CountingDevice dev;
  TSprite sprite;
  Setup() {
    g.device = &dev;
    build_glyph_map(g.glyph_map);
    sprite.image = dev.create_image(120, 72, nullptr, 12, 12);
    sprite.pattern_w = sprite.pattern_h = 12;
    g.gfx.font.image = dev.create_image(160, 91, nullptr, 10, 13);
  }
};

// A screenful of small text: 36 lines of 100 characters.
void BM_TextScreen(benchmark::State& st) {
  Setup s;
  std::string line = cp1250::from_utf8("Zażółć gęślą jaźń, postacie uciekają przed ogniem! 0123456789 ");
  while (line.size() < 100) line += line;
  line.resize(100);
  for (auto _ : st) {
    for (int i = 0; i < 36; ++i) draw_text_small(s.g, line, 0, i * 13, false, 0xFF20FFFFu);
  }
  st.counters["glyphs/frame"] = benchmark::Counter(static_cast<double>(s.dev.calls) / st.iterations());
}
BENCHMARK(BM_TextScreen);

// Word wrap of the longest loading tip.
void BM_WrapTip(benchmark::State& st) {
  std::string tip = cp1250::from_utf8(
      "Klawisze cyfr to skróty do ulubionych broni. Wciśnij klawisz z cyfrą, trzymając wciśnięty przycisk "
      "myszy na wybranej broni w menu, by stworzyć nowy skrót. Wciśnij sam klawisz cyfry, by wybrać broń.");
  for (auto _ : st) benchmark::DoNotOptimize(wrap_text(tip, 8, 540));
}
BENCHMARK(BM_WrapTip);

// 2000 sprites spread over four screens' area: those off the screen are skipped
// before any device call.
void BM_SpritesMostlyCulled(benchmark::State& st) {
  Setup s;
  for (auto _ : st) {
    for (int i = 0; i < 2000; ++i) drawsprajt(s.g, s.sprite, (i * 37) % 1280 - 320, (i * 53) % 960 - 240, i % 60);
  }
  st.counters["drawn/frame"] = benchmark::Counter(static_cast<double>(s.dev.calls) / st.iterations());
}
BENCHMARK(BM_SpritesMostlyCulled);

}  // namespace

BENCHMARK_MAIN();
