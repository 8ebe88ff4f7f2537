/*
 * Drives the character rules one tick at a time against a tiny in-memory game and checks the
 * fields they leave behind. Tests build a World, spawn characters and set states, targets and held
 * objects by hand. They then call character_behaviour for decisions, character_action_state for
 * states that play out over time, or control_character for the keys. Several rules fire at random,
 * so those tests repeat the call, often putting the state back between ticks, and a fixed seed
 * keeps runs repeatable. Two tests run update_characters on solid ground to see the same rules at
 * work within the whole tick.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/game.h"
#include "arena/fake_audio.h"
#include "arena/characters/character_world.h"
#include "characters/behaviour.h"
#include "characters/character.h"
#include "characters/character_steps.h"
#include "match/match.h"

namespace {

// A game with an all-air terrain, plain teams and no speech bubbles unless a test asks.
struct World {
  Game g;
  World() {
    // The limits are set before create_pools. They must stay small, because tests use index 5000
    // as one that lies past the pool.
    g.general.max_characters = 10;
    g.general.max_gore = 10;
    g.general.max_items = 10;
    create_pools(g);
    charworld::air_terrain(g, 1000, 400);
    g.rng.set_seed(777);
    g.speech_bubbles = 0;
    g.world.liquid_kind = 0;
    charworld::plain_teams(g);
  }
  // Returns the new character's index, by which the tests name it. The state is written after
  // spawning and the direction is set to 1, so a test that looks for a turn starts from a known
  // facing.
  int add(double x, double y, uint8_t state = kStand, int team = 0) {
    int i = spawn_character(g, -1, static_cast<uint8_t>(team), x, y, 0, 0);
    TCharacter& c = g.characters[i];
    c.state = state;
    c.direction = 1;
    return i;
  }
  // Overwrites the slot with a fresh live chunk, so a test picks the index itself. The holder is
  // only the object's half of the link: a test about carrying must also set the character's
  // held_object to this slot.
  int add_gore(int slot, double x, double y, int holder = -1) {
    TGoreChunk& o = g.gore[slot];
    o = TGoreChunk{};
    o.alive = 1;
    o.x = x;
    o.y = y;
    o.holder = holder;
    return slot;
  }
  int add_item(int slot, double x, double y) {
    TItem& it = g.items[slot];
    it = TItem{};
    it.alive = 1;
    it.x = x;
    it.y = y;
    return slot;
  }
  void ground(int top) {  // solid from row `top` down, across the terrain
    charworld::solid(g, 0, top, g.terrain.width - 1, g.terrain.height + 30);
  }
  TCharacter& c(int i) { return g.characters[i]; }
  // Replaces the whole set of held keys, so hold({}) releases everything. The arguments are
  // binding numbers, not key codes; each is looked up in key_bindings to find the key to press.
  void hold(std::initializer_list<int> bindings) {
    g.input.keys.fill(0);
    for (int b : bindings) g.input.keys[g.general.key_bindings[static_cast<size_t>(b)]] = 1;
  }
};

}  // namespace

TEST(Behaviour, FollowedCharacterIsNotSteeredButMayBeChasedAway) {
  World w;
  const int me = w.add(500, 200);
  const int foe = w.add(440, 200, kStand, 1);
  w.g.followed_character = me;
  w.add_gore(0, 560, 200);
  w.add_item(0, 450, 200);
  TCharacter& c = w.c(me);
  c.pickup_target = 0;
  c.item_target = 0;
  c.target = foe;
  c.strength = 5;  // weak: its enemy will chase it away
  w.c(foe).strength = 100;
  w.c(foe).x = 2000;  // out of the way for the first part
  // A mood change comes about once in 500 ticks, so 5000 ticks would show around ten of them if
  // the followed character were still steered. The pickup, item and enemy targets set above give
  // the other rules something to act on as well.
  for (int k = 0; k < 5000; ++k) {
    character_behaviour(w.g, me);
    ASSERT_EQ(c.state, kStand) << k;
    ASSERT_EQ(c.direction, 1) << k;
    ASSERT_EQ(c.jump_request, 0) << k;
    ASSERT_EQ(c.animation, 0) << k;
  }
  EXPECT_EQ(c.item_tries, 0);
  EXPECT_EQ(c.pickup_target, 0);
  EXPECT_EQ(c.item_target, 0);

  // The enemy 60 pixels to its left makes it run right.
  w.c(foe).x = 440;
  // The chase is worked out in the chaser's call, not the victim's: character_behaviour runs for
  // the foe and changes the state and direction of its target. That is how a followed character
  // can be moved although its own call leaves it alone.
  w.c(foe).target = me;
  c.direction = -1;
  character_behaviour(w.g, foe);
  EXPECT_EQ(c.state, kRun);
  EXPECT_EQ(c.direction, 1);

  // From the right it runs left; a character in a blow keeps its state but still turns.
  w.c(foe).x = 580;
  c.state = kKick;
  character_behaviour(w.g, foe);
  EXPECT_EQ(c.state, kKick);
  EXPECT_EQ(c.direction, -1);

  // A strong or distant target is not chased away.
  c.state = kStand;
  c.direction = 1;
  // Strength 7 is already too much to be chased away, while 5 is not, and
  // WeakEnemyRunsAwayThroughTheWholeUpdate shows that 6 still runs.
  c.strength = 7;
  character_behaviour(w.g, foe);
  EXPECT_EQ(c.state, kStand);
  c.strength = 5;
  // The gap is now 601 - 500 = 101 pixels, against the 60 and 80 that had an effect above.
  w.c(foe).x = 601;
  character_behaviour(w.g, foe);
  EXPECT_EQ(c.state, kStand);

  // A weak character that names itself as its enemy does not run from itself.
  w.g.followed_character = -1;
  w.c(foe).alive = 0;
  c.target = me;
  c.burning = 1;  // no mood to calm
  c.state = kPanic;
  c.direction = -1;
  for (int k = 0; k < 50; ++k) {
    character_behaviour(w.g, me);
    ASSERT_NE(c.state, kRun);
  }
}

TEST(Behaviour, ItemSoughtForAThousandTicksThenTheEnemyIsApproached) {
  World w;
  w.g.world.aggression = 9;
  const int me = w.add(300, 200);
  const int foe = w.add(600, 200, kStand, 1);
  w.add_item(3, 300, 100);  // 100 above: out of reach, yet every tick counts as a try
  TCharacter& c = w.c(me);
  c.item_target = 3;
  c.target = foe;
  int approaches = 0;
  // The tries reach 1001 and then stop, so the search lasts while the count is at most 1000.
  // Changing that limit means changing this loop and both checks of item_tries.
  for (int k = 0; k < 1001; ++k) {
    // State and direction are put back each tick. The enemy stands 300 pixels to the right, so
    // running with direction 1 shows that this very tick chose to approach.
    c.state = kStand;
    c.direction = -1;
    character_behaviour(w.g, me);
    if (c.state == kRun && c.direction == 1) approaches += 1;
  }
  EXPECT_EQ(c.item_tries, 1001);
  // Only the rare change of mood could look like an approach while the item is sought.
  EXPECT_LE(approaches, 3);

  approaches = 0;
  for (int k = 0; k < 300; ++k) {
    c.state = kStand;
    c.direction = -1;
    character_behaviour(w.g, me);
    if (c.state == kRun && c.direction == 1) approaches += 1;
  }
  // At 1 in 11, 300 ticks give about 27 approaches, so 10 is a loose lower bound.
  EXPECT_GE(approaches, 10);  // about 1 in 11 at aggression 9
  // Giving up does not forget the item: the target stays and the count is frozen at 1001. Only
  // when the item is dead, below, are both reset, which lets a later item be sought for its full
  // time.
  EXPECT_EQ(c.item_target, 3);
  EXPECT_EQ(c.item_tries, 1001);

  w.g.items[3].alive = 0;
  character_behaviour(w.g, me);
  EXPECT_EQ(c.item_target, -1);
  EXPECT_EQ(c.item_tries, 0);
}

TEST(Behaviour, ApproachRunsFarWalksNearAndRespectsBusyStates) {
  // From x 500, an enemy 400 pixels away is run to and one 20 away is walked to, while one at the
  // same x gives no side to turn to. Swimming, throwing or a strength of 6 blocks the approach,
  // but panic does not. A want_dir of 0 means the rule never touched the direction.
  struct Case {
    double foe_x;
    uint8_t state;
    int strength;
    uint8_t want_state;
    int8_t want_dir;
  } cases[] = {
      {100, kStand, 100, kRun, -1},   {520, kStand, 100, kWalk, 1},  {480, kStand, 100, kWalk, -1},
      {900, kPanic, 100, kRun, 1},    {900, kSwim, 100, kSwim, 0},   {900, kThrow, 100, kThrow, 0},
      {900, kStand, 6, kStand, 0},    {500, kStand, 100, kStand, 0},
  };
  for (const Case& k : cases) {
    World w;
    w.g.world.aggression = 9;
    const int me = w.add(500, 200, k.state);
    const int foe = w.add(k.foe_x, 200, kStand, 1);
    TCharacter& c = w.c(me);
    c.target = foe;
    c.strength = k.strength;
    c.direction = 0;  // shows whether the rule turned it
    // The approach is a chance of about 1 in 11 per tick, so a single call proves nothing. After
    // 200 calls the chance of missing it is (10/11)^200, below one in a hundred million, so a
    // direction still at 0 means the rule does not apply.
    for (int n = 0; n < 200 && c.direction == 0; ++n) {
      c.state = k.state;
      character_behaviour(w.g, me);
    }
    EXPECT_EQ(c.state, k.want_state) << k.foe_x << " " << int(k.state);
    EXPECT_EQ(c.direction, k.want_dir) << k.foe_x << " " << int(k.state);
  }
}

TEST(Behaviour, PickupTargetIsDroppedOrWalkedTo) {
  // The character stands at (500, 200) and y grows downwards. The dropped cases lie just outside
  // the reach: 301 pixels sideways, 201 up or 101 down. The kept ones show the gait: 200 pixels
  // away runs, 30 walks, and 5 across and 5 down counts as at hand. An object at hand but held by
  // another character is still walked towards.
  struct Case {
    const char* what;
    double ox, oy;
    bool alive, enemy, burning;
    uint8_t state;
    double vx;
    int holder;
    int want_target;  // -1 dropped, 0 kept
    uint8_t want_state;
    int8_t want_dir;
  } cases[] = {
      {"dead object", 600, 200, false, false, false, kStand, 0, -1, -1, kStand, 1},
      {"has an enemy", 600, 200, true, true, false, kStand, 0, -1, -1, kStand, 1},
      {"burns", 600, 200, true, false, true, kStand, 0, -1, -1, kStand, 1},
      {"too far", 801, 200, true, false, false, kStand, 0, -1, -1, kStand, 1},
      {"too high", 500, -1, true, false, false, kStand, 0, -1, -1, kStand, 1},
      {"too low", 500, 301, true, false, false, kStand, 0, -1, -1, kStand, 1},
      {"too fast", 600, 200, true, false, false, kStand, 2.6, -1, -1, kStand, 1},
      {"busy", 600, 200, true, false, false, kHold, 0, -1, -1, kHold, 1},
      {"far left: runs", 300, 200, true, false, false, kStand, 0, -1, 0, kRun, -1},
      {"near right: walks", 530, 200, true, false, false, kStand, 0, -1, 0, kWalk, 1},
      {"at hand: waits", 495, 205, true, false, false, kWalk, 0, -1, 0, kStand, 1},
      {"at hand but held: walks", 495, 205, true, false, false, kWalk, 0, 3, 0, kWalk, -1},
  };
  for (const Case& k : cases) {
    World w;
    const int me = w.add(500, 200, k.state);
    const int foe = w.add(900, 200, kStand, 1);
    w.add_gore(2, k.ox, k.oy, k.holder);
    w.g.gore[2].alive = k.alive;
    TCharacter& c = w.c(me);
    c.pickup_target = 2;
    c.target = k.enemy ? foe : -1;
    c.burning = k.burning;
    c.vx = k.vx;
    // A dropped target goes at once; a kept one is acted on one tick in eight.
    for (int n = 0; n < 200; ++n) {
      character_behaviour(w.g, me);
      // Dropping must happen in the very first call, so those cases leave after one pass. The kept
      // cases go on until the state or direction differs from the start, which is the sign that
      // the one tick in eight has come.
      if (k.want_target < 0 || c.state != k.state || c.direction != 1) break;
    }
    // The table's 0 only means kept; the value then expected is gore slot 2.
    EXPECT_EQ(c.pickup_target, k.want_target == -1 ? -1 : 2) << k.what;
    EXPECT_EQ(c.state, k.want_state) << k.what;
    EXPECT_EQ(c.direction, k.want_dir) << k.what;
  }
}

TEST(Behaviour, ThrowingAwayReleasesTheObjectWhenTheActionFrameEnds) {
  struct Case {
    // For action frame 2, frame 0 takes tick 1, frame 1 takes ticks 2 to 5 and frame 2 takes ticks
    // 6 to 9, so the release falls on tick 9. Frame 20 is never reached: the 8 frames end at 1 + 7
    // * 4 = 29 and the object is let go there, so it can't stay stuck to a character that has gone
    // back to standing.
    int action_frame;
    int throw_tick;  // 1-based tick of the release
  } cases[] = {
      {2, 9},    // frame 0 lasts one tick (countdown starts at 0), then 4 ticks a frame
      {0, 1},
      {20, 29},  // past the strip's end: released when the animation ends
  };
  for (const Case& k : cases) {
    World w;
    w.g.team(0).anim_points[kThrowAway].action_frame = static_cast<uint8_t>(k.action_frame);
    const int me = w.add(500, 200, kThrowAway);
    w.add_gore(4, 0, 0, me);
    TCharacter& c = w.c(me);
    c.held_object = 4;
    c.animation = kHold;
    c.frame = 0;
    c.frame_countdown = 0;
    TGoreChunk& o = w.g.gore[4];
    int released = 0;
    for (int t = 1; t <= 40 && c.state == kThrowAway; ++t) {
      o.x = 1;  // the hands put it back every tick until the release
      o.vx = 5;
      character_action_state(w.g, me);
      if (c.held_object >= 0) {
        ASSERT_EQ(o.x, 500) << "tick " << t;
        ASSERT_EQ(o.vx, 0) << "tick " << t;
        ASSERT_EQ(o.holder, me);
      } else if (!released) {
        released = t;
        EXPECT_EQ(o.x, 500);
        // The object leaves from 13 pixels above the character's centre. Its vy is negative, so it
        // flies upwards first, between 1 and 4 pixels a tick, with a small random drift to either
        // side.
        EXPECT_EQ(o.y, 200 - 13);
        EXPECT_GE(o.vx, -1.5);
        EXPECT_LT(o.vx, 1.5);
        EXPECT_LE(o.vy, -1);
        EXPECT_GT(o.vy, -4);
        EXPECT_EQ(o.holder, -1);
      }
    }
    EXPECT_EQ(released, k.throw_tick) << k.action_frame;
    EXPECT_EQ(c.state, kStand);  // 1 + 7 * 4 ticks, then back
    EXPECT_EQ(c.animation, 0);
    EXPECT_EQ(c.saved_state, 255);
  }
}

TEST(Behaviour, RejoicingStartsWithItsSoundAndBubbleAndEndsWhenPushed) {
  World w;
  w.g.speech_bubbles = 2;  // bubble probability 1 / (3 - 2)
  w.g.team(0).bubble_texts[kRejoice] = {"hura"};
  const int me = w.add(500, 200, kRejoice);
  TCharacter& c = w.c(me);
  // Rejoicing is a passing state: the one saved here is what the character returns to when a push
  // ends it. The field then reads 255, as it also does after a throw.
  c.saved_state = kWalk;
  FakeAudio audio(8);
  attach_sounds(w.g, audio);
  character_action_state(w.g, me);
  EXPECT_EQ(plays_of(audio, team_sound_set(0), 5), 1);  // the team's rejoicing sound
  EXPECT_EQ(c.bubble_slot, kRejoice);
  EXPECT_GT(c.bubble_timer, 0);
  EXPECT_EQ(c.animation, kRejoice);
  character_action_state(w.g, me);
  EXPECT_EQ(plays_of(audio, team_sound_set(0), 5), 1);  // first tick only
  // The audio object is declared after the world and so is destroyed before it. Closing the sound
  // here ends its use by the game while it is still alive.
  close_sound(w.g);
  c.vy = 1.6;
  character_action_state(w.g, me);
  EXPECT_EQ(c.state, kWalk);
  EXPECT_EQ(c.saved_state, 255);

  // Bubbles switched off: none.
  World q;
  q.g.team(0).bubble_texts[kRejoice] = {"hura"};
  const int other = q.add(500, 200, kRejoice);
  character_action_state(q.g, other);
  EXPECT_EQ(q.c(other).bubble_timer, 0);
}

TEST(Behaviour, HoldingKeepsAValidObjectInHandsAndStandsWithoutOne) {
  // Three ways to hold nothing usable: no index, an index outside the pool, and a slot whose
  // object has died. Each must end in standing with held_object cleared. The index has to be
  // checked before the slot is read, or 5000 would reach past the pool.
  struct Case {
    const char* what;
    int held;
    bool alive;
  } lost[] = {{"nothing", -1, true}, {"index past the pool", 5000, true}, {"dead object", 1, false}};
  for (const Case& k : lost) {
    World w;
    const int me = w.add(500, 200, kHold);
    w.add_gore(1, 500, 200, me);
    w.g.gore[1].alive = k.alive;
    TCharacter& c = w.c(me);
    c.held_object = k.held;
    // A frame other than 0 makes the reset visible.
    c.frame = 3;
    character_action_state(w.g, me);
    EXPECT_EQ(c.state, kStand) << k.what;
    EXPECT_EQ(c.animation, 0) << k.what;
    EXPECT_EQ(c.frame, 0) << k.what;
    EXPECT_EQ(c.held_object, -1) << k.what;
  }

  World w;
  const int me = w.add(500, 200, kHold);
  w.add_gore(1, 480, 190, me);
  TGoreChunk& o = w.g.gore[1];
  // The chunk starts off place, moving and with a parent. One tick of holding must put it at the
  // character's position, stop it and cut it from its parent, or two owners would go on placing
  // it.
  o.parent = 0;
  o.vx = 2;
  TCharacter& c = w.c(me);
  c.held_object = 1;
  c.vx = 0.5;
  character_action_state(w.g, me);
  EXPECT_EQ(c.animation, kHold);
  EXPECT_DOUBLE_EQ(c.vx, 0.4);
  EXPECT_EQ(o.x, 500);
  EXPECT_EQ(o.y, 200);
  EXPECT_EQ(o.vx, 0);
  EXPECT_EQ(o.parent, -1);
  // Sooner or later it is thrown away.
  int n = 0;
  // The throw starts at random, so the loop waits for it; the cap of 5000 turns a throw that never
  // comes into a failed check, not a hang.
  while (c.state == kHold && n < 5000) {
    character_action_state(w.g, me);
    ++n;
  }
  EXPECT_EQ(c.state, kThrowAway);
  EXPECT_EQ(c.frame, 0);
  EXPECT_EQ(c.frame_countdown, 0);
  // Changing to kThrowAway does not let go of the object. It stays held until the action frame
  // ends, and frame and countdown start at 0 so that the throw plays from its beginning.
  EXPECT_EQ(c.held_object, 1);
}

TEST(Behaviour, MoodChangesAboutOnceIn500Ticks) {
  World w;
  const int me = w.add(500, 200, kPoint);
  TCharacter& c = w.c(me);
  int changes = 0;
  const int ticks = 50000;
  for (int k = 0; k < ticks; ++k) {
    c.state = kPoint;
    // A change of mood sets the animation to 0, so writing kPoint before each call makes that the
    // mark of a change. The new state is one of those numbered up to kRun.
    c.animation = kPoint;
    character_behaviour(w.g, me);
    if (c.animation == 0) {
      ++changes;
      EXPECT_LE(c.state, kRun);
    }
  }
  // 100 expected; the seeded generator makes this exact, the bounds are four deviations.
  EXPECT_GE(changes, 60);
  EXPECT_LE(changes, 140);

  // Tumbling characters keep their state; swimmers keep swimming.
  for (uint8_t s : {kTumble, kSwim}) {
    for (int k = 0; k < 5000; ++k) {
      c.state = s;
      character_behaviour(w.g, me);
      ASSERT_EQ(c.state, s);
    }
  }
}

// The surface is at y 300, so 305 is under it and 200 above. Each blocking condition is tried
// alone, and calming down means ending in kWalk.
TEST(Behaviour, PanicCalmsDownOnlyAboveTheSurfaceAndWhenNotBurning) {
  struct Case {
    bool burning;
    bool under;
    bool calms;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& k : cases) {
    World w;
    w.g.world.liquid_kind = 1;
    w.g.world.liquid_y = 300;
    const int me = w.add(500, k.under ? 305 : 200, kPanic);
    TCharacter& c = w.c(me);
    c.burning = k.burning;
    for (int n = 0; n < 2000 && c.state == kPanic; ++n) character_behaviour(w.g, me);
    EXPECT_EQ(c.state == kWalk, k.calms) << k.burning << k.under;
  }
}

TEST(Control, KeysDriveTheFollowedCharacter) {
  struct Case {
    const char* what;
    // The key lists are built in place inside the array, which keeps their backing storage alive
    // as long as cases. A Case returned from a function would carry a list whose storage is gone.
    std::initializer_list<int> keys;
    uint8_t state;
    bool under;
    int16_t held_count;
    uint8_t want_state;
    int8_t want_dir;
    uint8_t want_jump;
    double want_vy;
  } cases[] = {
      {"left and right: left", {kBindGoLeft, kBindGoRight}, kStand, false, 0, kWalk, -1, 0, 0},
      {"right", {kBindGoRight}, kStand, false, 0, kWalk, 1, 0, 0},
      {"run right", {kBindGoRight, kBindRun}, kWalk, false, 0, kRun, 1, 0, 0},
      {"left under the surface: swims", {kBindGoLeft}, kStand, true, 0, kSwim, -1, 0, 0},
      {"right while swimming", {kBindGoRight, kBindRun}, kSwim, true, 0, kSwim, 1, 0, 0},
      {"use with nothing carried", {kBindUseItem}, kWalk, false, 0, kWalk, 1, 0, 0},
      {"use with something carried", {kBindUseItem}, kStand, false, 3, kThrow, 1, 0, 0},
      {"head-butt before punch", {kBindAction1, kBindAction2}, kStand, false, 0, kHeadButt, 1, 0, 0},
      {"punch", {kBindAction2}, kStand, false, 0, kPunch, 1, 0, 0},
      {"kick", {kBindAction3}, kRun, false, 0, kKick, 1, 0, 0},
      {"no key: a walker stops", {}, kWalk, false, 0, kStand, 1, 0, 0},
      {"no key: a swimmer stops", {}, kSwim, true, 0, kStand, 1, 0, 0},
      {"no key: a holder keeps holding", {}, kHold, false, 0, kHold, 1, 0, 0},
      {"jump", {kBindJump}, kStand, false, 0, kStand, 1, 1, 0},
      {"jump while holding: no", {kBindJump}, kHold, false, 0, kHold, 1, 0, 0},
      {"jump key under the surface swims up", {kBindJump}, kStand, true, 0, kStand, 1, 0, -0.3},
      {"swim down", {kBindSwimDown}, kSwim, true, 0, kStand, 1, 0, 0.3},
      {"swim down on land: nothing", {kBindSwimDown}, kWalk, false, 0, kStand, 1, 0, 0},
      {"tumbling: ignored", {kBindGoLeft, kBindJump}, kTumble, false, 0, kTumble, 1, 0, 0},
      {"falling: ignored", {kBindGoLeft}, kFall, false, 0, kFall, 1, 0, 0},
  };
  for (const Case& k : cases) {
    World w;
    w.g.world.liquid_kind = 1;
    w.g.world.liquid_y = 300;
    const int me = w.add(500, k.under ? 305 : 200, k.state);
    TCharacter& c = w.c(me);
    c.held_count = k.held_count;
    // The victim fields get values that a new blow must overwrite with 3 and -1. Left at 0 and 7,
    // they prove that walking, jumping or throwing does not touch them.
    c.victim_kind = 0;
    c.victim = 7;
    w.g.followed_character = me;
    w.hold(k.keys);
    control_character(w.g);
    EXPECT_EQ(c.state, k.want_state) << k.what;
    EXPECT_EQ(c.direction, k.want_dir) << k.what;
    EXPECT_EQ(c.jump_request, k.want_jump) << k.what;
    EXPECT_DOUBLE_EQ(c.vy, k.want_vy) << k.what;
    const bool blow = k.want_state == kHeadButt || k.want_state == kPunch || k.want_state == kKick;
    EXPECT_EQ(c.victim_kind, blow ? 3 : 0) << k.what;
    EXPECT_EQ(c.victim, blow ? -1 : 7) << k.what;
  }
}

TEST(Control, KeysDriveOnlyALiveFollowedCharacter) {
  World w;
  const int me = w.add(500, 200, kStand);
  w.hold({kBindGoLeft});
  w.g.followed_character = -1;
  control_character(w.g);
  EXPECT_EQ(w.c(me).state, kStand);
  w.g.followed_character = 9;  // a dead record
  control_character(w.g);
  w.g.followed_character = 5000;  // past the pool
  control_character(w.g);
  EXPECT_EQ(w.c(me).state, kStand);
  // The same held key now works, which shows that the calls above did nothing because of the index
  // and not because the key was set up wrongly.
  w.g.followed_character = me;
  control_character(w.g);
  EXPECT_EQ(w.c(me).state, kWalk);
  EXPECT_EQ(w.c(me).direction, -1);
}

TEST(Behaviour, StandingAndPanicBubbles) {
  World w;
  w.g.speech_bubbles = 2;
  w.g.team(0).bubble_texts[kStand] = {"nuda"};
  w.g.team(0).bubble_texts[kPanic] = {"ratunku"};
  const int me = w.add(500, 200, kPanic);
  TCharacter& c = w.c(me);
  c.burning = 0;
  int n = 0;
  while (c.bubble_timer == 0 && n < 5000) {
    // The state is put back each tick, because a panicking character that isn't burning can calm
    // down before its bubble comes.
    c.state = kPanic;
    character_behaviour(w.g, me);
    ++n;
  }
  EXPECT_EQ(c.bubble_slot, kPanic);
  // A showing bubble is not replaced.
  c.bubble_timer = 50;
  c.state = kStand;
  for (int k = 0; k < 20000; ++k) {
    c.state = kStand;
    character_behaviour(w.g, me);
  }
  EXPECT_EQ(c.bubble_slot, kPanic);
  // The timer is still exactly 50 because character_behaviour does not count it down itself.
  EXPECT_EQ(c.bubble_timer, 50);
  c.bubble_timer = 0;
  n = 0;
  while (c.bubble_timer == 0 && n < 50000) {
    c.state = kStand;
    character_behaviour(w.g, me);
    ++n;
  }
  EXPECT_EQ(c.bubble_slot, kStand);
  // Switched off: never.
  w.g.speech_bubbles = 0;
  c.bubble_timer = 0;
  for (int k = 0; k < 20000; ++k) {
    c.state = kPanic;
    character_behaviour(w.g, me);
  }
  EXPECT_EQ(c.bubble_timer, 0);
}

TEST(Control, HeldKeyWalksTheFollowedCharacterThroughTheWholeUpdate) {
  World w;
  w.ground(300);
  const int me = w.add(500, 286);
  w.g.followed_character = me;
  for (int k = 0; k < 50; ++k) update_characters(w.g);
  ASSERT_EQ(w.c(me).state, kStand);
  const double x0 = w.c(me).x;
  w.hold({kBindGoRight});
  // Keys are read after the update, so a press moves the character from the next tick on. At half
  // a pixel a tick, 149 ticks give about 75 pixels, well over the 40 asked for.
  for (int k = 0; k < 150; ++k) {
    update_characters(w.g);
    control_character(w.g);
  }
  EXPECT_EQ(w.c(me).state, kWalk);
  EXPECT_EQ(w.c(me).direction, 1);
  EXPECT_GT(w.c(me).x - x0, 40);  // half a pixel a tick at full strength
  w.hold({});
  update_characters(w.g);
  control_character(w.g);
  EXPECT_EQ(w.c(me).state, kStand);
  const double x1 = w.c(me).x;
  for (int k = 0; k < 50; ++k) {
    update_characters(w.g);
    control_character(w.g);
  }
  EXPECT_NEAR(w.c(me).x, x1, 0.5);
}

TEST(Behaviour, WeakEnemyRunsAwayThroughTheWholeUpdate) {
  World w;
  w.ground(300);
  const int chaser = w.add(400, 286);
  const int weak = w.add(450, 286, kStand, 1);
  w.c(chaser).target = weak;
  w.c(weak).strength = 6;
  // Every tick the weak one runs, facing away from its chaser (which may jump past it: then
  // it turns on the next tick).
  int away = 0;
  for (int k = 0; k < 200; ++k) {
    update_characters(w.g);
    const double d = w.c(weak).x - w.c(chaser).x;
    // Adds 1 for a tick in which the weak one both runs and faces away. The side is worked out
    // afresh each time, and an equal x counts as being on the right. The bound of 190 leaves ten
    // ticks for the chaser jumping past.
    away += w.c(weak).state == kRun && w.c(weak).direction == (d >= 0 ? 1 : -1);
  }
  ASSERT_TRUE(w.c(weak).alive);
  EXPECT_GE(away, 190);
}
