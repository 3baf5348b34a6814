#pragma once
// Engine-internal: runs the routines of every behaviour at the loop's phases.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

struct RoutineEntry {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Ref<Behaviour> ownerRef;
    std::vector<Routine::Handle> stack;  // the running routine and the children it awaits
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    enum class Phase { Update, FixedStep, EndOfFrame };

    static RoutineScheduler& Get();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void Run(Phase phase);
    // Called by Routine's awaiter: the child runs in the parent's place.
    void PushChild(RoutineEntry& entry, Routine::Handle child);
    void Reset();

private:
    bool Ready(const WaitState& w, Phase phase) const;
    void Step(RoutineEntry& e);
    void Finish(RoutineEntry& e);
    RoutineEntry* Find(uint64_t id) const;

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
