#include "app/Systems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/di/SceneContext.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tween.h"

namespace app {

// Input first, so that every other system and behaviour sees this frame's edges.
void RegisterSystems(engine::Engine& engine, const engine::EngineOptions& options) {
    (void)options;
    engine::input::Install(engine);
    engine::net::Install(engine);
    engine::platform::Install(engine);
    engine::physics::Install(engine);
    engine::tween::Install(engine);
    engine::audio::Install(engine);
    engine::di::Install();
}

}  // namespace app
