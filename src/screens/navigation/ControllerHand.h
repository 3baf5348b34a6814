#pragma once
// A pointing-hand cursor over the selected element while a keyboard or pad is in use: it fades in,
// glides from element to element, pulses, and fades out under touch and mouse input. Every tween
// runs on real time so that the hand works on the pause screen.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Canvas;
class EventSystem;
class Image;
class RectTransform;
}  // namespace engine::ui

class ControllerHand : public engine::Behaviour {
public:
    engine::GameObject* HandTarget() const { return _handTarget.get(); }
    bool HandTargetVisibility() const { return _handTargetVisibility; }
    bool HandVisible() const { return _handVisible; }
    const engine::tween::Tween& HandMoveTween() const { return _handMoveTween; }
    const engine::tween::Tween& HandShowTween() const { return _handShowTween; }
    const engine::tween::Tween& HandHideTween() const { return _handHideTween; }
    engine::ui::Canvas* TargetCanvas() const { return _targetCanvas.get(); }

    // The scale factor of the pulse at real time t (seconds since start-up).
    static float Pulse(double t);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    // One frame, in the order of Update.
    bool AcquireTarget();  // true when the target is new this frame
    void Hide();
    void Show();
    void Glide();
    void PlaceAtTarget();
    void ApplyPulse();

    engine::ui::EventSystem* EventSystem() const;
    engine::Vec3 TargetPosition() const;
    engine::Vec3 TargetAngle() const;
    // Clears `slot` when the tween ends, unless the slot holds another one by then.
    void Track(engine::tween::Tween& slot, engine::tween::Tween tween);
    static void KillSlot(engine::tween::Tween& slot);

    engine::Ref<engine::ui::RectTransform> _handTrans;
    engine::Ref<engine::ui::Image> _handImage;
    engine::Vec3 _normalScale{1, 1, 1};
    engine::Vec3 _normalEulerAngles;
    float _handMoveTime = 0.2f;
    engine::tween::Ease _handMoveEase = engine::tween::Ease::OutQuad;
    float _handShowTime = 0.2f;
    engine::tween::Ease _handShowEase = engine::tween::Ease::Linear;
    float _handHideTime = 0.2f;
    engine::tween::Ease _handHideEase = engine::tween::Ease::Linear;

    engine::Ref<engine::ui::EventSystem> _eventSystem;
    engine::Ref<engine::GameObject> _handTarget;
    engine::Ref<engine::ui::Canvas> _targetCanvas;
    engine::tween::Tween _handMoveTween;
    engine::tween::Tween _handShowTween;
    engine::tween::Tween _handHideTween;
    bool _handTargetVisibility = false;
    bool _handVisible = false;
};
