#pragma once
// The hero's axe blow: a random AxeAttack clip whose hit frame hurts every damageable collider in
// reach and hits every tree in reach.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace SpriteAnimationsSystem {
class AnimationEvent;
class AnimationPlaybackContext;
class SpriteRendererAnimator;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewCharacterController;

class WoodhewChop : public engine::Behaviour {
public:
    bool Chop();
    bool CanChop() const;
    // The chop clip is playing (no clip, or completed, or completed early, is not).
    bool IsChopping() const;
    // Some tree in reach allows a cut.
    bool WillHitAnyTree() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnAnimationEvent(SpriteAnimationsSystem::AnimationEvent* animationEvent);
    void Hit();
    SpriteAnimationsSystem::SpriteRendererAnimator* Sprites() const;

    engine::Ref<WoodhewCharacterController> _woodhewCharacterController;
    engine::Ref<SpriteAnimationsSystem::AnimationEvent> _chopAnimationEvent;
    engine::Ref<engine::Transform> _hitPoint;
    float _hitRadius = 0.8f;
    float _chopRate = 4;
    float _nextChopTimer = 0;
    std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext> _context;
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _subscribed;
};

}  // namespace Game::Gameplay::Characters::Woodhew
