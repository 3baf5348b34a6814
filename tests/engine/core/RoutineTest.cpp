/*
 * Checks when routines resume and what stops them. A routine is a coroutine started on a
 * behaviour: it runs at once up to its first wait and is resumed as the tests step frames of 0.02
 * s. Most tests run WaitThen, which notes the frame number in a Marks each time it gets past a
 * wait, and then compare those numbers or how many there are.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

namespace {

using enginetest::EngineFixture;
using Routines = EngineFixture;

// Adds nothing to Behaviour; routines just need a component to run on.
struct Host : engine::Behaviour {};

// Runs `body` as a routine and returns on which frames (counted from the start) it passed each mark.
struct Marks {
    std::vector<int64_t> frames;
    // Read when the Marks is created, so create it right before starting the routine; frames
    // stepped in between would be added to every mark.
    int64_t start = engine::Time::FrameCount();
    void Mark() { frames.push_back(engine::Time::FrameCount() - start); }
};

// Leaves one mark at the start and one after each wait, so times + 1 if it runs to the end. The
// Marks is held by reference and must outlive the routine, while wait is copied into it. It is a
// function so that every round gets a new wait.
engine::Routine WaitThen(Marks& m, std::function<engine::RoutineWait()> wait, int times = 1) {
    m.Mark();
    for (int i = 0; i < times; ++i) {
        co_await wait();
        m.Mark();
    }
}

TEST_F(Routines, EveryWaitKindResumesOnTheRightFrame) {
    struct Row {
        const char* what;
        std::function<engine::RoutineWait()> wait;
        std::vector<int64_t> expected;  // frames since start at each mark
    };
    bool flag = false;
    // Waits in seconds turn into frames of 0.02 s: 0.1 s gives 5 and 0.04 s of real time gives 2.
    // The first Step is frame 1, so a wait for the end of that frame also reads 1.
    std::vector<Row> rows = {
        {"next frame", [] { return engine::NextFrame(); }, {0, 1}},
        {"three frames", [] { return engine::WaitFrames(3); }, {0, 3}},
        {"0.1 s of game time at 0.02 s frames", [] { return engine::WaitSeconds(0.1f); }, {0, 5}},
        {"real time", [] { return engine::WaitRealtime(0.04f); }, {0, 2}},
        {"until a flag set on frame 4", [&] { return engine::WaitUntil([&] { return flag; }); }, {0, 4}},
        {"while the flag is clear", [&] { return engine::WaitWhile([&] { return !flag; }); }, {0, 4}},
        {"end of frame: the first frame's end", [] { return engine::EndOfFrame(); }, {0, 1}},
        {"fixed step: next frame's step", [] { return engine::NextFixedStep(); }, {0, 1}},
    };
    for (auto& row : rows) {
        // The two flag rows share this variable; left set by the first, it would let the second
        // finish too early.
        flag = false;
        auto& go = engine::GameObject::Create("Host");
        auto& host = go.AddComponent<Host>();
        Marks marks;
        host.StartRoutine(WaitThen(marks, row.wait));
        // Six frames are enough for the longest wait, which takes five.
        for (int f = 1; f <= 6; ++f) {
            // Set before the step, so the conditions first see it during frame 4.
            if (f == 4) flag = true;
            Step();
        }
        EXPECT_EQ(marks.frames, row.expected) << row.what;
        // Destroying takes effect at the end of the next frame, hence the Step() after it, while
        // marks still exists for the routine.
        engine::Destroy(&go);
        Step();
    }
}

TEST_F(Routines, RealTimeWaitRunsWhileTimeScaleIsZero) {
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    Marks game, real;
    // With the scale at zero game time stands still: the 0.02 s game wait keeps only its starting
    // mark through five frames, while the real-time wait of the same length ends.
    engine::Time::SetTimeScale(0);
    host.StartRoutine(WaitThen(game, [] { return engine::WaitSeconds(0.02f); }));
    host.StartRoutine(WaitThen(real, [] { return engine::WaitRealtime(0.02f); }));
    Step(5);
    // The scale is global, so it is put back before the checks.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(game.frames.size(), 1u);
    EXPECT_EQ(real.frames.size(), 2u);
}

engine::Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await engine::NextFrame();
    log.push_back("child end");
}

engine::Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // The child is awaited directly, without being started on the host.
    co_await Child(log);
    log.push_back("parent after child");
}

TEST_F(Routines, AwaitingAChildRoutineResumesWhenItEnds) {
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    std::vector<std::string> log;
    auto handle = host.StartRoutine(Parent(log));
    // Starting the parent runs straight on into the child, up to the child's first wait.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(host.IsRoutineRunning(handle));
    Step();
    // One frame is enough for both: the parent goes on in the same frame in which the child ends.
    EXPECT_EQ(log.back(), "parent after child");
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(Routines, WaitForAnotherStartedRoutine) {
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    Marks waiter;
    // The lambda captures nothing. The closure is gone after this statement, so a routine that
    // used captures after its first wait would read dead memory.
    auto slow = host.StartRoutine([]() -> engine::Routine { co_await engine::WaitFrames(3); }());
    host.StartRoutine(WaitThen(waiter, [slow] { return engine::WaitFor(slow); }));
    Step(5);
    EXPECT_EQ(waiter.frames, (std::vector<int64_t>{0, 3}));  // same pass, after the other ended
}

TEST_F(Routines, StopWithOwnerDeactivatedDestroyedOrStopAll) {
    struct Row {
        const char* what;
        std::function<void(engine::GameObject&, Host&)> stop;
        // The expected count includes the mark made at the start, so 2 means the routine got past
        // one wait.
        size_t marks;  // the start, the first frame, and for a destroy the frame it still lives
    };
    std::vector<Row> rows = {
        {"deactivated", [](engine::GameObject& g, Host&) { g.SetActive(false); }, 2},
        {"destroyed (at the frame's end)", [](engine::GameObject& g, Host&) { engine::Destroy(&g); }, 3},
        {"StopAllRoutines", [](engine::GameObject&, Host& h) { h.StopAllRoutines(); }, 2},
    };
    for (auto& row : rows) {
        auto& go = engine::GameObject::Create("Host");
        engine::Ref<engine::GameObject> ref(&go);
        auto& host = go.AddComponent<Host>();
        Marks m;
        // Ten rounds are more than the four frames stepped, so the routine cannot end by itself
        // and hide a stop that failed.
        host.StartRoutine(WaitThen(m, [] { return engine::NextFrame(); }, 10));
        Step();
        row.stop(go, host);
        Step(3);
        EXPECT_EQ(m.frames.size(), row.marks) << row.what;
        // In the destroy row the object is already gone and the reference reads none; the other
        // rows still have theirs to remove.
        if (ref) engine::Destroy(ref.get());
        Step();
    }
}

TEST_F(Routines, DisablingTheBehaviourDoesNotStopItsRoutines) {
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    Marks m;
    host.StartRoutine(WaitThen(m, [] { return engine::NextFrame(); }, 3));
    host.SetEnabled(false);
    Step(3);
    // The mark at the start plus one for each of three frames: only the behaviour is disabled
    // here, while its object stays active.
    EXPECT_EQ(m.frames.size(), 4u);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    engine::LogCapture log;
    auto& host = engine::GameObject::Create("Host").AddComponent<Host>();
    Marks m;
    host.StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }());
    // Shares the host with the failing routine, which throws in frame 1, and must still reach all
    // four marks.
    host.StartRoutine(WaitThen(m, [] { return engine::NextFrame(); }, 3));
    Step(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "routine failed"));
    EXPECT_EQ(m.frames.size(), 4u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    engine::LogCapture log;
    auto& go = engine::GameObject::Create("Host");
    auto& host = go.AddComponent<Host>();
    go.SetActive(false);
    auto h = host.StartRoutine([]() -> engine::Routine { co_return; }());
    // A refused start gives an empty handle and a logged warning, not an exception.
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));
}

}  // namespace
