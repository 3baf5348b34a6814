/*
 * Start passes the environment name to the online services and returns without waiting for them;
 * the outcome comes back in a callback that does no more than log a failure.
 */
#include "services/analytics/EngineServicesInit.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"

namespace Game::Analytics {

WOODHEW_TYPE(EngineServicesInit, "EngineServicesInit") {}

void EngineServicesInit::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("environment", environment);
}

void EngineServicesInit::Start() {
    // The callback captures nothing from this component, so it can still run after the component
    // has been destroyed.
    engine::platform::PlatformServices::Get<engine::platform::IEngineOnlineServices>().InitializeAsync(
        environment, [](bool success, const std::string& error) {
            // Not retried: the services report their own failure.
            if (!success) engine::Log::Error("EngineServicesInit: the online services did not start: " + error);
        });
}

}  // namespace Game::Analytics
