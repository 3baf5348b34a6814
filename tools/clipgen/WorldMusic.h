#pragma once
// The level music of worlds 2 and 3 ("m_level_2", "m_level_3"), eight-second loops.

#include "Synth.h"

namespace clipgen {

// Rain: a slow minor walk with soft plucks and a patter of noise.
Synth RainLevelMusic(int sampleRate);
// Snow: a light waltz of bell-like notes over a low drone.
Synth SnowLevelMusic(int sampleRate);

}  // namespace clipgen
