#pragma once
// The game-state stack: push lays a state over the current one, switch empties the stack first,
// pop re-enters the state below. Only the top state ticks, once per frame. States are found by
// their exact class among the GameStateBase components of the manager's own object.

#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/game_states/GameStateBase.h"

namespace QTools::Modules::GameStates {

class GameStatesManager : public engine::Behaviour {
public:
    static GameStatesManager* Instance() { return instance_.get(); }

    IGameState* PushState(std::type_index stateType);
    IGameState* SwitchState(std::type_index stateType);
    void PopState();
    IGameState* CurrentState() const;
    IGameState* GetGameState(std::type_index stateType) const;

    template <class T>
    T* PushState() {
        return dynamic_cast<T*>(PushState(typeid(T)));
    }
    template <class T>
    T* SwitchState() {
        return dynamic_cast<T*>(SwitchState(typeid(T)));
    }
    template <class T>
    T* GetGameState() const {
        return dynamic_cast<T*>(GetGameState(typeid(T)));
    }

    static void PrintTransition(const IGameState* oldState, const IGameState* newState);

    // Engine callbacks.
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    IGameState* Enter(std::type_index stateType, bool clearStack);

    static inline engine::Ref<GameStatesManager> instance_;
    engine::Ref<GameStateBase> _startingState;
    std::vector<GameStateBase*> _gameStates;
    std::vector<IGameState*> _gameStatesStack;
};

}  // namespace QTools::Modules::GameStates
