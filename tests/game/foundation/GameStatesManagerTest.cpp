/*
 * Checks the stack of game states: which state is told of a change, in what order, and what is
 * logged. The states here do nothing but write their calls into one shared list, which the tests
 * compare with the expected sequence. The manager and three states are components of one object,
 * and the manager finds a state by its type. A transition calls Exit on the old top and then Enter
 * on the new one, each with the other state as argument; a step calls Tick on the top state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "foundation/game_states/GameStatesManager.h"

namespace GameStates {

using QTools::Modules::GameStates::GameStateBase;
using QTools::Modules::GameStates::IGameState;

// Shared by the states and outlives a single test, so SetUp has to clear it.
std::vector<std::string> calls;

std::string NameOf(IGameState* s) {
    // States are passed as interfaces, and the type name belongs to Object, hence the cast. A null
    // state stays null through it and becomes "none".
    auto* o = dynamic_cast<engine::Object*>(s);
    return o ? engine::detail::ShortName(o->TypeName()) : "none";
}

struct Recording : GameStateBase {
    void Enter(IGameState* from) override { calls.push_back(Me() + ".Enter(" + NameOf(from) + ")"); }
    void Exit(IGameState* to) override { calls.push_back(Me() + ".Exit(" + NameOf(to) + ")"); }
    void Tick() override { calls.push_back(Me() + ".Tick"); }
    // Uses the type name of the actual object, so the derived states need no code of their own.
    std::string Me() { return NameOf(this); }
};
struct StartState : Recording {};
struct GameplayState : Recording {};
struct PauseState : Recording {};
struct Unplaced : Recording {};
// Registers the name with its namespace. The log prints that full name, while the call list uses
// the short one.
WOODHEW_TYPE(StartState, "GameStates.StartState") {}
WOODHEW_TYPE(GameplayState, "GameStates.GameplayState") {}
WOODHEW_TYPE(PauseState, "GameStates.PauseState") {}
WOODHEW_TYPE(Unplaced, "GameStates.Unplaced") {}

}  // namespace GameStates

namespace {

using namespace GameStates;
using QTools::Modules::GameStates::GameStatesManager;
using enginetest::EngineFixture;
using V = std::vector<std::string>;

class StateStack : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
        auto& go = engine::GameObject::Create("GameStates");
        // Inactive while components are added, so the three states are in place when the manager
        // wakes.
        go.SetActive(false);
        go.AddComponent<StartState>();
        go.AddComponent<GameplayState>();
        go.AddComponent<PauseState>();
        manager = &go.AddComponent<GameStatesManager>();
        go.SetActive(true);
    }
    GameStatesManager* manager = nullptr;
};

TEST_F(StateStack, PushSwitchPopCallExitThenEnterAndLogEachTransition) {
    engine::LogCapture log;
    manager->SwitchState<StartState>();
    EXPECT_TRUE(log.Contains("[GameStatesManager] NULL -> GameStates.StartState"));
    EXPECT_EQ(calls, V{"StartState.Enter(none)"});
    calls.clear();

    manager->SwitchState<GameplayState>();
    manager->PushState<PauseState>();
    // Ticks the pushed PauseState alone; the covered GameplayState does not appear until it is on
    // top again.
    Step();
    manager->PopState();
    Step();
    EXPECT_EQ(calls, (V{"StartState.Exit(GameplayState)", "GameplayState.Enter(StartState)",
                        "GameplayState.Exit(PauseState)", "PauseState.Enter(GameplayState)", "PauseState.Tick",
                        "PauseState.Exit(GameplayState)", "GameplayState.Enter(PauseState)", "GameplayState.Tick"}));
    EXPECT_TRUE(log.Contains("[GameStatesManager] GameStates.PauseState -> GameStates.GameplayState"));
    calls.clear();

    // A switch over a pushed state leaves the covered one without Exit.
    manager->PushState<PauseState>();
    calls.clear();
    manager->SwitchState<StartState>();
    EXPECT_EQ(calls, (V{"PauseState.Exit(StartState)", "StartState.Enter(PauseState)"}));
    calls.clear();
    // The switch replaced only the top, yet this pop leads to no state and not back to
    // GameplayState, so the covered state was dropped too.
    manager->PopState();
    EXPECT_EQ(calls, V{"StartState.Exit(none)"});
    EXPECT_TRUE(log.Contains("[GameStatesManager] GameStates.StartState -> NULL"));
    // The number of log entries is kept because a pop on an empty stack must not log a transition
    // either.
    size_t lines = log.Entries().size();
    manager->PopState();  // empty: nothing at all
    EXPECT_EQ(log.Entries().size(), lines);
    Step();
    EXPECT_EQ(calls, V{"StartState.Exit(none)"});
}

TEST_F(StateStack, UnknownStateIsAnErrorAndChangesNothing) {
    engine::LogCapture log;
    manager->SwitchState<GameplayState>();
    calls.clear();
    // Unplaced has a registered type but was not added to the object, so the lookup fails before
    // the current state is touched.
    EXPECT_EQ(manager->PushState<Unplaced>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find state of type: Unplaced"));
    EXPECT_EQ(manager->CurrentState(), manager->GetGameState<GameplayState>());
    Step();
    EXPECT_EQ(calls, V{"GameplayState.Tick"});
}

// There is no shortcut for the same state: it gets Exit and then Enter, with itself as the
// argument both times.
TEST_F(StateStack, SwitchingToTheTopStateReentersIt) {
    manager->SwitchState<GameplayState>();
    calls.clear();
    manager->SwitchState<GameplayState>();
    EXPECT_EQ(calls, (V{"GameplayState.Exit(GameplayState)", "GameplayState.Enter(GameplayState)"}));
}

}  // namespace
