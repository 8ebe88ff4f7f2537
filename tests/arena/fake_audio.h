// The recording fake of the audio output, for tests that need only it (it lives with the
// sound tests' fixture).
#pragma once
#include "arena/sound_fixture.h"

using soundtest::FakeAudio;
