/*
 * Turns a click of the engine button on the same object into a sound, an optional scale bounce and
 * the OnClick event. Without a click animation the event fires inside the click call; with the
 * bounce it fires when the tween sequence completes, just after the idle animation is started
 * again. The listener is added once and stays until the button is destroyed.
 */
#include "screens/qui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/qui/UIMasterCanvas.h"

namespace QUI {

WOODHEW_TYPE(UIButton, "QUI.UIButton") {
    type.Method("HandleButtonClick", &UIButton::HandleButtonClick);
}
WOODHEW_ENUM(UIButton::OnClickAnimationType, "QUI.UIButton+OnClickAnimationType", {{"None", 0}, {"Scale", 1}});

void UIButton::Fields(engine::FieldVisitor& v) {
    UIElement::Fields(v);
    v.Field("OnClick", OnClick);
    v.Field("OnClickAudioClip", OnClickAudioClip);
    v.Field("DontPlayAnySound", DontPlayAnySound);
    v.Field("OnClickAnimation", OnClickAnimation);
    v.Field("OnClickAnimationScale", OnClickAnimationScale);
}

void UIButton::OnEnable() {
    UIElement::OnEnable();
    // Enabling can happen many times; a second listener would handle each click twice.
    if (_button) return;
    if (auto* button = GetComponent<engine::ui::Button>()) {
        _button.Reset(button);
        button->onClick.AddListener(this, [this] { HandleButtonClick(); });
    }
}

void UIButton::OnDestroy() {
    if (_button) _button->onClick.RemoveListener(this);
}

void UIButton::HandleButtonClick() {
    // A missing master canvas costs only the sound: the click goes on below. The check also guards
    // PlayClickSound, which uses the master canvas without testing it.
    if (!MasterCanvas()) engine::Log::Error("Master Canvas is not assigned on UI Element: " + gameObject().name());
    else if (!DontPlayAnySound) PlayClickSound();

    if (OnClickAnimation == OnClickAnimationType::None) {
        OnClick.Invoke();
        return;
    }
    // The idle animation writes the same scale as the bounce, so it has to stop first.
    StopIdleAnimation();
    if (OnClickAnimation != OnClickAnimationType::Scale) return;
    namespace tween = engine::tween;
    engine::ui::RectTransform& rect = Rect();
    tween::Kill(&rect);
    const engine::Vec3 rest = InitialScale();
    const OnClickAnimationScaleInfo& info = OnClickAnimationScale;
    // With the defaults, 0.3 seconds and 0.8, the scale takes 0.15 seconds to reach 0.8 of rest
    // and 0.15 to return.
    const float half = info.Duration * 0.5f;
    engine::Ref<UIButton> self(this);
    tween::Sequence bounce;
    // The rect is the target of the whole sequence, so that a Kill on the rect, as at the next
    // click, reaches it.
    bounce.Append(tween::Scale(rect, rest * info.ScaleMultiplier, half).SetEase(info.Easing))
        .Append(tween::Scale(rect, rest, half).SetEase(info.Easing))
        .SetTarget(&rect);
    if (UnscaledTime) bounce.SetRealTime();
    bounce.OnComplete([self] {
        if (self) self->OnClickBehaviour();
    });
}

void UIButton::OnClickBehaviour() {
    StartIdleAnimation();
    OnClick.Invoke();
}

void UIButton::PlayClickSound() {
    engine::audio::AudioClip* clip = OnClickAudioClip.get();
    if (!clip)
        if (const UIMasterCanvasSettings* settings = MasterCanvas()->Settings())
            clip = settings->AudioSettings().DefaultButtonAudioClip();
    if (clip) MasterCanvas()->PlayAudioClip(clip);
}

}  // namespace QUI
