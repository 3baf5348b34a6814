/*
 * Forwards a behaviour's calls to two shared services: ObjectLifetime takes enabling and delayed
 * invokes, RoutineScheduler takes routines, which are started with this behaviour as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Stops the routines here so that the scheduler is not left with ones whose owner is gone.
Behaviour::~Behaviour() { RoutineScheduler::Get().StopAll(*this); }

void Behaviour::SetEnabled(bool enabled) { ObjectLifetime::Get().SetEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return RoutineScheduler::Get().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Get().Stop(handle);
}

void Behaviour::StopAllRoutines() { RoutineScheduler::Get().StopAll(*this); }

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const { return RoutineScheduler::Get().IsRunning(handle); }

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
    // The due time is absolute: a delay of 2.5 asked for at 10 seconds falls due at 12.5.
    ObjectLifetime::Get().AddInvoke(*this, std::string(method), Time::TimeSinceStart() + delaySeconds);
}

void Behaviour::CancelInvoke() { ObjectLifetime::Get().CancelInvokes(*this); }

}  // namespace engine
