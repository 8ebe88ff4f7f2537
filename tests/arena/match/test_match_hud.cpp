// The heads-up display: statistics with their fade, floating texts, message, tooltip,
// information box, the world view and the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "common/cp1250.h"
#include "match/hud.h"
#include "match_fixture.h"

using matchtest::make_game;
using matchtest::TextRecord;

namespace {
// Draws one frame and reads back the texts written in it.
std::vector<TextRecord> render_texts(Game& g, matchtest::FakeDevice& dev, const Image* font) {
  dev.calls.clear();
  game_render(g);
  return matchtest::texts_drawn(dev, font);
}
}  // namespace

TEST(MatchHud, StatisticsLines) {
  auto g = make_game();
  g->stats.points = 1234567;
  g->stats.corpses = 42;
  g->stats.packages = 3;
  g->stats.play_seconds = 3725;
  const auto l = statistics_lines(*g);
  EXPECT_EQ(l[0].text, "P:001.234.567");
  EXPECT_EQ(l[1].text, "T:000000042");
  EXPECT_EQ(l[2].text, "PC:0000003");
  EXPECT_EQ(l[3].text, "C:1:02:05");
  EXPECT_EQ(l[0].y, 0);
  EXPECT_EQ(l[1].y, 11);
  EXPECT_EQ(l[2].y, 22);
  EXPECT_EQ(l[3].y, 33);
  EXPECT_EQ(grouped_zeros(7, 4), "0.007");
  EXPECT_EQ(grouped_zeros(999, 0), "999");
}

TEST(MatchHud, StatisticsFade) {
  struct Case {
    int ticks;
    uint32_t colour;
  };
  for (const Case c : {Case{0, 0xFFFFFFFFu}, Case{340, 0xFFFFFFFFu}, Case{341, 0xF0FFFFFFu},
                       Case{360, 0xA0FFFFFFu}, Case{399, 0x10FFFFFFu}})
    EXPECT_EQ(statistics_colour(c.ticks), c.colour) << c.ticks;
}

TEST(MatchHud, IdleStatisticsHideAndComeBack) {
  auto g = make_game();
  matchtest::FakeDevice dev;
  g->device = &dev;
  const Image* font = matchtest::install_reading_font(*g);
  // The statistics lines, right-aligned at the screen's last column.
  auto stat_lines = [&] {
    int n = 0;
    for (const auto& t : render_texts(*g, dev, font)) {
      const bool stat = t.text.rfind("P:", 0) == 0 || t.text.rfind("T:", 0) == 0 ||
                        t.text.rfind("PC:", 0) == 0 || t.text.rfind("C:", 0) == 0;
      if (!stat) continue;
      EXPECT_EQ(t.end_x, 639) << t.text;
      ++n;
    }
    return n;
  };
  EXPECT_EQ(stat_lines(), 4);
  for (int i = 0; i < 400; ++i) game_tick(*g);
  EXPECT_EQ(g->match.stats_display_ticks, 400);
  EXPECT_EQ(stat_lines(), 0);
  g->stats.corpses = 1;  // a change shows them again, from the next tick on
  EXPECT_EQ(stat_lines(), 0);
  game_tick(*g);
  EXPECT_EQ(stat_lines(), 4);
  EXPECT_EQ(g->match.stats_display_ticks, 0);

  for (int i = 0; i < 400; ++i) game_tick(*g);
  g->input.keys[g->general.key_bindings[kBindShowStats]] = 1;  // binding 24
  game_tick(*g);
  EXPECT_EQ(g->match.stats_display_ticks, 1);

  g->hide_idle_statistics = 0;  // never hidden: reset every frame
  for (int i = 0; i < 500; ++i) game_tick(*g);
  EXPECT_EQ(stat_lines(), 4);
  EXPECT_EQ(g->match.stats_display_ticks, 0);
}

TEST(MatchHud, FloatingTextPlacement) {
  auto g = make_game();
  g->camera_x = 100;
  g->camera_y = 50;
  FloatingText t{400, 300, 95, "abcd", 0};
  TextPlacement p = floating_text_placement(*g, t);
  EXPECT_EQ(p.char_w, 32 - 31);
  EXPECT_DOUBLE_EQ(p.x, 300 - 2.0);
  EXPECT_DOUBLE_EQ(p.y, 250 + 95 - 96);
  EXPECT_EQ(p.colour, 0xA0FFFFFFu);
  t.life = 10;
  p = floating_text_placement(*g, t);
  EXPECT_EQ(p.char_w, 29);
  EXPECT_EQ(p.colour, 0x50FFFFFFu);
  t.style = 1;
  t.life = 50;
  p = floating_text_placement(*g, t);
  EXPECT_EQ(p.char_w, 6);
  EXPECT_EQ(p.char_h, 9);
  EXPECT_DOUBLE_EQ(p.x, 300 - 12.0);
  EXPECT_DOUBLE_EQ(p.y, 250 - 23);
}

TEST(MatchHud, MessagePauseAndTooltip) {
  auto g = make_game();
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->show_statistics = 0;
  const Image* font = matchtest::install_reading_font(*g);
  show_message(*g, "abc", 20);
  g->world.paused = 1;
  show_tooltip(*g, -1, 0, "tip", 10);
  std::vector<TextRecord> texts = render_texts(*g, dev, font);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "abc");
  EXPECT_EQ(texts[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(texts[1].text, "-PAUZA-");
  EXPECT_EQ(texts[1].x, 320 - 32);
  EXPECT_EQ(texts[2].text, "tip");
  EXPECT_EQ(texts[2].x, 320 - 9);
  EXPECT_EQ(texts[2].y, 200 - 13);
  EXPECT_EQ(texts[2].colour, 0xA0FFFFFFu);  // 10 ticks left, fading
  // Drawing does not count them down (a second frame shows the same); the tick does.
  texts = render_texts(*g, dev, font);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2].colour, 0xA0FFFFFFu);
  game_tick(*g);
  EXPECT_EQ(g->match.message_ticks, 19);
  EXPECT_EQ(g->match.tooltip_ticks, 9);
  texts = render_texts(*g, dev, font);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2].colour, 0x90FFFFFFu);

  // Kept inside the screen: 3 pixels from the right, 10 from the bottom.
  show_tooltip(*g, 630, 478, std::string("two\rlines"), 50);
  const Rect r = tooltip_rect(*g);
  EXPECT_EQ(r.w, 30);
  EXPECT_EQ(r.h, 26);
  EXPECT_EQ(r.x, 640 - 3 - 30);
  EXPECT_EQ(r.y, 480 - 10 - 26);
}

TEST(MatchHud, InformationBox) {
  auto g = make_game();
  CharacterInfo c;
  c.team = 2;
  c.strength = 80;
  c.initial_strength = 100;
  c.held_kind = 4;
  c.held_count = 2;
  c.max_ammo = 3;
  c.oxygen = 50;
  c.max_oxygen = 60;
  g->mouse_x = 100;
  g->mouse_y = 100;
  InfoBox b = info_box(*g, c);
  EXPECT_EQ(b.box.x, 150);
  EXPECT_EQ(b.box.y, 150);
  EXPECT_EQ(b.corner_x, 150);
  EXPECT_EQ(b.lines[0], cp1250::from_utf8("druż:3"));
  EXPECT_EQ(b.lines[1], cp1250::from_utf8("siła:80/100"));
  EXPECT_EQ(b.lines[2], cp1250::from_utf8("broń:dynamit"));
  EXPECT_EQ(b.lines[3], "amun:2/3");
  EXPECT_EQ(b.lines[4], "tlen:50/60");
  g->mouse_x = 500;
  g->mouse_y = 400;
  c.held_kind = 77;  // not a kind: shown as none
  b = info_box(*g, c);
  EXPECT_EQ(b.box.x, 500 - 50 - 100);
  EXPECT_EQ(b.box.y, 400 - 50 - 44);
  EXPECT_EQ(b.corner_x, 450);
  EXPECT_EQ(b.corner_y, 350);
  EXPECT_EQ(b.lines[2], cp1250::from_utf8("broń:brak"));
}

TEST(MatchHud, WorldViewAndScope) {
  auto g = make_game(400, 300);
  g->menu_height = 80;
  Rect v = world_view(*g);
  EXPECT_EQ(v.x, 120);
  EXPECT_EQ(v.y, 50);
  EXPECT_EQ(v.w, 400);
  EXPECT_EQ(v.h, 300);
  g->mouse_x = 150;
  g->mouse_y = 300;
  Rect s = scope_clip(*g, v);
  EXPECT_EQ(s.x, 120);
  EXPECT_EQ(s.y, 230);
  EXPECT_EQ(s.w, 100);
  EXPECT_EQ(s.h, 120);

  // Through the sniper scope: the view is blacked out, the clip is the scope, no cursor.
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->current_tool = 29;
  const Image* kursor = matchtest::put_image(*g, "kursor.tga", 51 * 12, 51, 51, 51);
  const Image* scope = matchtest::put_image(*g, "snajper.tga", 140, 140, 140, 140);
  game_render(*g);
  EXPECT_EQ(dev.log[0], "clear 4278190080");
  EXPECT_EQ(dev.log[2], "clip 120 230 100 120");
  // The scope's picture covers the scope's square around the cursor; no cursor is drawn.
  int scopes = 0;
  for (const auto& c : dev.calls) {
    EXPECT_NE(c.image, kursor);
    if (c.image != scope) continue;
    ++scopes;
    EXPECT_FLOAT_EQ(c.p[0].x, 150 - 70);
    EXPECT_FLOAT_EQ(c.p[0].y, 300 - 70);
    EXPECT_FLOAT_EQ(c.p[2].x, 150 + 70);
    EXPECT_FLOAT_EQ(c.p[2].y, 300 + 70);
  }
  EXPECT_EQ(scopes, 1);
}

TEST(MatchHud, CursorCrosshairAimAndBadge) {
  auto g = make_game();
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->show_statistics = 0;
  const Image* cursor_images[] = {matchtest::put_image(*g, "kursor.tga", 51 * 12, 51, 51, 51),
                                   matchtest::put_image(*g, "celownik.tga", 2, 30, 2, 30),
                                   matchtest::put_image(*g, "kursor-podb.tga", 14 * 20, 14 * 59, 14, 14)};
  auto of_cursor = [&](const matchtest::DrawCall& c) {
    return c.op == "texture" && std::find(std::begin(cursor_images), std::end(cursor_images), c.image) !=
                                    std::end(cursor_images);
  };
  g->current_tool = 1;
  g->throw_angle = 90;
  g->throw_strength = 30;
  g->anim_phase = 3;
  game_tick(*g);  // cursor_shape 0 (crosshair), pointer in the world
  ASSERT_EQ(g->cursor_shape, 0);
  dev.calls.clear();
  game_render(*g);
  std::vector<matchtest::DrawCall> tex;
  for (const auto& c : dev.calls)
    if (of_cursor(c)) tex.push_back(c);
  ASSERT_EQ(tex.size(), 4u);  // crosshair, aim strip, aim marker, badge
  EXPECT_EQ(tex[0].pattern, 0);
  EXPECT_EQ(tex[2].pattern, 1);
  // The aim marker lies s/3 + 15 = 25 pixels along the aim (90 degrees: to the right).
  EXPECT_FLOAT_EQ((tex[2].p[0].x + tex[2].p[2].x) / 2, 320 + 25);
  EXPECT_FLOAT_EQ((tex[2].p[0].y + tex[2].p[2].y) / 2, 200);
  // The badge sits 30 pixels on the other side; locked tools are drawn the same way.
  EXPECT_EQ(tex[3].pattern, 1 * 20 + 3);
  EXPECT_FLOAT_EQ(tex[3].p[0].x, 320 - 30 - 7);
  EXPECT_EQ(tex[3].colour, 0xFFFFFFFFu);

  g->cursor_kind = 1;  // no cursor at all
  dev.calls.clear();
  game_render(*g);
  for (const auto& c : dev.calls) EXPECT_FALSE(of_cursor(c));

  g->cursor_kind = 0;
  g->current_tool = 400;  // a number from a damaged file: the cursor still, but no badge
  dev.calls.clear();
  game_render(*g);
  tex.clear();
  for (const auto& c : dev.calls)
    if (of_cursor(c)) tex.push_back(c);
  ASSERT_EQ(tex.size(), 3u);  // crosshair, aim strip, aim marker
  EXPECT_EQ(tex[0].pattern, 0);
  EXPECT_EQ(tex[2].pattern, 1);
}

TEST(MatchHud, CursorShapesForFanHammerAndGrab) {
  auto g = make_game();
  matchtest::FakeDevice dev;
  g->device = &dev;
  matchtest::put_image(*g, "kursor.tga", 51 * 12, 51, 51, 51);
  matchtest::put_image(*g, "wentylator.tga", 80 * 10, 80, 80, 80);
  matchtest::put_image(*g, "mlotek1.tga", 150, 65, 150, 65);
  g->tools.fan_rotation = 17.9;
  g->grab_active = 1;
  g->cursor_shape = -3;
  draw_cursor(*g);
  ASSERT_EQ(dev.calls.size(), 2u);
  EXPECT_EQ(dev.calls[0].pattern, 11);  // the grab mark, 25 right of and above the cursor
  EXPECT_FLOAT_EQ(dev.calls[0].p[0].x, 320 + 25 - 25.5f);
  EXPECT_FLOAT_EQ(dev.calls[0].p[0].y, 200 - 25 - 25.5f);
  EXPECT_EQ(dev.calls[1].pattern, 7);  // trunc(17.9) wrapped over the ten patterns
  EXPECT_FLOAT_EQ(dev.calls[1].p[0].x, 280);

  // The hammer at rest and aimed up (a = 0) turns by 180 degrees about (130, 35): the
  // head's far corner lies 130 pixels to the right of the cursor and 35 below it.
  g->grab_active = 0;
  g->cursor_shape = -2;
  dev.calls.clear();
  draw_cursor(*g);
  ASSERT_EQ(dev.calls.size(), 1u);
  EXPECT_NEAR(dev.calls[0].p[0].x, 320 + 130, 1e-3);
  EXPECT_NEAR(dev.calls[0].p[0].y, 200 + 35, 1e-3);
}
