/*
 * Reads the ids and hosts of the outside services from a settings file and passes them to the two
 * ad adapters and the configuration library. Init loads the file, takes the values for one
 * platform and runs the three setup steps in turn. Both network names are therefore mapped to
 * their adapter classes before the configuration download starts. If the file does not load, none
 * of the three steps runs.
 */
#include "services/wrenly/WrenlyInit.h"

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "services/wrenly/AdsNetworkEngine.h"
#include "services/wrenly/AdsNetworkMediation.h"
#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlyAdsManager.h"
#include "services/wrenly/WrenlySettings.h"

namespace Game::Wrenly {

WOODHEW_TYPE(WrenlyInit, "Game.Wrenly.WrenlyInit") {}

using ::wrenly::Ads::AdsUnits;
using ::wrenly::Ads::Networks::AdsNetworkEngine;
using ::wrenly::Ads::Networks::Mediation::AdsNetworkMediation;

void WrenlyInit::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_settingsFile", _settingsFile);
}

std::string WrenlyInit::SettingsPath() const { return OutsideServicesConfig::ResolvePath(_settingsFile); }

// The overload with a parameter lets a caller choose the values of a platform other than the
// running one.
void WrenlyInit::Init() { Init(engine::Application::platform()); }

void WrenlyInit::Init(engine::RuntimePlatform platform) {
    engine::Log::Info("Init Wrenly");
    OutsideServicesConfig config;
    std::vector<std::string> problems;
    std::string path = SettingsPath();
    // The problems Load collects are logged only when it fails, followed by one line naming the
    // resolved path.
    if (!config.Load(path, problems)) {
        for (const std::string& problem : problems) engine::Log::Error(problem);
        engine::Log::Error("The outside ad and configuration services are not started: " + path + " is unusable");
        return;
    }
    OutsideServicesConfig::Values values = config.For(platform);
    InitMediationSdk(values);
    InitEngineAds(values);
    InitWrenly(values, platform);
}

void WrenlyInit::InitMediationSdk(const OutsideServicesConfig::Values& values) {
    AdsNetworkMediation::OverrideSdkKey(values.mediationSdkKey);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Interstitial, values.mediationInterstitialAdUnitId);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Rewarded, values.mediationRewardedAdUnitId);
    AdsNetworkMediation::SetIdForAdUnit(AdsUnits::Banner, values.mediationBannerAdUnitId);
    ::wrenly::WrenlyAdsManager::SetIdForAd<AdsNetworkMediation>(MediationNetworkId);
}

void WrenlyInit::InitEngineAds(const OutsideServicesConfig::Values& values) {
    AdsNetworkEngine::SetGameId(values.engineAdsGameId);
    AdsNetworkEngine::SetAdUnitId(AdsUnits::Interstitial, values.engineAdsInterstitialPlacement);
    AdsNetworkEngine::SetAdUnitId(AdsUnits::Rewarded, values.engineAdsRewardedPlacement);
    AdsNetworkEngine::SetAdUnitId(AdsUnits::Banner, values.engineAdsBannerPlacement);
    ::wrenly::WrenlyAdsManager::SetIdForAd<AdsNetworkEngine>(EngineAdsNetworkId);
}

// The hosts are set before Initialize because that call starts the download. In debug mode the
// application key is used as the document's address, so the values of the Default group must carry
// an address there.
void WrenlyInit::InitWrenly(const OutsideServicesConfig::Values& values, engine::RuntimePlatform platform) {
    ::wrenly::WrenlySettings::Hosts() = {values.contentHost, values.configurationHost, values.privacyPolicyUrl};
    // The phones read their own configuration; everything else the test document, in debug mode.
    bool debugMode = OutsideServicesConfig::GroupOf(platform) == OutsideServicesConfig::PlatformGroup::Default;
    ::wrenly::Wrenly::Initialize(values.wrenlyAppKey, debugMode);
}

}  // namespace Game::Wrenly
