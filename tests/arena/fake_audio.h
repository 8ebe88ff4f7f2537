// The recording fake of the audio output, for tests that need only it (it lives with the
// sound tests' fixture).
#pragma once
#include "arena/sound/sound_fixture.h"

using soundtest::FakeAudio;
