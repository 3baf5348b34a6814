#pragma once
// Starts the outside ad and configuration services once consent was asked: gives both ad adapters
// their ids for the player's platform, names them to the ads manager, and starts the in-house
// library. The ids and keys come from the outside services' settings file.

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "services/wrenly/OutsideServicesConfig.h"

namespace Game::Wrenly {

class WrenlyInit : public engine::Behaviour {
public:
    // Network names of the remote configuration.
    static constexpr const char* MediationNetworkId = "mediation_sdk";
    static constexpr const char* EngineAdsNetworkId = "engine_ads";

    void Fields(engine::FieldVisitor& v) override;

    // For the player platform. A missing or faulty settings file is logged and starts nothing.
    void Init();
    void Init(engine::RuntimePlatform platform);

    // The settings file: relative to the content folder unless absolute.
    std::string SettingsPath() const;

private:
    void InitMediationSdk(const OutsideServicesConfig::Values& values);
    void InitEngineAds(const OutsideServicesConfig::Values& values);
    void InitWrenly(const OutsideServicesConfig::Values& values, engine::RuntimePlatform platform);

    std::string _settingsFile = OutsideServicesConfig::DefaultFile;
};

}  // namespace Game::Wrenly
