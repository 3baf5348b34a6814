#pragma once
// Adapter of the engine maker's ad network: start-up writes the game id and the three placement
// ids; the ads manager makes one instance, which starts the SDK and loads, shows and reloads the
// interstitial and rewarded placements. It logs straight to the engine's log.

#include <map>
#include <string>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IEngineAdNetwork.h"
#include "services/wrenly/AdsNetworkContracts.h"
#include "services/wrenly/AdsUnits.h"

namespace wrenly::Ads::Networks {

class AdsNetworkEngine final : public engine::platform::IEngineAdListener,
                               public IAdsNetwork,
                               public IHasInterstitial,
                               public IHasRewardedVideo {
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

    struct AdUnitContext {
        AdsUnits Unit = AdsUnits::Interstitial;
        AdCallback OnCompleted;
        AdCallback OnFailed;
        bool Ready = false;
    };

    ~AdsNetworkEngine() override;

    // The SDK's listener.
    void OnInitializationComplete() override;
    void OnInitializationFailed(int error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, int error, const std::string& message) override;
    void OnAdShowFailure(const std::string& placementId, int error, const std::string& message) override;
    void OnAdShowStart(const std::string&) override {}
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string& placementId, engine::platform::AdShowCompletion state) override;

    // The adapter contract.
    void Initialize() override;
    const char* ClassName() const override { return FullName; }
    bool ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadInterstitial() override;
    bool HasInterstitial() const override;
    bool ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) override;
    void PreloadRewardedVideos() override;
    bool HasRewardedVideo() const override;

private:
    bool Show(const std::string& placementId, AdCallback onCompleted, AdCallback onFailed, const char* notLoaded);
    void Load(const std::string& placementId);
    bool IsReady(const std::string& placementId) const;

    std::map<std::string, AdUnitContext> _contexts;
    bool _listening = false;
};

}  // namespace wrenly::Ads::Networks
