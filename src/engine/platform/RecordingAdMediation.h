/*
 * Combines a call log, a queue of answers and two sets of scripted ad units behind the mediation
 * interface. A call is logged and may post an answer; Update runs the queue, where loads become
 * ready and the listener is told. A show's outcome is taken during the call and a load error when
 * the answer runs, so a test must script a show before making it.
 */
#pragma once
// The mediation network without a network: records every call; loads succeed and shown ads are
// watched to the end on the next Update unless a test scripts otherwise through Interstitials()
// and Rewarded().

#include <map>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IAdMediation.h"
#include "engine/platform/NextFrameQueue.h"
#include "engine/platform/ScriptedAdUnits.h"

namespace engine::platform {

class RecordingAdMediation final : public IAdMediation, public CallRecorder {
public:
    RecordingAdMediation() : CallRecorder("AdMediation") {}

    // The listener is not owned and this call is not recorded. Answers already queued go to
    // whichever listener is set when they run.
    void SetListener(IAdMediationListener* listener) override { listener_ = listener; }
    void SetSdkKey(const std::string& sdkKey) override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool restricted) override;
    void SetDoNotSell(bool doNotSell) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnit) override;
    // Still false right after a first LoadInterstitial; it turns true when the load's answer runs.
    bool IsInterstitialReady(const std::string& adUnit) const override { return interstitials_.IsReady(adUnit); }
    void ShowInterstitial(const std::string& adUnit) override;

    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override { return rewarded_.IsReady(adUnit); }
    void ShowRewardedAd(const std::string& adUnit) override;

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnit, const Color& color) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;
    void DestroyBanner(const std::string& adUnit) override;

    // Load, show and initialisation results all wait for this call.
    void Update() override { answers_.Run(); }

    // Scripting (tests).
    ScriptedAdUnits& Interstitials() { return interstitials_; }
    ScriptedAdUnits& Rewarded() { return rewarded_; }
    void SetReward(AdReward reward) { reward_ = std::move(reward); }

    // Queries (tests).
    bool HasUserConsent() const { return hasUserConsent_; }
    bool BannerExists(const std::string& adUnit) const { return banners_.count(adUnit) > 0; }
    bool IsBannerVisible(const std::string& adUnit) const;

    static constexpr int kErrorNotReady = -24;      // show without a loaded ad
    static constexpr int kErrorDisplayFailed = -23; // scripted DisplayFailed

private:
    void Answer(std::function<void(IAdMediationListener&)> event);

    // The name appears in the log when an answer throws, as in "AdMediation callback threw".
    NextFrameQueue answers_{"AdMediation"};
    IAdMediationListener* listener_ = nullptr;
    // Kept apart from the rewarded units, so the same id can be ready as one kind and not as the
    // other.
    ScriptedAdUnits interstitials_;
    ScriptedAdUnits rewarded_;
    // Given for each completed rewarded ad until SetReward changes it.
    AdReward reward_{"reward", 1};
    std::map<std::string, bool> banners_;  // created banners and whether shown
    bool initialized_ = false;
    bool hasUserConsent_ = false;
};

}  // namespace engine::platform
