#pragma once
// Screens name a level "world - level" inside a translated text ("Level {0}").

#include <string>

#include "engine/core/Format.h"
#include "foundation/localization/LocalizationSystem.h"

namespace Game::UI::LevelNumbers {

inline constexpr int kLevelsPerWorld = 5;

// The translation of key with its "{0}" filled by "world - level".
inline std::string Translated(const std::string& key, int worldNumber, int levelNumber) {
    const std::string numbers = engine::Format("{0} - {1}", worldNumber, levelNumber);
    return engine::Format(LocalizationSystem::Get(key).first, numbers);
}

}  // namespace Game::UI::LevelNumbers
