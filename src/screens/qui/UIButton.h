#pragma once
// A UI element on an engine button: a click plays the button's sound (or the layer's default)
// and, when asked, a small scale bounce; OnClick fires after that feedback.

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIEvent.h"
#include "screens/qui/UIElement.h"

namespace engine::ui {
class Button;
}

namespace QUI {

class UIButton : public UIElement {
public:
    enum class OnClickAnimationType { None = 0, Scale = 1 };

    class BaseOnClickAnimation {
    public:
        float Duration = 0.3f;
        engine::tween::Ease Easing = engine::tween::Ease::InOutQuad;
        void Fields(engine::FieldVisitor& v) {
            v.Field("Duration", Duration);
            v.Field("Easing", Easing);
        }
    };
    // Down to ScaleMultiplier times the rest scale in half the duration, and back in the other half.
    class OnClickAnimationScaleInfo : public BaseOnClickAnimation {
    public:
        float ScaleMultiplier = 0.8f;
        void Fields(engine::FieldVisitor& v) {
            BaseOnClickAnimation::Fields(v);
            v.Field("ScaleMultiplier", ScaleMultiplier);
        }
    };

    // Designer fields.
    engine::ui::UIEvent<> OnClick;
    engine::Ref<engine::audio::AudioClip> OnClickAudioClip;
    bool DontPlayAnySound = false;
    OnClickAnimationType OnClickAnimation = OnClickAnimationType::None;
    OnClickAnimationScaleInfo OnClickAnimationScale;

    // The engine button's click: sound, feedback, then OnClick.
    void HandleButtonClick();
    // The end of the feedback: idle again, and OnClick.
    void OnClickBehaviour();

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlayClickSound();

    engine::Ref<engine::ui::Button> _button;
};

}  // namespace QUI
