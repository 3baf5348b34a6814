#pragma once

namespace QTools::Modules::GameStates {

class GameStatesManager;

// A game state: entered when it becomes current, left when another does, ticked once per frame
// while on top of the stack.
class IGameState {
public:
    virtual ~IGameState() = default;
    virtual GameStatesManager* Manager() const = 0;
    virtual void SetManager(GameStatesManager* manager) = 0;
    virtual void Enter(IGameState* from) = 0;
    virtual void Exit(IGameState* to) = 0;
    virtual void Tick() = 0;
};

}  // namespace QTools::Modules::GameStates
