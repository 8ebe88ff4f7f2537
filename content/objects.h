// The game's objects drawn with the painting library, each centred on the local origin
// with "up" toward negative y, sized in pixels of their sprite pattern. The sprite
// generators turn them into rotation sheets; the tool icons reuse them enlarged.
#pragma once
#include "art.h"

namespace obj {
using art::Canvas;

// Declares painters that put an object onto the Canvas passed by reference and return nothing, so
// the result lives on the canvas alone. They take no position: the caller moves, turns or scales
// the canvas first and resets it before working in pattern coordinates again. Sprites and icons
// both call into this set, so a changed painter can show up in both.
void rocket(Canvas& c, float len, art::Col body, art::Col tip);
void slim_rocket(Canvas& c, float len);
void homing_rocket(Canvas& c, float len);
void grenade(Canvas& c, float r);
void frag_bomb(Canvas& c, float r);
void shard(Canvas& c, float r, int seed);
void nail_bomb(Canvas& c, float r);
void big_grenade(Canvas& c, float r);
void dynamite(Canvas& c, float len, int spark_phase);
void spiked_ball(Canvas& c, float r);
void saw_disc(Canvas& c, float r);
void canister(Canvas& c, float h, art::Col col, art::Col band);
void molotov(Canvas& c, float len, int phase);
void body_bomb(Canvas& c, float r, bool lit);
void roller(Canvas& c, float r);
void borer(Canvas& c, float len);
void mud_ball(Canvas& c, float r, int seed);
void atom_bomb(Canvas& c, float len, int phase);
void land_mine(Canvas& c, float r, bool lit);
void sea_mine(Canvas& c, float r);
void hook(Canvas& c, float r);
void barrel(Canvas& c, float r);
void football(Canvas& c, float r);
void beach_ball(Canvas& c, float r);
void apple(Canvas& c, float r);
void stone(Canvas& c, float r, int seed, art::Col col);
void brick(Canvas& c, float w);
void dagger(Canvas& c, float len);
void cleaver(Canvas& c, float len);
void rifle(Canvas& c, float len);
void anvil(Canvas& c, float s);
void safe(Canvas& c, float s);
void piano(Canvas& c, float s);
// The tool icon passes a flash of 1, 2, 0, 0 over each four phases, so 0 has to stay a valid
// value.
void minigun(Canvas& c, float len, int flash);
void chainsaw(Canvas& c, float len, int phase);
void hammer(Canvas& c, float len);
void fan(Canvas& c, float r, float angle_deg);
void heart(Canvas& c, float r, art::Col col);
void skull(Canvas& c, float r);
void bolt(Canvas& c, float h, art::Col col);
void flame_tongue(Canvas& c, float h, int phase, int seed);
void cloud_puff(Canvas& c, float r, art::Col col, int seed);
void drop(Canvas& c, float r, art::Col col);
// Callers hand the frame number straight in as the phase: 0 to 7 in flight, 0 to 3 when hanging
// and 0 to 19 in a tool icon, so the whole span must draw.
void bat(Canvas& c, float s, int phase, bool hanging);
void fish(Canvas& c, float len, art::Col body, art::Col fin, int phase);
void eel(Canvas& c, float len, int phase);
void butterfly(Canvas& c, float s, int phase);
void pigeon(Canvas& c, float s, int phase, bool sitting);
void person(Canvas& c, float h, art::Col shirt);
}  // namespace obj
