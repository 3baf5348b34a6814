/*
 * Plays a character's idle clip and interrupts it at random intervals with one of that character's
 * other clips. SetCharacter picks the entry, starts its idle and arms the timer; Update counts the
 * timer down and starts an interstitial. When that clip reports completion, a short routine waits
 * and puts the idle back. Both paths go through Current, which gives null for an index outside the
 * list, so an empty list leaves the component idle without errors.
 */
#include "screens/results/SuccessCharacterAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/ImageAnimator.h"

namespace Game::UI::Views {

WOODHEW_TYPE(SuccessCharacterAnimation, "Game.UI.Views.SuccessCharacterAnimation") {}

void SuccessCharacterAnimation::CharacterInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Character", Character);
    v.Field("IdleAnimationClip", IdleAnimationClip);
    v.Field("InterstitialClips", InterstitialClips);
}

void SuccessCharacterAnimation::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_imageAnimator", _imageAnimator);
    v.Field("_characters", _characters);
    v.Field("_minMaxInterstitialDelay", _minMaxInterstitialDelay);
}

void SuccessCharacterAnimation::Awake() {
    // Entry 0 is the default until SetCharacter chooses; with no entries the index stays -1.
    if (!_characters.empty()) _currentCharacter = 0;
}

const SuccessCharacterAnimation::CharacterInfo* SuccessCharacterAnimation::Current() const {
    if (_currentCharacter < 0 || _currentCharacter >= static_cast<int>(_characters.size())) return nullptr;
    return &_characters[_currentCharacter];
}

Game::Character SuccessCharacterAnimation::CurrentCharacter() const {
    const CharacterInfo* info = Current();
    return info ? info->Character : Game::Character::None;
}

float SuccessCharacterAnimation::NextInterstitialDelay() const {
    return engine::Random::Default().Range(_minMaxInterstitialDelay.x, _minMaxInterstitialDelay.y);
}

void SuccessCharacterAnimation::PlayIdle() {
    const CharacterInfo* info = Current();
    auto* animator = _imageAnimator.get();
    if (info && animator && info->IdleAnimationClip) animator->SetAnimation(0, info->IdleAnimationClip.get(), true, true);
}

void SuccessCharacterAnimation::SetCharacter(Game::Character character) {
    // No break, so with duplicate entries the later one wins.
    for (int i = 0; i < static_cast<int>(_characters.size()); ++i)
        if (_characters[i].Character == character) _currentCharacter = i;
    PlayIdle();
    // Gives the new idle a full delay before its first interruption. Without this call the timer
    // starts at 0 and the first Update already tries an interstitial.
    _nextInterstitialTimer = NextInterstitialDelay();
}

engine::Routine SuccessCharacterAnimation::Co_SetIdleAnimationDelayed(float seconds) {
    // The component may be destroyed during the wait; the Ref lets the routine notice that before
    // it touches any member.
    engine::Ref<SuccessCharacterAnimation> self(this);
    co_await engine::WaitSeconds(seconds);
    if (self) PlayIdle();
}

void SuccessCharacterAnimation::Update() {
    _nextInterstitialTimer -= engine::Time::DeltaTime();
    if (_nextInterstitialTimer > 0) return;
    // Rearmed before the checks below, so a character without clips waits a whole delay instead of
    // trying again each frame. The delay, 2 to 4 s by default, counts from the start of the clip
    // and not from its end.
    _nextInterstitialTimer = NextInterstitialDelay();
    const CharacterInfo* info = Current();
    auto* animator = _imageAnimator.get();
    if (!info || !animator || info->InterstitialClips.empty()) return;
    const int pick = engine::Random::Default().Range(0, static_cast<int>(info->InterstitialClips.size()));
    auto* clip = info->InterstitialClips[pick].get();
    if (!clip) return;
    auto context = animator->SetAnimation(0, clip, true, true);
    if (!context) return;
    engine::Ref<SuccessCharacterAnimation> self(this);
    // Captures a Ref and not a bare this, since the clip may complete after the component is gone.
    // The idle is looked up when it plays, so a character changed in the meantime gets its own
    // clip.
    context->CompletedCallback = [self] {
        if (self) self->StartRoutine(self->Co_SetIdleAnimationDelayed(kIdleAgainDelay));
    };
}

}  // namespace Game::UI::Views
