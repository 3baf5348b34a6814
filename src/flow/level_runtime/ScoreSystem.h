#pragma once
// The running score of the level being played. The heads-up display and the result screens read it
// without linking game_flow, so everything they call is defined here (no key function).

#include "engine/core/Event.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace Game::CoreSystems {

class ScoreSystem : public QTools::Modules::CommonPatterns::SingletonComponent<ScoreSystem> {
public:
    engine::Event<int> OnScoreChanged;
    engine::Event<> OnScoreReset;

    int Score() const { return _score; }
    void AddScore(int amount) {
        _score += amount;
        OnScoreChanged.Invoke(_score);
    }
    void Reset() {
        _score = 0;
        OnScoreChanged.Invoke(0);
        OnScoreReset.Invoke();
    }

private:
    int _score = 0;
};

}  // namespace Game::CoreSystems
