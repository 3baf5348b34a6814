/*
 * Turns gravity and friction into one displacement per frame and hands it to the motor's Move. The
 * contacts it reads come from the previous Move, so landing or hitting a wall affects the velocity
 * one frame later.
 */
#include "hero/characters/BasicPhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/world_events/WorldSimulation.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(BasicPhysicsBody, "Game.Gameplay.Characters.BasicPhysicsBody") {}

void BasicPhysicsBody::Fields(engine::FieldVisitor& v) {
    CharacterController2d::Fields(v);
    v.Field("_gravity", _gravity);
    v.Field("_maxFallSpeed", _maxFallSpeed);
}

void BasicPhysicsBody::SetColliderActive(bool active) {
    if (auto* box = BoxCollider()) box->SetEnabled(active);
}

void BasicPhysicsBody::Update() {
    if (MapEditor::MapEditorController::IsActive || !_physicsEnabled ||
        Game::Gameplay::WorldEvents::WorldSimulation::Freeze)
        return;
    const float dt = engine::Time::DeltaTime();
    // Saved before gravity, friction and contacts change it.
    _lastVelocity = Velocity;

    // The limit is negative, so max caps the fall: at gravity 50 and steps of 0.02, speed grows by
    // 1 a frame until -20.
    Velocity.y = std::max(Velocity.y - _gravity * dt, _maxFallSpeed);
    // A resting body keeps pressing lightly instead of building up fall speed.
    if (Velocity.y < -1 && State.Below) Velocity.y = -0.1f;

    const float friction = State.Below ? 8.0f : 1.0f;
    // A step of 0.02 on the ground takes off 16%, so 5 becomes 4.2. The clamp stops a long frame
    // from reversing the motion.
    Velocity.x += (0 - Velocity.x) * std::clamp(dt * friction, 0.0f, 1.0f);
    if (std::abs(Velocity.x) < std::numeric_limits<float>::denorm_min() || State.Right || State.Left)
        Velocity.x = 0;

    Move(Velocity * dt);
}

}  // namespace Game::Gameplay::Characters
