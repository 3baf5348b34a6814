/*
 * Runs a stack of states that are components of one object. Awake collects them and gives each its
 * manager, Start pushes the configured first state, and Update ticks the top one. Every transition
 * changes the stack before it calls Exit on the old state and then Enter on the new one, so
 * CurrentState already answers the new state inside both callbacks.
 */
#include "foundation/game_states/GameStatesManager.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace QTools::Modules::GameStates {

WOODHEW_TYPE(GameStatesManager, "QTools.Modules.GameStates.GameStatesManager") {}

namespace {
std::string FullName(const IGameState* s) {
    if (!s) return "NULL";
    auto* obj = dynamic_cast<const engine::Object*>(s);
    return obj ? obj->TypeName() : engine::TypeRegistry::DisplayName(typeid(*s));
}
}  // namespace

void GameStatesManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_startingState", _startingState);
}

void GameStatesManager::Awake() {
    instance_.Reset(this);
    // Collected once, so a state component added after this is not found by GetGameState.
    _gameStates = gameObject().GetComponents<GameStateBase>();
    for (GameStateBase* s : _gameStates) s->SetManager(this);
}

void GameStatesManager::Start() {
    if (GameStateBase* start = _startingState.get()) {
        // The reference supplies only a class: the state pushed is the first listed component of
        // that class.
        PushState(typeid(*start));
    } else {
        engine::Log::Info("There is no starting state.");
    }
    engine::Log::Info("Game States Manager successfully started.");
}

void GameStatesManager::Update() {
    if (IGameState* top = CurrentState()) top->Tick();
}

IGameState* GameStatesManager::GetGameState(std::type_index stateType) const {
    // Compares dynamic types, so asking for a base class does not find a state derived from it.
    for (GameStateBase* s : _gameStates)
        if (std::type_index(typeid(*s)) == stateType && !s->IsDestroying()) return s;
    return nullptr;
}

IGameState* GameStatesManager::CurrentState() const {
    return _gameStatesStack.empty() ? nullptr : _gameStatesStack.back();
}

// An unknown type returns before the stack is touched. When clearing, only the top state gets an
// Exit call: with B above A, switching to C calls B's Exit and C's Enter, and A is dropped without
// a call.
IGameState* GameStatesManager::Enter(std::type_index stateType, bool clearStack) {
    IGameState* next = GetGameState(stateType);
    if (!next) {
        engine::Log::Error("Couldn't find state of type: " +
                           engine::detail::ShortName(engine::TypeRegistry::DisplayName(stateType)));
        return nullptr;
    }
    // Read before the clear, which would otherwise leave no state to exit.
    IGameState* old = CurrentState();
    if (clearStack) _gameStatesStack.clear();
    _gameStatesStack.push_back(next);
    PrintTransition(old, next);
    if (old) old->Exit(next);
    next->Enter(old);
    return next;
}

IGameState* GameStatesManager::PushState(std::type_index stateType) { return Enter(stateType, false); }

IGameState* GameStatesManager::SwitchState(std::type_index stateType) { return Enter(stateType, true); }

void GameStatesManager::PopState() {
    if (_gameStatesStack.empty()) return;
    IGameState* old = _gameStatesStack.back();
    _gameStatesStack.pop_back();
    // Null when the last state was popped: the old state's Exit then receives null and nothing is
    // entered.
    IGameState* next = CurrentState();
    PrintTransition(old, next);
    old->Exit(next);
    if (next) next->Enter(old);
}

void GameStatesManager::PrintTransition(const IGameState* oldState, const IGameState* newState) {
    engine::Log::Info("[GameStatesManager] " + FullName(oldState) + " -> " + FullName(newState));
}

}  // namespace QTools::Modules::GameStates
