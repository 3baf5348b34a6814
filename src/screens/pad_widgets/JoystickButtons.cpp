/*
 * Polls one player each frame and raises at most one event, the order of the else-if chain
 * deciding which input wins. Start fetches the player, and Update does nothing without one. The
 * map helper is a free function because JoystickSlider calls it as well.
 */
#include "screens/pad_widgets/JoystickButtons.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"

WOODHEW_TYPE(JoystickButtons, "JoystickButtons") {}

namespace PadWidgets {
void ForceMenuMap(engine::input::Player& player) {
    // The order matters: switching all maps off last would leave the menu maps off too.
    player.SetAllMapsEnabled(false);
    player.SetMapsEnabled(true, "Menu");
}
}  // namespace PadWidgets

void JoystickButtons::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("OnBack", OnBack);
    v.Field("OnLeftButton", OnLeftButton);
    v.Field("OnRightButton", OnRightButton);
    v.Field("OnUIDown", OnUIDown);
    v.Field("OnUIUp", OnUIUp);
    v.Field("UICooldown", UICooldown);
    v.Field("ForceMenuMap", ForceMenuMap);
}

void JoystickButtons::Start() { _player = engine::input::Input::GetPlayer(0); }

void JoystickButtons::Update() {
    if (!_player) return;
    // Repeated every frame before the input is read, so maps enabled elsewhere in the meantime go
    // off again.
    if (ForceMenuMap) PadWidgets::ForceMenuMap(*_player);
    const double now = engine::Time::RealtimeSinceStartup();
    const float vertical = _player->GetAxis("UIVertical");
    if (_player->GetButtonDown("UICancel")) {
        OnBack.Invoke();
    } else if (_player->GetButtonDown("LeftButton")) {
        OnLeftButton.Invoke();
    } else if (_player->GetButtonDown("RightButton")) {
        OnRightButton.Invoke();
    } else if (vertical > 0.5f && UIUpLastTime <= now - UICooldown) {
        // Up and down keep separate times, so reversing the stick steps at once, while a second
        // push the same way within UICooldown is ignored.
        UIUpLastTime = now;
        OnUIUp.Invoke();
    } else if (vertical < -0.5f && UIDownLastTime <= now - UICooldown) {
        UIDownLastTime = now;
        OnUIDown.Invoke();
    }
}
