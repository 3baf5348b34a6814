/*
 * Serves the game's ad requests from one shared state: the name-to-class map, a copy of the ads
 * manager's adapter lists, an initialized flag and the next allowed time of each interstitial
 * location. A show request checks the ad type, for interstitials the location's time as well, then
 * repeatedly takes a network name from Wrenly, looks up the adapter for it and reports success or
 * failure back under that name. Initialize takes effect only once Wrenly has a valid
 * configuration; until then the requests go to AdsManager directly.
 */
#include "services/wrenly/WrenlyAdsManager.h"

#include <typeinfo>

#include "engine/core/Format.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "services/wrenly/AdsManager.h"
#include "services/wrenly/LibraryCallRecorder.h"
#include "services/wrenly/Logger.h"
#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly {
namespace {

using Ads::AdCallback;
using Ads::AdsManager;
using Ads::AdsManagerCachedComponentsBundle;
using Utils::Logger;

constexpr int kAttempts = 10;

// Kept in one struct so that Reset can restore a fresh run by a single assignment.
struct State {
    std::map<std::string, std::type_index> idMap;
    // Filled by Initialize; the lookups that read it run only after the initialized check.
    AdsManagerCachedComponentsBundle cachedComponents;
    bool initialized = false;
    // Game times in seconds, not remaining delays; a missing entry means the location was neither
    // checked nor reset yet.
    std::map<std::string, float> nextInterstitialsTimesMap;  // -1: never
};

State& S() {
    static State state;
    return state;
}

Utils::LibraryCallRecorder& Recorder() {
    static Utils::LibraryCallRecorder recorder("WrenlyAdsManager");
    return recorder;
}

float GameTime() { return static_cast<float>(engine::Time::TimeSinceStart()); }

// The mapped class first, else the adapter whose full class name is the network name.
template <class Network>
Network* ByName(const std::vector<Network*>& networks, const std::string& name) {
    auto mapped = S().idMap.find(name);
    for (Network* n : networks) {
        // The lists hold interface pointers of one ad kind, so the cast crosses over to
        // IAdsNetwork, which supplies the class name.
        auto* adapter = dynamic_cast<Ads::IAdsNetwork*>(n);
        if (!adapter) continue;
        // typeid of the dereferenced adapter is its exact runtime class, so a subclass of the
        // mapped class does not match. A mapped name never falls back to the class name.
        if (mapped != S().idMap.end() ? std::type_index(typeid(*adapter)) == mapped->second
                                      : name == adapter->ClassName())
            return n;
    }
    return nullptr;
}

}  // namespace

void WrenlyAdsManager::SetIdForAd(const std::string& id, std::type_index type, std::string_view typeName) {
    Recorder().Record("SetIdForAd", id, typeName);
    if (!S().idMap.try_emplace(id, type).second) Logger::Error(id + " is already set!");
}

const std::map<std::string, std::type_index>& WrenlyAdsManager::IdMap() { return S().idMap; }

void WrenlyAdsManager::Initialize() {
    // Runs on every call, ahead of the guard, and before the bundle is copied below. Without a
    // configuration the flag stays false, so a later call can still complete the setup.
    AdsManager::Initialize();
    if (S().initialized) return;
    if (!Wrenly::Initialized()) {
        Logger::Error("wrenly plugin is not initialized! Call Wrenly.Initialize first.");
        return;
    }
    S().cachedComponents = AdsManager::GetCachedComponentsBundle();
    S().initialized = true;
    Logger::Info("WrenlyAdsManagers successfully initialized");
}

bool WrenlyAdsManager::Initialized() { return S().initialized; }

float WrenlyAdsManager::GetInterstitialDelay(const std::string& location) {
    std::string key = engine::Format(WrenlySettings::InterstitialDelayKeyLocationTemplate, location);
    // A key that exists ends the search even when its value does not convert, which then counts as
    // 0 seconds. A negative value switches the location off.
    if (Wrenly::HasMetadataKey(key)) return static_cast<float>(Wrenly::GetMetadataValue<int>(key, 0));
    if (Wrenly::HasMetadataKey(WrenlySettings::InterstitialDelayKey))
        return static_cast<float>(Wrenly::GetMetadataValue<int>(WrenlySettings::InterstitialDelayKey, 0));
    return WrenlySettings::DefaultInterstitialDelay;
}

float WrenlyAdsManager::CalculateNextInterstitialTimeForLocation(const std::string& location) {
    float delay = GetInterstitialDelay(location);
    // With a delay of 30 at 100 s the next show is allowed from 130 s; a delay of -5 gives -1.
    return delay < 0 ? -1.0f : GameTime() + delay;
}

bool WrenlyAdsManager::CanShowInterstitial(const std::string& location) {
    auto& times = S().nextInterstitialsTimesMap;
    auto it = times.find(location);
    // With a first-boot value of 60, a first check at 45 s is refused, while a location first
    // checked at 200 s may show at once.
    if (it == times.end()) {
        // The first show of every location waits for the first-boot time itself, not a delay.
        float first = GetInterstitialDelay(location) < 0
                          ? -1.0f
                          : static_cast<float>(Wrenly::GetMetadataValue<int>(WrenlySettings::InterstitialFirstBootKey, 60));
        it = times.emplace(location, first).first;
    }
    // The second test is needed because any game time is past -1.
    return GameTime() >= it->second && it->second >= 0;
}

void WrenlyAdsManager::ResetInterstitialTimer(const std::string& location) {
    S().nextInterstitialsTimesMap[location] = CalculateNextInterstitialTimeForLocation(location);
}

float WrenlyAdsManager::GetInterstitialTimeLeftToShow(const std::string& location) {
    auto& times = S().nextInterstitialsTimesMap;
    auto it = times.find(location);
    if (it == times.end()) return -1.0f;
    // An entry of 130 gives 30 at 100 s and 0 from 130 s on.
    return std::max(it->second - GameTime(), 0.0f);
}

void WrenlyAdsManager::LogNotReady(const std::string& location) {
    // The index operator would add a missing location with time 0 and so skip its first-boot wait;
    // both callers run CanShowInterstitial first, which stores the entry.
    float left = S().nextInterstitialsTimesMap[location] - GameTime();
    Logger::Info("Interstitial " + location + " is not ready! " + engine::ToString(left) + "s to display ad");
}

bool WrenlyAdsManager::ShowDefaultInterstitial(AdCallback onCompleted, AdCallback onFailed, const std::string& location) {
    if (CanShowInterstitial(location)) {
        // Moved before the show, whatever its outcome.
        S().nextInterstitialsTimesMap[location] = CalculateNextInterstitialTimeForLocation(location);
        return AdsManager::ShowInterstitial(std::move(onCompleted), std::move(onFailed));
    }
    if (onFailed) onFailed();
    return false;
}

bool WrenlyAdsManager::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed, const std::string& location) {
    if (!S().initialized) {
        Logger::Info("WrenlyAdsManager is not initialized!");
        // The caller's location is not used here, so these requests share one timer.
        return ShowDefaultInterstitial(std::move(onCompleted), std::move(onFailed), "gameover");
    }
    const char* type = WrenlySettings::InterstitialAdTypeString;
    if (!Wrenly::IsAdTypeSupported(type)) {
        Logger::Error("interstitial is not enabled for this application!");
    } else if (!CanShowInterstitial(location)) {
        LogNotReady(location);
    } else {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            std::string name = Wrenly::NextAdNetworkForType(type).NetworkName;
            Ads::IHasInterstitial* adapter = ByName(S().cachedComponents.InterstitialsNetworks, name);
            // The callbacks are passed without moving, because a later attempt may need them
            // again.
            if (adapter && adapter->ShowInterstitial(onCompleted, onFailed)) {
                Wrenly::ReportAdNetworkSuccess(type, name);
                // Restarted on success alone, so a request that used up its attempts can be
                // repeated without a new wait.
                ResetInterstitialTimer(location);
                return true;
            }
            Wrenly::ReportAdNetworkFail(type, name);
            Logger::Error(engine::Format("Cant show {0}", name));
        }
    }
    if (onFailed) onFailed();
    return false;
}

bool WrenlyAdsManager::HasInterstitial(const std::string& location) {
    if (!S().initialized) return AdsManager::HasInterstitial();
    if (!CanShowInterstitial(location)) {
        LogNotReady(location);
        return false;
    }
    const char* type = WrenlySettings::InterstitialAdTypeString;
    if (!Wrenly::IsAdTypeSupported(type)) return false;
    for (const auto& network : Wrenly::GetSupportedAdsNetworksForType(type))
        if (auto* adapter = ByName(S().cachedComponents.InterstitialsNetworks, network.NetworkName))
            if (adapter->HasInterstitial()) return true;
    return false;
}

bool WrenlyAdsManager::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    if (!S().initialized) {
        Logger::Info("WrenlyManager is not initialized!");
        return AdsManager::ShowRewardedVideo(std::move(onCompleted), std::move(onFailed));
    }
    const char* type = WrenlySettings::RewardedAdTypeString;
    if (!Wrenly::IsAdTypeSupported(type)) {
        Logger::Error(engine::Format("{0} is not enabled for this application!", type));
        return false;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string name = Wrenly::NextAdNetworkForType(type).NetworkName;
        Ads::IHasRewardedVideo* adapter = ByName(S().cachedComponents.RewardedVideos, name);
        if (adapter && adapter->ShowRewardedVideo(onCompleted, onFailed)) {
            Wrenly::ReportAdNetworkSuccess(type, name);
            return true;
        }
        Wrenly::ReportAdNetworkFail(type, name);
        // The second value tells a name without an adapter (false) from an adapter that refused to
        // show (true).
        Logger::Error(engine::Format("Cant show {0}, implementation found: {1}", name, adapter != nullptr));
    }
    if (onFailed) onFailed();
    return false;
}

bool WrenlyAdsManager::HasRewardedVideo() {
    if (!S().initialized) return AdsManager::HasRewardedVideo();
    const char* type = WrenlySettings::RewardedAdTypeString;
    if (!Wrenly::IsAdTypeSupported(type)) return false;
    for (const auto& network : Wrenly::GetSupportedAdsNetworksForType(type))
        if (auto* adapter = ByName(S().cachedComponents.RewardedVideos, network.NetworkName))
            if (adapter->HasRewardedVideo()) return true;
    return false;
}

// Banners take neither the network choice nor any pacing, whether or not a configuration is
// present.
bool WrenlyAdsManager::ShowBanner() { return AdsManager::ShowBanner(); }
void WrenlyAdsManager::HideBanner() { AdsManager::HideBanner(); }

const engine::platform::CallRecorder& WrenlyAdsManager::Calls() { return Recorder(); }

void WrenlyAdsManager::Reset() {
    // Drops the name map too, so SetIdForAd has to run again before mapped names resolve.
    S() = State();
    AdsManager::Reset();
    Recorder().ClearCalls();
}

}  // namespace wrenly
