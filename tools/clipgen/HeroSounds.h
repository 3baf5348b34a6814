#pragma once
// The hero's 14 sounds (both heroes share them), written as DIR/hero_<name>.wav.

#include <string>

bool WriteHeroSounds(const std::string& dir);
