#pragma once
// What an ad adapter offers the ads manager. A show answers true once it has started, and the
// adapter then calls exactly one of the callbacks when the ad ends; false means nothing was shown
// and no callback comes.

#include <functional>

namespace wrenly::Ads {

using AdCallback = std::function<void()>;

class IAdsNetwork {
public:
    virtual ~IAdsNetwork() = default;
    virtual void Initialize() = 0;
    // Namespace and class, as the configuration may name the adapter ("wrenly.Ads.Networks.AdsNetworkEngine").
    virtual const char* ClassName() const = 0;
};

class IHasInterstitial {
public:
    virtual ~IHasInterstitial() = default;
    virtual bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) = 0;
    virtual void PreloadInterstitial() = 0;
    virtual bool HasInterstitial() const = 0;
};

class IHasRewardedVideo {
public:
    virtual ~IHasRewardedVideo() = default;
    virtual bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) = 0;
    virtual void PreloadRewardedVideos() = 0;
    virtual bool HasRewardedVideo() const = 0;
};

class IHasBanner {
public:
    virtual ~IHasBanner() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace wrenly::Ads
