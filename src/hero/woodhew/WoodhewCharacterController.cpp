/*
 * Turns one snapshot of the player's input per frame into the hero's actions, velocity and
 * displacement. Update first handles the states that bypass input (level completed, frozen).
 * HandleActions then starts punches, chops, carrying and climbing, and Movement works out the
 * velocity, asks Displacement for the step of the current mode and hands it to the motor. Contact
 * flags read before that step come from the previous move, so the order inside Movement matters.
 * Countdown timers link the frames: they buffer presses, allow late jumps and block dashes. The
 * results are finally copied to the animator, which picks clips from them.
 */
#include "hero/woodhew/WoodhewCharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/utils/game/JumpVelocityCalculator.h"
#include "flow/startup/GameEngineConstants.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/CharacterController2d.h"
#include "hero/input/ICharacterInputMap.h"
#include "hero/input/PlayerCharacterInput.h"
#include "hero/level_contracts/IPushable.h"
#include "hero/level_contracts/ITrampoline.h"
#include "hero/woodhew/ICameraShake.h"
#include "hero/woodhew/WoodhewAnimator.h"
#include "hero/woodhew/WoodhewGroundDashHit.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "hero/woodhew/WoodhewStandUpDetector.h"
#include "hero/woodhew/actions/WoodhewAttack.h"
#include "hero/woodhew/actions/WoodhewChop.h"
#include "hero/woodhew/actions/WoodhewDashDealDamage.h"
#include "hero/woodhew/actions/WoodhewFootDamage.h"
#include "hero/woodhew/actions/WoodhewInteract.h"
#include "hero/woodhew/carrying/WoodhewAxeThrow.h"
#include "hero/woodhew/carrying/WoodhewCarrying.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewCharacterController, "Game.Gameplay.Characters.Woodhew.WoodhewCharacterController") {}

namespace {
constexpr int kActionLayer = static_cast<int>(WoodhewAnimator::AnimationLayer::Action);
// The times here are in seconds, since the timers they load are reduced by the frame time. A timer
// at or below zero has run out.
constexpr float kAttackBuffer = 0.15f;
constexpr float kJumpBuffer = 0.1f;
constexpr float kCoyoteTime = 0.2f;
// Ducking needs a clear push down: an axis value of -0.6 does not duck, -0.8 does.
constexpr float kDuckThreshold = -0.7f;
constexpr float kDropThroughTime = 0.2f;
constexpr float kWindZoneSuspension = 0.6f;
constexpr float kWindZoneSpeed = 10;
constexpr float kWindZoneHold = 0.85f;
constexpr float kBlockDashesTime = 0.5f;
constexpr float kPushTime = 0.1f;
constexpr float kCarryingSpeedFactor = 0.75f;
constexpr float kLateTrampolineBonusTime = 0.2f;
constexpr float kOutOfViewTime = 3;
constexpr int kOutOfViewDamage = 99999;
// Where the climbing hero's x is pulled to, from the ladder's own x.
constexpr float kLadderLineOffset = 0.1570106f;
constexpr float kLadderPull = 10;
constexpr float kLevelCompletedSpeed = 10;
// A small push into the ground keeps the motor reporting Below.
constexpr float kGroundPush = -0.05f;
constexpr int kWarpSteps = 100;
}  // namespace

void WoodhewCharacterController::AudioSourcesSet::StopAll() const {
    for (auto* source : {&Jump, &DoubleJump, &SlowFalling, &Death, &GotDamage, &GotDamageTaser, &Chop, &Punch, &Throw,
                         &Pickup, &AxeThrow, &AxeCatch, &Dash, &Smash})
        if (auto* s = source->get()) s->Stop();
}

void WoodhewCharacterController::AudioSourcesSet::Fields(engine::FieldVisitor& v) {
    v.Field("Jump", Jump);
    v.Field("DoubleJump", DoubleJump);
    v.Field("SlowFalling", SlowFalling);
    v.Field("Death", Death);
    v.Field("GotDamage", GotDamage);
    v.Field("GotDamageTaser", GotDamageTaser);
    v.Field("Chop", Chop);
    v.Field("Punch", Punch);
    v.Field("Throw", Throw);
    v.Field("Pickup", Pickup);
    v.Field("AxeThrow", AxeThrow);
    v.Field("AxeCatch", AxeCatch);
    v.Field("Dash", Dash);
    v.Field("Smash", Smash);
}

void WoodhewCharacterController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_gravity", _gravity);
    v.Field("_maxFallSpeed", _maxFallSpeed);
    v.Field("_maxSlowFallSpeed", _maxSlowFallSpeed);
    v.Field("_maxSlowFallHorizontalSpeed", _maxSlowFallHorizontalSpeed);
    v.Field("_jumpHeight", _jumpHeight);
    v.Field("_additionalJumpHeight", _additionalJumpHeight);
    v.Field("_horizontalMovementSpeed", _horizontalMovementSpeed);
    v.Field("_duckingHorizontalMovementSpeed", _duckingHorizontalMovementSpeed);
    v.Field("_dashDistance", _dashDistance);
    v.Field("_dashSpeed", _dashSpeed);
    v.Field("_ladderClimbingSpeed", _ladderClimbingSpeed);
    v.Field("_pushSpeed", _pushSpeed);
    v.Field("_jumpHeightOnFootDamage", _jumpHeightOnFootDamage);
    v.Field("_defaultColliderSize", _defaultColliderSize);
    v.Field("_defaultColliderOffset", _defaultColliderOffset);
    v.Field("_duckColliderSize", _duckColliderSize);
    v.Field("_duckColliderOffset", _duckColliderOffset);
    v.Field("_boxCollider2D", _boxCollider2D);
    v.Field("_characterController2d", _characterController2d);
    v.Field("_health", _health);
    v.Field("_woodhewAttack", _woodhewAttack);
    v.Field("_animator", _animator);
    v.Field("_woodhewCarrying", _woodhewCarrying);
    v.Field("_woodhewChop", _woodhewChop);
    v.Field("_woodhewDashDealDamage", _woodhewDashDealDamage);
    v.Field("_woodhewAxeThrow", _woodhewAxeThrow);
    v.Field("_woodhewFootDamage", _woodhewFootDamage);
    v.Field("_woodhewInteract", _woodhewInteract);
    v.Field("_woodhewStandUpDetector", _woodhewStandUpDetector);
    v.Field("_graphics", _graphics);
    v.Field("_groundHitEffectPrefab", _groundHitEffectPrefab);
    v.Field("_audioSources", _audioSources);
}

// Optional, so the pointer must be checked before each use, as EndDownwardDash does.
void WoodhewCharacterController::InjectDependencies(engine::di::Injector& in) { in.Optional(_cameraShake); }

CharacterController2d* WoodhewCharacterController::CharacterController() const { return _characterController2d.get(); }
WoodhewHealth* WoodhewCharacterController::Health() const { return _health.get(); }
WoodhewAnimator* WoodhewCharacterController::Animator() const { return _animator.get(); }

// Read from the scale, which Movement writes at its very end. Until then this still gives the
// previous frame's facing.
int WoodhewCharacterController::FaceDirection() const { return transform().localScale().x >= 0 ? 1 : -1; }

void WoodhewCharacterController::Awake() {
    _playerCharacterInput = gameObject().GetComponent<Game::Input::PlayerCharacterInput>();
    _characterInputMap = gameObject().GetComponent<Game::Input::ICharacterInputMap>();
    _jumpVfxId = Game::Graphics::VfxPool::Instance()->KeyToId("jump_dust");
    if (auto* health = _health.get()) {
        // Each subscription needs its counterpart in OnDestroy, or the health component would keep
        // calling a destroyed controller.
        health->OnHit += {this, &WoodhewCharacterController::OnDamageTaken};
        health->OnDied += {this, &WoodhewCharacterController::OnDied};
    }
    _outsideScreenTimer = kOutOfViewTime;
}

void WoodhewCharacterController::OnDestroy() {
    if (auto* health = _health.get()) {
        health->OnHit -= {this, &WoodhewCharacterController::OnDamageTaken};
        health->OnDied -= {this, &WoodhewCharacterController::OnDied};
    }
}

// Reading everything once lets HandleActions and Movement decide from the same values. Without an
// input map the default frame is returned.
WoodhewCharacterController::InputFrame WoodhewCharacterController::ReadInput() const {
    InputFrame frame;
    const Game::Input::ICharacterInputMap* input = _characterInputMap;
    if (!input) return frame;
    using Game::Input::CharacterInputActions;
    frame.horizontal = input->HorizontalAxis();
    frame.vertical = input->VerticalAxis();
    frame.jumpDown = input->GetButtonDown(CharacterInputActions::Jump);
    frame.jumpHeld = input->GetButton(CharacterInputActions::Jump);
    frame.attackDown = input->GetButtonDown(CharacterInputActions::Attack);
    frame.attackHeld = input->GetButton(CharacterInputActions::Attack);
    frame.actionDown = input->GetButtonDown(CharacterInputActions::Action);
    frame.throwDown = input->GetButtonDown(CharacterInputActions::AttackThrow);
    return frame;
}

bool WoodhewCharacterController::Carrying() const {
    auto* carrying = _woodhewCarrying.get();
    return carrying && carrying->IsCarrying();
}

bool WoodhewCharacterController::PunchOrChopPlaying() const {
    auto* attack = _woodhewAttack.get();
    auto* chop = _woodhewChop.get();
    return (attack && attack->IsAttacking()) || (chop && chop->IsChopping());
}

// Jumps, trampolines and foot-damage bounces all get their launch speed here, from a height and
// the same gravity that Movement applies.
float WoodhewCharacterController::JumpSpeed(float height) const { return Utils::JumpVelocityCalculator::Calculate(height, _gravity); }

void WoodhewCharacterController::KnockBack(engine::Vec2 force) {
    // Replaces the current velocity instead of adding to it, so a fast fall does not weaken the
    // knock-back. The block on dashes keeps held attack input from starting a new one at once.
    _velocity = force;
    _blockDashesTimer = kBlockDashesTime;
    if (_dashingHorizontal || _dashingDown) EndDash();
}

// Breaks off either dash with no landing effects; EndDownwardDash is the counterpart for a dash
// that strikes something.
void WoodhewCharacterController::EndDash() {
    if (auto* animator = _animator.get())
        if (auto* sprites = animator->Animator()) sprites->ClearAnimations(kActionLayer);
    _dashingHorizontal = false;
    _dashingDown = false;
}

void WoodhewCharacterController::OnDamageTaken(engine::Transform*) {
    if (_dashingHorizontal || _dashingDown) EndDash();
}

void WoodhewCharacterController::OnDied(engine::Transform*) { _audioSources.StopAll(); }

void WoodhewCharacterController::TakeASelfie() {
    auto* animator = _animator.get();
    if (!animator || !animator->Animator()) return;
    animator->Animator()->SetAnimation(kActionLayer, animator->GetClip(WoodhewAnimator::Animation::Selfie, -1));
}

bool WoodhewCharacterController::TryToWarpToGround() {
    auto* motor = _characterController2d.get();
    if (!motor) return false;
    for (int i = 0; i < kWarpSteps; ++i) {
        // Goes down in steps of one unit, up to 100, and stops at the first ground contact. On
        // failure the hero stays where the steps have taken it.
        motor->Move({0, -1});
        if (motor->State.Below) {
            if (auto* animator = _animator.get()) animator->ResetAll();
            return true;
        }
    }
    return false;
}

void WoodhewCharacterController::OnLevelCompleted(bool) {
    _levelCompleted = true;
    if (auto* health = _health.get()) health->SetLevelCompleted(true);
}

void WoodhewCharacterController::Vibrate(float level, float duration) {
    if (_playerCharacterInput) _playerCharacterInput->Vibrate(level, duration);
}

void WoodhewCharacterController::PlayJumpEffects(Core::Audio::AudioSourceRandomClip* sound) {
    if (sound) sound->Play();
    Game::Graphics::VfxPool::Instance()->Play(_jumpVfxId, transform().position(), false, 0, "Default");
    // Without this pause a jump inside a wind zone would at once be overwritten by the zone's
    // constant rise.
    _disableWindZoneTimer = kWindZoneSuspension;
}

void WoodhewCharacterController::Update() {
    const float dt = engine::Time::DeltaTime();
    auto* animator = _animator.get();
    auto* motor = _characterController2d.get();
    // Comes before the freeze check, so a completed level keeps the hero running even while
    // frozen.
    if (_levelCompleted) {
        if (animator) {
            animator->ResetAll();
            animator->Velocity = {kLevelCompletedSpeed, 0};
            animator->Grounded = true;
        }
        // The equal downward part holds the hero to the ground as it runs off: a frame of 0.02 s
        // moves it 0.2 right and up to 0.2 down.
        if (motor) motor->Move({kLevelCompletedSpeed * dt, -kLevelCompletedSpeed * dt});
        return;
    }
    if (_freeze) {
        if (animator) animator->ResetAll();
        return;
    }
    // A hero that is not the main player may stay out of view for 3 s in a row; one visible frame
    // restores the full time. Frozen frames return earlier and do not count. A missing renderer
    // counts as out of view.
    if (!_isMainPlayer) {
        auto* graphics = _graphics.get();
        if (graphics && graphics->isVisible()) {
            _outsideScreenTimer = kOutOfViewTime;
        } else {
            _outsideScreenTimer -= dt;
            if (_outsideScreenTimer <= 0)
                if (auto* health = _health.get()) health->TakeDamage(kOutOfViewDamage, DamageSources::Unknown, nullptr);
        }
    }
    // HandleActions, Movement and the methods they call use the motor without checking it, so this
    // test must stay ahead of them.
    if (!motor) return;
    const InputFrame input = ReadInput();
    HandleActions(input);
    Movement(input);
}

void WoodhewCharacterController::HandleActions(const InputFrame& input) {
    const float dt = engine::Time::DeltaTime();
    const bool below = _characterController2d->State.Below;
    _attackKeyPressedTimer -= dt;
    if (input.attackDown) _attackKeyPressedTimer = kAttackBuffer;
    auto* chop = _woodhewChop.get();
    // In the air a punch needs a neutral stick, because attack with a direction belongs to the
    // dash in TryStartDash. The buffer bridges the landing: a press 0.1 s before touching down
    // still has 0.05 s left.
    if (_attackKeyPressedTimer > 0 && !_dashingHorizontal && !_dashingDown && !_climbingLadder && !Carrying() &&
        !(chop && chop->IsChopping()) && (below || std::fabs(input.horizontal) < DeadZone)) {
        // The buffered press is spent whether or not the punch starts.
        _attackKeyPressedTimer = 0;
        if (auto* attack = _woodhewAttack.get()) attack->Attack();
    }

    if (input.actionDown) {
        auto* carrying = _woodhewCarrying.get();
        // The one action button is resolved by priority: an object in the hands first, then, on
        // the ground only, an interaction, a tree within reach and last a pick-up.
        if (Carrying()) {
            if (input.vertical < -DeadZone)
                carrying->PutDown();
            else
                carrying->Throw();
        } else if (below) {
            auto* interact = _woodhewInteract.get();
            if (interact && interact->CanInteract()) {
                interact->Interact();
            } else if (!_ducking) {
                if (chop && chop->WillHitAnyTree())
                    chop->Chop();
                else if (carrying)
                    carrying->TryToPickAnyObject();
            }
        }
    }

    // Touching a ladder is not enough; climbing starts on an upward push. It ends with a jump, on
    // leaving the trigger, or by pressing down on the ground.
    if (_insideLadderTrigger && input.vertical > DeadZone) _climbingLadder = true;
}

void WoodhewCharacterController::Movement(const InputFrame& input) {
    const float dt = engine::Time::DeltaTime();
    auto& motor = *_characterController2d;

    // Timers run down before they are reloaded below, so a press or ground contact of this frame
    // counts with its full time.
    _jumpKeyPressedTimer -= dt;
    _groundedTimer -= dt;
    _pushTimer -= dt;
    _disableWindZoneTimer -= dt;
    _insideWindZoneTimer -= dt;
    if (input.jumpDown) _jumpKeyPressedTimer = kJumpBuffer;
    // Reloaded on every grounded frame, which leaves 0.2 s after walking off an edge in which a
    // ground jump still works.
    if (motor.State.Below) _groundedTimer = kCoyoteTime;

    // The limit is a negative speed, hence max: with a limit of -20, a fall that would reach -20.5
    // is held at -20.
    _velocity.y = std::max(_velocity.y - _gravity * dt, _maxFallSpeed);
    // Only a downward speed is reset, so a launch given while the ground flag is still set is not
    // cancelled. Landing also restores the horizontal dash.
    if (_velocity.y < 0 && motor.State.Below) {
        _velocity.y = kGroundPush;
        _canDashHorizontal = true;
    } else if (_velocity.y > 0 && motor.State.Above) {
        // Hitting a ceiling ends the rise at once; otherwise the hero would hang there until
        // gravity had used up the speed.
        _velocity.y = 0;
    }

    // Must run before TryJump, which uses the ducking state to choose between dropping through a
    // floor and jumping.
    UpdateDucking(input);
    if (_jumpKeyPressedTimer > 0) TryJump();
    TryStartDash(input);

    auto* axe = _woodhewAxeThrow.get();
    const bool axeInHand = !axe || axe->CanThrow();
    // A fresh press counts as a buffered jump first, so gliding starts only once that buffer is
    // spent or has run out. A hero without an axe component may glide too.
    _slowFalling = input.jumpHeld && !motor.State.Below && _velocity.y < 0 && _jumpKeyPressedTimer <= 0 && !Carrying() &&
                   axeInHand;
    if (auto* glide = _audioSources.SlowFalling.get()) {
        if (_slowFalling) {
            if (!glide->IsPlaying()) glide->Play();
        } else {
            glide->Stop();
        }
    }

    UpdateHorizontalSpeed(input);
    // Applied after the horizontal speed is set, or that call would undo the limit. The vertical
    // limit is negative: a fall of -12 with a limit of -3 becomes -3.
    if (_slowFalling) {
        _velocity.x = std::clamp(_velocity.x, -_maxSlowFallHorizontalSpeed, _maxSlowFallHorizontalSpeed);
        _velocity.y = std::max(_velocity.y, _maxSlowFallSpeed);
    }

    // Runs after gravity and jumping, so the bounce speed replaces whatever they left.
    TryTrampoline();

    if (input.throwDown && !Carrying() && axeInHand && !_slowFalling && !_insideWindZone && axe) axe->Throw();

    // A press shortly after a bounce still earns the bonus: bouncing at 5.00 s and pressing at
    // 5.15 s is within 0.2 s. It also covers a press that TryJump spent in the bounce's own frame,
    // where no time has passed. Setting the time to -1 stops a second bonus from the same bounce.
    if (input.jumpDown)
        if (auto* trampoline = _lastTrampoline.get())
            if (engine::Time::TimeSinceStart() - _lastTrampolineUseTime <= kLateTrampolineBonusTime) {
                _velocity.y = JumpSpeed(trampoline->Height() + trampoline->BonusHeight());
                _lastTrampolineUseTime = -1;
            }

    // The animator is written after the move, so its Grounded value reflects this frame's
    // contacts.
    motor.Move(Displacement(input));
    WriteAnimatorParameters();
    // Only a real change: every transform change makes physics rebuild the hero's colliders.
    const engine::Vec3 scale{_lookRight ? 1.0f : -1.0f, 1, 1};
    if (transform().localScale() != scale) transform().SetLocalScale(scale);
}

void WoodhewCharacterController::UpdateDucking(const InputFrame& input) {
    auto& motor = *_characterController2d;
    const bool wantsToDuck = input.vertical < kDuckThreshold && motor.State.Below && !Carrying();
    // The box is touched only when the state changes, not on every frame spent ducking.
    if (wantsToDuck == _ducking) return;
    auto* box = _boxCollider2D.get();
    if (wantsToDuck) {
        _ducking = true;
        if (box) {
            box->SetSize(_duckColliderSize);
            box->SetOffset(_duckColliderOffset);
        }
        return;
    }
    auto* detector = _woodhewStandUpDetector.get();
    if (detector && !detector->CanStandUp()) return;  // no room: stays ducked
    _ducking = false;
    if (box) {
        box->SetSize(_defaultColliderSize);
        box->SetOffset(_defaultColliderOffset);
    }
}

// A press that finds no jump to make is not consumed. It stays buffered and can still become a
// ground jump if the hero lands within 0.1 s.
void WoodhewCharacterController::TryJump() {
    auto& motor = *_characterController2d;
    if (_ducking) {
        // Drops through a one-way floor; on solid ground the press is simply spent.
        _jumpKeyPressedTimer = 0;
        motor.IgnoreOneWayCollision(kDropThroughTime);
    } else if (_groundedTimer > 0 || _climbingLadder) {
        _velocity.y = JumpSpeed(_jumpHeight);
        _additionalJumps = 1;
        _jumpKeyPressedTimer = 0;
        // Cleared so that the time left for a late jump cannot give a second ground jump in
        // mid-air.
        _groundedTimer = 0;
        _climbingLadder = false;
        PlayJumpEffects(_audioSources.Jump.get());
    } else if (_additionalJumps > 0 && !Carrying()) {
        _velocity.y = JumpSpeed(_additionalJumpHeight);
        _jumpKeyPressedTimer = 0;
        --_additionalJumps;
        PlayJumpEffects(_audioSources.DoubleJump.get());
        // Drops the wind pose held over from a zone already left, so the double jump is shown with
        // the normal air clips.
        _insideWindZoneTimer = 0;
    }
}

void WoodhewCharacterController::TryStartDash(const InputFrame& input) {
    // This timer runs down here and not with the others in Movement, so the method must be called
    // once per frame.
    _blockDashesTimer -= engine::Time::DeltaTime();
    if (_characterController2d->State.Below || _dashingHorizontal || _dashingDown || _blockDashesTimer > 0 || Carrying())
        return;
    // Down wins when both directions are held, and it does not use up the horizontal dash. Attack
    // need only be held, so a dash can also start from a press made earlier.
    if (input.vertical < -DeadZone && input.attackHeld) {
        _dashingDown = true;
    } else if (std::fabs(input.horizontal) >= DeadZone && input.attackHeld && _canDashHorizontal) {
        _dashingHorizontal = true;
        _dashDistanceTravelled = 0;
        // Allows one horizontal dash per flight; landing or entering a wind zone gives it back.
        _canDashHorizontal = false;
        _dashRight = input.horizontal > 0;
    } else {
        return;
    }
    if (auto* sound = _audioSources.Dash.get()) sound->Play();
    if (auto* animator = _animator.get()) animator->Dashed(_dashingDown);
    if (auto* damage = _woodhewDashDealDamage.get()) damage->DashBegin();
}

void WoodhewCharacterController::UpdateHorizontalSpeed(const InputFrame& input) {
    const float h = input.horizontal;
    const bool busy = PunchOrChopPlaying();
    if (std::fabs(h) > DeadZone) {
        float speed = _ducking ? _duckingHorizontalMovementSpeed : _horizontalMovementSpeed;
        if (Carrying()) speed *= kCarryingSpeedFactor;
        // The axis scales the speed: half a push at speed 8 while carrying gives 0.5 * 8 * 0.75 =
        // 3. A punch or chop stops the hero and, below, also locks its facing.
        _velocity.x = busy ? 0 : h * speed;
    } else {
        _velocity.x = 0;
    }
    if (!busy) {
        if (h > DeadZone) _lookRight = true;
        if (h < -DeadZone) _lookRight = false;
    }
}

void WoodhewCharacterController::TryTrampoline() {
    engine::GameObject* under = _characterController2d->GetObjectUnderFoot(0);
    if (!under || !under->CompareTag(Game::GameEngineConstants::TrampolineTag)) return;
    auto* trampoline = under->GetComponent<ITrampoline>();
    if (!trampoline) return;
    float height = trampoline->Height();
    if (_jumpKeyPressedTimer > 0) {
        height += trampoline->BonusHeight();
        // The bonus is already included, so the late-press check in Movement must not grant it
        // again.
        _lastTrampolineUseTime = -1;
    } else {
        _lastTrampolineUseTime = engine::Time::TimeSinceStart();
    }
    // No air jump follows a bounce until a ground jump or a wind zone grants one.
    _additionalJumps = 0;
    _lastTrampoline = trampoline;
    _velocity.y = JumpSpeed(height);
    trampoline->Animate();
}

// The modes are tested in order of priority: horizontal dash, downward dash, wind, ladder, then
// walking or falling. Only the first that applies moves the hero, and most of them also rewrite
// the velocity kept for the next frame.
engine::Vec2 WoodhewCharacterController::Displacement(const InputFrame& input) {
    const float dt = engine::Time::DeltaTime();
    auto& motor = *_characterController2d;
    if (_dashingHorizontal) {
        _attackKeyPressedTimer = 0;
        // Gravity must not build up during the dash; the hero starts to fall from rest when it
        // ends.
        _velocity = {0, 0};
        // The distance counts whole frames: at speed 20 and 0.02 s a frame adds 0.4, so a dash of
        // 3 ends on the eighth frame, after 3.2. The frame that ends it still moves.
        _dashDistanceTravelled += _dashSpeed * dt;
        if (auto* damage = _woodhewDashDealDamage.get()) damage->DealDamageDashHorizontal();
        const float dx = (_dashRight ? 1.0f : -1.0f) * _dashSpeed * dt;
        // Any contact of the last move ends it, the ground's included.
        if (motor.State.HasCollision() || _dashDistanceTravelled >= _dashDistance) EndDash();
        return {dx, 0};
    }
    if (_dashingDown) {
        _attackKeyPressedTimer = 0;
        auto* damage = _woodhewDashDealDamage.get();
        if (damage) damage->DealDamageDashDown();
        // Damage is dealt first so that this frame's hits count. A single hit lets the dash go on;
        // a second one ends it as the ground does.
        if (motor.State.Below || (damage && damage->HitCount() > 1)) EndDownwardDash();
        return {0, -_dashSpeed * dt};
    }
    const float dx = _velocity.x * dt;
    if (_insideWindZone && _disableWindZoneTimer <= 0) {
        // A fixed rise, not a force: gravity's share of this frame is overwritten. The zone also
        // renews the air jump.
        _velocity.y = kWindZoneSpeed;
        _insideWindZoneTimer = kWindZoneHold;
        _additionalJumps = 1;
        return {dx, kWindZoneSpeed * dt};
    }
    if (_climbingLadder) {
        _velocity.x = 0;
        _velocity.y = _ladderClimbingSpeed * input.vertical;
        _lookRight = true;
        float pull = 0;
        if (auto* ladder = _lastLadder.get())
            pull = dt * (ladder->position().x + kLadderLineOffset - transform().position().x) * kLadderPull;
        if (input.vertical < -DeadZone && motor.State.Below) _climbingLadder = false;
        return {pull, _velocity.y * dt};
    }
    return WalkingDisplacement(dx);
}

engine::Vec2 WoodhewCharacterController::WalkingDisplacement(float dx) {
    const float dt = engine::Time::DeltaTime();
    auto& motor = *_characterController2d;
    const float dy = _velocity.y * dt;
    // Walking into a side counts as pushing only if the last move touched something on that same
    // side.
    const bool pushingRight = _velocity.x > DeadZone && motor.State.Right;
    const bool pushingLeft = _velocity.x < -DeadZone && motor.State.Left;
    if (pushingRight || pushingLeft) {
        engine::GameObject* side = pushingRight ? motor.State.LastColliderRight.get() : motor.State.LastColliderLeft.get();
        auto* pushable = side ? side->GetComponent<Common::IPushable>() : nullptr;
        if (pushable) {
            // Renewed even when the prop will not budge, so the push pose shows against a blocked
            // one. The 0.1 s hides single frames without contact.
            _pushTimer = kPushTime;
            if (pushable->AllowPushing()) {
                engine::Vec2 moved;
                // A refused push also stops the hero's own step; an accepted one leaves the
                // walking step as it was.
                if (!pushable->Push(&transform(), (pushingRight ? 1.0f : -1.0f) * _pushSpeed * dt, moved)) dx = 0;
            } else {
                dx = 0;
            }
        }
        return {dx, dy};
    }
    auto* foot = _woodhewFootDamage.get();
    // The bounce shows from the next frame on.
    if (foot && foot->Hit() && _velocity.y < -DeadZone) _velocity.y = JumpSpeed(_jumpHeightOnFootDamage);
    return {dx, dy};
}

void WoodhewCharacterController::EndDownwardDash() {
    const engine::Vec3 position = transform().position();
    // The shake, the world event, the vibration and the ground effect belong to the impact alone;
    // a dash broken off by damage or knock-back has none of them.
    if (_cameraShake) _cameraShake->Shake(0.1f, 1.25f);
    Game::Gameplay::WorldEvents::WorldSimulation::FireEvent(
        Game::Gameplay::WorldEvents::Events::WoodhewGroundDashHit(position.xy()));
    // The flag is cleared directly because EndDash would empty the action layer, where
    // DashFinished puts the landing clip.
    _dashingDown = false;
    if (auto* animator = _animator.get()) animator->DashFinished(true);
    Vibrate(1, 0.1f);
    _blockDashesTimer = kBlockDashesTime;
    if (auto* effect = _groundHitEffectPrefab.get()) engine::Instantiate(*effect, position, engine::Quaternion::Identity());
}

void WoodhewCharacterController::WriteAnimatorParameters() {
    auto* animator = _animator.get();
    if (!animator) return;
    animator->Grounded = _characterController2d->State.Below;
    animator->Velocity = _velocity;
    // The difference between two frames, not divided by time; the animator looks only at its sign.
    // The last velocity must be stored after this line, or the result would always be zero.
    animator->Acceleration = _velocity - _lastVelocity;
    _lastVelocity = _velocity;
    animator->DashingHorizontal = _dashingHorizontal;
    animator->DashingDown = _dashingDown;
    // The timer keeps the floating pose for 0.85 s after the wind last lifted the hero, so a brief
    // exit does not make it flicker.
    animator->InsideWindzone = _insideWindZone || _insideWindZoneTimer > 0;
    animator->ClimbingLadder = _climbingLadder;
    animator->SlowFalling = _slowFalling;
    animator->Ducking = _ducking;
    animator->Push = _pushTimer > 0;
    animator->Carrying = Carrying();
}

void WoodhewCharacterController::OnTriggerEnter2D(engine::Collider2D& other) {
    const auto& go = other.gameObject();
    if (go.CompareTag(Game::GameEngineConstants::WindzoneTag)) {
        _canDashHorizontal = true;
        _insideWindZone = true;
        // Entering a zone cancels the pause left by an earlier jump, so the wind lifts the hero at
        // once.
        _disableWindZoneTimer = 0;
    } else if (go.CompareTag(Game::GameEngineConstants::LadderTag)) {
        _insideLadderTrigger = true;
        // Kept for Displacement, which pulls the climbing hero towards this ladder's line.
        _lastLadder = &other.transform();
    }
}

void WoodhewCharacterController::OnTriggerExit2D(engine::Collider2D& other) {
    const auto& go = other.gameObject();
    if (go.CompareTag(Game::GameEngineConstants::WindzoneTag)) {
        _insideWindZone = false;
    } else if (go.CompareTag(Game::GameEngineConstants::LadderTag)) {
        _insideLadderTrigger = false;
        // Without this the hero could climb on past the end of the ladder, since climbing ignores
        // gravity.
        _climbingLadder = false;
    }
}

}  // namespace Game::Gameplay::Characters::Woodhew
