/*
 * Creates one instance of each adapter class, sorts them by the interfaces they implement, starts
 * them and forwards show requests to them. All state sits in one static object, whose owned list
 * holds the adapters while the other lists borrow them. Until Initialize has run, the shows and
 * the Has queries answer false and run no callback.
 */
#include "services/wrenly/AdsManager.h"

#include <functional>

#include "engine/core/Log.h"
#include "services/wrenly/AdsNetworkEngine.h"
#include "services/wrenly/AdsNetworkMediation.h"
#include "services/wrenly/ListExtensions.h"
#include "services/wrenly/Logger.h"

namespace wrenly::Ads {
namespace {

template <class T>
std::unique_ptr<IAdsNetwork> Make() {
    return std::make_unique<T>();
}

// Every adapter class of the library, the engine network's first.
const std::function<std::unique_ptr<IAdsNetwork>()> kAdapterClasses[] = {
    Make<Networks::AdsNetworkEngine>,
    Make<Networks::Mediation::AdsNetworkMediation>,
};

struct State {
    std::vector<std::unique_ptr<IAdsNetwork>> owned;
    AdsManagerCachedComponentsBundle bundle;
    std::vector<IHasBanner*> banners;
    bool initialized = false;
};

State& S() {
    static State state;
    return state;
}

// A random one first, then every one in order (that one again included).
template <class Network, class ShowFn>
bool ShowOnAny(const std::vector<Network*>& networks, const AdCallback& onFailed, ShowFn show) {
    // With networks A and B and a first pick of B, the tries run B, A, B until one returns true; a
    // null pick skips them all.
    Network* first = Utils::ListExtensions::RandomItem(networks);
    if (first && show(*first)) return true;
    if (first)
        for (Network* n : networks)
            if (show(*n)) return true;
    // By contract a refusing adapter calls no callback, so the failure is reported here, once for
    // the whole round.
    if (onFailed) onFailed();
    return false;
}

}  // namespace

void AdsManager::Initialize() {
    State& s = S();
    if (s.initialized) return;
    for (const auto& make : kAdapterClasses) s.owned.push_back(make());
    for (const auto& adapter : s.owned) {
        s.bundle.AdsNetworks.push_back(adapter.get());
        // dynamic_cast crosses to an unrelated interface and gives null where the class lacks it;
        // AdsNetworkEngine has no banner, so only AdsNetworkMediation lands in banners.
        if (auto* i = dynamic_cast<IHasInterstitial*>(adapter.get())) s.bundle.InterstitialsNetworks.push_back(i);
        if (auto* r = dynamic_cast<IHasRewardedVideo*>(adapter.get())) s.bundle.RewardedVideos.push_back(r);
        if (auto* b = dynamic_cast<IHasBanner*>(adapter.get())) s.banners.push_back(b);
    }
    for (IAdsNetwork* adapter : s.bundle.AdsNetworks) adapter->Initialize();
    // Set after the adapters have started, so a show requested from inside an adapter's Initialize
    // is still refused.
    s.initialized = true;
}

bool AdsManager::Initialized() { return S().initialized; }

// The copy's pointers are borrowed and dangle after Reset, which destroys the adapters.
AdsManagerCachedComponentsBundle AdsManager::GetCachedComponentsBundle() { return S().bundle; }

bool AdsManager::ShowInterstitial(AdCallback onCompleted, AdCallback onFailed) {
    if (!S().initialized) {
        engine::Log::Error("Ads Manager is not initialized!");
        return false;
    }
    // The lambda passes copies of both callbacks, so a refusing adapter cannot use up what the
    // next one needs.
    return ShowOnAny(S().bundle.InterstitialsNetworks, onFailed,
                     [&](IHasInterstitial& n) { return n.ShowInterstitial(onCompleted, onFailed); });
}

bool AdsManager::HasInterstitial() {
    if (!S().initialized) return false;
    for (IHasInterstitial* n : S().bundle.InterstitialsNetworks)
        if (n->HasInterstitial()) return true;
    return false;
}

bool AdsManager::ShowRewardedVideo(AdCallback onCompleted, AdCallback onFailed) {
    if (!S().initialized) {
        Utils::Logger::Error("Ads Manager is not initialized!");
        return false;
    }
    return ShowOnAny(S().bundle.RewardedVideos, onFailed,
                     [&](IHasRewardedVideo& n) { return n.ShowRewardedVideo(onCompleted, onFailed); });
}

bool AdsManager::HasRewardedVideo() {
    if (!S().initialized) return false;
    for (IHasRewardedVideo* n : S().bundle.RewardedVideos)
        if (n->HasRewardedVideo()) return true;
    return false;
}

bool AdsManager::ShowBanner() {
    if (!S().initialized) return false;
    if (IHasBanner* banner = Utils::ListExtensions::RandomItem(S().banners)) banner->ShowBanner();
    return true;
}

void AdsManager::HideBanner() {
    if (!S().initialized) return;
    // Sent to all, because ShowBanner does not record which adapter it picked.
    for (IHasBanner* banner : S().banners) banner->HideBanner();
}

void AdsManager::Reset() { S() = State(); }

}  // namespace wrenly::Ads
