#pragma once
// Owns the ad adapters: one instance of every adapter class, the engine network's first, all
// started at initialisation with or without a configuration. Without a configuration it is also
// the ads path: a random adapter is tried, then every one in order.

#include <memory>
#include <vector>

#include "services/wrenly/AdsNetworkContracts.h"

namespace wrenly::Ads {

struct AdsManagerCachedComponentsBundle {
    std::vector<IAdsNetwork*> AdsNetworks;
    std::vector<IHasInterstitial*> InterstitialsNetworks;
    std::vector<IHasRewardedVideo*> RewardedVideos;
};

class AdsManager {
public:
    static void Initialize();
    static bool Initialized();
    static AdsManagerCachedComponentsBundle GetCachedComponentsBundle();

    static bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed);
    static bool HasInterstitial();
    static bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed);
    static bool HasRewardedVideo();
    // A random banner adapter shows its banner; true also when there is none.
    static bool ShowBanner();
    static void HideBanner();

    // Drops the adapters (between tests).
    static void Reset();
};

}  // namespace wrenly::Ads
