// The beam weapons: bends off the terrain and at the surface, the seven-bend limit, the
// electricity in a liquid, the railgun through a row of characters, the hit tests, drawing
// and the looping sounds.
#include <gtest/gtest.h>

#include "sound/sound.h"
#include "arena/fake_audio.h"
#include "weapons/beam.h"
#include "weapons_world.h"

using weaponsworld::character;

namespace {

struct BeamWorld : fxworld::World {
  BeamWorld() : World(200, 150) {}
  void fire(int tool, int power, int reflect, Vec2 step, Vec2 from, int length = 500) {
    g.current_tool = tool;
    g.weapons.beam_length = length;
    trace_beam(g, power, reflect, 0, step, from);
  }
  const TBeamPoint& point(int i) const { return g.weapons.beam_points[static_cast<size_t>(i)]; }
};

}  // namespace

TEST(Beam, LaserReflectsOffWallsFloorsAndCorners) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // the solid block
    Vec2 from, step;
    int bend_x, bend_y;
    double vx, vy;  // the step leaving the bend
  };
  // Straight into a wall or a floor: that component turns back. Into the corner of a block
  // (air on the sides it came from, solid ahead on both): both turn back and the larger,
  // vx on a tie, is halved.
  for (const Case c : {Case{"wall", 100, 0, 199, 149, {50.5, 75.5}, {1, 0}, 100, 75, -1, 0},
                       Case{"floor", 0, 100, 199, 149, {50.5, 20.5}, {0, 1}, 50, 100, 0, -1},
                       Case{"corner", 100, 100, 199, 149, {50.5, 50.5}, {1, 1}, 100, 100, -0.5, -1},
                       Case{"steep corner", 100, 100, 199, 149, {80.5, 60.5}, {0.5, 1}, 100, 100, -0.5, -0.5}}) {
    BeamWorld w;
    w.solid(c.x0, c.y0, c.x1, c.y1);
    w.fire(41, 1, 1, c.step, c.from);
    SCOPED_TRACE(c.name);
    ASSERT_GE(w.g.weapons.beam_point_count, 2);
    EXPECT_EQ(w.point(1).x, c.bend_x);
    EXPECT_EQ(w.point(1).y, c.bend_y);
    EXPECT_DOUBLE_EQ(w.point(1).vx, c.vx);
    EXPECT_DOUBLE_EQ(w.point(1).vy, c.vy);
  }
}

TEST(Beam, AtMostSevenBendsAndTheEnd) {
  // Into the inside corner of a wall and a floor the laser bounces on the spot: it stops
  // after seven bends, and the end is the ninth and last point.
  BeamWorld w;
  w.solid(100, 0, 199, 149);
  w.solid(0, 100, 199, 149);
  w.fire(41, 1, 1, {1, 1}, {50.5, 50.5}, 5000);
  EXPECT_EQ(w.g.weapons.beam_point_count, 8);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(w.point(i).x, 100) << i;
  // Without reflection the laser simply ends at the wall.
  w.fire(41, 1, 0, {1, 1}, {50.5, 50.5}, 5000);
  EXPECT_EQ(w.g.weapons.beam_point_count, 1);
  EXPECT_EQ(w.point(1).x, 100);
  EXPECT_EQ(w.g.weapons.beam_length, 49);  // shortened to the steps it took
}

TEST(Beam, LaserBendsAtTheSurfaceByTheLiquidsFactor) {
  struct Case {
    int kind;
    double vx;
  };
  for (const Case c : {Case{1, 0.3}, Case{2, 0.2}, Case{5, 0.6 / 3.5}}) {
    BeamWorld w;
    w.liquid(c.kind, 100);
    w.fire(41, 1, 0, {0.6, 0.8}, {20.5, 50.5});
    ASSERT_GE(w.g.weapons.beam_point_count, 2) << c.kind;
    EXPECT_EQ(w.point(1).y, 98) << c.kind;  // two pixels above the surface
    EXPECT_DOUBLE_EQ(w.point(1).vx, c.vx) << c.kind;
    EXPECT_DOUBLE_EQ(w.point(1).vy, 0.8) << c.kind;
  }
}

TEST(Beam, ElectricityInAConductingLiquidHurtsEveryoneInIt) {
  struct Case {
    int kind;
    bool conducts;
  };
  for (const Case c : {Case{1, true}, Case{3, true}, Case{4, true}, Case{5, true}, Case{2, false}}) {
    BeamWorld w;
    w.liquid(c.kind, 100);
    TCharacter& far_left = character(w.g, 0, 10, 92);   // feet (y + 14) in the liquid
    TCharacter& far_right = character(w.g, 1, 190, 120);
    TCharacter& dry = character(w.g, 2, 150, 80);        // feet six pixels above it
    w.fire(42, 5, 0, {0, 1}, {100.5, 60.5});
    SCOPED_TRACE(c.kind);
    const int hurt = c.conducts ? 5 : 0;
    EXPECT_EQ(far_left.strength, 100 - hurt);
    EXPECT_EQ(far_right.strength, 100 - hurt);
    EXPECT_EQ(dry.strength, 100);
    EXPECT_EQ(far_left.state, c.conducts ? kPanic : 0);
    EXPECT_EQ(w.g.stats.points, 2 * hurt);
    EXPECT_EQ(w.g.weapons.beam_in_liquid, c.conducts ? 1 : 0);
    EXPECT_EQ(w.g.weapons.beam_length, 39);  // stopped on reaching the surface at y = 100
  }
}

TEST(Beam, RailgunPassesThroughARowOfCharactersOthersStopAtTheFirst) {
  struct Case {
    int tool, power;
    bool through;
  };
  for (const Case c : {Case{43, 40, true}, Case{41, 3, false}, Case{42, 4, false}}) {
    BeamWorld w;
    for (int i = 0; i < 4; ++i) character(w.g, i, 40 + 40 * i, 70);
    w.fire(c.tool, c.power, 0, {1, 0}, {10.5, 70.5}, 5000);
    SCOPED_TRACE(c.tool);
    if (c.through) {
      // Tested every ten pixels against a box of +-13: each one is hit two or three times.
      for (int i = 0; i < 4; ++i) EXPECT_LE(w.g.characters[i].strength, 100 - 2 * c.power) << i;
      EXPECT_EQ(w.g.weapons.beam_length, 5000);
    } else {
      EXPECT_EQ(w.g.characters[0].strength, 100 - c.power);  // one hit, at x = 30.5
      for (int i = 1; i < 4; ++i) EXPECT_EQ(w.g.characters[i].strength, 100) << i;
      EXPECT_EQ(w.g.weapons.beam_length, 19);
    }
  }
}

TEST(Beam, TheAlienRayPullsTowardTheFiringPoint) {
  BeamWorld w;
  TCharacter& c = character(w.g, 0, 60, 70);
  TMine& m = w.g.mines[0];
  m.alive = 1;
  m.x = 60;
  m.y = 100;
  m.countdown = 50;
  w.fire(44, 2, 0, {1, 0}, {10.5, 70.5});
  EXPECT_EQ(c.strength, 98);
  EXPECT_DOUBLE_EQ(c.vx, -1);  // pulled back along the beam
  EXPECT_DOUBLE_EQ(c.vy, 0);
  // A mine under the electricity is set off.
  w.fire(42, 2, 0, {0, 1}, {60.5, 85.5});
  EXPECT_EQ(m.triggered, 1);
  EXPECT_GE(m.countdown, 1);
  EXPECT_LE(m.countdown, 5);
}

TEST(Beam, DrawnOnlyWhileItHasLength) {
  BeamWorld w;
  w.solid(100, 0, 199, 149);
  w.fire(41, 1, 1, {1, 0}, {50.5, 75.5});
  w.dev.calls.clear();
  draw_beams(w.g, w.dev);
  const auto lines = w.dev.of(FakeDevice::Op::Line);
  ASSERT_EQ(lines.size(), 2u);  // to the wall and back out
  EXPECT_EQ(lines[0].c[0] >> 24, 250u);
  EXPECT_EQ(lines[1].c[0] >> 24, 225u);  // fainter after the bend
  EXPECT_EQ(lines[0].effect, kEffectAddAlpha);
  EXPECT_FLOAT_EQ(lines[0].p[1].x, 100);
  w.g.weapons.beam_length = 0;  // the points remain, but there is no beam
  w.dev.calls.clear();
  draw_beams(w.g, w.dev);
  EXPECT_TRUE(w.dev.calls.empty());
}

TEST(Beam, LoopingSoundsFollowTheBeam) {
  BeamWorld w;
  FakeAudio a(8);
  attach_sounds(w.g, a);
  w.g.current_tool = 41;
  w.g.weapon_settings[41][0] = 4;
  update_beam_sounds(w.g, true);
  update_beam_sounds(w.g, true);
  ASSERT_EQ(a.plays.size(), 1u);  // started once
  EXPECT_EQ(a.plays[0].buffer, 100 * snd_weapons + snd::weapon_laser + 1);
  ASSERT_FALSE(a.updates.empty());
  EXPECT_FLOAT_EQ(a.updates.back().p.pitch, 4 / 20.0f + 1.0f);
  EXPECT_TRUE(sound_playing(w.g, snd_weapons, snd::weapon_laser));
  update_beam_sounds(w.g, false);
  EXPECT_FALSE(sound_playing(w.g, snd_weapons, snd::weapon_laser));
  close_sound(w.g);
}
