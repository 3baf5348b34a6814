#pragma once
// The level's finish: the first body tagged "Player" to enter its trigger fires
// PlayerArrivedAtFinishedArea with its transform; later entries do nothing.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::LevelCore {

class FinishArea : public engine::Behaviour {
public:
    bool AlreadyPlayerAppeared() const { return _alreadyPlayerAppeared; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool _alreadyPlayerAppeared = false;
};

}  // namespace Game::Gameplay::LevelCore
