#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game.h"
#include "arena/fake_audio.h"
#include "arena/characters/character_world.h"
#include "arena/fake_device.h"
#include "characters/arrivals.h"
#include "characters/character.h"
#include "characters/character_draw.h"
#include "characters/speech.h"

namespace {

// A game with an all-air terrain, a small character pool and no arrivals wanted.
struct Field {
  Game g;
  explicit Field(int w = 400, int h = 300) {
    g.general.max_characters = 40;
    create_pools(g);
    charworld::air_terrain(g, w, h);
    g.rng.set_seed(777);
    charworld::plain_teams(g);
  }
  // What the character update does first every tick: count the live characters per team.
  void recount() {
    for (int t = 0; t <= 9; ++t) g.team(t).alive_count = 0;
    for (const TCharacter& c : g.characters)
      if (c.alive) g.team(c.team).alive_count += 1;
  }
  int count(int team) {
    int n = 0;
    for (const TCharacter& c : g.characters) n += c.alive && c.team == team;
    return n;
  }
  // Runs arrival ticks; returns the ticks (1-based) on which team `team` gained a character.
  std::vector<int> run(int ticks, int team) {
    std::vector<int> gains;
    for (int k = 1; k <= ticks; ++k) {
      recount();
      sound_tick_reset(g);  // as the loop does before every tick
      const int before = count(team);
      team_arrivals(g);
      if (count(team) > before) gains.push_back(k);
    }
    return gains;
  }
  // The flashes in the explosion pool (nothing updates it here, so they stay).
  std::vector<TExplosion> flashes() const {
    std::vector<TExplosion> out;
    for (const TExplosion& e : g.explosions.rec)
      if (e.alive && e.type == kExplosionFlash) out.push_back(e);
    return out;
  }
  void kill(int team, int n) {
    for (TCharacter& c : g.characters)
      if (n > 0 && c.alive && c.team == team) {
        c.alive = 0;
        --n;
      }
  }
};

}  // namespace

TEST(TeamArrivals, TeamWithoutWantedCountNeverArrives) {
  Field f;
  f.g.team(2).wanted_count = 0;
  ASSERT_GE(spawn_character(f.g, -1, 2, 50, 50, 0, 0), 0);  // one left over from before
  EXPECT_TRUE(f.run(200, 2).empty());
  EXPECT_EQ(f.g.team(2).alive_percent, 0);
  EXPECT_EQ(f.count(2), 1);
  for (int t = 0; t <= 9; ++t) EXPECT_EQ(f.count(t), t == 2 ? 1 : 0);
}

TEST(TeamArrivals, SkyDropsAtAFreeColumnOrAboveASolidTop) {
  struct Case {
    bool solid_top;
    double want_y;
  };
  for (const Case c : {Case{false, -20}, Case{true, -30}}) {
    Field f(300, 200);
    FakeAudio audio(8);
    attach_sounds(f.g, audio);
    if (c.solid_top)
      for (int x = 0; x < 300; ++x) f.g.terrain.column(x)[0] = 5;
    f.g.team(4).wanted_count = 3;
    f.g.entrances[0].interval = 0;
    f.g.entrances[0].threshold = 100;
    EXPECT_EQ(f.run(1, 4), std::vector<int>{1});
    ASSERT_EQ(f.count(4), 1);
    const TCharacter& ch = f.g.characters[0];
    EXPECT_EQ(ch.y, c.want_y);
    EXPECT_GE(ch.x, 15);
    EXPECT_LT(ch.x, 285);
    EXPECT_EQ(ch.vx, 0);
    EXPECT_EQ(ch.vy, 0);
    EXPECT_EQ(plays_of(audio, snd_world, snd::world_arrival), 1);
    close_sound(f.g);
    EXPECT_TRUE(f.flashes().empty());  // the sky has no flash
    EXPECT_EQ(f.g.also_from_sky, 1);
  }
}

TEST(TeamArrivals, ThresholdOpensAndACompleteTeamClosesOneEntrance) {
  Field f;
  FakeAudio audio(8);
  attach_sounds(f.g, audio);
  f.g.team(0).wanted_count = 10;
  add_entrance(f.g, 120, 90);
  TEntrance& e = f.g.entrances[1];
  e.admitted_teams[0] = 1;
  e.interval = 10;
  e.threshold = 50;
  f.g.also_from_sky = 0;
  for (int i = 0; i < 10; ++i) spawn_character(f.g, -1, 0, 300, 100, 0, 0);

  // 10 down to 6: still above the threshold.
  f.kill(0, 4);
  EXPECT_TRUE(f.run(30, 0).empty());
  EXPECT_EQ(f.g.team(0).alive_percent, 60);

  // 5 left: arrivals at once, then one per interval until the team is complete.
  f.kill(0, 1);
  EXPECT_EQ(f.run(80, 0), (std::vector<int>{1, 11, 21, 31, 41}));
  EXPECT_EQ(f.count(0), 10);
  EXPECT_EQ(e.open[0], 0);
  // A flash in the team's colour at the entrance for each arrival.
  const std::vector<TExplosion> flashes = f.flashes();
  ASSERT_EQ(flashes.size(), 5u);
  for (const TExplosion& x : flashes) {
    EXPECT_EQ(x.x, 120);
    EXPECT_EQ(x.y, 90);
    EXPECT_EQ(x.size, 70);
    EXPECT_EQ(x.colour, f.g.team(0).colour);
    EXPECT_GE(x.opacity, 70);
    EXPECT_LT(x.opacity, 120);
  }
  EXPECT_EQ(plays_of(audio, snd_world, snd::world_arrival), 5);
  const TCharacter& newest = f.g.characters[4];  // the first freed slots are refilled
  EXPECT_TRUE(newest.alive);
  EXPECT_EQ(newest.x, 120);
  EXPECT_EQ(newest.y, 90);

  // Complete again: losing one (90 percent) does not reopen it.
  f.kill(0, 1);
  EXPECT_TRUE(f.run(50, 0).empty());
  EXPECT_EQ(f.count(0), 9);
  close_sound(f.g);
}

TEST(TeamArrivals, EachEntranceAdmitsOnlyItsTeamsAndTheSkyOnlyWhenAllowed) {
  Field f;
  f.g.team(1).wanted_count = 4;
  f.g.team(2).wanted_count = 4;
  add_entrance(f.g, 50, 60);
  add_entrance(f.g, 250, 60);
  f.g.entrances[1].admitted_teams[1] = 1;
  f.g.entrances[2].admitted_teams[1] = 1;
  for (int i = 1; i <= 2; ++i) f.g.entrances[static_cast<size_t>(i)].interval = 20;
  f.g.also_from_sky = 0;
  // Two entrances, interval 20: team 1 gets two characters in the first 20 ticks, once per
  // tick at most; team 2 is admitted nowhere.
  EXPECT_EQ(f.run(20, 1), (std::vector<int>{1, 2}));
  EXPECT_EQ(f.count(2), 0);
  for (const TCharacter& c : f.g.characters)
    if (c.alive) {
      EXPECT_EQ(c.y, 60);
    }

  // With the sky allowed team 2 comes from above.
  f.g.also_from_sky = 1;
  f.g.entrances[0].interval = 0;
  f.g.entrances[0].threshold = 100;
  f.run(1, 2);
  EXPECT_EQ(f.count(2), 1);
}

TEST(Entrances, AddRefusesTheTwentyFirstAndDeleteMovesTheRestDown) {
  Field f;
  for (int i = 1; i <= 20; ++i) add_entrance(f.g, i * 10, i);
  EXPECT_EQ(f.g.entrance_count, 20);
  EXPECT_EQ(f.g.selected_entrance, 20);
  add_entrance(f.g, 999, 999);
  EXPECT_EQ(f.g.entrance_count, 20);
  EXPECT_EQ(f.g.entrances[20].x, 200);

  Field h;
  for (int i = 1; i <= 5; ++i) add_entrance(h.g, i * 10, i);
  TEntrance& fresh = h.g.entrances[5];
  EXPECT_EQ(fresh.interval, 10);
  EXPECT_EQ(fresh.threshold, 100);
  for (uint8_t a : fresh.admitted_teams) EXPECT_EQ(a, 0);
  h.g.entrances[4].admitted_teams[7] = 1;
  h.g.entrances[5].threshold = 33;
  h.g.entrances[3].countdown = 8;  // run-time state stays with its slot
  delete_entrance(h.g, 3);
  EXPECT_EQ(h.g.entrance_count, 4);
  EXPECT_EQ(h.g.selected_entrance, 4);  // was 5
  EXPECT_EQ(h.g.entrances[3].x, 40);
  EXPECT_EQ(h.g.entrances[3].admitted_teams[7], 1);
  EXPECT_EQ(h.g.entrances[4].x, 50);
  EXPECT_EQ(h.g.entrances[4].threshold, 33);
  EXPECT_EQ(h.g.entrances[3].countdown, 8);
  EXPECT_EQ(h.g.entrances[2].x, 20);

  // Neither the sky nor an unused slot can be deleted.
  delete_entrance(h.g, 0);
  delete_entrance(h.g, 5);
  delete_entrance(h.g, 21);
  EXPECT_EQ(h.g.entrance_count, 4);
  EXPECT_EQ(h.g.entrances[1].x, 10);
  // Deleting the last one lets the teams come from the sky again.
  h.g.also_from_sky = 0;
  for (int i = 0; i < 4; ++i) delete_entrance(h.g, 1);
  EXPECT_EQ(h.g.entrance_count, 0);
  EXPECT_EQ(h.g.selected_entrance, 0);
  EXPECT_EQ(h.g.also_from_sky, 1);
}

TEST(Entrances, DraggingWithTheLeftButtonAndSelectingWithTheRight) {
  Field f;
  f.g.screen_h = 480;
  f.g.menu_height = 80;
  f.g.camera_x = 100;
  add_entrance(f.g, 200, 150);
  add_entrance(f.g, 300, 150);
  f.g.selected_entrance = 0;
  // Pointer 10 px from entrance 1 (world 210, 160), right button: selected only.
  f.g.mouse_x = 110;
  f.g.mouse_y = 160;
  f.g.input.buttons[1] = true;
  update_entrances(f.g);
  EXPECT_EQ(f.g.selected_entrance, 1);
  EXPECT_EQ(f.g.ui_state, 0);
  EXPECT_EQ(f.g.entrances[1].x, 200);
  // Left button: dragged to the pointer, and it stays dragged past the other entrance.
  f.g.input.buttons[1] = false;
  f.g.input.buttons[0] = true;
  update_entrances(f.g);
  EXPECT_EQ(f.g.ui_state, 3);
  EXPECT_EQ(f.g.dragged_entrance, 1);
  EXPECT_EQ(f.g.entrances[1].x, 210);
  f.g.mouse_x = 198;  // world 298: next to entrance 2
  update_entrances(f.g);
  EXPECT_EQ(f.g.dragged_entrance, 1);
  EXPECT_EQ(f.g.entrances[1].x, 298);
  EXPECT_EQ(f.g.entrances[2].x, 300);
  // Released: the drag ends.
  f.g.input.buttons[0] = false;
  update_entrances(f.g);
  EXPECT_EQ(f.g.ui_state, 0);
  EXPECT_EQ(f.g.dragged_entrance, 0);
  // A press over the bottom menu does not pick up an entrance behind it.
  f.g.entrances[2].y = 410;
  f.g.mouse_y = 410;
  f.g.input.buttons[0] = true;
  update_entrances(f.g);
  EXPECT_EQ(f.g.dragged_entrance, 0);
  // The markers animate and wrap below 30.
  for (int i = 0; i < 200; ++i) update_entrances(f.g);
  EXPECT_GE(f.g.entrances[1].marker_phase, 0);
  EXPECT_LT(f.g.entrances[1].marker_phase, 30);
}

// ---- drawing ----

namespace {

void make_sprite(FakeDevice& d, TSprite& s, int w, int h, int pw, int ph) {
  s.image = d.create_image(w, h, nullptr, pw, ph);
  s.pattern_w = pw;
  s.pattern_h = ph;
  s.half_w = pw / 2;
  s.half_h = ph / 2;
  s.pattern_count = s.image->pattern_count();
}

struct DrawField : Field {
  FakeDevice dev;
  DrawField() : Field(2000, 1000) {
    g.device = &dev;
    g.screen_w = 640;
    g.screen_h = 480;
    g.menu_height = 0;
    build_glyph_map(g.glyph_map);
    make_sprite(dev, g.gfx.pointer, 7, 7, 7, 7);
    make_sprite(dev, g.gfx.pointer_big, 16, 12, 16, 12);
    make_sprite(dev, g.gfx.energy, 30, 16, 30, 4);
    make_sprite(dev, g.gfx.team_mark, 10, 8, 10, 8);
    make_sprite(dev, g.gfx.minigun, 34, 27, 34, 9);
    make_sprite(dev, g.gfx.font_bubble, 128, 160, 8, 10);
    for (int t = 0; t <= 9; ++t) {
      TeamSprite& a = g.team(t).anims[kAnimStand];
      a.image = dev.create_image(240, 30, nullptr, 30, 30);
      a.pattern_count = 8;
      g.team(t).colour = 0x102030;
    }
  }
  int add(double x, double y) {
    const int i = spawn_character(g, -1, 0, x, y, 0, 0);
    g.characters[i].animation = kAnimStand;
    return i;
  }
  std::vector<FakeDevice::Call> with(const Image* img) const {
    std::vector<FakeDevice::Call> r;
    for (const auto& c : dev.calls)
      if (c.image == img) r.push_back(c);
    return r;
  }
  const Image* anim() { return g.team(0).anims[kAnimStand].image.get(); }
};

}  // namespace

TEST(CharacterDrawing, SpriteBoxFacesItsDirectionWithTintAndAlpha) {
  DrawField f;
  f.g.camera_x = 10;
  f.g.camera_y = 20;
  const int i = f.add(100.7, 80.2);
  TCharacter& c = f.g.characters[i];
  c.tint = static_cast<int32_t>(0xFFC8C8C8u);
  c.frame = 3;
  struct Case {
    int direction;
    float left_x, right_x;  // x of the picture's left and right edges
  };
  for (const Case k : {Case{1, 75, 105}, Case{-1, 105, 75}}) {
    c.direction = static_cast<int8_t>(k.direction);
    f.dev.calls.clear();
    draw_characters(f.g);
    const auto calls = f.with(f.anim());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].p[0].x, k.left_x);
    EXPECT_EQ(calls[0].p[1].x, k.right_x);
    EXPECT_EQ(calls[0].p[0].y, 45);  // Trunc(80.2 - 15) - 20
    EXPECT_EQ(calls[0].p[3].y, 75);
    EXPECT_EQ(calls[0].pattern, 3);
    EXPECT_EQ(calls[0].c[0], 0xFFC8C8C8u);
  }
  // A frame beyond the animation shows its first picture.
  c.frame = 8;
  f.dev.calls.clear();
  draw_characters(f.g);
  EXPECT_EQ(f.with(f.anim()).at(0).pattern, 0);
}

TEST(CharacterDrawing, InvisibilityFadesThePicture) {
  // The picture's alpha and the bars' alpha, worked out by hand for each timer.
  struct Case {
    int timer, alpha, bar_alpha;
  };
  for (const Case k : {Case{0, 255, 140}, Case{1, 245, 135}, Case{12, 135, 80}, Case{25, 5, 15}, Case{26, 8, 0},
                       Case{600, 8, 0}}) {
    DrawField f;
    const int i = f.add(200, 200);
    f.g.characters[i].invisible_timer = k.timer;
    draw_characters(f.g);
    const auto calls = f.with(f.anim());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].c[0] >> 24, static_cast<uint32_t>(k.alpha)) << k.timer;
    EXPECT_EQ(character_bar_alpha(k.timer), k.bar_alpha) << k.timer;
  }
}

TEST(CharacterDrawing, OffScreenCharacterGetsAnEdgeMarker) {
  struct Case {
    double x, y;
    int invisible;
    float want_x, want_y;  // top-left of the 7 x 7 marker
    uint32_t alpha;
  };
  // Screen 640 x 480 with a 40-pixel menu: the view is 440 high. Camera at (100, 50).
  for (const Case k : {Case{1000, 150, 0, 636, 97, 127}, Case{50, -300, 5, -3, -3, 77},
                       Case{400, 560, 0, 297, 436, 127}}) {
    DrawField f;
    f.g.menu_height = 40;
    f.g.camera_x = 100;
    f.g.camera_y = 50;
    const int i = f.add(k.x, k.y);
    f.g.characters[i].invisible_timer = k.invisible;
    f.g.characters[i].held_kind = 3;
    f.g.characters[i].held_count = 4;
    draw_characters(f.g);
    EXPECT_TRUE(f.with(f.anim()).empty());
    EXPECT_TRUE(f.with(f.g.gfx.minigun.image.get()).empty());
    EXPECT_TRUE(f.with(f.g.gfx.energy.image.get()).empty());  // no bars either
    const auto marks = f.with(f.g.gfx.pointer.image.get());
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].p[0].x, k.want_x);
    EXPECT_EQ(marks[0].p[0].y, k.want_y);
    EXPECT_EQ(marks[0].c[0], (k.alpha << 24) | 0xFFFFFFu);
  }
  // Just inside the margins: drawn, no marker.
  DrawField f;
  f.add(-11, 100);
  f.add(100, 494);
  draw_characters(f.g);
  EXPECT_EQ(f.with(f.anim()).size(), 2u);
  EXPECT_TRUE(f.with(f.g.gfx.pointer.image.get()).empty());
}

TEST(CharacterDrawing, BarsShowStrengthThrowablesAndOxygen) {
  DrawField f;
  f.g.team(0).max_ammo = {4, 0, 10, 2};
  struct Case {
    int strength, held_kind, held_count, oxygen;
    int want_strength, want_held, want_oxygen;  // widths, -1 no bar
  };
  for (const Case k : {Case{50, 1, 3, 100, 12, 18, -1}, Case{100, 3, 10, 30, 24, 24, 7},
                       Case{300, 0, 0, 99, 24, -1, 23}, Case{0, 2, 5, 0, -1, 24, -1}}) {
    for (TCharacter& c : f.g.characters) c.alive = 0;
    f.dev.calls.clear();
    const int i = f.add(300.9, 200.5);
    TCharacter& c = f.g.characters[i];
    c.strength = k.strength;
    c.held_kind = static_cast<uint8_t>(k.held_kind);
    c.held_count = static_cast<int16_t>(k.held_count);
    c.oxygen = k.oxygen;
    draw_characters(f.g);
    int got[3] = {-1, -1, -1};
    float top[3] = {0, 0, 0};
    for (const auto& call : f.with(f.g.gfx.energy.image.get())) {
      ASSERT_GE(call.pattern, 0);
      ASSERT_LT(call.pattern, 3);
      got[call.pattern] = static_cast<int>(call.p[1].x - call.p[0].x);
      top[call.pattern] = call.p[0].y;
      EXPECT_EQ(call.p[0].x, 291);  // Trunc(300.9 - 9)
      EXPECT_EQ(call.p[3].y - call.p[0].y, 3);
      EXPECT_EQ(call.c[0] >> 24, 140u);
    }
    EXPECT_EQ(got[0], k.want_strength) << k.strength;
    EXPECT_EQ(got[1], k.want_held) << k.held_count;
    EXPECT_EQ(got[2], k.want_oxygen) << k.oxygen;
    if (got[0] > 0) {
      EXPECT_EQ(top[0], 179);
    }
    if (got[1] > 0) {
      EXPECT_EQ(top[1], 176);
    }
    if (got[2] > 0) {
      EXPECT_EQ(top[2], 173);
    }
    const auto tags = f.with(f.g.gfx.team_mark.image.get());
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].p[0].x, 285);
    EXPECT_EQ(tags[0].p[0].y, 173);
    EXPECT_EQ(tags[0].c[0], 0x8C102030u);
  }
  // Bars switched off: the character only.
  f.g.show_character_bars = 0;
  f.dev.calls.clear();
  draw_characters(f.g);
  EXPECT_TRUE(f.with(f.g.gfx.energy.image.get()).empty());
  EXPECT_TRUE(f.with(f.g.gfx.team_mark.image.get()).empty());
}

TEST(CharacterDrawing, RifleTurnsAboutItsGripAndFollowsTheHoldPoint) {
  DrawField f;
  f.g.show_character_bars = 0;
  f.g.team(0).hold_points[kAnimStand].assign(8, TeamBodyPoint{4, -2, 0});
  f.g.team(0).hold_points[kAnimStand][2] = TeamBodyPoint{5, 1, 64};  // a quarter turn
  const int i = f.add(200.5, 100.5);
  TCharacter& c = f.g.characters[i];
  c.held_kind = 3;
  c.held_count = 9;
  c.frame = 2;
  c.state = kStand;
  struct Case {
    int direction;
    PointF top_left;  // where the picture's top-left corner lands
  };
  // Grip (6, 5) at (205, 101); turned a quarter clockwise. Facing left the picture is
  // mirrored, the grip is (28, 5) and the turn is 256 - 64.
  for (const Case k : {Case{1, {210, 95}}, Case{-1, {200, 95}}}) {
    c.direction = static_cast<int8_t>(k.direction);
    f.dev.calls.clear();
    draw_characters(f.g);
    const auto calls = f.with(f.g.gfx.minigun.image.get());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pattern, 0);
    EXPECT_NEAR(calls[0].p[0].x, k.top_left.x, 1e-3) << k.direction;
    EXPECT_NEAR(calls[0].p[0].y, k.top_left.y, 1e-3) << k.direction;
    // The picture's long side runs down the screen either way, the short one across.
    EXPECT_NEAR(std::fabs(calls[0].p[1].y - calls[0].p[0].y), 34, 1e-3);
    EXPECT_NEAR(std::fabs(calls[0].p[3].x - calls[0].p[0].x), 9, 1e-3);
  }
  // Aiming while throwing: the aim sets the turn, and the frames after the action frame
  // show a muzzle flash.
  c.direction = 1;
  c.state = kThrow;
  c.aim_x = 50;
  c.aim_angle = 180;  // (180 - 90) / 1.40625 = 64
  f.g.team(0).hold_points[kAnimStand][2].angle = 0;
  f.g.team(0).anim_points[kAnimStand].action_frame = 1;
  f.dev.calls.clear();
  draw_characters(f.g);
  const auto aimed = f.with(f.g.gfx.minigun.image.get());
  ASSERT_EQ(aimed.size(), 1u);
  EXPECT_NEAR(aimed[0].p[0].x, 210, 1e-3);
  EXPECT_NEAR(aimed[0].p[0].y, 95, 1e-3);
  EXPECT_TRUE(aimed[0].pattern == 1 || aimed[0].pattern == 2);
  c.state = kStand;

  // Without rifle bullets there is no rifle.
  c.held_count = 0;
  f.dev.calls.clear();
  draw_characters(f.g);
  EXPECT_TRUE(f.with(f.g.gfx.minigun.image.get()).empty());
}

TEST(CharacterDrawing, FlamesAndTheFollowedMarker) {
  DrawField f;
  make_sprite(f.dev, f.g.gfx.flame, 250, 300, 50, 50);
  f.g.show_character_bars = 0;
  const int i = f.add(300.5, 200.5);
  f.g.characters[i].burning = 1;
  f.g.characters[i].state = kStand;  // flames straight up
  f.g.followed_character = i;
  f.g.world_ticks = 0;  // sin 0: alpha 144, no bob
  const uint64_t seed = f.g.rng.seed();
  draw_characters(f.g);
  EXPECT_EQ(f.g.rng.seed(), seed);  // drawing leaves the game's generator alone
  const auto flames = f.with(f.g.gfx.flame.image.get());
  ASSERT_EQ(flames.size(), 2u);
  for (size_t j = 0; j < 2; ++j) {
    const uint32_t a = flames[j].c[0] >> 24;
    EXPECT_GE(a, 180u);
    EXPECT_LT(a, 250u);
    EXPECT_LT(flames[j].pattern, 26);
    // Centre: Trunc(x) - 1 .. + 1 across, Trunc(y) + 8j - 7 .. - 3 down.
    const float cx = (flames[j].p[0].x + flames[j].p[2].x) / 2, cy = (flames[j].p[0].y + flames[j].p[2].y) / 2;
    EXPECT_GE(cx, 299 - 0.01f);
    EXPECT_LE(cx, 301 + 0.01f);
    EXPECT_GE(cy, 193 + 8 * j - 0.01f);
    EXPECT_LE(cy, 197 + 8 * j + 0.01f);
  }
  const auto marker = f.with(f.g.gfx.pointer_big.image.get());
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].p[0].x, 292);  // 300 - 16 / 2
  EXPECT_EQ(marker[0].p[0].y, 171);  // Trunc(200.5 - 29)
  EXPECT_EQ(marker[0].c[0], 0x90102030u);
}

TEST(SpeechBubbles, EmptyListShowsNothingAndATextDrawsABubble) {
  DrawField f;
  f.g.show_character_bars = 0;
  f.g.team(0).bubble_texts[1] = {"Ojej!"};
  const int i = f.add(300, 200);
  say(f.g, i, 0);  // empty list
  EXPECT_EQ(f.g.characters[i].bubble_timer, 0);
  f.g.characters[i].bubble_timer = 50;  // a stale timer without a text to show
  f.g.characters[i].bubble_slot = 0;
  draw_characters(f.g);
  EXPECT_TRUE(f.dev.of(FakeDevice::Op::Line).empty());
  EXPECT_TRUE(f.with(f.g.gfx.font_bubble.image.get()).empty());

  say(f.g, i, 1);
  EXPECT_EQ(f.g.characters[i].bubble_timer, 100);
  f.g.characters[i].bubble_timer = 50;
  f.dev.calls.clear();
  draw_characters(f.g);
  const auto glyphs = f.with(f.g.gfx.font_bubble.image.get());
  ASSERT_EQ(glyphs.size(), 5u);
  // Box 6 * 5 + 10 = 40 wide: left 300 - 10, top 200 - 45; text 5 and 2 inside.
  EXPECT_EQ(glyphs[0].p[0].x, 295);
  EXPECT_EQ(glyphs[0].p[0].y, 157);
  EXPECT_EQ(glyphs[0].c[0], 0xFFFFFFFFu);
  const auto fills = f.dev.of(FakeDevice::Op::Quad);
  ASSERT_GE(fills.size(), 1u);
  EXPECT_EQ(fills[0].p[0].x, 290);
  EXPECT_EQ(fills[0].p[0].y, 155);
  EXPECT_EQ(fills[0].p[2].x, 330);
  EXPECT_EQ(fills[0].c[0], 0x55102030u);  // 255 / 3
  EXPECT_FALSE(f.dev.of(FakeDevice::Op::Line).empty());

  // Near the terrain's top-left corner the box stays inside it.
  f.g.characters[i].x = 5;
  f.g.characters[i].y = 20;
  f.dev.calls.clear();
  draw_characters(f.g);
  ASSERT_GE(f.dev.of(FakeDevice::Op::Quad).size(), 1u);
  EXPECT_EQ(f.dev.of(FakeDevice::Op::Quad)[0].p[0].x, 0);
  EXPECT_EQ(f.dev.of(FakeDevice::Op::Quad)[0].p[0].y, 0);

  // Bubbles switched off in the menu: none shown.
  f.g.speech_bubbles = 0;
  f.dev.calls.clear();
  draw_characters(f.g);
  EXPECT_TRUE(f.with(f.g.gfx.font_bubble.image.get()).empty());
}

TEST(SpeechBubbles, AlphaFadesInHoldsAndFadesOut) {
  struct Case {
    int timer, alpha;
  };
  for (const Case k : {Case{100, 0}, Case{99, 50}, Case{95, 250}, Case{94, 255}, Case{11, 255}, Case{10, 250},
                       Case{1, 25}})
    EXPECT_EQ(bubble_alpha(k.timer), k.alpha) << k.timer;
}

TEST(EntranceDrawing, MarkersInViewAndEdgeMarkersOutside) {
  DrawField f;
  make_sprite(f.dev, f.g.gfx.entrances, 400, 120, 40, 40);
  f.g.menu_page = 4;
  f.g.camera_x = 100;
  add_entrance(f.g, 300, 200);   // in view
  add_entrance(f.g, 1500, 200);  // far right
  f.g.entrances[1].marker_phase = 7.9f;
  f.g.selected_entrance = 1;
  draw_entrances(f.g);
  const auto marks = f.with(f.g.gfx.entrances.image.get());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].pattern, 7);
  EXPECT_EQ(marks[0].p[0].x, 180);
  EXPECT_EQ(marks[0].p[0].y, 180);
  EXPECT_EQ(marks[0].c[0], 0xFF0050FFu);
  const auto edge = f.with(f.g.gfx.pointer.image.get());
  ASSERT_EQ(edge.size(), 1u);
  EXPECT_EQ(edge[0].p[0].x, 636);
  EXPECT_EQ(edge[0].c[0], 0x80F0A010u);
}
