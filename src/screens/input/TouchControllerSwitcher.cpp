/*
 * Shows, hides and fades the touch controls from the input kind that ActiveInputHelper last found,
 * and passes the follow setting to the joystick. Start applies the stored setting and subscribes
 * to its changes; OnDestroy ends the subscription.
 */
#include "screens/input/TouchControllerSwitcher.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "screens/input/ActiveInputHelper.h"
#include "screens/input/TouchJoystickFollowChangedEvent.h"

WOODHEW_TYPE(TouchControllerSwitcher, "TouchControllerSwitcher") {}

void TouchControllerSwitcher::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("TouchJoystick", _touchJoystick);
    v.Field("CanvasGroup", _canvasGroup);
    v.Field("FadeSpeed", _fadeSpeed);
}

void TouchControllerSwitcher::Start() {
    _player = engine::input::Input::GetPlayer(0);
    // A setting never stored reads as 0, so the joystick does not follow the finger by default.
    if (auto* joystick = _touchJoystick.get())
        joystick->SetFollowFinger(engine::Prefs::GetInt(engine::input::TouchJoystick::kFollowSetting, 0) != 0);
    _subscription = engine::Messenger::Default().Subscribe<TouchJoystickFollowChangedEvent>(
        this, [this](const TouchJoystickFollowChangedEvent& e) { ChangeJoystickFollow(e); });
}

// The subscribed callback captures this, so it must be gone before the component is. Token 0 means
// not subscribed, as when Start never ran.
void TouchControllerSwitcher::OnDestroy() {
    if (_subscription) engine::Messenger::Default().Unsubscribe(_subscription);
    _subscription = 0;
}

void TouchControllerSwitcher::Update() {
    engine::ui::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    // The arcade cabinet's view, which also hides the controls at once, comes with the cabinets.
    if (!_player || !_player->IsAnyMapEnabled("Gameplay")) {
        group->gameObject().SetActive(false);
        return;
    }
    group->gameObject().SetActive(true);
    const InputKind kind = ActiveInputHelper::LastInput();
    // At the default speed of 4 a full fade takes a quarter of a second: a frame of 0.02 s changes
    // the alpha by 0.08.
    const float step = _fadeSpeed * engine::Time::DeltaTime();
    // Testing for the two kinds that hide the controls leaves mouse and touch to show them.
    const bool touchLike = kind != InputKind::Keyboard && kind != InputKind::Joystick;
    group->SetAlpha(std::clamp(group->alpha() + (touchLike ? step : -step), 0.0f, 1.0f));
}

void TouchControllerSwitcher::ChangeJoystickFollow(const TouchJoystickFollowChangedEvent& e) {
    if (auto* joystick = _touchJoystick.get()) {
        joystick->SetFollowFinger(e.FollowEnabled);
        joystick->ResetPosition();
    }
}
