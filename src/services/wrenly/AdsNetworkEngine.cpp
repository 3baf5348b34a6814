/*
 * Turns the reports of the engine's ad SDK into the adapter contract. Static setters fill one
 * shared state with the game id and placement ids; Initialize then builds a context per placement
 * id, registers the instance as listener and starts the SDK. A finished start loads the
 * interstitial and rewarded placements, OnAdLoaded marks them ready, and a show uses up that
 * readiness and keeps the callbacks until the SDK reports the end, after which the placement is
 * loaded again. Ids must be set before Initialize, since a placement without a context does not
 * become ready.
 */
#include "services/wrenly/AdsNetworkEngine.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "services/wrenly/LibraryCallRecorder.h"

namespace wrenly::Ads::Networks {
namespace {

using engine::Log;
using engine::platform::IEngineAdNetwork;
using engine::platform::PlatformServices;

struct State {
    std::string GameId;
    std::string AdUnitIntersitial = "Interstitial_Android";
    std::string AdUnitRewarded = "Rewarded_Android";
    std::string AdUnitBanner = "Banner_Android";

    // Gives the field itself, so the setter and the getter share one mapping; a value outside the
    // enum falls through to null.
    std::string* Unit(AdsUnits unit) {
        switch (unit) {
            case AdsUnits::Interstitial: return &AdUnitIntersitial;
            case AdsUnits::Rewarded: return &AdUnitRewarded;
            case AdsUnits::Banner: return &AdUnitBanner;
        }
        return nullptr;
    }
};

State& S() {
    static State state;
    return state;
}

Utils::LibraryCallRecorder& Recorder() {
    static Utils::LibraryCallRecorder recorder("AdsNetworkEngine");
    return recorder;
}

IEngineAdNetwork& Sdk() { return PlatformServices::Get<IEngineAdNetwork>(); }

const char* StateName(engine::platform::AdShowCompletion state) {
    switch (state) {
        case engine::platform::AdShowCompletion::Completed: return "COMPLETED";
        case engine::platform::AdShowCompletion::Skipped: return "SKIPPED";
        default: return "UNKNOWN";
    }
}

}  // namespace

void AdsNetworkEngine::SetGameId(const std::string& gameId) {
    Recorder().Record("SetGameId", gameId);
    S().GameId = gameId;
}

void AdsNetworkEngine::SetAdUnitId(AdsUnits unit, const std::string& id) {
    Recorder().Record("SetAdUnitId", AdsUnitsName(unit), id);
    if (std::string* slot = S().Unit(unit)) *slot = id;
}

const std::string& AdsNetworkEngine::GameId() { return S().GameId; }

const std::string& AdsNetworkEngine::AdUnitId(AdsUnits unit) {
    // Lets a reference be returned even when the unit has no field.
    static const std::string none;
    const std::string* slot = S().Unit(unit);
    return slot ? *slot : none;
}

const engine::platform::CallRecorder& AdsNetworkEngine::Calls() { return Recorder(); }

// Only the static settings and the call record go back; the contexts of a living adapter stay.
void AdsNetworkEngine::Reset() {
    S() = State();
    Recorder().ClearCalls();
}

AdsNetworkEngine::~AdsNetworkEngine() {
    // Without this the SDK would keep a pointer to a destroyed object; the flag stops an adapter
    // that did not register from removing another's listener.
    if (_listening) Sdk().SetListener(nullptr);
}

void AdsNetworkEngine::Initialize() {
    const State& s = S();
    if (s.GameId.empty()) {
        Log::Error("AdsNetworkEngine: the game id is empty, the ad network is not initialized");
        return;
    }
    const std::pair<AdsUnits, const std::string*> units[] = {
        {AdsUnits::Interstitial, &s.AdUnitIntersitial}, {AdsUnits::Rewarded, &s.AdUnitRewarded},
        {AdsUnits::Banner, &s.AdUnitBanner}};
    for (auto [unit, id] : units)
        if (id->empty())
            Log::Error(std::string("AdsNetworkEngine: the ") + AdsUnitsName(unit) +
                       " placement id is empty, initialization goes on");
    // Assigning resets readiness and callbacks; two units with one id share a single entry, which
    // keeps the later unit.
    for (auto [unit, id] : units) _contexts[*id] = AdUnitContext{.Unit = unit};
    // Registered before the start, so a completion reported during the Initialize call is heard.
    Sdk().SetListener(this);
    _listening = true;
    Sdk().Initialize(s.GameId, false);
}

void AdsNetworkEngine::OnInitializationComplete() {
    Log::Info("AdsNetworkEngine: initialization complete");
    Load(S().AdUnitIntersitial);
    Load(S().AdUnitRewarded);
}

void AdsNetworkEngine::OnInitializationFailed(int error, const std::string& message) {
    Log::Error("AdsNetworkEngine: initialization failed: " + std::to_string(error) + " - " + message);
}

void AdsNetworkEngine::Load(const std::string& placementId) { Sdk().Load(placementId); }

void AdsNetworkEngine::PreloadInterstitial() { Load(S().AdUnitIntersitial); }
void AdsNetworkEngine::PreloadRewardedVideos() { Load(S().AdUnitRewarded); }

void AdsNetworkEngine::OnAdLoaded(const std::string& placementId) {
    Log::Info("AdsNetworkEngine: ad loaded: " + placementId);
    if (auto it = _contexts.find(placementId); it != _contexts.end()) it->second.Ready = true;
}

// Readiness stays as it was and nothing is retried here; a later preload call, or a show that
// finds nothing ready, asks again.
void AdsNetworkEngine::OnAdFailedToLoad(const std::string& placementId, int error, const std::string& message) {
    Log::Error("AdsNetworkEngine: couldn't load " + placementId + ": " + std::to_string(error) + " - " + message);
}

bool AdsNetworkEngine::IsReady(const std::string& placementId) const {
    auto it = _contexts.find(placementId);
    return it != _contexts.end() && it->second.Ready;
}

bool AdsNetworkEngine::HasInterstitial() const { return IsReady(S().AdUnitIntersitial); }
bool AdsNetworkEngine::HasRewardedVideo() const { return IsReady(S().AdUnitRewarded); }

bool AdsNetworkEngine::Show(const std::string& placementId, AdCallback onCompleted, AdCallback onFailed,
                            const char* notLoaded) {
    Log::Info("AdsNetworkEngine: show " + placementId);
    // While an ad runs, its context holds the callbacks it will need; refusing here keeps a second
    // show from replacing them.
    if (Sdk().IsShowing()) {
        Log::Info("Already showing ad, skipping");
        return false;
    }
    if (IsReady(placementId)) {
        AdUnitContext& context = _contexts[placementId];
        context.OnCompleted = std::move(onCompleted);
        context.OnFailed = std::move(onFailed);
        // Cleared before the SDK call: a load reported during that call would otherwise have its
        // Ready overwritten.
        context.Ready = false;
        Sdk().Show(placementId);
        return true;
    }
    Log::Info(notLoaded);
    // The refused show starts a load, so a later one may find the ad ready.
    Load(placementId);
    return false;
}

bool AdsNetworkEngine::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    return Show(S().AdUnitIntersitial, std::move(onCompleted), std::move(onFailed), "Interstitial is not loaded");
}

bool AdsNetworkEngine::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    return Show(S().AdUnitRewarded, std::move(onCompleted), std::move(onFailed), "Rewarded is not loaded");
}

void AdsNetworkEngine::OnAdShowFailure(const std::string& placementId, int error, const std::string& message) {
    Log::Error("AdsNetworkEngine: couldn't show " + placementId + ": " + std::to_string(error) + " - " + message);
    auto it = _contexts.find(placementId);
    if (it == _contexts.end()) return;
    // Both callbacks leave the context before one runs, so a callback that starts a new show does
    // not have its pair wiped afterwards. The explicit nulls are needed because a moved-from
    // std::function has unspecified content.
    AdCallback onFailed = std::move(it->second.OnFailed);
    it->second.OnCompleted = nullptr;
    it->second.OnFailed = nullptr;
    if (onFailed) onFailed();
    Load(placementId);
}

void AdsNetworkEngine::OnAdShowComplete(const std::string& placementId, engine::platform::AdShowCompletion state) {
    Log::Info("AdsNetworkEngine: show complete: " + placementId + " " + StateName(state));
    auto it = _contexts.find(placementId);
    if (it == _contexts.end()) return;
    // Whatever the state: a skipped video counts as watched.
    AdCallback onCompleted = std::move(it->second.OnCompleted);
    it->second.OnCompleted = nullptr;
    it->second.OnFailed = nullptr;
    if (onCompleted) onCompleted();
    // The shown ad is used up, so the next one is requested right after the callback.
    Load(placementId);
}

}  // namespace wrenly::Ads::Networks
