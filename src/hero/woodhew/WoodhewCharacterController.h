#pragma once
// The live hero: reads the player's input once per frame, decides every movement by hand on top
// of the raycast box motor and drives the hero's sibling components (health, actions, carrying,
// the axe, the animator). Modes are flags and countdowns in seconds, not a state machine.
// The lumberjack and the bear are this same component on different templates.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "hero/characters/IFreezeable.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine
namespace engine::render {
class SpriteRenderer;
}
namespace Core::Audio {
class AudioSourceRandomClip;
}
namespace Game::Gameplay {
class CharacterController2d;
class ITrampoline;
}  // namespace Game::Gameplay
namespace Game::Input {
class ICharacterInputMap;
class PlayerCharacterInput;
}  // namespace Game::Input

namespace Game::Gameplay::Characters::Woodhew {

class ICameraShake;
class WoodhewAnimator;
class WoodhewAttack;
class WoodhewAxeThrow;
class WoodhewCarrying;
class WoodhewChop;
class WoodhewDashDealDamage;
class WoodhewFootDamage;
class WoodhewHealth;
class WoodhewInteract;
class WoodhewStandUpDetector;

class WoodhewCharacterController : public engine::Behaviour, public IFreezeable, public engine::di::IInjectable {
public:
    // Axis magnitude beyond which a stick counts as pushed.
    static constexpr float DeadZone = 0.5f;

    // The hero's 14 sounds, in this order.
    struct AudioSourcesSet {
        engine::Ref<Core::Audio::AudioSourceRandomClip> Jump, DoubleJump, SlowFalling, Death, GotDamage, GotDamageTaser,
            Chop, Punch, Throw, Pickup, AxeThrow, AxeCatch, Dash, Smash;

        void StopAll() const;
        void Fields(engine::FieldVisitor& v);
    };

    // State the camera, the players controller and the hero's components read.
    bool Ducking() const { return _ducking; }
    bool SlowFalling() const { return _slowFalling; }
    bool ClimbingLadder() const { return _climbingLadder; }
    bool InsideLadderTrigger() const { return _insideLadderTrigger; }
    bool DashingHorizontal() const { return _dashingHorizontal; }
    bool DashingDown() const { return _dashingDown; }
    bool LevelCompleted() const { return _levelCompleted; }
    engine::Vec2 Velocity() const { return _velocity; }
    CharacterController2d* CharacterController() const;
    WoodhewHealth* Health() const;
    WoodhewAnimator* Animator() const;
    AudioSourcesSet AudioSources() const { return _audioSources; }
    // The input adapter on the same object; none before it is found (or without one).
    Game::Input::ICharacterInputMap* Input() const { return _characterInputMap; }
    // 1 when the object's x scale is zero or positive, else -1.
    int FaceDirection() const;
    // The enemies' player-focus check asks it; the hero never sneaks.
    bool Sneaking() const { return false; }

    // Set by the players controller.
    bool Freeze() const override { return _freeze; }
    void SetFreeze(bool freeze) override { _freeze = freeze; }
    bool IsMainPlayer() const { return _isMainPlayer; }
    void SetIsMainPlayer(bool main) { _isMainPlayer = main; }

    // The damage rules and the forced knock-back areas: the velocity becomes the force, a running
    // dash ends, and no dash may start for 0.5 s.
    void KnockBack(engine::Vec2 force);
    // The checkpoints: a random selfie clip on the Action layer.
    void TakeASelfie();
    // Steps down one unit at a time (at most 100) until the motor stands on something; false when
    // nothing was found. The gameplay state calls it after spawning.
    bool TryToWarpToGround();
    // From then on the hero walks right, ignores input and takes no damage.
    void OnLevelCompleted(bool atFinishPoint);
    // The player's controllers rumble (nothing without an input adapter).
    void Vibrate(float level, float duration);

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    // This frame's input, sampled once; all zero without an input adapter.
    struct InputFrame {
        float horizontal = 0, vertical = 0;
        bool jumpDown = false, jumpHeld = false;
        bool attackDown = false, attackHeld = false;
        bool actionDown = false, throwDown = false;
    };

    InputFrame ReadInput() const;
    void HandleActions(const InputFrame& input);
    void Movement(const InputFrame& input);
    void UpdateDucking(const InputFrame& input);
    void TryJump();
    void TryStartDash(const InputFrame& input);
    void UpdateHorizontalSpeed(const InputFrame& input);
    void TryTrampoline();
    engine::Vec2 Displacement(const InputFrame& input);
    engine::Vec2 WalkingDisplacement(float dx);
    void EndDownwardDash();
    void WriteAnimatorParameters();
    void PlayJumpEffects(Core::Audio::AudioSourceRandomClip* sound);
    void EndDash();
    bool Carrying() const;
    bool PunchOrChopPlaying() const;
    float JumpSpeed(float height) const;
    void OnDamageTaken(engine::Transform* hero);
    void OnDied(engine::Transform* hero);

    // Tuning.
    float _gravity = 50;
    float _maxFallSpeed = -20;
    float _maxSlowFallSpeed = -4;
    float _maxSlowFallHorizontalSpeed = 4;
    float _jumpHeight = 2;
    float _additionalJumpHeight = 2;
    float _horizontalMovementSpeed = 8;
    float _duckingHorizontalMovementSpeed = 4;
    float _dashDistance = 4;
    float _dashSpeed = 12;
    float _ladderClimbingSpeed = 4;
    float _pushSpeed = 5;
    float _jumpHeightOnFootDamage = 2;
    engine::Vec2 _defaultColliderSize{1, 1};
    engine::Vec2 _defaultColliderOffset;
    engine::Vec2 _duckColliderSize{1, 0.5f};
    engine::Vec2 _duckColliderOffset;

    // Siblings and scene services.
    engine::Ref<engine::BoxCollider2D> _boxCollider2D;
    engine::Ref<CharacterController2d> _characterController2d;
    engine::Ref<WoodhewHealth> _health;
    engine::Ref<WoodhewAttack> _woodhewAttack;
    engine::Ref<WoodhewAnimator> _animator;
    engine::Ref<WoodhewCarrying> _woodhewCarrying;
    engine::Ref<WoodhewChop> _woodhewChop;
    engine::Ref<WoodhewDashDealDamage> _woodhewDashDealDamage;
    engine::Ref<WoodhewAxeThrow> _woodhewAxeThrow;
    engine::Ref<WoodhewFootDamage> _woodhewFootDamage;
    engine::Ref<WoodhewInteract> _woodhewInteract;
    engine::Ref<WoodhewStandUpDetector> _woodhewStandUpDetector;
    engine::Ref<engine::render::SpriteRenderer> _graphics;
    engine::Ref<engine::GameObject> _groundHitEffectPrefab;
    AudioSourcesSet _audioSources;
    ICameraShake* _cameraShake = nullptr;
    Game::Input::ICharacterInputMap* _characterInputMap = nullptr;
    Game::Input::PlayerCharacterInput* _playerCharacterInput = nullptr;

    // Running state.
    engine::Vec2 _velocity;
    engine::Vec2 _lastVelocity;
    bool _lookRight = true;
    int _additionalJumps = 0;
    bool _dashingHorizontal = false;
    bool _dashRight = false;
    float _dashDistanceTravelled = 0;
    bool _canDashHorizontal = false;
    bool _dashingDown = false;
    float _blockDashesTimer = 0;
    bool _insideWindZone = false;
    float _insideWindZoneTimer = 0;
    float _disableWindZoneTimer = 0;
    bool _slowFalling = false;
    bool _ducking = false;
    float _attackKeyPressedTimer = 0;
    float _jumpKeyPressedTimer = 0;
    float _groundedTimer = 0;
    engine::Ref<ITrampoline> _lastTrampoline;
    double _lastTrampolineUseTime = -1;
    bool _insideLadderTrigger = false;
    bool _climbingLadder = false;
    engine::Ref<engine::Transform> _lastLadder;
    float _pushTimer = 0;
    int _jumpVfxId = -1;
    bool _levelCompleted = false;
    float _outsideScreenTimer = 3;
    bool _freeze = false;
    bool _isMainPlayer = false;
};

}  // namespace Game::Gameplay::Characters::Woodhew
