/*
 * Hooks the shared physics world into the engine loop: it is reset at start and shutdown, stepped
 * with the fixed delta time, and drawn only when both the debug flag and a draw target are set.
 */
#include "engine/physics/PhysicsSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

void PhysicsSystem::OnInit() {
    PhysicsWorld::Get().Reset();
    std::string path = Engine::Get().Options().contentDir + "/layers.json";
    // Layer names are optional: without the file the current table stays, and a failed load is
    // logged without stopping start-up.
    if (!Files::Exists(path)) return;
    std::string error;
    if (!PhysicsLayers::Load(path, &error)) Log::Error("Physics: layer names not loaded: " + error);
}

void PhysicsSystem::OnFixedStep() { PhysicsWorld::Get().Step(Time::FixedDeltaTime()); }

void PhysicsSystem::OnRender() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (w.debugShapes && w.debugDraw) Physics2D::DrawColliders(*w.debugDraw);
}

void PhysicsSystem::OnShutdown() { PhysicsWorld::Get().Reset(); }

void Install(Engine& engine) { engine.AddSystem(std::make_unique<PhysicsSystem>()); }

}  // namespace engine::physics
