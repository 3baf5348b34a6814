/*
 * Keeps started coroutines in entries_ and resumes them when their waits are met. Each entry holds
 * a stack of frames with the innermost awaited child on top; Start takes over the frame and runs
 * its first step, and Run later tests the top frame's WaitState and calls Step when it is due. An
 * entry with an empty stack is finished but stays in the list until Run erases it. The awaiters at
 * the end write the wait into the promise, where Step and Ready read it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Time.h"

namespace engine {

// Never destroyed: objects freed during static destruction may still call in.
RoutineScheduler& RoutineScheduler::Get() {
    static auto* instance = new RoutineScheduler();
    return *instance;
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
        Log::Warning("Routine couldn't be started because the game object '" + owner.gameObject().name() +
                     "' is inactive!");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->ownerRef.Reset(&owner);
    Routine::Handle h = routine.Release();
    h.promise().entry = entry.get();
    entry->stack.push_back(h);
    RoutineEntry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    Step(e);  // the first step runs at once
    return handle;
}

RoutineEntry* RoutineScheduler::Find(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* e = Find(handle.id)) {
        // A frame may not be destroyed while it is executing, so a routine that stops itself is
        // only marked here; Step sees the mark once control comes back and finishes it there.
        e->stopped = true;
        if (!e->running) Finish(*e);
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            if (!e.running) Finish(e);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    RoutineEntry* e = Find(handle.id);
    return e && !e->stopped && !e->stack.empty();
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->stopped && !e->stack.empty()) ++n;
    return n;
}

void RoutineScheduler::Finish(RoutineEntry& e) {
    for (auto h : e.stack) h.destroy();
    e.stack.clear();
    e.stopped = true;
}

void RoutineScheduler::PushChild(RoutineEntry& entry, Routine::Handle child) {
    child.promise().entry = &entry;
    entry.stack.push_back(child);
}

void RoutineScheduler::Step(RoutineEntry& e) {
    e.running = true;
    ++running_;
    // Resume the top; a finished child hands control back to its parent within the same step.
    while (!e.stopped && !e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        // Drops the Child mark of an earlier await; a suspension that sets no wait is then of kind
        // None and resumes next frame.
        top.promise().wait = {};
        top.resume();
        // The rethrow only serves to read the message. An awaiting parent does not get the
        // exception: its frame ends along with the child's.
        if (top.promise().exception) {
            try {
                std::rethrow_exception(top.promise().exception);
            } catch (const std::exception& ex) {
                ObjectLifetime::LogException(*e.owner, "routine", ex.what());
            } catch (...) {
                ObjectLifetime::LogException(*e.owner, "routine", "unknown exception");
            }
            e.stopped = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue;  // the parent goes on
        }
        if (top.promise().wait.kind == WaitKind::Child) continue;  // run the new child now
        top.promise().wait.setAtFrame = Time::FrameCount();
        break;
    }
    --running_;
    e.running = false;
    if (e.stopped || e.stack.empty()) Finish(e);
}

bool RoutineScheduler::Ready(const WaitState& w, Phase phase) const {
    switch (w.kind) {
        // These two return before the frame check, so an EndOfFrame wait set during frame 10's
        // Update can be met in frame 10, while a NextFrame set there is met in frame 11.
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame;
        case WaitKind::FixedStep: return phase == Phase::FixedStep;
        default: break;
    }
    if (phase != Phase::Update || w.setAtFrame >= Time::FrameCount()) return false;
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::Frames: return Time::FrameCount() >= w.frames;
        case WaitKind::Seconds: return Time::TimeSinceStart() >= w.until - 1e-5;  // float frame times add up short
        case WaitKind::Realtime: return Time::UnscaledTime() >= w.until - 1e-5;
        // An empty condition keeps Until waiting for good, but counts as false for While, which
        // then resumes.
        case WaitKind::Until: return w.pred && w.pred();
        case WaitKind::While: return !w.pred || !w.pred();
        // An id of 0, or of an entry already erased, is not found and so counts as ended.
        case WaitKind::Other: return !IsRunning(RoutineHandle{w.other});
        default: return false;
    }
}

void RoutineScheduler::Run(Phase phase) {
    // Routines started during this pass lie beyond n and are first checked in the next one; the
    // second bound covers a list cut short by Reset.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.stopped || e.stack.empty() || e.running) continue;
        // ownerRef is tested before the raw owner pointer is followed. An inactive owner ends the
        // routine for good; activating the object again does not bring it back.
        if (!e.ownerRef || !e.owner->gameObject().activeInHierarchy()) {
            Finish(e);
            continue;
        }
        bool ready = false;
        ObjectLifetime::Guard(*e.owner, "routine condition", [&] { ready = Ready(e.stack.back().promise().wait, phase); });
        if (ready) Step(e);
    }
    // Step holds a reference to its entry, so nothing is erased while a routine further up the
    // call stack is still stepping.
    if (running_ == 0)
        std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stack.empty() && !e->running; });
}

void RoutineScheduler::Reset() {
    for (auto& e : entries_) Finish(*e);
    entries_.clear();
}

// --- awaitables ---

void Routine::await_suspend(Handle parent) {
    parent.promise().wait.kind = WaitKind::Child;
    // Release hands the child frame to the stack; otherwise the awaited Routine's destructor would
    // destroy it as well.
    RoutineScheduler::Get().PushChild(*parent.promise().entry, Release());
}

void RoutineWait::await_suspend(Routine::Handle h) { h.promise().wait = state; }

RoutineWait NextFrame() { return {WaitState{WaitKind::None}}; }

RoutineWait WaitFrames(int frames) {
    WaitState w{WaitKind::Frames};
    // WaitFrames(3) in frame 10 gives 13; 0 or less counts as 1, the same as NextFrame.
    w.frames = Time::FrameCount() + std::max(frames, 1);
    return {w};
}

RoutineWait WaitSeconds(float seconds) {
    WaitState w{WaitKind::Seconds};
    // Counted from this call, not from the co_await: 2 seconds asked for at 5.0 are due at 7.0
    // even if awaited later.
    w.until = Time::TimeSinceStart() + seconds;
    return {w};
}

RoutineWait WaitRealtime(float seconds) {
    WaitState w{WaitKind::Realtime};
    w.until = Time::UnscaledTime() + seconds;
    return {w};
}

RoutineWait WaitUntil(std::function<bool()> condition) {
    WaitState w{WaitKind::Until};
    w.pred = std::move(condition);
    return {w};
}

RoutineWait WaitWhile(std::function<bool()> condition) {
    WaitState w{WaitKind::While};
    w.pred = std::move(condition);
    return {w};
}

RoutineWait EndOfFrame() { return {WaitState{WaitKind::EndOfFrame}}; }
RoutineWait NextFixedStep() { return {WaitState{WaitKind::FixedStep}}; }

RoutineWait WaitFor(RoutineHandle other) {
    WaitState w{WaitKind::Other};
    w.other = other.id;
    return {w};
}

}  // namespace engine
