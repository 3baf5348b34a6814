/*
 * The total is worked out on demand and written back on quit: 3600 seconds stored and 120 in this
 * run give 3720.
 */
#include "services/analytics/TimePlayed.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/save_system/SaveSystem.h"

namespace Game::Analytics {

WOODHEW_TYPE(TimePlayed, "TimePlayed") {}

using Core::Persistent::SaveSystem;

std::chrono::duration<double> TimePlayed::GetTimePlayed() {
    return SaveSystem::StoredPrefs::GetTimePlayed() + std::chrono::duration<double>(engine::Time::RealtimeSinceStartup());
}

// Storing the sum earlier in the run would count its seconds twice in later calls.
void TimePlayed::OnApplicationQuit() { SaveSystem::StoredPrefs::SetTimePlayed(GetTimePlayed()); }

}  // namespace Game::Analytics
