// The outside services' settings reader on any bytes: it must never crash, a refusal always says
// why, and accepted settings give every platform a value for every setting.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "services/wrenly/OutsideServicesConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Game::Wrenly::OutsideServicesConfig;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    OutsideServicesConfig config;
    std::vector<std::string> problems;
    if (!config.Parse(text, "OutsideServices.json", problems)) {
        if (problems.empty()) std::abort();
        return 0;
    }
    if (!problems.empty()) std::abort();
    for (auto platform : {engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::Android,
                          engine::RuntimePlatform::LinuxPlayer}) {
        OutsideServicesConfig::Values v = config.For(platform);
        for (const std::string* value :
             {&v.mediationSdkKey, &v.mediationInterstitialAdUnitId, &v.mediationRewardedAdUnitId,
              &v.mediationBannerAdUnitId, &v.engineAdsGameId, &v.engineAdsInterstitialPlacement,
              &v.engineAdsRewardedPlacement, &v.engineAdsBannerPlacement, &v.attributionApiKey, &v.wrenlyAppKey,
              &v.contentHost, &v.configurationHost, &v.privacyPolicyUrl})
            if (value->empty()) std::abort();
    }
    return 0;
}
