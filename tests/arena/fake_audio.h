// The recording fake of the audio output, for tests that need only it (it lives with the
// sound tests' fixture), and a quick way to have every sound "loaded" on it so that a test
// can see which sounds the game asked for.
#pragma once
#include <algorithm>

#include "arena/sound/sound_fixture.h"

using soundtest::FakeAudio;

// Sound i of collection s (the six world collections and the eleven team slots) is
// "loaded" on the recording output with buffer 100 s + i + 1; the weapons' loops loop.
inline void attach_sounds(Game& g, FakeAudio& a) {
  open_sound(g, &a);
  for (size_t s = 0; s < g.sound.sets.size(); ++s) {
    auto& items = g.sound.sets[s].items;
    items.assign(20, TAlObject{});
    for (int i = 0; i < 20; ++i) {
      items[static_cast<size_t>(i)].loaded = true;
      items[static_cast<size_t>(i)].buffer = 100 * static_cast<int>(s) + i + 1;
    }
  }
  for (int i : {snd::weapon_laser, snd::weapon_electricity, snd::weapon_flamer, snd::weapon_chainsaw_idle,
                snd::weapon_chainsaw_free, snd::weapon_chainsaw_cut})
    g.sound.sets[snd_weapons].items[static_cast<size_t>(i)].looping = true;
}

constexpr int buffer_of(int set, int index) { return 100 * set + index + 1; }

// How many times sound `index` of collection `set` was started.
inline int plays_of(const FakeAudio& a, int set, int index) {
  return static_cast<int>(std::count_if(a.plays.begin(), a.plays.end(),
                                        [&](const FakeAudio::Play& p) { return p.buffer == buffer_of(set, index); }));
}
