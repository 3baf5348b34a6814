#pragma once
// An animated UI object of a canvas: it slides and scales in when its canvas is shown, plays an
// idle animation (a punch of its scale, or a pulse) while shown, and slides and scales out when
// the canvas hides. Its rest pose (anchored position and scale) is taken at its first enable, from
// the first conditional pose that fits the screen or else from where it stands.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screens/layout/AspectRatioScale.h"
#include "screens/qui/AnimationsSet.h"

namespace engine::ui {
class RectTransform;
}

namespace QUI {

class UIMasterCanvas;

class UIElement : public engine::Behaviour {
public:
    enum class State { Unknown = 0, Idle = 1, Hidden = 2, AnimatingIn = 3, AnimatingOut = 4 };
    enum class IdleAnimationType { None = 0, PunchScale = 1, Pulsing = 2 };

    class IdleAnimationInfo {
    public:
        float Duration = 0.3f;
        void Fields(engine::FieldVisitor& v) { v.Field("Duration", Duration); }
    };
    class IdlePunchScaleInfo : public IdleAnimationInfo {
    public:
        float Power = 0.25f;
        void Fields(engine::FieldVisitor& v) {
            IdleAnimationInfo::Fields(v);
            v.Field("Power", Power);
        }
    };
    // Pulsing does not use Duration: the pulse follows the game clock.
    class IdlePulsingInfo : public IdleAnimationInfo {
    public:
        float MinScale = 0.9f;
        float MaxScale = 1.1f;
        float TimeOffset = 0;
        float SpeedComponent = 1.25f;
        void Fields(engine::FieldVisitor& v) {
            IdleAnimationInfo::Fields(v);
            v.Field("MinScale", MinScale);
            v.Field("MaxScale", MaxScale);
            v.Field("TimeOffset", TimeOffset);
            v.Field("SpeedComponent", SpeedComponent);
        }
    };

    // Designer fields.
    bool EnableAnimationsIn = false;
    AnimationsSet AnimationsIn;
    bool EnableAnimationsOut = false;
    AnimationsSet AnimationsOut;
    bool EnableIdleAnimation = false;
    IdleAnimationType IdleAnimation = IdleAnimationType::None;
    IdlePunchScaleInfo IdlePunchScale;
    IdlePulsingInfo IdlePulsing;
    engine::Ref<AspectRatioScale> PulsingAspectRatioScaleScale;
    // In, out and click animations and their waits on real time, for screens shown while the game
    // clock is stopped (the pause popup).
    bool UnscaledTime = false;

    // Queries.
    UIMasterCanvas* MasterCanvas() const { return _masterCanvas.get(); }
    void SetMasterCanvas(UIMasterCanvas* master);
    State ElementState() const { return _state; }
    bool AnimatingIdle() const { return _animatingIdle; }
    // The element's UI rectangle, looked up (made, when the object has none) on first use.
    engine::ui::RectTransform& Rect();
    engine::Vec2 InitialAnchoredPosition() const { return _initialAnchoredPosition; }
    engine::Vec3 InitialScale() const { return _initialScale; }

    // Animations. AnimateIn and AnimateOut are routines their canvas hosts.
    engine::Routine AnimateIn();
    engine::Routine AnimateOut();
    // Idle from any state; the animation itself starts only on an active object, once.
    void StartIdleAnimation();
    // Back to the rest pose when an idle animation may be running.
    void StopIdleAnimation();

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineWait Wait(float seconds) const;
    void InitializeTransform();
    engine::Routine PulsingRoutine();
    void ApplyPulse();

    engine::Ref<UIMasterCanvas> _masterCanvas;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    State _state = State::Unknown;
    bool _initialTransformInitialized = false;
    engine::Vec2 _initialAnchoredPosition;
    engine::Vec3 _initialScale{1, 1, 1};
    bool _animatingIdle = false;
};

}  // namespace QUI
