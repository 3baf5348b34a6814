#include "services/wrenly/AdsNetworkMediation.h"

#include "services/wrenly/LibraryCallRecorder.h"

namespace wrenly::Ads::Networks::Mediation {
namespace {

struct State {
    std::string _sdkKey;
    std::string _interstitialAdUnitIdentifier = "_interstitial_unit_";
    std::string _rewardedAdUnitIdentifier = "_rewarded_unit_";
    std::string _bannerAdUnitIdentifier = "_banner_unit_";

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

}  // namespace

void AdsNetworkMediation::OverrideSdkKey(const std::string& sdkKey) {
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

const engine::platform::CallRecorder& AdsNetworkMediation::Calls() { return Recorder(); }

void AdsNetworkMediation::Reset() {
    S() = State();
    Recorder().ClearCalls();
}

}  // namespace wrenly::Ads::Networks::Mediation
