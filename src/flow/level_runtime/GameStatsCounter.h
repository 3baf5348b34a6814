#pragma once
// The animals rescued in the level being played. Defined in the header like the score, so that
// screens read it without linking game_flow.

#include "engine/core/Event.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace Game::CoreSystems {

class GameStatsCounter : public QTools::Modules::CommonPatterns::SingletonComponent<GameStatsCounter> {
public:
    engine::Event<int> OnAnimalCounterChanged;
    engine::Event<int> OnAnimalCounterIncreased;

    int AnimalCounter() const { return _animalCounter; }
    // A cage broke. The achievement is asked for on every rescue; the platform unlocks once.
    void IncrementAnimalCounter() {
        engine::platform::PlatformServices::Get<engine::platform::IGameServices>().UnlockAchievement("Animal Friend");
        ++_animalCounter;
        OnAnimalCounterIncreased.Invoke(_animalCounter);
        OnAnimalCounterChanged.Invoke(_animalCounter);
    }
    void Reset() {
        _animalCounter = 0;
        OnAnimalCounterChanged.Invoke(0);
    }

private:
    int _animalCounter = 0;
};

}  // namespace Game::CoreSystems
