/*
 * Drives the mediation SDK and translates its events into the two callbacks of a show. Static
 * setters fill the shared state, and Initialize registers the instance as listener, hands over the
 * key and starts the SDK. OnSdkInitialized runs the subscribed handlers, requests both ads and
 * then lets ad events through. From there on a show stores its callbacks, and a failed or closed
 * ad requests the next; an interstitial completes when hidden, a rewarded ad when the reward
 * arrives.
 */
#include "services/wrenly/AdsNetworkMediation.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "services/wrenly/LibraryCallRecorder.h"

namespace wrenly::Ads::Networks::Mediation {
namespace {

using engine::Log;
using engine::platform::IAdMediation;
using engine::platform::PlatformServices;

struct State {
    std::string _sdkKey;
    std::string _interstitialAdUnitIdentifier = "_interstitial_unit_";
    std::string _rewardedAdUnitIdentifier = "_rewarded_unit_";
    std::string _bannerAdUnitIdentifier = "_banner_unit_";
    std::vector<std::function<void()>> onFinishedSdkInitialization;

    std::string* Unit(AdsUnits unit) {
        switch (unit) {
            case AdsUnits::Interstitial: return &_interstitialAdUnitIdentifier;
            case AdsUnits::Rewarded: return &_rewardedAdUnitIdentifier;
            case AdsUnits::Banner: return &_bannerAdUnitIdentifier;
        }
        return nullptr;
    }
};

State& S() {
    static State state;
    return state;
}

Utils::LibraryCallRecorder& Recorder() {
    static Utils::LibraryCallRecorder recorder("AdsNetworkMediation");
    return recorder;
}

IAdMediation& Sdk() { return PlatformServices::Get<IAdMediation>(); }

}  // namespace

void AdsNetworkMediation::OverrideSdkKey(const std::string& sdkKey) {
    // The record gets the result of Masked; the state keeps the key as given.
    Recorder().Record("OverrideSdkKey", Utils::LibraryCallRecorder::Masked(sdkKey));
    S()._sdkKey = sdkKey;
}

void AdsNetworkMediation::SetIdForAdUnit(AdsUnits unit, const std::string& id) {
    Recorder().Record("SetIdForAdUnit", AdsUnitsName(unit), id);
    if (std::string* slot = S().Unit(unit)) *slot = id;
}

const std::string& AdsNetworkMediation::SdkKey() { return S()._sdkKey; }

const std::string& AdsNetworkMediation::AdUnitId(AdsUnits unit) {
    static const std::string none;
    const std::string* slot = S().Unit(unit);
    return slot ? *slot : none;
}

std::vector<std::function<void()>>& AdsNetworkMediation::OnFinishedSdkInitialization() {
    return S().onFinishedSdkInitialization;
}

const engine::platform::CallRecorder& AdsNetworkMediation::Calls() { return Recorder(); }

void AdsNetworkMediation::Reset() {
    S() = State();
    Recorder().ClearCalls();
}

AdsNetworkMediation::~AdsNetworkMediation() {
    // Runs only for an adapter that registered, and makes the SDK drop its pointer before the
    // object goes.
    if (_listening) Sdk().SetListener(nullptr);
}

void AdsNetworkMediation::Initialize() {
    // The listener goes in before the start so that OnSdkInitialized is not missed, and the key
    // before InitializeSdk, which takes no arguments.
    Sdk().SetListener(this);
    _listening = true;
    Sdk().SetSdkKey(S()._sdkKey);
    Sdk().InitializeSdk();
}

void AdsNetworkMediation::OnSdkInitialized() {
    Log::Info("AdsNetworkMediation: SDK initialized, loading ads");
    // Iterates over a copy: a handler that adds to the list could otherwise invalidate the loop.
    // The newcomer waits for the next start report.
    for (const auto& handler : std::vector<std::function<void()>>(S().onFinishedSdkInitialization))
        if (handler) handler();
    PreloadInterstitial();
    PreloadRewardedVideos();
    // Set last: on the first start, a load failure reported from inside the two calls above is
    // ignored rather than answered with another load.
    _eventsAdded = true;
}

void AdsNetworkMediation::PreloadInterstitial() {
    Log::Info("AdsNetworkMediation: loading interstitial " + S()._interstitialAdUnitIdentifier);
    Sdk().LoadInterstitial(S()._interstitialAdUnitIdentifier);
}

void AdsNetworkMediation::PreloadRewardedVideos() {
    Log::Info("AdsNetworkMediation: loading rewarded ad " + S()._rewardedAdUnitIdentifier);
    Sdk().LoadRewardedAd(S()._rewardedAdUnitIdentifier);
}

// Asked of the SDK at every call; no ready flag is kept here, unlike in AdsNetworkEngine.
bool AdsNetworkMediation::HasInterstitial() const { return Sdk().IsInterstitialReady(S()._interstitialAdUnitIdentifier); }
bool AdsNetworkMediation::HasRewardedVideo() const { return Sdk().IsRewardedAdReady(S()._rewardedAdUnitIdentifier); }

bool AdsNetworkMediation::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    if (!HasInterstitial()) {
        Log::Info("AdsNetworkMediation: interstitial is not ready");
        PreloadInterstitial();
        return false;
    }
    // Stored before the SDK call, so an event raised during it finds this show's pair; a pair left
    // from an earlier show is replaced.
    _onCompleted = std::move(onCompleted);
    _onFailed = std::move(onFailed);
    Sdk().ShowInterstitial(S()._interstitialAdUnitIdentifier);
    return true;
}

bool AdsNetworkMediation::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    if (!HasRewardedVideo()) {
        Log::Info("AdsNetworkMediation: rewarded ad is not ready");
        PreloadRewardedVideos();
        return false;
    }
    Log::Info("AdsNetworkMediation: showing rewarded ad");
    _onCompleted = std::move(onCompleted);
    _onFailed = std::move(onFailed);
    Sdk().ShowRewardedAd(S()._rewardedAdUnitIdentifier);
    return true;
}

void AdsNetworkMediation::ShowBanner() {
    const std::string& unit = S()._bannerAdUnitIdentifier;
    // HideBanner destroys the banner, so each show creates it anew before setting its colour.
    Sdk().CreateBanner(unit, engine::platform::BannerPosition::BottomCenter);
    Sdk().SetBannerBackgroundColor(unit, engine::Color{0, 0, 0, 1});
    Sdk().ShowBanner(unit);
}

void AdsNetworkMediation::HideBanner() {
    const std::string& unit = S()._bannerAdUnitIdentifier;
    Sdk().HideBanner(unit);
    Sdk().DestroyBanner(unit);
}

// The callback is taken out before it runs, so one that starts a new show keeps the new pair.
void AdsNetworkMediation::CallFailed() {
    // Only _onFailed is taken; _onCompleted stays, which lets a late reward still complete the
    // show. The null assignment matters because a moved-from std::function may still hold its
    // target.
    AdCallback onFailed = std::move(_onFailed);
    _onFailed = nullptr;
    if (onFailed) onFailed();
}

// Leaves _onFailed stored, so whether a show is still unrewarded can be read only from
// _onCompleted, which is emptied here.
void AdsNetworkMediation::CallCompleted() {
    AdCallback onCompleted = std::move(_onCompleted);
    _onCompleted = nullptr;
    if (onCompleted) onCompleted();
}

// Another load is requested after a failure; the pending callbacks stay untouched, as a failed
// load does not end a show.
void AdsNetworkMediation::OnRewardedAdLoadFailed(const std::string&, int errorCode) {
    if (!_eventsAdded) return;
    Log::Error("Couldn't load rewarded ad. Error Code: " + std::to_string(errorCode));
    PreloadRewardedVideos();
}

void AdsNetworkMediation::OnRewardedAdDisplayFailed(const std::string&, int errorCode) {
    if (!_eventsAdded) return;
    // Requested before the callback, so a handler that asks for another show finds the load
    // already requested.
    PreloadRewardedVideos();
    Log::Error("Couldn't display a rewarded ad. Error Code: " + std::to_string(errorCode));
    CallFailed();
}

// Reward first, then close: CallCompleted has emptied _onCompleted, so the close only requests the
// next ad and onFailed does not run.
void AdsNetworkMediation::OnRewardedAdHidden(const std::string&) {
    if (!_eventsAdded) return;
    PreloadRewardedVideos();
    // Closed before the reward: the show failed. A reward that comes later still completes it.
    if (_onCompleted) CallFailed();
}

void AdsNetworkMediation::OnRewardedAdReceivedReward(const std::string&, const engine::platform::AdReward&) {
    if (!_eventsAdded) return;
    CallCompleted();
}

void AdsNetworkMediation::OnInterstitialLoadFailed(const std::string&, int errorCode) {
    if (!_eventsAdded) return;
    PreloadInterstitial();
    Log::Error("AdsNetworkMediation: couldn't load an interstitial. Error Code: " + std::to_string(errorCode));
}

void AdsNetworkMediation::OnInterstitialDisplayFailed(const std::string&, int errorCode) {
    if (!_eventsAdded) return;
    PreloadInterstitial();
    Log::Error("AdsNetworkMediation: couldn't display an interstitial. Error Code: " + std::to_string(errorCode));
    CallFailed();
}

void AdsNetworkMediation::OnInterstitialHidden(const std::string&) {
    if (!_eventsAdded) return;
    PreloadInterstitial();
    // No reward is awaited for an interstitial, so closing it is the completion.
    CallCompleted();
}

}  // namespace wrenly::Ads::Networks::Mediation
