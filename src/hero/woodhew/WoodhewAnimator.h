#pragma once
// Chooses the hero's frame animations on the layered sprite animator. The locomotion layers
// (idle, carrying pose, ground, air, ladder) are picked anew every frame from the parameters the
// controller writes; the Action and Death layers are set by events of the hero's components.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewAnimator : public engine::Behaviour {
public:
    // Also the sprite animator's layer indices; a higher layer hides the lower ones.
    enum class AnimationLayer { Idle = 0, IdleHandsUp = 1, Grounded = 2, Air = 3, Action = 4, Ladder = 5, Death = 6, Max = 7 };

    enum class Animation {
        Attack = 0, AxeAttack = 1, AxeThrow = 2, Dash = 3, DashDown = 4, Death = 5, DoubleJump = 6, Drop = 7,
        Duck = 8, DuckPush = 9, DuckWalk = 10, DuckIn = 11, GetHit = 12, GetHitElectro = 13, HandsUpIdle = 14,
        HandsUpInAir = 15, HandsUpJumpGoingUp = 16, HandsUpJumpSlowingDownTransition = 17,
        HandsUpJumpStartFallingDown = 18, HandsUpJumpStartFallingDownLoop = 19, HandsUpJumpStartSlowingDown = 20,
        HandsUpRun = 21, Idle = 22, IdleBlink = 23, JumpAxeThrow = 24, JumpAttack = 25, JumpGoingUp = 26,
        JumpSlowingDownTransition = 27, JumpStartFallingDown = 28, JumpStartFallingDownLoop = 29,
        JumpStartSlowingDown = 30, JumpThrow = 31, LadderClimb = 32, Pickup = 33, Push = 34, PutDown = 35, Run = 36,
        RunChangeDirection = 37, RunSlide = 38, Selfie = 39, SlowFall = 40, Throw = 41, Walk = 42,
    };

    // The clips among which one is chosen for an animation.
    struct AnimationInfo {
        WoodhewAnimator::Animation Animation = WoodhewAnimator::Animation::Idle;
        std::vector<engine::Ref<SpriteAnimationsSystem::FramesAnimationClip>> Clips;

        void Fields(engine::FieldVisitor& v);
    };

    // Parameters, written by the controller once per frame.
    bool Grounded = false;
    engine::Vec2 Velocity;
    engine::Vec2 Acceleration;
    bool DashingHorizontal = false;
    bool DashingDown = false;
    bool InsideWindzone = false;
    bool ClimbingLadder = false;
    bool SlowFalling = false;
    bool Ducking = false;
    bool Push = false;
    bool Carrying = false;

    SpriteAnimationsSystem::SpriteRendererAnimator* Animator() const { return _spriteRendererAnimator.get(); }

    // The first entry of the animation decides: a negative index picks a clip at random, an index
    // past the last gives the last; none when the animation has no entry (or no clips).
    SpriteAnimationsSystem::FramesAnimationClip* GetClip(Animation animation, int clipIndex) const;
    // The first entry of the animation, or an empty one.
    AnimationInfo GetAnimationInfo(Animation animation) const;

    // Every parameter false, both vectors zero.
    void ResetAll();
    void Dashed(bool down);
    void DashFinished(bool down);
    void GotDamage();
    void GotDamageTaser();
    void Jumped() {}

    int IdleLoopsCount() const { return _idleLoopsCount; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const AnimationInfo* FindInfo(Animation animation) const;
    // Sets a random clip of the animation on the layer, not forced.
    std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext> SetOnLayer(AnimationLayer layer, Animation animation);
    void Clear(AnimationLayer layer);
    void UpdateIdleLayer();
    void UpdateGroundedLayer();
    void UpdateAirLayer();
    void UpdateLadderLayer();
    void UpdateIdleHandsUpLayer();

    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _spriteRendererAnimator;
    std::vector<AnimationInfo> _animations;
    int _idleLoopsCount = 4;
    std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext> _idleContext;
};

}  // namespace Game::Gameplay::Characters::Woodhew
