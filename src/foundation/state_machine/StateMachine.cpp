/*
 * Finds states by their exact runtime class and moves between them when conditions hold. States
 * are registered first, because adding a transition looks up its classes and throws when one is
 * absent. Changes to a state all pass through Switch, while Exit leaves the machine with no
 * current state. The machine stores plain pointers and does not delete the states, so they must
 * outlive its use of them.
 */
#include "foundation/state_machine/StateMachine.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace StateMachineSystem {
namespace {
std::string FullName(std::type_index t) { return engine::TypeRegistry::DisplayName(t); }
std::string ShortName(std::type_index t) { return engine::detail::ShortName(FullName(t)); }
}  // namespace

int StateMachine::Find(std::type_index type) const {
    // typeid of the dereferenced pointer gives the object's real class, so a derived state is not
    // found under its base class.
    for (size_t i = 0; i < _states.size(); ++i)
        if (std::type_index(typeid(*_states[i].State)) == type) return static_cast<int>(i);
    return -1;
}

void StateMachine::CheckRegistered(std::type_index type, const char*) const {
    if (Find(type) < 0) throw std::runtime_error(engine::Format("There is no state of type {0}.", FullName(type)));
}

void StateMachine::RegisterState(IState* state) {
    if (!state) throw std::invalid_argument("state");
    std::type_index type = typeid(*state);
    if (Find(type) >= 0)
        throw std::runtime_error(engine::Format(
            "State of type: {0} is already registered, you cannot register same state twice!", FullName(type)));
    // The state is not in the list yet: adding a transition from or to its own class in here would
    // throw. If initialization throws, the state stays unregistered.
    state->OnInitialization(*this);
    _states.push_back({state, {}});
}

// The C++ types given are always states' classes or the lookup fails: a class that is no IState
// can never be registered, so "There is no state of type" covers it.
void StateMachine::AddTransition(std::type_index from, std::type_index to, TransitionCondition condition) {
    CheckRegistered(from, "from");
    CheckRegistered(to, "to");
    // Transitions are tried in the order they were added, so earlier ones take priority.
    _states[static_cast<size_t>(Find(from))].Transitions.push_back({from, to, std::move(condition)});
}

void StateMachine::AddTransitionFromStart(std::type_index to, TransitionCondition condition) {
    CheckRegistered(to, "to");
    _fromStartTransitions.push_back({std::nullopt, to, std::move(condition)});
}

void StateMachine::AddTransitionFromAny(std::type_index to, TransitionCondition condition) {
    CheckRegistered(to, "to");
    _fromAnyTransitions.push_back({std::nullopt, to, std::move(condition)});
}

void StateMachine::AddTransitionToExit(std::type_index from, TransitionCondition condition) {
    CheckRegistered(from, "from");
    // Kept in one list for all states; Tick compares From with the current class.
    _toExitTransitions.push_back({from, std::nullopt, std::move(condition)});
}

void StateMachine::Switch(int index) {
    std::optional<std::type_index> oldType = CurrentStateType();
    // The old state exits while it is still current, and the index moves before the new one
    // enters, so a change made inside OnStateEnter exits the right state. Switching to the current
    // state runs both its exit and its enter.
    if (IState* old = CurrentState()) old->OnStateExit();
    current_ = index;
    IState* next = _states[static_cast<size_t>(index)].State;
    if (DebugTransitionLogs)
        engine::Log::Info("[FSM] <color=white>" + (oldType ? ShortName(*oldType) : std::string("NULL")) +
                          "</color> -> <color=white>" + ShortName(typeid(*next)) + "</color>");
    next->OnStateEnter();
}

void StateMachine::ChangeState(std::type_index newStateType) {
    int i = Find(newStateType);
    if (i < 0) throw std::runtime_error(engine::Format("There is no state of type: {0}!", FullName(newStateType)));
    // CanEnterState is not asked here, nor for the transitions Tick takes; only TryChangeState
    // asks it.
    Switch(i);
}

bool StateMachine::TryChangeState(std::type_index newStateType) {
    int i = Find(newStateType);
    if (i < 0) throw std::runtime_error(engine::Format("There is no state of type: {0}!", FullName(newStateType)));
    // Asked before anything exits, so a refusal leaves the current state untouched.
    if (!_states[static_cast<size_t>(i)].State->CanEnterState()) return false;
    Switch(i);
    return true;
}

void StateMachine::Exit() {
    if (IState* s = CurrentState()) s->OnStateExit();
    current_ = -1;
}

void StateMachine::PhysicsUpdate() {
    if (IState* s = CurrentState()) s->PhysicsTick();
}

std::optional<std::type_index> StateMachine::CurrentStateType() const {
    if (IState* s = CurrentState()) return std::type_index(typeid(*s));
    return std::nullopt;
}

std::string StateMachine::CurrentStateTypeName() const {
    auto t = CurrentStateType();
    return t ? ShortName(*t) : std::string();
}

void StateMachine::Tick() {
    auto firstHolding = [](const std::vector<StateTransition>& list) -> const StateTransition* {
        for (const auto& t : list)
            if (t.Condition()) return &t;
        return nullptr;
    };
    // The target is not compared with the current state: a condition that goes on holding makes
    // its state exit and enter again on each tick, and that state's own Tick is not reached.
    const StateTransition* chosen = firstHolding(_fromAnyTransitions);
    if (!chosen && current_ >= 0) {
        std::type_index currentType = *CurrentStateType();
        for (const auto& t : _toExitTransitions) {
            if (t.From == currentType && t.Condition()) {
                // Ends the tick with no current state; start transitions are considered from the
                // next tick on.
                Exit();
                return;
            }
        }
        // A copy: a condition may add transitions to this very list.
        auto own = _states[static_cast<size_t>(current_)].Transitions;
        chosen = firstHolding(own);
        if (chosen) {
            // The chosen transition points into the local copy, which lives until the return. The
            // new state gets its first Tick on the next call.
            ChangeState(*chosen->To);
            return;
        }
        CurrentState()->Tick();
        // The current index is read anew at each step, since a tick may change state. If A's Tick
        // switches to B, A gets an offline tick in this pass and B gets none; after an Exit nobody
        // does.
        for (size_t i = 0; i < _states.size(); ++i)
            if (current_ >= 0 && static_cast<int>(i) != current_) _states[i].State->OfflineTick();
        return;
    }
    if (!chosen) chosen = firstHolding(_fromStartTransitions);
    if (chosen) ChangeState(*chosen->To);
}

}  // namespace StateMachineSystem
