#pragma once
// Routines: C++20 coroutines owned by a behaviour, resumed by the engine's loop.
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 3; ++i) {
//           renderer->SetEnabled(false);
//           co_await engine::WaitSeconds(0.1f);
//           renderer->SetEnabled(true);
//           co_await engine::NextFrame();
//       }
//   }
//   StartRoutine(Blink());
//
// The first step runs at once inside StartRoutine. A routine stops when its owner's object is
// deactivated or destroyed, or by StopRoutine/StopAllRoutines. An exception ends only that routine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Frames, Seconds, Realtime, Until, While, EndOfFrame, FixedStep, Child, Other };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t frames = 0;          // Frames: resume when frame count reaches this
    double until = 0;            // Seconds / Realtime: resume at this time
    std::function<bool()> pred;  // Until / While
    uint64_t other = 0;          // Other: the routine id waited for
    int64_t setAtFrame = 0;      // waits set in a frame are not checked in that frame's pass
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr exception;
        RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // co_await of a routine runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Awaitable waits.
struct RoutineWait {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

RoutineWait NextFrame();
RoutineWait WaitFrames(int frames);
RoutineWait WaitSeconds(float seconds);          // game time
RoutineWait WaitRealtime(float seconds);         // real time, runs while time scale is 0
RoutineWait WaitUntil(std::function<bool()> condition);
RoutineWait WaitWhile(std::function<bool()> condition);
RoutineWait EndOfFrame();
RoutineWait NextFixedStep();
RoutineWait WaitFor(RoutineHandle other);  // until that routine has ended

}  // namespace engine
