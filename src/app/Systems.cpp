/*
 * Adds the systems of the engine libraries to the engine by calling their Install functions in one
 * fixed order. The program calls it once, before Engine::Init, and the order of the calls is the
 * point of the function.
 */
#include "app/Systems.h"

#include "app/PhysicsDebugView.h"
#include "engine/audio/AudioSystem.h"
#include "engine/di/SceneContext.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Http.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UI.h"
#include "engine/vcam/CameraBrain.h"

namespace app {

// Input first, so that every other system and behaviour sees this frame's edges.
void RegisterSystems(engine::Engine& engine, const engine::EngineOptions& options) {
    (void)options;
    engine::input::Install(engine);
    engine::net::Install(engine);
    engine::platform::Install(engine);
    engine::physics::Install(engine);
    engine::tween::Install(engine);
    engine::vcam::Install(engine);
    engine::audio::Install(engine);
    // Has to come before render, so that the debug switch has reached physics when the render
    // system takes its turn.
    InstallPhysicsDebugView(engine);
    engine::render::Install(engine);
    engine::ui::Install(engine);
    engine::di::Install();
}

}  // namespace app
