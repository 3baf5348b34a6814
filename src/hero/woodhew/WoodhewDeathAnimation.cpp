/*
 * Plays the hero's death as a chain of tweens on its own transform, after switching off what would
 * otherwise move or touch it. Sound, clip and growth start together with the rise; the fall is
 * created only when the rise completes, and the caller's callback runs last.
 */
#include "hero/woodhew/WoodhewDeathAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewDeathAnimation, "Game.Gameplay.Characters.Woodhew.WoodhewDeathAnimation") {}

void WoodhewDeathAnimation::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_animator", _animator);
    v.Field("_deathAnimationClip", _deathAnimationClip);
    v.Field("_deathAudioSource", _deathAudioSource);
}

void WoodhewDeathAnimation::Play(std::function<void()> completed) {
    // With the controller disabled, its per-frame movement no longer competes with the tweens for
    // the transform.
    if (auto* controller = gameObject().GetComponent<WoodhewCharacterController>()) controller->SetEnabled(false);
    for (auto* collider : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) collider->SetEnabled(false);

    if (auto* sound = _deathAudioSource.get()) sound->Play();
    if (auto* animator = _animator.get(); animator && _deathAnimationClip) {
        // A clip that fails to play is only logged, so the tweens and the callback still follow.
        try {
            animator->SetAnimation(kDeathLayer, _deathAnimationClip.get(), true);
        } catch (const std::exception& e) {
            engine::Log::Warning(e.what());
        }
    }

    namespace tween = engine::tween;
    engine::Transform& t = transform();
    tween::Scale(t, kScale, kScaleTime);
    tween::MoveY(t, t.position().y + kRise, kRiseTime)
        .SetEase(tween::Ease::OutQuad)
        .OnComplete([&t, completed = std::move(completed)] {
            // The rise is relative but the fall target is absolute: from y 3 the hero goes to 5.5,
            // then to -20. The callback comes about 0.9 s after the start (0.3 + 0.2 + 0.4).
            tween::MoveY(t, kFallY, kFallTime)
                .SetDelay(kFallDelay)
                .SetEase(tween::Ease::InQuad)
                .OnComplete([completed] {
                    if (completed) completed();
                });
        });
}

}  // namespace Game::Gameplay::Characters::Woodhew
