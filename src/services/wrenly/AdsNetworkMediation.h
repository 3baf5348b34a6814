#pragma once
// Adapter of the ad-mediation SDK: start-up writes the SDK key and the three ad-unit ids; the ads
// manager makes one instance, which starts the SDK, keeps one interstitial and one rewarded ad in
// preparation and shows banners. One pending pair of callbacks serves both kinds of show. It logs
// straight to the engine's log.

#include <functional>
#include <string>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IAdMediation.h"
#include "services/wrenly/AdsNetworkContracts.h"
#include "services/wrenly/AdsUnits.h"

namespace wrenly::Ads::Networks::Mediation {

class AdsNetworkMediation final : public engine::platform::IAdMediationListener,
                                  public IAdsNetwork,
                                  public IHasInterstitial,
                                  public IHasRewardedVideo,
                                  public IHasBanner {
public:
    static constexpr const char* FullName = "wrenly.Ads.Networks.Mediation.AdsNetworkMediation";

    // Set-up.
    static void OverrideSdkKey(const std::string& sdkKey);
    // Values other than the three units are ignored.
    static void SetIdForAdUnit(AdsUnits unit, const std::string& id);

    // Queries. The key is empty until set: it is kept in the settings file, not in the code.
    static const std::string& SdkKey();
    static const std::string& AdUnitId(AdsUnits unit);

    // Raised when the SDK has started.
    static std::vector<std::function<void()>>& OnFinishedSdkInitialization();

    // What the adapter was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run (between tests).
    static void Reset();

    ~AdsNetworkMediation() override;

    // The adapter contract.
    void Initialize() override;
    const char* ClassName() const override { return FullName; }
    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override;
    bool HasInterstitial() const override;
    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override;
    bool HasRewardedVideo() const override;
    void ShowBanner() override;
    void HideBanner() override;

    // The SDK's events; the seven ad events count only once the SDK has started.
    void OnSdkInitialized() override;
    void OnRewardedAdLoadFailed(const std::string& adUnit, int errorCode) override;
    void OnRewardedAdDisplayFailed(const std::string& adUnit, int errorCode) override;
    void OnRewardedAdHidden(const std::string& adUnit) override;
    void OnRewardedAdReceivedReward(const std::string& adUnit, const engine::platform::AdReward& reward) override;
    void OnInterstitialLoadFailed(const std::string& adUnit, int errorCode) override;
    void OnInterstitialDisplayFailed(const std::string& adUnit, int errorCode) override;
    void OnInterstitialHidden(const std::string& adUnit) override;

private:
    void CallFailed();
    void CallCompleted();

    AdCallback _onCompleted;
    AdCallback _onFailed;
    bool _listening = false;
    bool _eventsAdded = false;
};

}  // namespace wrenly::Ads::Networks::Mediation
