/*
 * Runs the closing credits as a looping show of text pages over cross-fading slides and a turning
 * logo. Starting lays out the lines and sets page and timer to 0, so the first tick moves on to
 * page 1. Each tick counts the timer down, changes page when it runs out and steps the fades;
 * drawing only reads that state, held in g.credits. Ending releases the pictures and clears the
 * laid-out lines.
 */
#include "menus/credits.h"

#include <algorithm>
#include <cmath>

#include "app/game.h"
#include "app/log.h"
#include "sound/music.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "common/paths.h"
#include "gfx/sprite.h"
#include "gfx/text.h"
#include "platform/device.h"

namespace {

constexpr int kMinPageTicks = 500;
constexpr int kTicksPerChar = 15;
constexpr int kLogoSide = 480;
constexpr int kFlashPeriod = 824;
constexpr int kFlashFrames = 101;
constexpr int kCharW = 16;
constexpr int kLineH = 17;

// The pages, as written for this game (UTF-8 here, Windows-1250 on screen).
const char* const kPages[8][5] = {
    {"MORBAK 3", "", "gra o małych ludzikach,", "wielkich wybuchach", "i jeszcze większym bałaganie"},
    {"PROGRAMOWANIE", "", "silnik, fizyka ludzików,", "ciecze, pogoda i cała reszta", "zespół studia"},
    {"GRAFIKA", "", "tereny, obiekty, bronie", "i efekty malowane w programie", "przez zespół studia"},
    {"DŹWIĘK I MUZYKA", "", "odgłosy syntezowane od zera,", "utwory składane", "nutka po nutce"},
    {"NARZĘDZIA", "", "konfiguracja, edytor misji,", "edytor scenariuszy, drużyn", "i animator postaci"},
    {"TESTY", "", "tysiące rozegranych meczów", "i żaden ludzik nie ucierpiał", "(no, prawie żaden)"},
    {"KONTAKT", "", "uwagi i pomysły: plik README", "w katalogu gry,", "błędy: zgłoszenia projektu"},
    {"DZIĘKUJEMY ZA GRĘ!", "", "Wybuchaj z głową.", "Ludziki też mają uczucia.", "Do zobaczenia w menu!"},
};

// Converted once, on the first call, and kept for the rest of the run, so references into it stay
// valid. Entry 0 is left empty so that page numbers from 1 serve as indices, which needs
// kCreditsPages to be at least 8.
const std::vector<std::vector<std::string>>& pages() {
  static const std::vector<std::vector<std::string>> p = [] {
    std::vector<std::vector<std::string>> out(kCreditsPages + 1);
    for (int i = 0; i < 8; ++i)
      for (const char* line : kPages[i]) out[static_cast<size_t>(i + 1)].push_back(cp1250::from_utf8(line));
    return out;
  }();
  return p;
}

int page_duration(int page) { return credits_page_duration(credits_page_lines(page)); }

// A picture of the game directory into the sprite when the file is there; a missing slide
// or logo leaves the credits without it rather than ending the game.
void load_if_present(Game& g, TSprite& s, const std::string& file, int pw, int ph) {
  // Freed before any early return, so a missing file leaves an empty sprite, which drawing skips,
  // and not the previous slide.
  s.free();
  if (!g.device) return;
  if (!paths::exists(g.game_dir, file)) {
    log_line(g, "Brak pliku " + file);
    return;
  }
  load_sprite(g, s, file, pw, ph, 32);
}

// The two slide slots swap roles: the one that has been fading out is emptied and takes the new
// slide. Its alpha needs no reset, because a page lasts at least 500 ticks and the fade to 0 takes
// at most 255.
void next_page(Game& g) {
  CreditsState& c = g.credits;
  c.page = c.page >= kCreditsPages ? 1 : c.page + 1;
  c.incoming ^= 1;
  TSprite& slot = c.slides[static_cast<size_t>(c.incoming)];
  slot.free();
  if (c.page <= 8) load_if_present(g, slot, "Data\\slajd" + std::to_string(c.page) + ".tga", -1, -1);
  c.timer = page_duration(c.page);
}

// The logo turned by angle (256ths of a turn), side long, centred on the screen.
void draw_logo(Game& g, double angle256, double side, uint32_t colour) {
  Image* img = g.credits.logo.image.get();
  if (!img || !g.device) return;
  const double a = angle256 * (2.0 * 3.14159265358979323846 / 256.0);
  const double s = std::sin(a), co = std::cos(a), h = side / 2;
  const double cx = g.device->width() / 2.0, cy = g.device->height() / 2.0;
  // Corner offsets run top left, top right, bottom right, bottom left, and each is rotated about
  // the screen's centre.
  const double dx[4] = {-h, h, h, -h}, dy[4] = {-h, -h, h, h};
  PointF q[4];
  for (int i = 0; i < 4; ++i)
    q[i] = {static_cast<float>(cx + dx[i] * co - dy[i] * s), static_cast<float>(cy + dx[i] * s + dy[i] * co)};
  const uint32_t c[4] = {colour, colour, colour, colour};
  g.device->texture_map(*img, q, c, 0, kEffectAddDiffuse);
}

// Alpha goes in the top byte, so 60 gives 0x3CFFFFFF. The clamp keeps other values from spilling
// out of that byte.
uint32_t white_at(int alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24 | 0xFFFFFFu; }

}  // namespace

const std::vector<std::string>& credits_page_lines(int page) {
  static const std::vector<std::string> none;
  if (page < 1 || page > kCreditsPages) return none;
  return pages()[static_cast<size_t>(page)];
}

// Lines are in Windows-1250, so bytes equal characters. Page 1 has 77 and lasts 1155 ticks; up to
// 33 characters, or none, give the minimum of 500.
int credits_page_duration(const std::vector<std::string>& lines) {
  int64_t chars = 0;
  for (const std::string& l : lines) chars += static_cast<int64_t>(l.size());
  return static_cast<int>(std::clamp<int64_t>(kTicksPerChar * chars, kMinPageTicks, 1'000'000));
}

// The timer counts down, so the first window lies near the page's start. It is 151 ticks long and
// the last one 140, both enough for the 128 steps between 0 and 255. The 500-tick minimum keeps
// the two windows apart.
int credits_text_alpha_step(int alpha, int timer, int duration) {
  if (timer >= duration - 200 && timer <= duration - 50) alpha = std::min(255, alpha + 2);
  if (timer <= 140) alpha = std::max(0, alpha - 2);
  return alpha;
}

// The two copies pulse in opposition and their alphas always add up to 60: at frame 0 they are 0
// and 60.
int credits_logo_alpha(int frame, int which) {
  const int wave = static_cast<int>(delphi::trunc(30.0 * std::cos(frame / 160.0)));
  return which == 0 ? 30 - wave : 30 + wave;
}

// For 101 frames of each 824 the side grows from 0 to 1000 while alpha rises from 0 to 20 at t =
// 50 and falls back to 0. The outputs are written only when the result is true, and either pointer
// may be null.
bool credits_flash(int frame, int* side, int* alpha) {
  const int t = frame % kFlashPeriod;
  if (t < 0 || t >= kFlashFrames) return false;
  if (side) *side = 10 * t;
  if (alpha) *alpha = static_cast<int>(delphi::trunc(10.0 - 10.0 * std::cos(3.6 * t * 3.14159265358979323846 / 180.0)));
  return true;
}

void start_credits(Game& g) {
  log_line(g, "Rozpoczecie napisow koncowych");
  CreditsState& c = g.credits;
  g.screen_mode = 2;
  c.page = 0;
  c.timer = 0;
  c.frame = 0;
  c.text_alpha = 0;
  c.incoming = 0;
  c.slide_alpha = {0, 0};
  for (TSprite& s : c.slides) s.free();
  const int w = g.device ? g.device->width() : g.screen_w, h = g.device ? g.device->height() : g.screen_h;
  for (int p = 1; p <= kCreditsPages; ++p) {
    std::vector<CreditsLine>& out = c.pages[static_cast<size_t>(p)];
    out.clear();
    const std::vector<std::string>& lines = credits_page_lines(p);
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
      const int len = static_cast<int>(lines[static_cast<size_t>(i)].size());
      // Centres by half the 16-pixel character width: 8 characters on an 800-pixel screen start at
      // 336. Positions are fixed here, so a later change of screen size does not move the text.
      out.push_back({lines[static_cast<size_t>(i)], w / 2 - 8 * len, h / 2 + 20 * i - 10 * n});
    }
  }
  load_if_present(g, c.logo, "Graphics\\logoautorzy.tga", kLogoSide, kLogoSide);
  g.processing_enabled = true;
  g.rendering_enabled = true;
  music_play_credits(g);
}

void credits_tick(Game& g) {
  CreditsState& c = g.credits;
  if (c.timer > 0) --c.timer;
  // Runs before the fades, so they already work with the new page's slot, timer and duration.
  if (c.timer <= 0) next_page(g);
  int& in = c.slide_alpha[static_cast<size_t>(c.incoming)];
  int& out = c.slide_alpha[static_cast<size_t>(c.incoming ^ 1)];
  in = std::min(255, in + 1);
  out = std::max(0, out - 1);
  c.text_alpha = credits_text_alpha_step(c.text_alpha, c.timer, page_duration(c.page));
  ++c.frame;
}

void credits_draw(Game& g) {
  Device* d = g.device;
  if (!d) return;
  CreditsState& c = g.credits;
  d->begin_scene();
  d->clear(0xFF000000u);
  // The outgoing slide is drawn first so that the incoming one blends over it.
  for (int k : {c.incoming ^ 1, c.incoming}) {
    const TSprite& s = c.slides[static_cast<size_t>(k)];
    if (!s.image) continue;
    const int x = (d->width() - s.image->width()) / 2, y = (d->height() - s.image->height()) / 2;
    drawsprajtalpha(g, s, x, y, 0, static_cast<uint8_t>(std::clamp(c.slide_alpha[static_cast<size_t>(k)], 0, 255)));
  }
  // The copies turn in opposite directions at different speeds, about 2006 and 1568 frames a turn.
  draw_logo(g, c.frame / 7.8361, kLogoSide, white_at(credits_logo_alpha(c.frame, 0)));
  draw_logo(g, -c.frame / 6.1234, kLogoSide, white_at(credits_logo_alpha(c.frame, 1)));
  int side = 0, alpha = 0;
  if (credits_flash(c.frame, &side, &alpha) && side > 0) draw_logo(g, 0, side, white_at(alpha));
  if (c.page >= 1 && c.page <= 8) {
    // Faint text is stretched: 87 pixels high at alpha 0, shrinking to 17 at alpha 70. The y
    // offset below keeps the line's middle in place; at alpha 20 the height is 67 and the line
    // starts 25 pixels higher.
    const int height = c.text_alpha > 70 ? kLineH : 87 - c.text_alpha;
    for (const CreditsLine& l : c.pages[static_cast<size_t>(c.page)])
      draw_text_sized(g, l.text, white_at(c.text_alpha), kCharW, false, height,
                      Vec2{static_cast<double>(l.x), l.y - (height - kLineH) / 2.0});
  }
  d->end_scene();
  d->present();
}

void end_credits(Game& g) {
  log_line(g, "Koniec napisow koncowych");
  CreditsState& c = g.credits;
  // Ticking and drawing are switched off before the pictures and lines they use are released.
  g.processing_enabled = false;
  g.rendering_enabled = false;
  c.logo.free();
  for (TSprite& s : c.slides) s.free();
  for (auto& p : c.pages) p.clear();
}
