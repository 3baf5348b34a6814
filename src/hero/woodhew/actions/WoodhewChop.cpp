/*
 * Plays an axe clip on request and strikes when that clip raises the configured animation event.
 * Chop starts the clip and the cool-down, Update runs the cool-down, and Hit does the work in two
 * passes over the same circle, first damage and then trees. WillHitAnyTree uses that circle too,
 * so a caller can ask beforehand whether a blow would find a tree to cut.
 */
#include "hero/woodhew/actions/WoodhewChop.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/sprite_animation/AnimationPlaybackContext.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/characters/IKillable.h"
#include "hero/level_contracts/CuttableTree.h"
#include "hero/woodhew/WoodhewAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/actions/ActionProbe.h"

namespace Game::Gameplay::Characters::Woodhew {

namespace {
constexpr int kActionLayer = static_cast<int>(WoodhewAnimator::AnimationLayer::Action);
engine::Physics2D::ColliderBuffer collidersBuffer;

// Needs both the tree tag and the component; an object with only one of them is not treated as a
// tree.
Trees::CuttableTree* TreeOf(const engine::Collider2D& collider) {
    const engine::GameObject& object = collider.gameObject();
    return object.CompareTag(GameEngineConstants::TreeTag) ? object.GetComponent<Trees::CuttableTree>() : nullptr;
}
}  // namespace

WOODHEW_TYPE(WoodhewChop, "Game.Gameplay.Characters.Woodhew.WoodhewChop") {}

void WoodhewChop::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_woodhewCharacterController", _woodhewCharacterController);
    v.Field("_chopAnimationEvent", _chopAnimationEvent);
    v.Field("_hitPoint", _hitPoint);
    v.Field("_hitRadius", _hitRadius);
    v.Field("_chopRate", _chopRate);
}

// Walks from controller to hero animator to sprite animator and yields null as soon as one link is
// missing.
SpriteAnimationsSystem::SpriteRendererAnimator* WoodhewChop::Sprites() const {
    auto* controller = _woodhewCharacterController.get();
    auto* animator = controller ? controller->Animator() : nullptr;
    return animator ? animator->Animator() : nullptr;
}

void WoodhewChop::Awake() {
    if (auto* sprites = Sprites()) {
        sprites->OnAnimationEventTriggered += {this, &WoodhewChop::OnAnimationEvent};
        // Kept so that OnDestroy unsubscribes from the animator used here, whatever Sprites would
        // return by then.
        _subscribed.Reset(sprites);
    }
}

void WoodhewChop::OnDestroy() {
    if (auto* sprites = _subscribed.get()) sprites->OnAnimationEventTriggered.RemoveListener(this);
}

void WoodhewChop::Update() { _nextChopTimer -= engine::Time::DeltaTime(); }

bool WoodhewChop::IsChopping() const {
    const auto* context = _context.get();
    return context && !context->Completed && !context->EarlyCompletedFlag;
}

// The comparison is strict and the timer starts at 0, so the first chop is possible only after an
// Update has taken it below zero.
bool WoodhewChop::CanChop() const { return _nextChopTimer < 0 && !IsChopping(); }

bool WoodhewChop::Chop() {
    auto* controller = _woodhewCharacterController.get();
    auto* animator = controller ? controller->Animator() : nullptr;
    auto* sprites = Sprites();
    if (!CanChop() || !sprites) return false;
    // No separate null test is needed for animator: sprites was reached through it, so a non-null
    // sprites proves it.
    auto* clip = animator->GetClip(WoodhewAnimator::Animation::AxeAttack, -1);
    if (!clip) return false;
    _context = sprites->SetAnimation(kActionLayer, clip, true);
    // With the default rate of 4 the next chop waits at least 0.25 seconds, and longer if the clip
    // is still playing.
    _nextChopTimer = 1 / _chopRate;
    return true;
}

// Changes nothing and asks AllowCut, which Hit does not: the blow itself is passed to each tree
// found.
bool WoodhewChop::WillHitAnyTree() const {
    const auto* point = _hitPoint.get();
    if (!point) return false;
    for (engine::Collider2D* collider : OverlapActionCircle(point->position().xy(), _hitRadius, collidersBuffer))
        if (auto* tree = TreeOf(*collider); tree && tree->AllowCut()) return true;
    return false;
}

void WoodhewChop::OnAnimationEvent(SpriteAnimationsSystem::AnimationEvent* animationEvent) {
    // Without the null test, a null event would match an unassigned field and count as a blow.
    if (animationEvent && animationEvent == _chopAnimationEvent.get()) Hit();
}

void WoodhewChop::Hit() {
    // Played before the point is checked, so the blow is heard even when it meets nothing.
    if (auto* controller = _woodhewCharacterController.get())
        if (auto* sound = controller->AudioSources().Chop.get()) sound->Play();
    const auto* point = _hitPoint.get();
    if (!point) return;
    const engine::Vec2 center = point->position().xy();
    // Damage is a fixed 1 for each collider whose object is killable, trees included if they are;
    // the result is not used.
    for (engine::Collider2D* collider : OverlapActionCircle(center, _hitRadius, collidersBuffer))
        if (auto* killable = collider->gameObject().GetComponent<IKillable>())
            killable->TakeDamage(1, DamageSources::WoodhewAxe, &transform());
    // Looked up afresh: a blow may have moved or removed what the first pass found.
    for (engine::Collider2D* collider : OverlapActionCircle(center, _hitRadius, collidersBuffer))
        if (auto* tree = TreeOf(*collider)) tree->Hit(&transform());
}

}  // namespace Game::Gameplay::Characters::Woodhew
