#pragma once
// The component base of every game, boss and editor state; states sit on the manager's object.

#include "engine/core/Behaviour.h"
#include "foundation/game_states/IGameState.h"

namespace QTools::Modules::GameStates {

class GameStateBase : public engine::Behaviour, public IGameState {
public:
    GameStatesManager* Manager() const override { return manager_; }
    void SetManager(GameStatesManager* manager) override { manager_ = manager; }

private:
    GameStatesManager* manager_ = nullptr;
};

}  // namespace QTools::Modules::GameStates
