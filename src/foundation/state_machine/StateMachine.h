#pragma once
// The generic finite-state machine of the enemies, the bosses and the second hero design. States
// are registered once each (by exact class) and joined by transitions with conditions; Tick takes
// the first transition that holds (from any state first, then to exit, then the current state's
// own, or from start when there is no current state), else ticks the current state and
// offline-ticks the others. Set-up and change errors throw std::runtime_error with fixed texts.

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/state_machine/IState.h"

namespace StateMachineSystem {

class StateMachine {
public:
    using TransitionCondition = std::function<bool()>;

    struct StateTransition {
        std::optional<std::type_index> From;
        std::optional<std::type_index> To;
        TransitionCondition Condition;
    };
    struct StateInfo {
        IState* State = nullptr;
        std::vector<StateTransition> Transitions;
    };

    // Set-up.
    void RegisterState(IState* state);
    void AddTransition(std::type_index from, std::type_index to, TransitionCondition condition);
    void AddTransitionFromStart(std::type_index to, TransitionCondition condition);
    void AddTransitionFromAny(std::type_index to, TransitionCondition condition);
    void AddTransitionToExit(std::type_index from, TransitionCondition condition);
    template <class From, class To>
    void AddTransition(TransitionCondition c) {
        AddTransition(typeid(From), typeid(To), std::move(c));
    }
    template <class T>
    void AddTransitionFromStart(TransitionCondition c) {
        AddTransitionFromStart(typeid(T), std::move(c));
    }
    template <class T>
    void AddTransitionFromAny(TransitionCondition c) {
        AddTransitionFromAny(typeid(T), std::move(c));
    }
    template <class T>
    void AddTransitionToExit(TransitionCondition c) {
        AddTransitionToExit(typeid(T), std::move(c));
    }

    // Driving.
    void Tick();
    void PhysicsUpdate();
    void ChangeState(std::type_index newStateType);
    bool TryChangeState(std::type_index newStateType);
    template <class T>
    void ChangeState() {
        ChangeState(typeid(T));
    }
    template <class T>
    bool TryChangeState() {
        return TryChangeState(typeid(T));
    }
    void Exit();

    // Queries.
    std::optional<std::type_index> CurrentStateType() const;
    std::string CurrentStateTypeName() const;
    IState* CurrentState() const { return current_ >= 0 ? _states[static_cast<size_t>(current_)].State : nullptr; }
    bool DebugTransitionLogs = false;

private:
    int Find(std::type_index type) const;
    void CheckRegistered(std::type_index type, const char* role) const;
    void Switch(int index);

    std::vector<StateInfo> _states;
    std::vector<StateTransition> _fromAnyTransitions, _fromStartTransitions, _toExitTransitions;
    int current_ = -1;  // index into _states; indices never move since states are only appended
};

}  // namespace StateMachineSystem
