/*
 * Runs the punch from button to blow. Attack picks a clip by ground contact and combo step, plays
 * it on the Action layer and starts the cool-down; the damage comes later, when the sprite
 * animator raises the configured animation event and Hit probes the circle. Update counts the
 * cool-down and cuts an air punch on landing. The playback context in _context links these steps:
 * it tells whether a punch is still running and which clip it was.
 */
#include "hero/woodhew/actions/WoodhewAttack.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/sprite_animation/AnimationPlaybackContext.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/CharacterController2d.h"
#include "hero/woodhew/actions/ActionProbe.h"
#include "hero/characters/IKillable.h"
#include "hero/input/ICharacterInputMap.h"
#include "hero/woodhew/WoodhewAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace Game::Gameplay::Characters::Woodhew {

namespace {
// The animator's SetAnimation takes a plain layer index, so the enum value is converted once here.
constexpr int kActionLayer = static_cast<int>(WoodhewAnimator::AnimationLayer::Action);
// A punch ready for longer than this starts the combo again.
constexpr float kComboReset = -1;
constexpr int kPunchEffects = 3;
constexpr float kStep = 0.4f;
engine::Physics2D::ColliderBuffer collidersBuffer;
}  // namespace

WOODHEW_TYPE(WoodhewAttack, "Game.Gameplay.Characters.Woodhew.WoodhewAttack") {}

void WoodhewAttack::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_animationEventAttack", _animationEventAttack);
    v.Field("_attackPoint", _attackPoint);
    v.Field("_punchEffectPoint", _punchEffectPoint);
    v.Field("_attackRate", _attackRate);
    v.Field("_attackRadius", _attackRadius);
    v.Field("_damage", _damage);
}

// The controller, motor and animator are looked up only here. If the controller cannot supply its
// motor or animator at this moment, Attack refuses from then on.
void WoodhewAttack::Awake() {
    _controller.Reset(GetComponent<WoodhewCharacterController>());
    if (auto* controller = _controller.get()) {
        _motor.Reset(controller->CharacterController());
        _animator.Reset(controller->Animator());
    }
    if (auto* sprites = Sprites()) {
        sprites->OnAnimationEventTriggered += {this, &WoodhewAttack::OnAnimationEvent};
        // Remembers the animator that was subscribed to, so OnDestroy removes the listener from
        // that same one without going through the hero's animator again.
        _subscribed.Reset(sprites);
    }
}

void WoodhewAttack::OnDestroy() {
    if (auto* sprites = _subscribed.get()) sprites->OnAnimationEventTriggered.RemoveListener(this);
}

SpriteAnimationsSystem::SpriteRendererAnimator* WoodhewAttack::Sprites() const {
    auto* animator = _animator.get();
    return animator ? animator->Animator() : nullptr;
}

// Both flags count as an end: a clip that ran out and one that was ended early each free the hero
// for the next punch.
bool WoodhewAttack::IsAttacking() const {
    const auto* context = _context.get();
    return context && !context->Completed && !context->EarlyCompletedFlag;
}

// The timer starts at 0 and 0 is accepted, so the first punch needs no prior Update.
bool WoodhewAttack::CanAttack() const { return _nextAttackTimer <= 0 && !IsAttacking(); }

bool WoodhewAttack::Attack() {
    auto* animator = _animator.get();
    auto* sprites = Sprites();
    auto* motor = _motor.get();
    if (!CanAttack() || !animator || !sprites || !motor) return false;
    SpriteAnimationsSystem::FramesAnimationClip* clip = nullptr;
    if (motor->State.Below) {
        // The timer keeps falling below zero while the hero rests: at -0.5 the combo goes on, at
        // -1.2 it restarts from the first clip.
        if (_nextAttackTimer < kComboReset) _currentAttack = 0;
        clip = animator->GetClip(WoodhewAnimator::Animation::Attack, _currentAttack);
        const int combo = static_cast<int>(animator->GetAnimationInfo(WoodhewAnimator::Animation::Attack).Clips.size());
        // Holds the step for the next punch, wrapped to the clip count: with three clips the
        // punches use 0, 1, 2 and then 0 again.
        if (++_currentAttack >= combo) _currentAttack = 0;
    } else {
        clip = animator->GetClip(WoodhewAnimator::Animation::JumpAttack, 0);
        // An air punch breaks the combo, so the next ground punch is the first one.
        _currentAttack = 0;
    }
    if (!clip) return false;
    _context = sprites->SetAnimation(kActionLayer, clip, true);
    // Seconds between punches: the default rate of 4 gives 0.25. A clip longer than that still
    // holds the next punch back through IsAttacking.
    _nextAttackTimer = 1 / _attackRate;
    return true;
}

void WoodhewAttack::Update() {
    _nextAttackTimer -= engine::Time::DeltaTime();
    const auto* context = _context.get();
    const auto* animator = _animator.get();
    const auto* motor = _motor.get();
    // Unlike IsAttacking, this does not look at EarlyCompletedFlag, so an air punch that ended
    // early is still handled on landing.
    if (!context || context->Completed || !animator || !motor || !motor->State.Below) return;
    // The air punch is recognised by its clip; ground punches play on untouched.
    if (context->Clip.get() != animator->GetClip(WoodhewAnimator::Animation::JumpAttack, 0)) return;
    // Landing cuts the air punch, and whatever then plays on the Action layer.
    if (auto* sprites = Sprites()) sprites->ClearAnimations(kActionLayer);
    // Makes the cut happen once. A context kept here could match again on the next update and
    // clear a newer clip.
    _context.reset();
}

void WoodhewAttack::OnAnimationEvent(SpriteAnimationsSystem::AnimationEvent* animationEvent) {
    // The null test matters when no event is configured: a null event would otherwise equal the
    // empty field and strike.
    if (animationEvent && animationEvent == _animationEventAttack.get()) Hit();
}

// Only the nearest target is tried; if it refuses the damage, no other is struck. The sound and
// the step forward follow even on a miss, but not without an attack point.
void WoodhewAttack::Hit() {
    const auto* point = _attackPoint.get();
    if (!point) return;
    const engine::Vec2 center = point->position().xy();
    IKillable* nearest = nullptr;
    float nearestDistance = 0;
    for (engine::Collider2D* collider : OverlapActionCircle(center, _attackRadius, collidersBuffer)) {
        auto* killable = collider->gameObject().GetComponent<IKillable>();
        if (!killable) continue;
        const engine::Vec2 at = collider->transform().position().xy();
        // Squared distance is enough for comparing. It is measured to the collider's transform,
        // not to its edge.
        const float distance = (at - center).SqrLength();
        if (!nearest || distance < nearestDistance) nearest = killable, nearestDistance = distance;
    }
    if (nearest && nearest->TakeDamage(_damage, DamageSources::WoodhewAttack, &transform())) {
        const engine::Vec3 effectAt = _punchEffectPoint ? _punchEffectPoint->position() : transform().position();
        Graphics::VfxPool::Instance()->Play(
            engine::Format("woodhew_punch_effect_{0}", engine::Random::Default().Range(0, kPunchEffects)), effectAt,
            false, -1, "Entities");
    }
    auto* controller = _controller.get();
    if (!controller) return;
    if (auto* punch = controller->AudioSources().Punch.get()) punch->Play();
    const auto* input = controller->Input();
    const float horizontal = input ? input->HorizontalAxis() : 0;
    if (auto* motor = _motor.get(); motor && std::fabs(horizontal) > WoodhewCharacterController::DeadZone)
        motor->Move({horizontal > 0 ? kStep : -kStep, -kStep * engine::Time::DeltaTime()});
}

}  // namespace Game::Gameplay::Characters::Woodhew
