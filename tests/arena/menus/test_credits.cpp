// The credits' timing: page durations, the page cycle with its slides, the text's and the
// slides' fades, the logos' alphas and the flash.
#include <gtest/gtest.h>

#include <numeric>

#include "app/game.h"
#include "menus/credits.h"

TEST(Credits, PageDurations) {
  EXPECT_EQ(credits_page_duration({"abc", "de", "f"}), 500);  // three short lines: at least 500
  EXPECT_EQ(credits_page_duration({}), 500);
  EXPECT_EQ(credits_page_duration({std::string(40, 'x')}), 600);
  EXPECT_EQ(credits_page_duration({std::string(20, 'x'), "", std::string(14, 'y')}), 510);
  EXPECT_EQ(credits_page_duration({std::string(33, 'x')}), 500);
  EXPECT_EQ(credits_page_duration({std::string(34, 'x')}), 510);
  for (int p = 1; p <= 8; ++p) {
    EXPECT_FALSE(credits_page_lines(p).empty()) << p;
    for (const std::string& l : credits_page_lines(p)) EXPECT_LE(l.size(), 40u) << "a line wider than the screen";
  }
  EXPECT_TRUE(credits_page_lines(9).empty());
}

TEST(Credits, TextFadesInAfterFiftyTicksAndOutInTheLast140) {
  // A 500-tick page: the timer runs 499 .. 0 after its first tick.
  int alpha = 0;
  std::vector<int> at(501, -1);
  for (int timer = 499; timer >= 0; --timer) {
    alpha = credits_text_alpha_step(alpha, timer, 500);
    at[static_cast<size_t>(timer)] = alpha;
  }
  EXPECT_EQ(at[451], 0);
  EXPECT_EQ(at[450], 2);
  EXPECT_EQ(at[325], 252);
  EXPECT_EQ(at[323], 255);
  EXPECT_EQ(at[141], 255);
  EXPECT_EQ(at[140], 253);
  EXPECT_EQ(at[14], 1);
  EXPECT_EQ(at[13], 0);
  EXPECT_EQ(at[0], 0);
}

TEST(Credits, LogoAlphasAndFlash) {
  EXPECT_EQ(credits_logo_alpha(0, 0), 0);
  EXPECT_EQ(credits_logo_alpha(0, 1), 60);
  EXPECT_EQ(credits_logo_alpha(503, 0), 59);  // cos(3.14375) = -0.99999...: trunc gives -29
  EXPECT_EQ(credits_logo_alpha(503, 1), 1);
  struct Case {
    int frame;
    bool on;
    int side, alpha;
  };
  const Case cases[] = {
      {0, true, 0, 0},     {50, true, 500, 20},    {100, true, 1000, 0}, {101, false, 0, 0},
      {823, false, 0, 0},  {874, true, 500, 20},   {1658, true, 100, 1},  // 10 - 10 cos 36 = 1.9
  };
  for (const Case& c : cases) {
    int side = -1, alpha = -1;
    EXPECT_EQ(credits_flash(c.frame, &side, &alpha), c.on) << c.frame;
    if (!c.on) continue;
    EXPECT_EQ(side, c.side) << c.frame;
    EXPECT_EQ(alpha, c.alpha) << c.frame;
  }
}

TEST(Credits, PagesCycleWithTheirSlidesAndCrossFade) {
  Game g;
  start_credits(g);
  EXPECT_EQ(g.screen_mode, 2);
  EXPECT_TRUE(g.processing_enabled);
  credits_tick(g);
  ASSERT_EQ(g.credits.page, 1);
  const int first = g.credits.incoming;
  EXPECT_EQ(g.credits.slide_alpha[static_cast<size_t>(first)], 1);
  std::vector<int> durations;
  for (int p = 1; p <= 9; ++p) durations.push_back(credits_page_duration(credits_page_lines(p)));
  EXPECT_EQ(g.credits.timer, durations[0]);
  // Page 1 lasts its duration; page 2's slide comes in on the other slot.
  for (int i = 0; i < durations[0]; ++i) credits_tick(g);
  EXPECT_EQ(g.credits.page, 2);
  EXPECT_NE(g.credits.incoming, first);
  EXPECT_EQ(g.credits.slide_alpha[static_cast<size_t>(g.credits.incoming)], 1);
  EXPECT_EQ(g.credits.slide_alpha[static_cast<size_t>(first)], 254);
  // After the ninth (empty) page the show starts again with page 1.
  const int rest = std::accumulate(durations.begin() + 1, durations.end(), 0);
  for (int i = 0; i < rest - 1; ++i) credits_tick(g);
  EXPECT_EQ(g.credits.page, 9);
  credits_tick(g);
  EXPECT_EQ(g.credits.page, 1);
  EXPECT_EQ(g.credits.timer, durations[0]);
  end_credits(g);
  EXPECT_FALSE(g.processing_enabled);
}
