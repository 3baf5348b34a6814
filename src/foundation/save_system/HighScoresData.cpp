/*
 * Searches an unsorted list of level scores from the front to update or read a level's best.
 */
#include "foundation/save_system/HighScoresData.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace Core {

WOODHEW_TYPE(HighScoresData, "Core.HighScoresData") {}

void HighScoresData::RegisterScore(int levelIndex, int score) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const HighScoreEntry& e) { return e.LevelIndex == levelIndex; });
    // A level's first score is stored whatever its value, even 0 or below; after that only a
    // higher one replaces it.
    if (it == _entries.end()) _entries.push_back({levelIndex, score});
    else if (score > it->Score) it->Score = score;
}

int HighScoresData::GetScore(int levelIndex) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const HighScoreEntry& e) { return e.LevelIndex == levelIndex; });
    return it == _entries.end() ? 0 : it->Score;
}

}  // namespace Core
