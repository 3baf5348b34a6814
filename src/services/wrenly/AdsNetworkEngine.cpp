#include "services/wrenly/AdsNetworkEngine.h"

#include "services/wrenly/LibraryCallRecorder.h"

namespace wrenly::Ads::Networks {
namespace {

struct State {
    std::string GameId;
    std::string AdUnitIntersitial = "Interstitial_Android";
    std::string AdUnitRewarded = "Rewarded_Android";
    std::string AdUnitBanner = "Banner_Android";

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
    static const std::string none;
    const std::string* slot = S().Unit(unit);
    return slot ? *slot : none;
}

const engine::platform::CallRecorder& AdsNetworkEngine::Calls() { return Recorder(); }

void AdsNetworkEngine::Reset() {
    S() = State();
    Recorder().ClearCalls();
}

}  // namespace wrenly::Ads::Networks
