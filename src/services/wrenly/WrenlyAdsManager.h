#pragma once
// The library's ads interface for game code. With a valid configuration it asks the ad-network
// choice which network to try (up to 10 attempts per request) and paces interstitials per location
// by remote settings; until then it takes the ads manager's default path, paced under "gameover".

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/platform/CallRecorder.h"
#include "services/wrenly/AdsNetworkContracts.h"

namespace wrenly {

class WrenlyAdsManager {
public:
    // Maps a network name ("mediation_sdk") to the adapter class Network. A name mapped already
    // keeps its first class, with an error.
    template <class Network>
    static void SetIdForAd(const std::string& id) {
        SetIdForAd(id, typeid(Network), Network::FullName);
    }
    static void SetIdForAd(const std::string& id, std::type_index type, std::string_view typeName);

    // Network name -> adapter class.
    static const std::map<std::string, std::type_index>& IdMap();

    // Starts the adapters (always) and takes the configured path when the library has a valid
    // configuration.
    static void Initialize();
    static bool Initialized();

    static bool ShowInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed, const std::string& location);
    static bool HasInterstitial(const std::string& location);
    static bool CanShowInterstitial(const std::string& location);
    static void ResetInterstitialTimer(const std::string& location);
    // -1 before the location's first check.
    static float GetInterstitialTimeLeftToShow(const std::string& location);
    static bool ShowRewardedVideo(Ads::AdCallback onCompleted, Ads::AdCallback onFailed);
    static bool HasRewardedVideo();
    static bool ShowBanner();
    static void HideBanner();

    // What the manager was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run, adapters included (between tests).
    static void Reset();

private:
    static float GetInterstitialDelay(const std::string& location);
    static float CalculateNextInterstitialTimeForLocation(const std::string& location);
    static bool ShowDefaultInterstitial(Ads::AdCallback onCompleted, Ads::AdCallback onFailed,
                                        const std::string& location);
    static void LogNotReady(const std::string& location);
};

}  // namespace wrenly
