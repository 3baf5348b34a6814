#include "app/Systems.h"

#include "engine/net/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tween.h"

namespace app {

void RegisterSystems(engine::Engine& engine, const engine::EngineOptions& options) {
    (void)options;
    engine::net::Install(engine);
    engine::platform::Install(engine);
    engine::tween::Install(engine);
}

}  // namespace app
