// The two stored settings kept beside the save file.
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/save_system/SaveSystem.h"

namespace Core::Persistent {

std::chrono::seconds SaveSystem::StoredPrefs::GetTimePlayed() {
    return std::chrono::seconds(engine::Prefs::GetInt64(Key, 0));
}

void SaveSystem::StoredPrefs::SetTimePlayed(std::chrono::duration<double> span) {
    double s = span.count();
    double rounded = std::round(s);
    if (std::fabs(s - std::trunc(s)) == 0.5) rounded = 2.0 * std::round(s / 2.0);
    // Beyond a 64-bit count of seconds there is no value to store; the old one stays.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18) {
        engine::Log::Warning("TimePlayed: a play time of " + std::to_string(s) + " s cannot be stored");
        return;
    }
    engine::Prefs::SetInt64(Key, static_cast<int64_t>(rounded));
}

bool SaveSystem::TouchJoystickFollow::GetFollow() { return engine::Prefs::GetInt(Key, 0) != 0; }

void SaveSystem::TouchJoystickFollow::SetFollow(bool follow) { engine::Prefs::SetInt(Key, follow ? 1 : 0); }

}  // namespace Core::Persistent
