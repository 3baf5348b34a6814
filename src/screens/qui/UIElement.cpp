/*
 * Takes a UI element through its states: animating in, idle, animating out, hidden. The first
 * enable fixes the rest pose, which the tweens and resets below rely on, so it must come before
 * any animation. AnimateIn and AnimateOut set a state, start tweens, sleep for the time these
 * report and then set the final state, which the canvas polls. The idle animation is either a
 * looping tween on the rect or a per-frame routine on this element.
 */
#include "screens/qui/UIElement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/qui/UIConditionalInitialTransform.h"
#include "screens/qui/UIMasterCanvas.h"

namespace QUI {

WOODHEW_TYPE(UIElement, "QUI.UIElement") {}
WOODHEW_ENUM(UIElement::State, "QUI.UIElement+State",
             {{"Unknown", 0}, {"Idle", 1}, {"Hidden", 2}, {"AnimatingIn", 3}, {"AnimatingOut", 4}});
WOODHEW_ENUM(UIElement::IdleAnimationType, "QUI.UIElement+IdleAnimationType",
             {{"None", 0}, {"PunchScale", 1}, {"Pulsing", 2}});

namespace {
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1;
}  // namespace

void UIElement::SetMasterCanvas(UIMasterCanvas* master) { _masterCanvas.Reset(master); }

void UIElement::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("EnableAnimationsIn", EnableAnimationsIn);
    v.Field("AnimationsIn", AnimationsIn);
    v.Field("EnableAnimationsOut", EnableAnimationsOut);
    v.Field("AnimationsOut", AnimationsOut);
    v.Field("EnableIdleAnimation", EnableIdleAnimation);
    v.Field("UnscaledTime", UnscaledTime);
    v.Field("IdleAnimation", IdleAnimation);
    v.Field("IdlePunchScale", IdlePunchScale);
    v.Field("IdlePulsing", IdlePulsing);
    v.Field("PulsingAspectRatioScaleScale", PulsingAspectRatioScaleScale);
}

engine::ui::RectTransform& UIElement::Rect() {
    if (!_rectTransform) _rectTransform.Reset(&engine::ui::RequireRect(gameObject()));
    return *_rectTransform;
}

// --- lifecycle ---

void UIElement::OnEnable() {
    engine::Log::Info(gameObject().name() + " UI Element enable started");
    if (!_initialTransformInitialized) InitializeTransform();
    engine::Log::Info(gameObject().name() + " UI Element enable end");
}

// Ends the pulse, which this element hosts; AnimateIn and AnimateOut run on the canvas and are not
// stopped here.
void UIElement::OnDisable() { StopAllRoutines(); }

void UIElement::InitializeTransform() {
    // Done once only: at a later enable the rect may stand at a hidden or half-animated pose,
    // which must not become the rest pose.
    _initialTransformInitialized = true;
    engine::ui::RectTransform& rect = Rect();
    for (UIConditionalInitialTransform* pose : GetComponents<UIConditionalInitialTransform>()) {
        if (!pose->MeetsTheRequirements()) continue;
        _initialAnchoredPosition = pose->InitialAnchoredPosition;
        _initialScale = pose->InitialScale;
        rect.SetAnchoredPosition(_initialAnchoredPosition);
        rect.SetLocalScale(_initialScale);
        return;
    }
    _initialAnchoredPosition = rect.anchoredPosition();
    _initialScale = rect.localScale();
}

// --- in and out ---

engine::RoutineWait UIElement::Wait(float seconds) const {
    // Has to match the clock given to the tweens. On game time with the clock stopped, the wait
    // would not end although the real-time tweens had finished.
    return UnscaledTime ? engine::WaitRealtime(seconds) : engine::WaitSeconds(seconds);
}

engine::Routine UIElement::AnimateIn() {
    engine::Ref<UIElement> self(this);  // the canvas hosts this routine and may outlive the element
    if (!EnableAnimationsIn) {
        StartIdleAnimation();
    } else {
        _state = State::AnimatingIn;
        float wait = AnimationsIn.Animate(Rect(), _initialAnchoredPosition, _initialScale, true, UnscaledTime);
        co_await Wait(wait);
        if (!self) co_return;
        StartIdleAnimation();
    }
    co_await engine::NextFrame();
}

engine::Routine UIElement::AnimateOut() {
    engine::Ref<UIElement> self(this);
    // Must come before the state changes, because StopIdleAnimation resets the pose only while the
    // state is Idle.
    StopIdleAnimation();
    if (!EnableAnimationsOut) {
        _state = State::Hidden;
    } else {
        _state = State::AnimatingOut;
        float wait = AnimationsOut.Animate(Rect(), _initialAnchoredPosition, _initialScale, false, UnscaledTime);
        co_await Wait(wait);
        if (!self) co_return;
        _state = State::Hidden;
    }
    co_await engine::NextFrame();
}

// --- idle ---

void UIElement::StartIdleAnimation() {
    // Set ahead of the checks, so an element with no idle animation also counts as arrived when
    // the canvas polls for Idle.
    _state = State::Idle;
    if (!gameObject().activeInHierarchy() || !EnableIdleAnimation || _animatingIdle) return;
    _animatingIdle = true;
    switch (IdleAnimation) {
        case IdleAnimationType::PunchScale: {
            float p = IdlePunchScale.Power;
            // One power serves all three axes. The loop has no end of its own; StopIdleAnimation
            // ends it by killing the rect's tweens.
            engine::tween::PunchScale(Rect(), {p, p, p}, IdlePunchScale.Duration, kPunchVibrato, kPunchElasticity)
                .SetLoops(-1);
            break;
        }
        case IdleAnimationType::Pulsing: StartRoutine(PulsingRoutine()); break;
        case IdleAnimationType::None: break;
    }
}

void UIElement::StopIdleAnimation() {
    // Limited to Idle because in any other state the reset would cut off a slide or scale under
    // way, or move a hidden element back to its rest pose.
    if (EnableIdleAnimation && _state == State::Idle) {
        // The pulse routine stops before the scale is restored, or its next frame would overwrite
        // it.
        StopAllRoutines();
        engine::ui::RectTransform& rect = Rect();
        engine::tween::Kill(&rect);
        rect.SetAnchoredPosition(_initialAnchoredPosition);
        rect.SetLocalScale(_initialScale);
    }
    // Cleared in every case, so that the next StartIdleAnimation can start the animation again.
    _animatingIdle = false;
}

engine::Routine UIElement::PulsingRoutine() {
    for (;;) {
        ApplyPulse();
        co_await engine::NextFrame();
    }
}

void UIElement::ApplyPulse() {
    const IdlePulsingInfo& p = IdlePulsing;
    // The sine runs from -1 to 1 and is mapped to 0 to 1. With the default scales, -1 gives 0.9 of
    // rest, 0 gives 1.0 and 1 gives 1.1; at speed 1.25 a full pulse takes about 5 seconds.
    float s = std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * p.SpeedComponent + p.TimeOffset);
    float a = std::clamp((s + 1) * 0.5f, 0.0f, 1.0f);
    // The pulse overwrites the whole scale each frame, so the aspect ratio factor has to be
    // multiplied in here to have an effect.
    float factor = PulsingAspectRatioScaleScale ? PulsingAspectRatioScaleScale->LastOutput() : 1.0f;
    // Computed from the rest scale, not the current one, so no error builds up over the frames.
    auto axis = [&](float rest) { return (rest * p.MinScale + (rest * p.MaxScale - rest * p.MinScale) * a) * factor; };
    Rect().SetLocalScale({axis(_initialScale.x), axis(_initialScale.y), axis(_initialScale.z)});
}

}  // namespace QUI
