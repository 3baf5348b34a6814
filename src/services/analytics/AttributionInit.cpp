/*
 * Install attribution is configured and connected by whichever component holds a static slot.
 * Start and a resume both lead to AttributionConnect, which reads the settings file, passes on the
 * key, the store and the opt-outs, applies the consent and only then connects. A second component
 * finds the slot taken and destroys itself, while OnDestroy frees the slot for a successor.
 */
#include "services/analytics/AttributionInit.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "services/gdpr/GDPRMain.h"
#include "services/wrenly/OutsideServicesConfig.h"

namespace Game::Analytics {

WOODHEW_TYPE(AttributionInit, "AttributionInit") {
    type.Method("Begin", &AttributionInit::Begin);
}

using engine::platform::IInstallAttribution;
using engine::platform::PlatformServices;
using Wrenly::OutsideServicesConfig;

void AttributionInit::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_settingsFile", _settingsFile);
}

void AttributionInit::Start() {
    if (!instance_) {
        instance_ = engine::Ref<AttributionInit>(this);
        AttributionConnect();
        return;
    }
    // The holder may already be this component, because a pause message that came before Start can
    // have claimed the slot.
    if (instance_.get() != this) DestroySelf();
}

void AttributionInit::OnApplicationPause(bool paused) {
    if (instance_.get() != this) {
        if (instance_) {
            DestroySelf();
            return;
        }
        instance_ = engine::Ref<AttributionInit>(this);
    }
    if (!paused) AttributionConnect();
}

void AttributionInit::OnDestroy() {
    // Only the holder clears the slot; a duplicate being destroyed must leave the live component's
    // claim alone.
    if (instance_.get() == this) instance_ = {};
}

// The whole game object goes, so any other component on it is lost too.
void AttributionInit::DestroySelf() {
    SetEnabled(false);
    engine::Destroy(&gameObject());
}

void AttributionInit::AttributionConnect() {
    engine::Log::Info("AttributionInit: connecting the install attribution");
    OutsideServicesConfig config;
    std::vector<std::string> problems;
    std::string path = OutsideServicesConfig::ResolvePath(_settingsFile);
    // With an unusable file the service is left untouched. The file is read on every call, so the
    // next resume tries again.
    if (!config.Load(path, problems)) {
        for (const std::string& problem : problems) engine::Log::Error(problem);
        engine::Log::Error("The install attribution is not connected: " + path + " is unusable");
        return;
    }
    auto& attribution = PlatformServices::Get<IInstallAttribution>();
    attribution.SetApiKey(config.For(engine::Application::platform()).attributionApiKey);
    // The design names one store for every platform.
    attribution.SetAppStoreType(engine::platform::AppStoreType::GooglePlay);
    attribution.OptOutParameter("imei");
    // The consent is read on every connect, so a changed answer is passed on at the next resume.
    if (Brightloom::GDPR::GDPRMain::IsAnalyticsConsent()) attribution.OptIn();
    else attribution.OptOut();
    attribution.Connect();
}

}  // namespace Game::Analytics
