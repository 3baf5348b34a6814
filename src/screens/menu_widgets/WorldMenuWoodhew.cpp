/*
 * Ties the menu hero's chopping clip to its effects. LateUpdate reads the animator's current
 * picture and, on the hit picture, restarts the particle systems and plays the pooled effect.
 */
#include "screens/menu_widgets/WorldMenuWoodhew.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/sprite_animation/SpriteRendererAnimatorSingleLooped.h"

namespace Game::UI {

WOODHEW_TYPE(WorldMenuWoodhew, "Game.UI.WorldMenuWoodhew") {}

void WorldMenuWoodhew::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_spriteRendererAnimator", _spriteRendererAnimator);
    v.Field("_hitFrameIndex", _hitFrameIndex);
    v.Field("_woodCutEffectPosition", _woodCutEffectPosition);
    v.Field("_particleSystems", _particleSystems);
}

void WorldMenuWoodhew::LateUpdate() {
    auto* animator = _spriteRendererAnimator.get();
    // The hit picture can stay up for several game frames; without the FrameChanged test the
    // effects would restart on each of them.
    if (!animator || !animator->FrameChanged || animator->CurrentFrame() != _hitFrameIndex) return;
    auto* renderer = animator->SpriteRenderer();
    if (!renderer || !renderer->isVisible()) return;
    for (auto& ps : _particleSystems) {
        if (!ps) continue;
        ps->Stop();
        ps->Play();
    }
    // Without its own marker the effect plays at this object's position.
    const engine::Vec3 at = _woodCutEffectPosition ? _woodCutEffectPosition->position() : transform().position();
    Game::Graphics::VfxPool::Instance()->Play(WoodCutEffect, at, false, 0, "Default");
}

}  // namespace Game::UI
