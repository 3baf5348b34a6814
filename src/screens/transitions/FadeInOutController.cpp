/*
 * Runs the screen transition by moving and scaling a mask under a root object, whose active flag
 * doubles as the "covering" state. FadeIn activates the root and closes the mask; FadeOut opens it
 * and deactivates the root. FadeInOut chains the two through FadeOutDelayed, with callbacks
 * carrying control from step to step. Separately, an initial image fades away once at start-up.
 */
#include "screens/transitions/FadeInOutController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(FadeInOutController, "Game.UI.ViewControllers.FadeInOutController") {}

void FadeInOutController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_root", _root);
    v.Field("_mask", _mask);
    v.Field("_fadeInDuration", _fadeInDuration);
    v.Field("_fadeOutDuration", _fadeOutDuration);
    v.Field("_fadeInEase", _fadeInEase);
    v.Field("_fadeOutEase", _fadeOutEase);
    v.Field("_initialFade", _initialFade);
    v.Field("_audioSource", _audioSource);
}

// --- start-up: the cover is down, the initial fade hides the scene's first frames ---

void FadeInOutController::Awake() {
    _fadingInOut = false;
    // IsCovering reads this flag, so the controller starts out uncovered and the first FadeIn is
    // not cut short.
    if (auto* root = _root.get()) root->SetActive(false);
    if (auto* fade = _initialFade.get()) {
        fade->gameObject().SetActive(true);
        fade->SetColor(engine::Color::White());
    }
}

void FadeInOutController::Start() {
    auto* fade = _initialFade.get();
    if (!fade) return;
    // The tween outlives this call, so the image is held by Ref and checked again in case it is
    // gone by then.
    engine::Ref<engine::ui::Image> ref(fade);
    engine::ui::TweenAlpha(*fade, 0.0f, kInitialFadeSeconds).OnComplete([ref] {
        if (auto* f = ref.get()) f->gameObject().SetActive(false);
    });
}

// --- the transition ---

bool FadeInOutController::IsCovering() const {
    const auto* root = _root.get();
    return root && root->activeSelf();
}

void FadeInOutController::KillMaskTweens() {
    if (auto* mask = _mask.get()) engine::tween::Kill(&mask->transform());
}

void FadeInOutController::FadeIn(Callback completedCallback) {
    // Also taken while the mask is still closing: the running tweens go on and the caller does not
    // wait for them.
    if (IsCovering()) {
        if (completedCallback) completedCallback();
        return;
    }
    if (auto* root = _root.get()) root->SetActive(true);
    auto* mask = _mask.get();
    if (mask) {
        // Start from fully open, wherever the last tween left the mask; the scale then runs from
        // 9764 down to 0.
        mask->transform().SetLocalPosition(kOpenPosition);
        mask->transform().SetLocalScale({kOpenScale, kOpenScale, kOpenScale});
    }
    if (auto* sound = _audioSource.get()) sound->Play();
    KillMaskTweens();
    // Without a mask there is nothing to animate, but the root stays active, so a later FadeOut
    // still has a cover to remove.
    if (!mask) {
        if (completedCallback) completedCallback();
        return;
    }
    engine::Transform& t = mask->transform();
    // Both tweens share duration and ease and so end together; the callback hangs on the scale
    // tween alone so that it runs once.
    engine::tween::LocalMove(t, kClosedPosition, _fadeInDuration).SetEase(_fadeInEase).SetRealTime();
    engine::tween::Scale(t, kClosedScale, _fadeInDuration)
        .SetEase(_fadeInEase)
        .SetRealTime()
        .OnComplete(std::move(completedCallback));
}

void FadeInOutController::FadeOut(Callback completedCallback) {
    if (!IsCovering()) {
        // Already uncovered: the caller's wait is over (an overlapping transition got there first).
        if (completedCallback) completedCallback();
        return;
    }
    // Stops a closing move still under way, which would otherwise pull the mask against the
    // opening one.
    KillMaskTweens();
    engine::Ref<engine::GameObject> root(_root.get());
    auto finish = [root, completedCallback = std::move(completedCallback)] {
        // The callback runs while the root is still active, so IsCovering is true inside it.
        if (completedCallback) completedCallback();
        if (auto* r = root.get()) r->SetActive(false);
    };
    auto* mask = _mask.get();
    if (!mask) {
        finish();
        return;
    }
    engine::Transform& t = mask->transform();
    engine::tween::LocalMove(t, kOpenPosition, _fadeOutDuration).SetEase(_fadeOutEase).SetRealTime();
    engine::tween::Scale(t, kOpenScale, _fadeOutDuration).SetEase(_fadeOutEase).SetRealTime().OnComplete(std::move(finish));
}

engine::Routine FadeInOutController::FadeOutDelayed(float delay, Callback completedCallback) {
    co_await engine::WaitSeconds(delay);
    FadeOut(std::move(completedCallback));
}

void FadeInOutController::FadeInOut(Callback fadeInCallback, Callback completedCallback) {
    _fadingInOut = true;
    engine::Ref<FadeInOutController> self(this);
    // With the default durations and time scale 1 the whole takes 0.5 + 0.5 + 0.5 = 1.5 s. At time
    // scale 0.5 only the hold stretches, to 1 s, making 2 s.
    FadeIn([self, fadeInCallback = std::move(fadeInCallback), completedCallback = std::move(completedCallback)] {
        auto* me = self.get();
        if (!me) return;
        // A delayed uncover still pending belongs to an earlier transition: this one takes over.
        me->StopAllRoutines();
        if (fadeInCallback) fadeInCallback();
        me->StartRoutine(me->FadeOutDelayed(kHoldSeconds, [self, completedCallback] {
            // Cleared first, so FadingInOut is already false when completedCallback runs.
            if (auto* c = self.get()) c->_fadingInOut = false;
            if (completedCallback) completedCallback();
        }));
    });
}

}  // namespace Game::UI::ViewControllers
