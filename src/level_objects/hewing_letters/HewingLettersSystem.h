#pragma once
// The letters counter of the level being played (one per main scene). Every scene load starts it
// at six; each collected letter counts down, the sixth fires HewingLettersCollected and unlocks
// "Magic Letters". The indices taken live in the game model, which survives a respawn.
//
// The states and screens of "Main" inject it without linking level_objects, so everything they
// call is defined here (no key function).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/HewingLettersCollected.h"

namespace Game::Gameplay::HewingLetters {

class HewingLettersSystem : public engine::Behaviour {
public:
    static constexpr int kLettersCount = 6;
    static constexpr const char* kAchievement = "Magic Letters";

    // Raised on every scene load (six letters left again).
    engine::PersistentEvent OnRestart;
    // Raised with the letter's index each time one counts.
    engine::PersistentEvent OnLetterCollected;

    bool CollectedAll() const { return _lettersLeft <= 0; }
    int LettersLeft() const { return _lettersLeft; }

    // Records one collected letter. An index outside 0..5 counts nothing (the letter logs it), and
    // each index counts once per scene load, so duplicate letters neither finish the six nor pay
    // the reward again after a respawn.
    void Collect(int index) {
        Model::GameModel* model = _gameModel.get();
        if (model && model->AlreadyCollectedEveryLetter()) return;
        if (index < 0 || index >= kLettersCount) return;
        const uint32_t bit = 1u << index;
        if (_countedThisLoad & bit) return;
        _countedThisLoad |= bit;
        if (model) {
            bool known = false;
            for (int taken : model->CollectedLettersIndices) known = known || taken == index;
            if (!known) model->CollectedLettersIndices.push_back(index);
        }
        _lettersLeft -= 1;
        OnLetterCollected.Invoke(engine::MethodArg{index});
        if (_lettersLeft == 0) {
            WorldEvents::WorldSimulation::FireEvent<WorldEvents::Events::HewingLettersCollected>();
            engine::platform::PlatformServices::Get<engine::platform::IGameServices>().UnlockAchievement(kAchievement);
        }
    }

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v.Field("_gameModel", _gameModel);
        v.Field("OnRestart", OnRestart);
        v.Field("OnLetterCollected", OnLetterCollected);
    }
    void OnEnable() override { engine::SceneManager::Get().sceneLoaded += {this, &HewingLettersSystem::OnSceneLoaded}; }
    void OnDisable() override { engine::SceneManager::Get().sceneLoaded -= {this, &HewingLettersSystem::OnSceneLoaded}; }

private:
    void OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
        _lettersLeft = kLettersCount;
        _countedThisLoad = 0;
        OnRestart.Invoke();
    }

    engine::Ref<Model::GameModel> _gameModel;
    int _lettersLeft = kLettersCount;
    uint32_t _countedThisLoad = 0;
};

}  // namespace Game::Gameplay::HewingLetters
