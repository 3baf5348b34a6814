#pragma once
#include <string>

// The level's own sounds: DIR/level_complete.wav (the finish jingle, 4.5 s, longer than the 2 s the
// level-complete sequence keeps for its tail) and DIR/checkpoint.wav.
bool WriteLevelSounds(const std::string& dir, int sampleRate);
