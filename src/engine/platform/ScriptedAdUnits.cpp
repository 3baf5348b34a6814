/*
 * Hands out what was scripted for a unit and restores the default, so a script affects one load or
 * show.
 */
#include "engine/platform/ScriptedAdUnits.h"

namespace engine::platform {

bool ScriptedAdUnits::IsReady(const std::string& unit) const {
    auto it = units_.find(unit);
    // find, unlike operator[], does not create an entry for an unknown unit.
    return it != units_.end() && it->second.ready;
}

int ScriptedAdUnits::TakeLoadError(const std::string& unit) {
    Unit& u = units_[unit];
    int error = u.loadError;
    u.loadError = 0;
    return error;
}

AdShowOutcome ScriptedAdUnits::TakeShowOutcome(const std::string& unit) {
    Unit& u = units_[unit];
    AdShowOutcome outcome = u.outcome;
    u.outcome = AdShowOutcome::Completed;
    return outcome;
}

}  // namespace engine::platform
