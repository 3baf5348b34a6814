#pragma once
#include <string>

// The sound the pause plays when it opens: DIR/pause.wav.
bool WritePauseSound(const std::string& dir, int sampleRate);
