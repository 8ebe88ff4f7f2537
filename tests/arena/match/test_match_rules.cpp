// The match's own rules: clocks, combos, packages, unlocks, camera, keys and bad input.
#include <gtest/gtest.h>

#include "common/cp1250.h"
#include "sound/sound.h"
#include "arena/sound/sound_fixture.h"
#include "match_fixture.h"

using matchtest::make_game;

namespace {
void press(Game& g, int binding) {
  g.input.prev_keys[g.general.key_bindings[static_cast<size_t>(binding)]] = 0;
  g.input.keys[g.general.key_bindings[static_cast<size_t>(binding)]] = 1;
}
void hold(Game& g, int binding) {
  g.input.prev_keys[g.general.key_bindings[static_cast<size_t>(binding)]] = 1;
  g.input.keys[g.general.key_bindings[static_cast<size_t>(binding)]] = 1;
}
void release_all(Game& g) {
  g.input.prev_keys = g.input.keys;
  g.input.keys.fill(0);
}
// Records of a pool that came alive during one tick, taken out of the pool again so the
// next tick starts empty.
template <class R>
std::vector<R> take_new(Pool<R>& pool) {
  std::vector<R> out;
  for (R& r : pool)
    if (r.alive) {
      out.push_back(r);
      r.alive = 0;
    }
  return out;
}
int live_texts(const Game& g) {
  int n = 0;
  for (const FloatingText& t : g.match.texts) n += t.life > 0;
  return n;
}
}  // namespace

TEST(MatchClocks, TickCounterWrapsAndRunsTheUnlockCheck) {
  auto g = make_game();
  g->tick_counter = 178;
  game_tick(*g);
  EXPECT_EQ(g->tick_counter, 179);
  EXPECT_EQ(g->match.last_points, -1);  // no check yet
  game_tick(*g);
  EXPECT_EQ(g->tick_counter, 0);
  EXPECT_EQ(g->match.last_points, 0);  // the check ran
}

TEST(MatchClocks, AnimPhaseEveryTenTicksWrapsAtTwenty) {
  auto g = make_game();
  struct Case {
    int counter;
    uint8_t phase;
    uint8_t want;
  };
  for (const Case c :
       {Case{8, 5, 5}, Case{9, 5, 6}, Case{9, 19, 0}, Case{179, 19, 0}, Case{0, 3, 3}}) {
    g->tick_counter = c.counter;
    g->anim_phase = c.phase;
    game_tick(*g);
    EXPECT_EQ(g->anim_phase, c.want) << "counter " << c.counter;
  }
}

TEST(MatchClocks, WorldTicksWrapAndDayClock) {
  auto g = make_game();
  g->world_ticks = 179;
  g->sky.day_length = 40;
  g->world.time_of_day = 2399;
  g->sky.width = 640;
  g->sky.height = 480;
  constexpr int kUnplaced = -12345;  // the sun where no refresh of the sky would put it
  g->sky.sun_x = kUnplaced;
  game_tick(*g);
  EXPECT_EQ(g->world_ticks, 0);
  EXPECT_EQ(g->world.time_of_day, 0);  // 2400 wraps
  EXPECT_EQ(g->sky.sun_x, 320);        // the sky was refreshed: midnight's sun, centred
  g->sky.sun_x = kUnplaced;
  game_tick(*g);  // 1 is not a multiple of 40
  EXPECT_EQ(g->sky.sun_x, kUnplaced);
}

TEST(MatchClocks, DayLengthZeroNeverDivides) {
  auto g = make_game();
  g->sky.day_length = 0;
  g->world.time_of_day = 100;
  for (int i = 0; i < 3; ++i) game_tick(*g);
  EXPECT_EQ(g->world.time_of_day, 103);  // counts as one tick per step
  g->sky.day_length = -5;
  game_tick(*g);
  EXPECT_EQ(g->world.time_of_day, 104);
}

// The combo voices are the voice collection's sounds, played through the sound rules.
struct MatchCombo : soundtest::SoundFixture {};

TEST_F(MatchCombo, Scoring) {
  struct Case {
    int kills;
    int64_t points;
    const char* text;
  };
  for (const Case c : {Case{1, 136, nullptr}, Case{3, 164, "3xKOMBO"}, Case{10, 325, "10xKOMBO"}}) {
    auto g = make_game();
    g->game_dir = dir.string();
    soundtest::FakeAudio a(8);
    open_sound(*g, &a);
    wczytaj_dzwieki(*g);
    std::vector<int> voices;
    auto played_voices = [&] {
      voices.clear();
      for (const auto& p : a.plays)
        for (int v = 0; v < 7; ++v)
          if (p.buffer == g->sound.sets[snd_voice].items[static_cast<size_t>(v)].buffer) {
            voices.push_back(v);
            // A pitch spread of 5000 keeps the pitch within 2500 / 22050 of 1.
            EXPECT_NEAR(p.p.pitch, 1.0, 2500.0 / 22050 + 1e-6);
          }
    };
    g->stats.combo_count = c.kills;
    g->stats.combo_timer = 2;
    g->stats.combo_x = 300;
    g->stats.combo_y = 200;
    game_tick(*g);
    EXPECT_EQ(g->stats.points, 0);  // not yet
    game_tick(*g);
    played_voices();
    EXPECT_EQ(g->stats.points, c.points);
    EXPECT_EQ(g->stats.combo_count, 0);
    EXPECT_EQ(g->match.best_combo, c.kills);
    if (c.text) {
      ASSERT_EQ(live_texts(*g), 1);
      EXPECT_EQ(g->match.texts[0].text, c.text);
      EXPECT_EQ(g->match.texts[0].y, 180);
      EXPECT_EQ(g->match.texts[0].style, 0);
      ASSERT_EQ(voices.size(), 1u);
      if (c.kills == 3) {
        EXPECT_LE(voices[0], 2);
      }
      if (c.kills >= 9) {
        EXPECT_TRUE(voices[0] == 2 || voices[0] == 3 || voices[0] == 6);
      }
    } else {
      EXPECT_EQ(live_texts(*g), 0);
      EXPECT_TRUE(voices.empty());
    }
  }
}

TEST(MatchPackages, TwentyThousandPointsForceThePlayersPackage) {
  auto g = make_game(640, 480);  // all air
  g->rng.set_seed(77);  // the package does not fall at the very edge, where it could leave at once
  std::vector<TItem> items;
  auto tick = [&] {
    game_tick(*g);
    for (const TItem& it : take_new(g->items)) items.push_back(it);
  };
  g->world.package_rate = 0;
  g->world.packages_anywhere = 0;
  g->stats.points = 20000;
  g->world_ticks = 178;
  tick();
  EXPECT_TRUE(items.empty());
  tick();
  ASSERT_EQ(items.size(), 1u);
  // Dropped at y -30 with velocity (-0.5..0.5, -1..0), then one tick of the item's own
  // update (the drop comes before the pools): gravity 0.15 and maybe friction.
  EXPECT_EQ(items[0].kind, kItemPackage);
  EXPECT_EQ(items[0].count, 0);
  EXPECT_GE(items[0].y, -31.0);
  EXPECT_LE(items[0].y, -29.0);
  EXPECT_GE(items[0].x, -0.5);
  EXPECT_LT(items[0].x, 640.5);
  EXPECT_LE(std::abs(items[0].vx), 0.5);
  EXPECT_GE(items[0].vy, -1.0 + 0.15);
  EXPECT_LE(items[0].vy, 0.15);
  EXPECT_EQ(g->explosions.count_alive(), 0);  // no flash above the terrain
  EXPECT_EQ(g->match.last_package_points, 20000);

  // The next check without new points drops nothing; anywhere-drops flash green.
  g->world_ticks = 179;
  tick();
  EXPECT_EQ(items.size(), 1u);
  g->world.packages_anywhere = 1;
  g->stats.points = 41000;
  const TExplosion* flash = nullptr;
  for (int tries = 0; tries < 50 && !flash; ++tries) {
    g->stats.points += 20000;
    g->world_ticks = 179;
    tick();
    for (const TExplosion& e : g->explosions.rec)
      if (e.alive) flash = &e;
  }
  ASSERT_NE(flash, nullptr);
  ASSERT_FALSE(items.empty());
  EXPECT_NEAR(flash->x, items.back().x, 0.6);  // the item moved one tick from the flash
  EXPECT_NEAR(flash->y, items.back().y, 1.2);
  EXPECT_EQ(flash->colour, 0x50E050);
  EXPECT_EQ(flash->size, 80);
  EXPECT_EQ(flash->type, kExplosionFlash);
  EXPECT_EQ(flash->drifts, 1);
  // Spawned at 200..249 and one tick old: one pattern on, faded by 3.
  EXPECT_EQ(flash->frame, 1);
  EXPECT_GE(flash->opacity, 197);
  EXPECT_LT(flash->opacity, 247);
}

TEST(MatchPackages, SolidGroundSwallowsTheDropAndRateAboveRangeIsClamped) {
  auto g = make_game(64, 64);
  std::fill(g->terrain.mask.begin(), g->terrain.mask.end(), 10);
  size_t items = 0;
  g->world.packages_anywhere = 1;
  g->stats.points = 20000;
  g->world_ticks = 179;
  game_tick(*g);
  EXPECT_EQ(g->items.count_alive(), 0);
  EXPECT_EQ(g->match.last_package_points, 20000);

  // A rate of 1000 would give an empty random range (a drop every time); clamped to 10 it
  // drops about one check in four.
  std::fill(g->terrain.mask.begin(), g->terrain.mask.end(), 0);
  g->world.package_rate = 1000;
  for (int i = 0; i < 200; ++i) {
    g->world_ticks = 179;
    game_tick(*g);
    items += take_new(g->items).size();
  }
  EXPECT_GT(items, 10u);
  EXPECT_LT(items, 150);
}

TEST(MatchUnlocks, FirstCheckAnnouncesRepeatDoesNot) {
  auto g = make_game();
  const std::string prefix = cp1250::from_utf8("ODBLOKOWANA BROŃ!: ");
  unlock_check(*g);
  // The free tools: 0, 1, 2, 6, 9, 23, 28, 56.
  EXPECT_EQ(live_texts(*g), 8);
  EXPECT_EQ(g->match.texts[0].text, prefix + "wentylator");
  EXPECT_EQ(g->match.message, prefix + cp1250::from_utf8("błoto"));
  EXPECT_EQ(g->match.message_ticks, 300);
  EXPECT_TRUE(tool_unlocked(*g, 1));
  EXPECT_FALSE(tool_unlocked(*g, 8));
  EXPECT_FALSE(tool_unlocked(*g, 20));

  clear_floating_texts(*g);
  g->match.message.clear();
  unlock_check(*g);  // same counters
  EXPECT_EQ(live_texts(*g), 0);
  g->stats.points = 10;  // changed, nothing new reached
  unlock_check(*g);
  EXPECT_EQ(live_texts(*g), 0);
  EXPECT_TRUE(g->match.message.empty());

  // Lifetime totals = totals at start + this run: "odłamki" needs 30000 / 350 / 0.
  g->stats.start_points = 29990;
  g->stats.start_corpses = 300;
  g->stats.corpses = 50;
  unlock_check(*g);
  ASSERT_EQ(live_texts(*g), 1);
  EXPECT_EQ(g->match.texts[0].text, prefix + cp1250::from_utf8("odłamki"));
  EXPECT_TRUE(tool_unlocked(*g, 8));
}

TEST(MatchUnlocks, HiddenCodeUnlocksEverythingButToolTwenty) {
  auto g = make_game();
  unlock_check(*g);
  unlock_all_tools(*g);
  for (int t = 0; t < kToolCount; ++t) EXPECT_EQ(tool_unlocked(*g, t), t != kToolWithoutUse) << t;
  EXPECT_EQ(live_texts(*g), 19);  // more announcements than slots: the rest are dropped
  EXPECT_EQ(g->match.message, cp1250::from_utf8("WSZYSTKIE BRONIE ZOSTAŁY ODBLOKOWANE!"));
  EXPECT_EQ(g->match.message_ticks, 400);
}

TEST(MatchUnlocks, ToolNamesAndNumbersOutOfRange) {
  EXPECT_EQ(tool_name(2), cp1250::from_utf8("granat ręczny"));
  EXPECT_EQ(tool_name(58), "bomba atomowa");
  EXPECT_EQ(tool_name(20), "");
  EXPECT_EQ(tool_name(-1), "");
  EXPECT_EQ(tool_name(59), "");
  auto g = make_game();
  EXPECT_FALSE(tool_unlocked(*g, 1000));
  EXPECT_FALSE(tool_unlocked(*g, -3));
  // A weapon slot read from a file with a number that is no tool selects nothing.
  g->weapon_slots[0] = 250;
  g->weapon_slots[1] = 20;
  g->weapon_slots[2] = 7;
  g->current_tool = 1;
  g->input.keys[0x02] = 1;  // "1"
  game_tick(*g);
  EXPECT_EQ(g->current_tool, 1);
  g->input.keys[0x03] = 1;  // "2"
  game_tick(*g);
  EXPECT_EQ(g->current_tool, 1);
  g->input.keys[0x04] = 1;  // "3"
  game_tick(*g);
  EXPECT_EQ(g->current_tool, 7);
}

TEST(MatchCamera, SmallTerrainIsCentred) {
  auto g = make_game(400, 400);
  g->camera_x = 55;
  g->camera_y = 10;
  game_tick(*g);
  EXPECT_EQ(g->camera_x, -120);
  EXPECT_EQ(g->camera_y, -40);
  hold(*g, kBindScrollRight);
  for (int i = 0; i < 5; ++i) game_tick(*g);
  EXPECT_EQ(g->camera_x, -120);
}

TEST(MatchCamera, ScrollingKeysAndEdgesStayOnTheTerrain) {
  auto g = make_game(1000, 800);
  hold(*g, kBindScrollLeft);
  game_tick(*g);
  EXPECT_EQ(g->camera_x, 0);
  EXPECT_EQ(g->cursor_shape, 6);
  release_all(*g);
  g->mouse_x = 639;  // right edge, above the menu
  for (int i = 0; i < 60; ++i) game_tick(*g);
  EXPECT_EQ(g->camera_x, 1000 - 640);
  EXPECT_EQ(g->cursor_shape, 2);
  EXPECT_LE(g->scroll_vx, 20);
  g->mouse_x = 320;
  g->mouse_y = 0;  // top edge while at the top: arrow up, no movement
  g->scroll_vx = 0;
  game_tick(*g);
  EXPECT_EQ(g->camera_y, 0);
  EXPECT_EQ(g->cursor_shape, 8);
  g->mouse_x = 0;
  g->mouse_y = g->mouse_max_y;  // bottom-left corner
  game_tick(*g);
  EXPECT_EQ(g->cursor_shape, 5);
  EXPECT_EQ(g->scroll_vy, 1);
}

TEST(MatchCamera, FollowedCharacterStaysInTheMiddleHalf) {
  auto g = make_game(2000, 800);
  g->world.paused = 1;  // the character stays put; the camera still follows it
  g->characters[3].alive = 1;
  g->characters[3].x = 1500;
  g->characters[3].y = 300;
  g->mouse_x = 1500 - g->camera_x;
  g->mouse_y = 300;
  press(*g, kBindFollow);
  game_tick(*g);
  EXPECT_EQ(g->followed_character, 3);
  EXPECT_EQ(g->camera_x, 1500 - (640 - 160));
  release_all(*g);
  g->characters[3].x = 1000;
  game_tick(*g);
  EXPECT_EQ(g->camera_x, 1000 - 160);
}

TEST(MatchKeys, PauseMenuSizeAndPage) {
  auto g = make_game();
  press(*g, kBindPause);
  press(*g, kBindMenuSize);
  press(*g, kBindMenuPage);
  g->menu_size = 3;
  g->menu_page = 0;
  game_tick(*g);
  EXPECT_EQ(g->world.paused, 1);
  EXPECT_EQ(g->menu_size, 0);
  EXPECT_EQ(g->menu_page, 1);
  EXPECT_EQ(g->ui_state, 1);  // the editing page paints
  release_all(*g);
  press(*g, kBindSubSelect);
  game_tick(*g);
  EXPECT_EQ(g->edit_mode, 1);
}

TEST(MatchKeys, MenuHeightMovesTenPerTick) {
  auto g = make_game();
  g->menu_full_height = 76;
  g->menu_size = 1;
  g->menu_height = 0;
  game_tick(*g);
  EXPECT_EQ(g->menu_height, 10);
  for (int i = 0; i < 10; ++i) game_tick(*g);
  EXPECT_EQ(g->menu_height, 76);
  g->menu_size = 3;  // 76 - 46
  for (int i = 0; i < 10; ++i) game_tick(*g);
  EXPECT_EQ(g->menu_height, 30);
  g->menu_size = 0;
  for (int i = 0; i < 10; ++i) game_tick(*g);
  EXPECT_EQ(g->menu_height, 0);
  g->menu_size = 200;  // from a damaged settings file: as size 3, never negative
  for (int i = 0; i < 10; ++i) game_tick(*g);
  EXPECT_EQ(g->menu_height, 30);
  g->menu_full_height = 20;
  for (int i = 0; i < 10; ++i) game_tick(*g);
  EXPECT_EQ(g->menu_height, 0);
}

TEST(MatchKeys, SubSelectionWrapsPerPage) {
  auto g = make_game();
  struct Case {
    int page;
    int team;
    int entrance;
    int count;
    int want_team;
    int want_entrance;
  };
  for (const Case c : {Case{3, 8, 0, 0, 9, 0}, Case{3, 9, 0, 0, 0, 0}, Case{3, -4, 0, 0, 0, 0},
                       Case{4, 0, 1, 2, 0, 2}, Case{4, 0, 2, 2, 0, 0}, Case{4, 0, 77, 2, 0, 0}}) {
    g->menu_page = c.page;
    g->selected_team = c.team;
    g->selected_entrance = c.entrance;
    g->entrance_count = c.count;
    release_all(*g);
    press(*g, kBindSubSelect);
    game_tick(*g);
    EXPECT_EQ(g->selected_team, c.want_team);
    EXPECT_EQ(g->selected_entrance, c.want_entrance);
  }
}

TEST(MatchKeys, GrabThrowAndDrop) {
  auto g = make_game();
  g->grab_active = 1;
  g->items[1].alive = 1;
  g->items[1].grabbed = 1;
  g->heavy_objects[0].alive = 1;
  g->heavy_objects[0].grabbed = 1;
  g->throw_angle = 90;
  g->throw_strength = 40;
  press(*g, kBindThrow);
  game_tick(*g);
  EXPECT_EQ(g->grab_active, 0);
  EXPECT_EQ(g->items[1].grabbed, 0);
  EXPECT_NEAR(g->items[1].vx, 10.0, 1e-9);
  EXPECT_NEAR(g->items[1].vy, 0.0, 1e-9);
  EXPECT_NEAR(g->heavy_objects[0].vx, 4.0, 1e-9);

  release_all(*g);
  press(*g, kBindGrab);
  game_tick(*g);
  EXPECT_EQ(g->grab_active, 1);
  g->mines[0].alive = 1;
  g->mines[0].grabbed = 1;
  g->mines[0].vx = 0.5;
  release_all(*g);  // the grab key goes up: dropped without a push
  game_tick(*g);
  EXPECT_EQ(g->grab_active, 0);
  EXPECT_EQ(g->mines[0].grabbed, 0);
  // No push (a throw would give 10); the mine's own update of the tick may take its friction.
  EXPECT_NEAR(g->mines[0].vx, 0.5, 0.01);
}

TEST(MatchKeys, LiquidKeysAndMineRemoval) {
  auto g = make_game(1000, 800);
  g->world.liquid_level = 797;
  hold(*g, kBindLiquidUp);
  game_tick(*g);
  game_tick(*g);
  EXPECT_EQ(g->world.liquid_level, 798);  // stops below height - 2
  EXPECT_EQ(g->world.liquid_y, 2);
  release_all(*g);
  g->mines[4].alive = 1;
  g->mines[4].x = g->mouse_x + g->camera_x + 3;
  g->mines[4].y = g->mouse_y + g->camera_y - 4;
  g->mines[5].alive = 1;
  g->mines[5].x = g->mouse_x + g->camera_x + 9;
  g->mines[5].y = g->mouse_y + g->camera_y;
  hold(*g, kBindRemoveMines);
  game_tick(*g);
  EXPECT_EQ(g->mines[4].alive, 0);
  EXPECT_EQ(g->mines[5].alive, 1);
}

TEST(MatchWorld, AnimalsAndWindDustUseTheirParameters) {
  auto g = make_game(300, 200);
  g->world.animals_appear = 1;
  g->world.wind = -0.4f;
  g->world.time_of_day = 1200;
  std::vector<int> kinds;
  std::vector<TParticle> dust;
  // The dust of a tick enters after the particles' update: new records still hold their start.
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> before;
    for (const TParticle& p : g->particles.rec) before.push_back(p.alive);
    game_tick(*g);
    // Animals appear after the pools' updates: a new one still holds its start.
    for (const TAnimal& a : take_new(g->animals)) {
      kinds.push_back(a.kind);
      EXPECT_TRUE(a.x == 0 || a.x == 299 || a.y == 0);  // no liquid: never from the bottom
      EXPECT_LT(std::abs(a.vx), 0.5);
      EXPECT_LT(std::abs(a.vy), 0.5);
    }
    for (int k = 0; k < g->particles.size(); ++k)
      if (g->particles[k].alive && !before[static_cast<size_t>(k)]) {
        dust.push_back(g->particles[k]);
        g->particles[k].alive = 0;  // taken away before it lands: landing dirt may break in two
      }
  }
  ASSERT_FALSE(kinds.empty());
  for (int k : kinds) EXPECT_TRUE(k == 2 || k == 4) << k;  // daytime: no bats
  ASSERT_FALSE(dust.empty());
  for (const TParticle& p : dust) {
    EXPECT_EQ(p.x, 299);  // the upwind edge of a westerly wind
    EXPECT_EQ(p.kind, kParticleDirt);
    EXPECT_EQ(p.colour, 0xDF8030);
    EXPECT_LE(p.vx, -0.4 * 30 + 1e-6);
    EXPECT_GE(p.vy, -3.5);
    EXPECT_LT(p.vy, 1.5);
  }
}

TEST(MatchTexts, NineteenSlotsAndLineOfSight) {
  auto g = make_game();
  for (int i = 0; i < 20; ++i) add_floating_text(*g, i, 0, "x", 1);
  EXPECT_EQ(live_texts(*g), 19);
  EXPECT_EQ(g->match.texts[18].x, 18);  // the twentieth was dropped
  EXPECT_EQ(g->match.texts[0].life, 95);
  game_tick(*g);
  EXPECT_EQ(g->match.texts[0].life, 94);

  matchtest::set_mask(*g, 50, 50, 3);
  EXPECT_FALSE(line_of_sight(*g, 40, 40, 60, 60));
  EXPECT_TRUE(line_of_sight(*g, 40, 41, 60, 61));
  EXPECT_TRUE(line_of_sight(*g, -100, -100, -10, 5000));  // outside is free
  matchtest::set_mask(*g, 0, 829, 5);                     // the last mask row (height + 29)
  EXPECT_FALSE(line_of_sight(*g, 0, 820, 0, 835));
}
