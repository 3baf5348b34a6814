/*
 * Limits a projectile's life in two ways: a timed destruction set when it is enabled, and an
 * immediate one at its first trigger contact. Its speed is set from outside through Rigidbody().
 */
#include "level_objects/damage/Bullet.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(Bullet, "Game.Gameplay.Common.Bullet") {}

void Bullet::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_damageSource", _damageSource);
}

void Bullet::OnEnable() { engine::Destroy(&gameObject(), kLifetime); }

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Comes before the checks, so the bullet also ends on things that cannot be hurt, and in the
    // editor.
    engine::Destroy(&gameObject());
    if (MapEditor::MapEditorController::IsActive) return;
    if (auto* killable = other.gameObject().GetComponent<Characters::IKillable>())
        killable->TakeDamage(1, _damageSource, &transform());
}

}  // namespace Game::Gameplay::Common
