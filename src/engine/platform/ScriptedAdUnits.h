#pragma once
// Load and show state of the ad units (or placements) of a stand-in ad network, and what a test has
// scripted for them. Unscripted, a load succeeds and a shown ad is watched to the end.

#include <map>
#include <string>

namespace engine::platform {

enum class AdShowOutcome {
    Completed,      // watched to the end (a rewarded ad pays out)
    Skipped,        // closed early (no reward)
    DisplayFailed,  // could not be shown
};

class ScriptedAdUnits {
public:
    // Once each: the next load of the unit fails with this code / the next show ends like this.
    void FailNextLoad(const std::string& unit, int errorCode) { units_[unit].loadError = errorCode; }
    void SetNextShowOutcome(const std::string& unit, AdShowOutcome outcome) { units_[unit].outcome = outcome; }

    bool IsReady(const std::string& unit) const;
    void SetReady(const std::string& unit, bool ready) { units_[unit].ready = ready; }
    // The scripted load result, consumed: 0 when the load succeeds.
    int TakeLoadError(const std::string& unit);
    AdShowOutcome TakeShowOutcome(const std::string& unit);

private:
    struct Unit {
        bool ready = false;
        int loadError = 0;
        AdShowOutcome outcome = AdShowOutcome::Completed;
    };
    std::map<std::string, Unit> units_;
};

}  // namespace engine::platform
