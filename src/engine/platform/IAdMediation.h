#pragma once
// Client of the ad-mediation network: an SDK key, consent flags, and interstitial, rewarded and
// banner ads by ad-unit id. Loads and shows report back through one listener on later frames.

#include <string>

#include "engine/core/Math.h"
#include "engine/platform/IPlatformService.h"

namespace engine::platform {

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

class IAdMediationListener {
public:
    virtual ~IAdMediationListener() = default;
    virtual void OnSdkInitialized() {}
    virtual void OnInterstitialLoaded(const std::string& adUnit) {}
    virtual void OnInterstitialLoadFailed(const std::string& adUnit, int errorCode) {}
    virtual void OnInterstitialDisplayFailed(const std::string& adUnit, int errorCode) {}
    virtual void OnInterstitialHidden(const std::string& adUnit) {}
    virtual void OnRewardedAdLoaded(const std::string& adUnit) {}
    virtual void OnRewardedAdLoadFailed(const std::string& adUnit, int errorCode) {}
    virtual void OnRewardedAdDisplayFailed(const std::string& adUnit, int errorCode) {}
    virtual void OnRewardedAdHidden(const std::string& adUnit) {}
    virtual void OnRewardedAdReceivedReward(const std::string& adUnit, const AdReward& reward) {}
};

class IAdMediation : public IPlatformService {
public:
    // One listener at a time; it sets null before it goes away.
    virtual void SetListener(IAdMediationListener* listener) = 0;

    // Start-up: key and consent first, then the SDK.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    // Interstitials.
    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;

    // Rewarded ads.
    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;

    // Banners.
    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, const Color& color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;
};

}  // namespace engine::platform
