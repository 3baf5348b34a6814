#pragma once
#include <string>

// The level objects' sounds in DIR: letter.wav (a letter taken), heal.wav (a health point),
// life_up.wav (an extra life), letters_reward.wav (all six letters), cannon_shot.wav,
// explosion.wav and splash.wav (the hero falls into water).
bool WriteLevelObjectSounds(const std::string& dir, int sampleRate);
