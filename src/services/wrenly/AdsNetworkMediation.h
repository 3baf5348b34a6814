#pragma once
// Adapter of the ad-mediation SDK. So far its set-up: the SDK key and the three ad-unit ids that
// start-up writes before the SDK starts. The adapter contract (start, shows, banners) comes with the
// ads manager.

#include <string>

#include "engine/platform/CallRecorder.h"
#include "services/wrenly/AdsUnits.h"

namespace wrenly::Ads::Networks::Mediation {

class AdsNetworkMediation {
public:
    static constexpr const char* FullName = "wrenly.Ads.Networks.Mediation.AdsNetworkMediation";

    // Set-up.
    static void OverrideSdkKey(const std::string& sdkKey);
    // Values other than the three units are ignored.
    static void SetIdForAdUnit(AdsUnits unit, const std::string& id);

    // Queries. The key is empty until set: it is kept in the settings file, not in the code.
    static const std::string& SdkKey();
    static const std::string& AdUnitId(AdsUnits unit);

    // What the adapter was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run (between tests).
    static void Reset();
};

}  // namespace wrenly::Ads::Networks::Mediation
