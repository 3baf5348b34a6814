#pragma once
// The four parts of a completed level's score the level-complete screen counts up.

#include <cstdint>

namespace Game::UI {

struct SuccessScoreValues {
    int32_t CollectedScore = 0;
    int32_t HewingLettersScore = 0;
    int32_t LifesScore = 0;
    int32_t RescuedAnimalsScore = 0;

    int32_t TotalScore() const { return CollectedScore + HewingLettersScore + LifesScore + RescuedAnimalsScore; }
};

}  // namespace Game::UI
