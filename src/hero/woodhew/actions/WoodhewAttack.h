#pragma once
// The hero's punch combo: the Attack clips in turn on the ground (from the first again after a
// second's rest), the JumpAttack clip in the air. The clip's hit frame strikes the nearest
// damageable collider in reach, with a punch effect when the hit is taken.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace SpriteAnimationsSystem {
class AnimationEvent;
class AnimationPlaybackContext;
class SpriteRendererAnimator;
}
namespace Game::Gameplay {
class CharacterController2d;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewAnimator;
class WoodhewCharacterController;

class WoodhewAttack : public engine::Behaviour {
public:
    // Tries a punch; false when refused (cool-down running or a punch clip playing).
    bool Attack();
    bool CanAttack() const;
    // A punch clip is playing (the controller stands still meanwhile).
    bool IsAttacking() const;
    // The playback of the last punch, kept until it is cut; none before the first.
    const std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext>& Context() const { return _context; }
    int CurrentAttack() const { return _currentAttack; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnAnimationEvent(SpriteAnimationsSystem::AnimationEvent* animationEvent);
    void Hit();
    SpriteAnimationsSystem::SpriteRendererAnimator* Sprites() const;

    engine::Ref<SpriteAnimationsSystem::AnimationEvent> _animationEventAttack;
    engine::Ref<engine::Transform> _attackPoint;
    engine::Ref<engine::Transform> _punchEffectPoint;
    float _attackRate = 4;
    float _attackRadius = 0.75f;
    int _damage = 2;

    // Kept alive on purpose: a punch replaced on the Action layer still counts until it is cut.
    std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext> _context;
    float _nextAttackTimer = 0;
    int _currentAttack = 0;
    engine::Ref<WoodhewCharacterController> _controller;
    engine::Ref<CharacterController2d> _motor;
    engine::Ref<WoodhewAnimator> _animator;
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _subscribed;
};

}  // namespace Game::Gameplay::Characters::Woodhew
