/*
 * Maps the controller's parameters to clips on a stack of sprite layers. Each Update gives every
 * locomotion layer a clip or clears it, and a cleared layer lets the ones below show through. The
 * layer methods write only their own layer, so they don't depend on each other's order. Dashes and
 * hits arrive as calls from outside and use the two event layers, which Update leaves alone. Clips
 * are looked up by animation in a serialized list, and a missing entry yields null.
 */
#include "hero/woodhew/WoodhewAnimator.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/world_events/WorldSimulation.h"

namespace Game::Gameplay::Characters::Woodhew {

using SpriteAnimationsSystem::AnimationPlaybackContext;
using SpriteAnimationsSystem::FramesAnimationClip;

WOODHEW_TYPE(WoodhewAnimator, "Game.Gameplay.Characters.Woodhew.WoodhewAnimator") {}

WOODHEW_ENUM(WoodhewAnimator::AnimationLayer, "Game.Gameplay.Characters.Woodhew.WoodhewAnimator+AnimationLayer",
             {{"Idle", 0}, {"IdleHandsUp", 1}, {"Grounded", 2}, {"Air", 3}, {"Action", 4}, {"Ladder", 5}, {"Death", 6},
              {"Max", 7}});

// The names and numbers repeat the enum in the header by hand, so both lists must be changed
// together.
WOODHEW_ENUM(WoodhewAnimator::Animation, "Game.Gameplay.Characters.Woodhew.WoodhewAnimator+Animation",
             {{"Attack", 0}, {"AxeAttack", 1}, {"AxeThrow", 2}, {"Dash", 3}, {"DashDown", 4}, {"Death", 5},
              {"DoubleJump", 6}, {"Drop", 7}, {"Duck", 8}, {"DuckPush", 9}, {"DuckWalk", 10}, {"DuckIn", 11},
              {"GetHit", 12}, {"GetHitElectro", 13}, {"HandsUpIdle", 14}, {"HandsUpInAir", 15},
              {"HandsUpJumpGoingUp", 16}, {"HandsUpJumpSlowingDownTransition", 17},
              {"HandsUpJumpStartFallingDown", 18}, {"HandsUpJumpStartFallingDownLoop", 19},
              {"HandsUpJumpStartSlowingDown", 20}, {"HandsUpRun", 21}, {"Idle", 22}, {"IdleBlink", 23},
              {"JumpAxeThrow", 24}, {"JumpAttack", 25}, {"JumpGoingUp", 26}, {"JumpSlowingDownTransition", 27},
              {"JumpStartFallingDown", 28}, {"JumpStartFallingDownLoop", 29}, {"JumpStartSlowingDown", 30},
              {"JumpThrow", 31}, {"LadderClimb", 32}, {"Pickup", 33}, {"Push", 34}, {"PutDown", 35}, {"Run", 36},
              {"RunChangeDirection", 37}, {"RunSlide", 38}, {"Selfie", 39}, {"SlowFall", 40}, {"Throw", 41},
              {"Walk", 42}});

namespace {
// Max is one past the last layer, so this is 7, for layers 0 to 6.
constexpr int kLayers = static_cast<int>(WoodhewAnimator::AnimationLayer::Max);
constexpr float kMovingSpeed = 0.5f;
// The carrying twin of an air animation is the value 10 lower.
constexpr int kHandsUpOffset = 10;
}  // namespace

void WoodhewAnimator::AnimationInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Animation", Animation);
    v.Field("Clips", Clips);
}

void WoodhewAnimator::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_spriteRendererAnimator", _spriteRendererAnimator);
    v.Field("_animations", _animations);
}

void WoodhewAnimator::Awake() {
    if (auto* animator = _spriteRendererAnimator.get()) animator->Initialize(kLayers);
}

void WoodhewAnimator::Start() { _idleLoopsCount = 4; }

const WoodhewAnimator::AnimationInfo* WoodhewAnimator::FindInfo(Animation animation) const {
    for (const auto& info : _animations)
        if (info.Animation == animation) return &info;
    return nullptr;
}

FramesAnimationClip* WoodhewAnimator::GetClip(Animation animation, int clipIndex) const {
    const AnimationInfo* info = FindInfo(animation);
    if (!info || info->Clips.empty()) return nullptr;
    const int count = static_cast<int>(info->Clips.size());
    if (clipIndex < 0) clipIndex = engine::Random::Default().Range(0, count);
    if (clipIndex >= count) clipIndex = count - 1;
    return info->Clips[static_cast<size_t>(clipIndex)].get();
}

WoodhewAnimator::AnimationInfo WoodhewAnimator::GetAnimationInfo(Animation animation) const {
    const AnimationInfo* info = FindInfo(animation);
    return info ? *info : AnimationInfo{};
}

void WoodhewAnimator::ResetAll() {
    // With all of these off, the next Update clears the ground, ladder and hands-up layers, but
    // the air layer keeps its clip: Grounded is false and the vertical speed is 0, which selects
    // nothing there.
    Grounded = DashingHorizontal = DashingDown = InsideWindzone = ClimbingLadder = SlowFalling = Ducking = Push =
        Carrying = false;
    Velocity = {0, 0};
    Acceleration = {0, 0};
}

// Needs a live animator reference; Update checks it once on behalf of all the layer methods. A
// clip is drawn anew on each call, so for as long as a state lasts this happens every frame.
std::shared_ptr<AnimationPlaybackContext> WoodhewAnimator::SetOnLayer(AnimationLayer layer, Animation animation) {
    return _spriteRendererAnimator->SetAnimation(static_cast<int>(layer), GetClip(animation, -1));
}

void WoodhewAnimator::Clear(AnimationLayer layer) { _spriteRendererAnimator->ClearAnimations(static_cast<int>(layer)); }

void WoodhewAnimator::Dashed(bool down) {
    auto* animator = _spriteRendererAnimator.get();
    if (!animator) return;
    const int action = static_cast<int>(AnimationLayer::Action);
    if (down) {
        // DashDown clips are used by position: 0 is set, 1 is added behind it, and DashFinished
        // shows 2. Their order in the entry therefore matters. With only two clips, index 2 gives
        // clip 1 again.
        animator->SetAnimation(action, GetClip(Animation::DashDown, 0));
        animator->AddAnimation(action, GetClip(Animation::DashDown, 1));
    } else {
        animator->SetAnimation(action, GetClip(Animation::Dash, -1));
    }
}

// A downward dash ends with its own closing clip, so the layer is replaced; a horizontal one has
// none, so the layer is just cleared.
void WoodhewAnimator::DashFinished(bool down) {
    auto* animator = _spriteRendererAnimator.get();
    if (!animator) return;
    const int action = static_cast<int>(AnimationLayer::Action);
    if (down)
        animator->SetAnimation(action, GetClip(Animation::DashDown, 2), true);
    else
        animator->ClearAnimations(action);
}

// The hit clip goes on the highest layer, so it also covers a running action or ladder clip.
void WoodhewAnimator::GotDamage() {
    if (auto* animator = _spriteRendererAnimator.get())
        animator->SetAnimation(static_cast<int>(AnimationLayer::Death), GetClip(Animation::GetHit, -1), true);
}

void WoodhewAnimator::GotDamageTaser() {
    if (auto* animator = _spriteRendererAnimator.get())
        animator->SetAnimation(static_cast<int>(AnimationLayer::Death), GetClip(Animation::GetHitElectro, -1), true);
}

void WoodhewAnimator::Update() {
    if (!_spriteRendererAnimator) return;
    // Paused or frozen: every layer keeps what it shows.
    if (engine::Time::TimeScale() == 0 || Game::Gameplay::WorldEvents::WorldSimulation::Freeze) return;
    UpdateIdleLayer();
    UpdateGroundedLayer();
    UpdateAirLayer();
    UpdateLadderLayer();
    UpdateIdleHandsUpLayer();
}

void WoodhewAnimator::UpdateIdleLayer() {
    auto* animator = _spriteRendererAnimator.get();
    const int idle = static_cast<int>(AnimationLayer::Idle);
    if (!_idleContext) {
        _idleContext = animator->SetAnimation(idle, GetClip(Animation::Idle, -1), true);
        return;
    }
    // The idle layer changes only at the end of a loop, so a blink never cuts an idle clip short.
    if (!_idleContext->ReachedEndOfLoopThisFrame) return;
    // The first blink comes after five idle loops, every later one after four.
    const int before = _idleLoopsCount--;
    // Counting from 4, the loop ends read 4, 3, 2, 1, 0, and the fifth starts the blink. The
    // blink's own end then reads the renewed 4, which leaves 3, 2, 1, 0 for four idle loops.
    if (before <= 0) {
        _idleContext = animator->SetAnimation(idle, GetClip(Animation::IdleBlink, -1), true);
        _idleLoopsCount = 4;
    } else {
        _idleContext = animator->SetAnimation(idle, GetClip(Animation::Idle, -1), true);
    }
}

void WoodhewAnimator::UpdateGroundedLayer() {
    const bool moving = std::fabs(Velocity.x) > kMovingSpeed;
    // Ducking is tested before Grounded, so a duck pose survives a frame without ground contact.
    // Standing upright clears the layer, which uncovers the idle or carrying pose.
    if (Ducking) {
        SetOnLayer(AnimationLayer::Grounded, moving ? (Push ? Animation::DuckPush : Animation::DuckWalk) : Animation::Duck);
    } else if (Grounded && moving) {
        SetOnLayer(AnimationLayer::Grounded, Carrying ? Animation::HandsUpRun : Push ? Animation::Push : Animation::Run);
    } else {
        Clear(AnimationLayer::Grounded);
    }
}

void WoodhewAnimator::UpdateAirLayer() {
    // Tested before Grounded, so inside a wind zone the floating pose shows even while the hero
    // touches the ground.
    if (SlowFalling || InsideWindzone) {
        SetOnLayer(AnimationLayer::Air, Animation::SlowFall);
        return;
    }
    if (Grounded) {
        Clear(AnimationLayer::Air);
        return;
    }
    // Acceleration is the velocity change since the last frame, and only its sign counts. A jump
    // from -0.05 to 15 gives +15.05 and picks JumpGoingUp; a frame later gravity makes it
    // negative, and JumpStartSlowingDown follows until the speed drops below zero.
    const float vy = Velocity.y, ay = Acceleration.y;
    int chosen = -1;
    if (vy > 0 && ay > 0)
        chosen = static_cast<int>(Animation::JumpGoingUp);
    else if (vy > 0 && ay < 0)
        chosen = static_cast<int>(Animation::JumpStartSlowingDown);
    else if (vy < 0)
        chosen = static_cast<int>(Animation::JumpStartFallingDownLoop);
    if (chosen < 0) return;  // rising steadily, or still: keep what the layer holds
    // This relies on the enum's numbering: 26 becomes 16, 30 becomes 20 and 29 becomes 19.
    // Renumbering either group breaks it.
    if (Carrying) chosen -= kHandsUpOffset;
    SetOnLayer(AnimationLayer::Air, static_cast<Animation>(chosen));
}

void WoodhewAnimator::UpdateLadderLayer() {
    if (!ClimbingLadder) {
        Clear(AnimationLayer::Ladder);
        return;
    }
    auto context = SetOnLayer(AnimationLayer::Ladder, Animation::LadderClimb);
    // Decided again each frame, so the climb clip stops while the hero hangs still and runs on
    // once it moves up or down faster than 0.1.
    if (context) context->Paused = std::fabs(Velocity.y) <= 0.1f;
}

void WoodhewAnimator::UpdateIdleHandsUpLayer() {
    if (Carrying)
        SetOnLayer(AnimationLayer::IdleHandsUp, Animation::HandsUpIdle);
    else
        Clear(AnimationLayer::IdleHandsUp);
}

}  // namespace Game::Gameplay::Characters::Woodhew
