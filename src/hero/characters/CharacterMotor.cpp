/*
 * Drives the body through the virtual Velocity and SetVelocity, so a subclass that overrides those
 * two also redirects Jump and Move. Facing has no flag of its own: it is read back from the sign
 * of the x scale.
 */
#include "hero/characters/CharacterMotor.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(CharacterMotor, "Game.Gameplay.Characters.CharacterMotor") {}

void CharacterMotor::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_jumpHeight", _jumpHeight);
}

engine::Vec2 CharacterMotor::Velocity() const {
    auto* body = _rigidbody.get();
    return body ? body->velocity() : engine::Vec2{};
}

void CharacterMotor::SetVelocity(engine::Vec2 velocity) {
    if (auto* body = _rigidbody.get()) body->SetVelocity(velocity);
}

bool CharacterMotor::Jump() {
    engine::Vec2 v = Velocity();
    if (v.y < 0) v.y = 0;
    // Take-off speed is sqrt(2 * height * gravity): height 2 under a gravity of -9.81 gives about
    // 6.26. The x velocity is kept.
    v.y = std::sqrt(2 * _jumpHeight * std::abs(engine::Physics2D::gravity().y));
    SetVelocity(v);
    return true;
}

void CharacterMotor::Move(float axis, float speed) {
    SetVelocity({axis * speed, Velocity().y});
    // A zero axis keeps the last facing. Turning here sets y and z scale to 1, whereas
    // SetFacingDirection keeps them.
    if (axis != 0) transform().SetLocalScale({axis < 0 ? -1.0f : 1.0f, 1, 1});
}

void CharacterMotor::SetFacingDirection(float direction) {
    engine::Vec3 scale = transform().localScale();
    scale.x = direction < 0 ? -1.0f : 1.0f;
    transform().SetLocalScale(scale);
}

float CharacterMotor::GetFacingDirection() const { return transform().localScale().x > 0 ? 1.0f : -1.0f; }

}  // namespace Game::Gameplay::Characters
