#pragma once
// The animals rescued in the level being played. Defined in the header like the score, so that
// screens read it without linking game_flow.

#include "engine/core/Event.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace Game::CoreSystems {

class GameStatsCounter : public QTools::Modules::CommonPatterns::SingletonComponent<GameStatsCounter> {
public:
    engine::Event<int> OnAnimalCounterChanged;
    engine::Event<int> OnAnimalCounterIncreased;

    int AnimalCounter() const { return _animalCounter; }
    void Reset() {
        _animalCounter = 0;
        OnAnimalCounterChanged.Invoke(0);
    }

private:
    int _animalCounter = 0;
};

}  // namespace Game::CoreSystems
