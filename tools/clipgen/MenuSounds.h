#pragma once
#include <string>

// The menus' sounds: DIR/cursor.wav (the list cursor moves), DIR/select.wav (a choice is made).
bool WriteMenuSounds(const std::string& dir, int sampleRate);
