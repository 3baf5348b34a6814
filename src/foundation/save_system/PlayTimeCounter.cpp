/*
 * Notes the start time in Awake and, on quitting, adds the seconds since then to the stored play
 * time.
 */
#include "foundation/save_system/PlayTimeCounter.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/save_system/SaveSystem.h"

namespace Core::Persistent {

WOODHEW_TYPE(PlayTimeCounter, "Core.Persistent.PlayTimeCounter") {}

void PlayTimeCounter::Awake() { startedAt_ = engine::Time::RealtimeSinceStartup(); }

void PlayTimeCounter::OnApplicationQuit() {
    std::chrono::duration<double> run(engine::Time::RealtimeSinceStartup() - startedAt_);
    // The stored total is read only now, so a change made to it during the run is kept.
    SaveSystem::StoredPrefs::SetTimePlayed(SaveSystem::StoredPrefs::GetTimePlayed() + run);
}

}  // namespace Core::Persistent
