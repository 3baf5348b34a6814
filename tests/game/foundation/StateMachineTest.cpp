/*
 * Drives a state machine with small states that write the callbacks they get into one shared list,
 * so a test can compare the exact order of calls. The fixture registers X, Y and Z, which are
 * separate classes because the machine finds its states by type. The list is global and keeps
 * growing, so tests clear it just before the step they want to look at.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/state_machine/StateMachine.h"

namespace Fsm {

using StateMachineSystem::IState;
using StateMachineSystem::StateMachine;

std::vector<std::string> calls;

struct Named : IState {
    bool canEnter = true;
    StateMachine* machine = nullptr;
    virtual std::string N() const = 0;
    void OnInitialization(StateMachine& m) override {
        machine = &m;
        calls.push_back(N() + ".Init");
    }
    bool CanEnterState() override { return canEnter; }
    void OnStateEnter() override { calls.push_back(N() + ".Enter"); }
    void OnStateExit() override { calls.push_back(N() + ".Exit"); }
    void Tick() override { calls.push_back(N() + ".Tick"); }
    void PhysicsTick() override { calls.push_back(N() + ".Physics"); }
    void OfflineTick() override { calls.push_back(N() + ".Offline"); }
};
struct X : Named {
    std::string N() const override { return "X"; }
};
struct Y : Named {
    std::string N() const override { return "Y"; }
};
struct Z : Named {
    std::string N() const override { return "Z"; }
};
// Not handed to RegisterState by any test, so asking the machine for it must fail.
struct Unregistered : Named {
    std::string N() const override { return "U"; }
};

}  // namespace Fsm

namespace {

using namespace Fsm;
using V = std::vector<std::string>;

class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        m.RegisterState(&x);
        m.RegisterState(&y);
        m.RegisterState(&z);
        // Registering has just logged three Init entries; dropping them lets a test start from an
        // empty list.
        calls.clear();
    }
    StateMachine m;
    X x;
    Y y;
    Z z;
};

TEST_F(Machine, TickRunsTheCurrentThenOfflineTicksTheOthers) {
    m.ChangeState<X>();
    calls.clear();
    m.Tick();
    // The offline ticks come in the order the states were registered.
    EXPECT_EQ(calls, (V{"X.Tick", "Y.Offline", "Z.Offline"}));
}

TEST_F(Machine, AnyTransitionsWinEvenIntoTheCurrentState) {
    m.AddTransitionFromAny<X>([] { return false; });
    m.AddTransitionFromAny<Y>([] { return true; });
    m.ChangeState<Y>();
    calls.clear();
    m.Tick();
    // The condition for X fails, so the next one is tried. Y is left and entered again although it
    // was current, and neither Tick nor OfflineTick runs.
    EXPECT_EQ(calls, (V{"Y.Exit", "Y.Enter"})) << "no tick on a frame with a transition";
}

TEST_F(Machine, ExitTransitionLeavesNoStateThenTheStartListPicks) {
    bool start = false;
    m.AddTransitionToExit<X>([] { return true; });
    m.AddTransitionToExit<Y>([] {
        ADD_FAILURE() << "another class's exit condition is never asked";
        return true;
    });
    m.AddTransitionFromStart<Z>([&] { return start; });
    m.ChangeState<X>();
    calls.clear();
    m.Tick();
    EXPECT_EQ(calls, V{"X.Exit"});
    EXPECT_EQ(m.CurrentStateTypeName(), "");
    calls.clear();
    // Without a current state and with the start condition false, a tick calls nothing, not even
    // OfflineTick on the registered states.
    m.Tick();
    EXPECT_TRUE(calls.empty());
    start = true;
    // Z is entered but not ticked within the same call.
    m.Tick();
    EXPECT_EQ(calls, V{"Z.Enter"});
}

TEST_F(Machine, OwnTransitionsAndTryChange) {
    bool go = false;
    m.AddTransition<X, Y>([&] { return go; });
    m.ChangeState<X>();
    go = true;
    calls.clear();
    m.Tick();
    EXPECT_EQ(calls, (V{"X.Exit", "Y.Enter"}));
    z.canEnter = false;
    calls.clear();
    // The refusal comes before anything is touched: Y, the current state, gets no Exit.
    EXPECT_FALSE(m.TryChangeState<Z>());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(m.TryChangeState<X>());
    m.PhysicsUpdate();
    EXPECT_EQ(calls.back(), "X.Physics");
}

TEST_F(Machine, SetUpAndChangeErrorsHaveFixedTexts) {
    auto what = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    X second;
    calls.clear();
    // The search is for the fixed part of the text, whatever type name stands beside it. If
    // nothing is thrown, the helper returns "no error", which fails the search as well.
    EXPECT_NE(what([&] { m.RegisterState(&second); }).find("is already registered, you cannot register same state twice!"),
              std::string::npos);
    EXPECT_TRUE(calls.empty()) << "the second object is not initialised";
    EXPECT_NE(what([&] { m.ChangeState<Unregistered>(); }).find("There is no state of type: "), std::string::npos);
    EXPECT_NE(what([&] { m.AddTransition<X, Unregistered>([] { return true; }); }).find("There is no state of type "),
              std::string::npos);
    EXPECT_THROW(m.RegisterState(nullptr), std::invalid_argument);
}

TEST_F(Machine, DebugLogNamesNullForTheFirstChange) {
    engine::LogCapture log;
    m.DebugTransitionLogs = true;
    m.ChangeState<Y>();
    m.ChangeState<Z>();
    EXPECT_TRUE(log.Contains("[FSM] <color=white>NULL</color> -> <color=white>Y</color>"));
    EXPECT_TRUE(log.Contains("[FSM] <color=white>Y</color> -> <color=white>Z</color>"));
}

}  // namespace
