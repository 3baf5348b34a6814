#pragma once
#include <string>

// The platform pieces' sounds: DIR/trampoline.wav, the springy bounce.
bool WritePlatformSounds(const std::string& dir, int sampleRate);
