/*
 * Makes the object damage itself when it collides while its own body is fast enough. OnEnable
 * finds and keeps the killable that OnCollisionEnter2D later hurts.
 */
#include "level_objects/damage/GetPhysicsDamage.h"

#include <stdexcept>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(GetPhysicsDamage, "Game.Gameplay.Common.GetPhysicsDamage") {}

void GetPhysicsDamage::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_amount", _amount);
    v.Field("_minVelocity", _minVelocity);
}

void GetPhysicsDamage::OnEnable() {
    _killable.Reset(GetComponent<Characters::IKillable>());
    // Throwing here reports a wrongly built object by name when it is enabled, where the null
    // check in the collision handler would just skip the damage.
    if (!_killable)
        throw std::runtime_error("couldn't find implementation of IKillable attached to this game object: " +
                                 gameObject().name());
}

void GetPhysicsDamage::OnCollisionEnter2D(const engine::Collision2D&) {
    const auto* body = _rigidbody.get();
    auto* killable = _killable.get();
    // The limit itself counts: with a minimum of 2, a speed of 1.9 is ignored and 2 hurts.
    if (!body || !killable || body->velocity().Length() < _minVelocity) return;
    killable->TakeDamage(_amount, Characters::DamageSources::World, &transform());
}

}  // namespace Game::Gameplay::Common
