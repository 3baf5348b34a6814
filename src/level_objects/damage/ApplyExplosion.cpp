/*
 * Collects the colliders in a circle round the object, damages the killables among them, then
 * announces the blast to the world simulation. Start sets it off once, but Explode keeps no latch,
 * so each further call deals the full damage again.
 */
#include "level_objects/damage/ApplyExplosion.h"

#include <array>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/ExplosionWorldEvent.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Common {

namespace {
// Room for 24 colliders, refilled by each blast and shared by all instances.
std::array<engine::Collider2D*, ApplyExplosion::kBufferSize> collidersBuffer;
}

WOODHEW_TYPE(ApplyExplosion, "Game.Gameplay.Common.ApplyExplosion") {}

void ApplyExplosion::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_radius", _radius);
}

void ApplyExplosion::Start() { Explode(); }

void ApplyExplosion::Explode() {
    const engine::Vec3 at = transform().position();
    const int count = engine::Physics2D::OverlapCircle(at.xy(), _radius, collidersBuffer);
    for (int i = 0; i < count; ++i)
        if (auto* killable = collidersBuffer[static_cast<size_t>(i)]->gameObject().GetComponent<Characters::IKillable>())
            killable->TakeDamage(kDamage, Characters::DamageSources::Explosion, &transform());
    // Fired after the damage and even when nothing was hit, so listeners learn of each blast.
    WorldEvents::WorldSimulation::FireEvent(WorldEvents::Events::ExplosionWorldEvent(at));
}

}  // namespace Game::Gameplay::Common
