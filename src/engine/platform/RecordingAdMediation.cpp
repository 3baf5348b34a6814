/*
 * Plays an ad network in memory: calls are recorded at once, and what the listener hears is queued
 * until Update. A load marks its ad unit ready when the answer runs, and a show uses that
 * readiness up immediately, so each show needs a load of its own. Banners have no answers; each is
 * a visible flag per ad unit that changes within the call.
 */
#include "engine/platform/RecordingAdMediation.h"

namespace engine::platform {
namespace {

const char* PositionName(BannerPosition p) {
    return p == BannerPosition::TopCenter ? "TopCenter" : "BottomCenter";
}

}  // namespace

// The listener is looked up when the answer runs: one that left meanwhile hears nothing.
void RecordingAdMediation::Answer(std::function<void(IAdMediationListener&)> event) {
    answers_.Post([this, event = std::move(event)] {
        if (listener_) event(*listener_);
    });
}

void RecordingAdMediation::SetSdkKey(const std::string& sdkKey) { Record("SetSdkKey", Masked(sdkKey)); }

void RecordingAdMediation::SetHasUserConsent(bool consent) {
    Record("SetHasUserConsent", consent);
    hasUserConsent_ = consent;
}

void RecordingAdMediation::SetIsAgeRestrictedUser(bool restricted) { Record("SetIsAgeRestrictedUser", restricted); }
void RecordingAdMediation::SetDoNotSell(bool doNotSell) { Record("SetDoNotSell", doNotSell); }

void RecordingAdMediation::InitializeSdk() {
    Record("InitializeSdk");
    // Posted directly rather than through Answer, so initialized_ becomes true even when no
    // listener is set.
    answers_.Post([this] {
        initialized_ = true;
        if (listener_) listener_->OnSdkInitialized();
    });
}

void RecordingAdMediation::LoadInterstitial(const std::string& adUnit) {
    Record("LoadInterstitial", adUnit);
    // The whole load happens inside the answer. With no listener at that time the unit is not made
    // ready, and a scripted load error is not taken.
    Answer([this, adUnit](IAdMediationListener& l) {
        if (int error = interstitials_.TakeLoadError(adUnit)) return l.OnInterstitialLoadFailed(adUnit, error);
        interstitials_.SetReady(adUnit, true);
        l.OnInterstitialLoaded(adUnit);
    });
}

void RecordingAdMediation::ShowInterstitial(const std::string& adUnit) {
    Record("ShowInterstitial", adUnit);
    if (!interstitials_.IsReady(adUnit)) {
        Answer([adUnit](IAdMediationListener& l) { l.OnInterstitialDisplayFailed(adUnit, kErrorNotReady); });
        return;
    }
    // Readiness is given up at the call, not in the answer, so a second show of the same unit in
    // this frame finds it not ready and gets kErrorNotReady.
    interstitials_.SetReady(adUnit, false);
    AdShowOutcome outcome = interstitials_.TakeShowOutcome(adUnit);
    Answer([adUnit, outcome](IAdMediationListener& l) {
        // Every outcome other than DisplayFailed ends as hidden, since an interstitial has no
        // reward to tell them apart.
        if (outcome == AdShowOutcome::DisplayFailed) return l.OnInterstitialDisplayFailed(adUnit, kErrorDisplayFailed);
        l.OnInterstitialHidden(adUnit);
    });
}

void RecordingAdMediation::LoadRewardedAd(const std::string& adUnit) {
    Record("LoadRewardedAd", adUnit);
    Answer([this, adUnit](IAdMediationListener& l) {
        if (int error = rewarded_.TakeLoadError(adUnit)) return l.OnRewardedAdLoadFailed(adUnit, error);
        rewarded_.SetReady(adUnit, true);
        l.OnRewardedAdLoaded(adUnit);
    });
}

void RecordingAdMediation::ShowRewardedAd(const std::string& adUnit) {
    Record("ShowRewardedAd", adUnit);
    if (!rewarded_.IsReady(adUnit)) {
        Answer([adUnit](IAdMediationListener& l) { l.OnRewardedAdDisplayFailed(adUnit, kErrorNotReady); });
        return;
    }
    rewarded_.SetReady(adUnit, false);
    AdShowOutcome outcome = rewarded_.TakeShowOutcome(adUnit);
    Answer([this, adUnit, outcome](IAdMediationListener& l) {
        if (outcome == AdShowOutcome::DisplayFailed) return l.OnRewardedAdDisplayFailed(adUnit, kErrorDisplayFailed);
        // Completed reports the reward and then hidden; a skipped ad reports hidden alone. reward_
        // is read here, so a SetReward made after the show but before Update still counts.
        if (outcome == AdShowOutcome::Completed) l.OnRewardedAdReceivedReward(adUnit, reward_);
        // The reward handler may have cleared the listener.
        if (listener_) listener_->OnRewardedAdHidden(adUnit);
    });
}

void RecordingAdMediation::CreateBanner(const std::string& adUnit, BannerPosition position) {
    Record("CreateBanner", adUnit, PositionName(position));
    // A new banner starts hidden, and creating one that already exists hides it again.
    banners_[adUnit] = false;
}

void RecordingAdMediation::SetBannerBackgroundColor(const std::string& adUnit, const Color& color) {
    Record("SetBannerBackgroundColor", adUnit, color);
}

void RecordingAdMediation::ShowBanner(const std::string& adUnit) {
    Record("ShowBanner", adUnit);
    // Uses find because operator[] would create the banner: showing an unknown ad unit is recorded
    // but changes nothing.
    if (auto it = banners_.find(adUnit); it != banners_.end()) it->second = true;
}

void RecordingAdMediation::HideBanner(const std::string& adUnit) {
    Record("HideBanner", adUnit);
    if (auto it = banners_.find(adUnit); it != banners_.end()) it->second = false;
}

void RecordingAdMediation::DestroyBanner(const std::string& adUnit) {
    Record("DestroyBanner", adUnit);
    banners_.erase(adUnit);
}

bool RecordingAdMediation::IsBannerVisible(const std::string& adUnit) const {
    auto it = banners_.find(adUnit);
    return it != banners_.end() && it->second;
}

}  // namespace engine::platform
