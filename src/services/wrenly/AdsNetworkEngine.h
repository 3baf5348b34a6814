#pragma once
// Adapter of the engine maker's ad network. So far its set-up: the game id and the three placement
// ids that start-up writes before the SDK starts. The adapter contract (start, loads, shows) comes
// with the ads manager.

#include <string>

#include "engine/platform/CallRecorder.h"
#include "services/wrenly/AdsUnits.h"

namespace wrenly::Ads::Networks {

class AdsNetworkEngine {
public:
    static constexpr const char* FullName = "wrenly.Ads.Networks.AdsNetworkEngine";

    // Set-up.
    static void SetGameId(const std::string& gameId);
    // Values other than the three units are ignored.
    static void SetAdUnitId(AdsUnits unit, const std::string& id);

    // Queries. The game id is empty until set.
    static const std::string& GameId();
    static const std::string& AdUnitId(AdsUnits unit);

    // What the adapter was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run (between tests).
    static void Reset();
};

}  // namespace wrenly::Ads::Networks
