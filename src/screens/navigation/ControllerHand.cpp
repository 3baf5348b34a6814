/*
 * Drives the pointing hand from the UI selection, one small state machine per frame. Update first
 * settles the target, then fades, glides or places the hand, and pulses its scale last. Two flags
 * keep intent and picture apart: _handTargetVisibility says whether the hand should be shown,
 * _handVisible stays true until a fade-out has finished. Each of the three tweens has a slot that
 * empties when its tween ends, and the frame logic reads those slots to choose between gliding and
 * snapping.
 */
#include "screens/navigation/ControllerHand.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "screens/navigation/ScreensEventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "screens/input/ActiveInputHelper.h"
#include "screens/navigation/ControllerHandTarget.h"

namespace tween = engine::tween;
using engine::Vec3;

WOODHEW_TYPE(ControllerHand, "ControllerHand") {}

void ControllerHand::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("HandTrans", _handTrans);
    v.Field("HandImage", _handImage);
    v.Field("NormalScale", _normalScale);
    v.Field("NormalEulerAngles", _normalEulerAngles);
    v.Field("HandMoveTime", _handMoveTime);
    v.Field("HandMoveEase", _handMoveEase);
    v.Field("HandShowTime", _handShowTime);
    v.Field("HandShowEase", _handShowEase);
    v.Field("HandHideTime", _handHideTime);
    v.Field("HandHideEase", _handHideEase);
}

void ControllerHand::OnEnable() { _eventSystem.Reset(Navigation::ScreensEventSystem()); }

// --- the frame ---

void ControllerHand::Update() {
    // A new target glides only when the hand is already shown; a hidden hand goes through Show
    // instead. PlaceAtTarget waits for the glide to end, since it would snap the hand to the goal,
    // and from then on it follows a moving element each frame.
    const bool isNew = AcquireTarget();
    if (_handTargetVisibility) {
        if (!_handTarget) Hide();
        else if (isNew) Glide();
        else if (!_handMoveTween.IsActive()) PlaceAtTarget();
    } else if (_handTarget) {
        Show();
    }
    ApplyPulse();
}

bool ControllerHand::AcquireTarget() {
    const InputKind kind = ActiveInputHelper::LastInput();
    engine::GameObject* candidate = nullptr;
    if (kind == InputKind::Keyboard || kind == InputKind::Joystick) {
        engine::ui::EventSystem* events = EventSystem();
        engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
        if (selected && selected->activeInHierarchy()) candidate = selected;
    }
    // Dropping the target here makes the same element count as new when it is selected again. An
    // element that is selected but inactive in the hierarchy is treated as no selection.
    if (!candidate) {
        _handTarget.Reset(nullptr);
        return false;
    }
    if (candidate == _handTarget.get()) return false;
    _handTarget.Reset(candidate);
    auto* canvas = candidate->GetComponentInParent<engine::ui::Canvas>(true);
    _targetCanvas.Reset(canvas ? canvas->rootCanvas() : nullptr);
    return true;
}

// --- showing and hiding ---

void ControllerHand::Hide() {
    // The intent changes at once, so the next Update does not start a second fade. _handVisible
    // changes only when the fade completes, which keeps the pulse running until then; without an
    // image there is nothing to fade and it changes now.
    _handTargetVisibility = false;
    KillSlot(_handShowTween);
    KillSlot(_handMoveTween);
    auto* image = _handImage.get();
    if (!image) {
        _handVisible = false;
        return;
    }
    // The fade can outlast this component, so the callback holds a Ref and tests it before
    // writing.
    engine::Ref<ControllerHand> self(this);
    tween::Sequence fade;
    fade.Append(engine::ui::TweenAlpha(*image, 0, _handHideTime).SetEase(_handHideEase));
    fade.SetRealTime().OnComplete([self] {
        if (auto* hand = self.get()) hand->_handVisible = false;
    });
    Track(_handHideTween, fade);
}

void ControllerHand::Show() {
    _handTargetVisibility = true;
    _handVisible = true;
    // A running fade-out means the hand is still on screen, so it glides on from there. Killing
    // that fade also keeps its completion from clearing _handVisible under the new fade-in.
    if (_handHideTween.IsActive()) {
        KillSlot(_handHideTween);
        Glide();  // from where the fade-out left it
    } else {
        PlaceAtTarget();
    }
    auto* image = _handImage.get();
    if (!image) return;
    tween::Sequence fade;
    fade.Append(engine::ui::TweenAlpha(*image, 1, _handShowTime).SetEase(_handShowEase));
    fade.SetRealTime();
    Track(_handShowTween, fade);
}

// --- moving ---

void ControllerHand::Glide() {
    KillSlot(_handMoveTween);
    auto* hand = _handTrans.get();
    if (!hand) return;
    const Vec3 target = TargetPosition();
    // Only x and y follow the target; the hand keeps its own depth.
    const Vec3 end{target.x, target.y, hand->position().z};
    engine::Ref<engine::ui::RectTransform> rect(hand);
    // Euler values are tweened as numbers, so an angle beyond 360 turns the full way.
    auto rotate = tween::To([rect] { return rect ? rect->localEulerAngles() : Vec3{}; },
                            [rect](Vec3 e) {
                                if (auto* r = rect.get()) r->SetLocalEulerAngles(e);
                            },
                            TargetAngle(), _handMoveTime)
                      .SetTarget(hand)
                      .SetEase(_handMoveEase);
    tween::Sequence move;
    move.Append(tween::Move(*hand, end, _handMoveTime).SetEase(_handMoveEase)).Join(rotate);
    move.SetRealTime();
    Track(_handMoveTween, move);
}

void ControllerHand::PlaceAtTarget() {
    auto* hand = _handTrans.get();
    if (!hand) return;
    const Vec3 target = TargetPosition();
    hand->SetPosition({target.x, target.y, hand->position().z});
    hand->SetLocalEulerAngles(TargetAngle());
}

void ControllerHand::ApplyPulse() {
    if (!_handVisible) return;
    // The scale is worked out from _normalScale each time, so the pulse never builds up from frame
    // to frame.
    if (auto* hand = _handTrans.get()) hand->SetLocalScale(_normalScale * Pulse(engine::Time::RealtimeSinceStartup()));
}

float ControllerHand::Pulse(double t) {
    // The first sine swells the hand by up to 0.1, the second shrinks it by up to 0.2, and the
    // negative halves are cut off. At t = 0.157 only the first counts, giving 1.1; at t = 0.628
    // the first is about zero and the second at its peak, giving 0.8.
    return static_cast<float>(1 + std::max(0.0, std::sin(10 * t) / 10) - std::max(0.0, std::sin(5 * (t - 0.314)) / 5));
}

// --- the target ---

// Every canvas mode is drawn in screen space, so world positions are the screen positions.
Vec3 ControllerHand::TargetPosition() const {
    const engine::GameObject* target = _handTarget.get();
    // Without a target the answer is the hand's own position, so a move to it changes nothing.
    if (!target) return _handTrans ? _handTrans->position() : Vec3{};
    if (const auto* marker = target->GetComponent<ControllerHandTarget>()) return marker->HandTargetPosition();
    return target->transform().position();
}

Vec3 ControllerHand::TargetAngle() const {
    const engine::GameObject* target = _handTarget.get();
    const auto* marker = target ? target->GetComponent<ControllerHandTarget>() : nullptr;
    return marker && marker->OverrideRotation() ? marker->OverrideRotationValue() : _normalEulerAngles;
}

engine::ui::EventSystem* ControllerHand::EventSystem() const {
    // The event system cached in OnEnable may be gone, or may not have existed then; in that case
    // it is looked up on each call.
    if (auto* events = _eventSystem.get()) return events;
    return Navigation::ScreensEventSystem();
}

// --- tween slots ---

void ControllerHand::Track(tween::Tween& slot, tween::Tween t) {
    slot = t;
    engine::Ref<ControllerHand> self(this);
    std::weak_ptr<tween::TweenState> state = t.state();  // weak: the state holds this callback
    tween::Tween* which = &slot;
    // The slot is a member of this component, so `self` is tested before `which` is read.
    // Comparing states keeps an old tween's end from emptying a slot that a newer tween has taken.
    t.OnKill([self, state, which] {
        if (self && which->state() == state.lock()) *which = tween::Tween();
    });
}

void ControllerHand::KillSlot(tween::Tween& slot) {
    // The slot is emptied before the kill, so code that runs during Kill already finds it free.
    tween::Tween running = slot;
    slot = tween::Tween();
    running.Kill();
}
