/*
 * Lets competing screen parts share one UI selection. Each component first tries to claim the
 * static role by priority, and only the one that then holds it touches the selection or answers
 * the back button. The claim therefore has to come before the IsMostImportant test, in OnEnable as
 * in Update. What the holder does with the selection depends on the kind of input used last.
 */
#include "screens/navigation/SelectWithController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/ui/EventSystem.h"
#include "screens/navigation/ScreensEventSystem.h"
#include "screens/input/ActiveInputHelper.h"

WOODHEW_TYPE(SelectWithController, "SelectWithController") {
    type.Method("CheckPriority", &SelectWithController::CheckPriority);
    type.Method("CheckForController", &SelectWithController::CheckForController);
    type.Method("SetPriority", &SelectWithController::SetPriority);
}

void SelectWithController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Priority", _priority);
    v.Field("CheckOnEnable", _checkOnEnable);
    v.Field("CheckOnUpdate", _checkOnUpdate);
    v.Field("ForceIfSelectedIsNotChild", _forceIfSelectedIsNotChild);
    v.Field("DeselectIfTouch", _deselectIfTouch);
    v.Field("SelectIfJoystick", _selectIfJoystick);
    v.Field("ToSelect", _toSelect);
    v.Field("OnSelect", _onSelect);
    v.Field("OnDeselect", _onDeselect);
    v.Field("OnBackButton", _onBackButton);
    v.Field("ForceMenuMap", _forceMenuMap);
}

// --- life ---

void SelectWithController::OnEnable() {
    _player = engine::input::Input::GetPlayer(0);
    _eventSystem.Reset(Navigation::ScreensEventSystem());
    if (!_checkOnEnable) return;
    CheckPriority();
    if (IsMostImportant()) CheckForController();
}

void SelectWithController::Update() {
    if (!_player) _player = engine::input::Input::GetPlayer(0);  // the input system may start after us
    if (_checkOnUpdate) {
        ClaimOnce();
        if (IsMostImportant()) CheckForController();
    }
    if (_player && _player->GetButtonDown("UICancel")) {
        // With CheckOnUpdate off, this press may be the first claim of the frame; with it on,
        // ClaimOnce returns early.
        ClaimOnce();
        if (IsMostImportant()) _onBackButton.Invoke();
    }
}

// --- the role ---

void SelectWithController::ClaimOnce() {
    const std::int64_t frame = engine::Time::FrameCount();
    if (_claimedInFrame == frame) return;
    _claimedInFrame = frame;
    CheckPriority();
}

void SelectWithController::CheckPriority() {
    SelectWithController* holder = MostImportant();
    if (holder == this) return;
    // With an enabled holder of priority 5, a component of priority 3 changes nothing; once that
    // holder is disabled, the 3 takes over. An equal priority does not displace an enabled holder.
    if (!holder || !holder->isActiveAndEnabled() || holder->_priority < _priority) mostImportant_.Reset(this);
}

// --- the selection ---

void SelectWithController::CheckForController() {
    engine::ui::EventSystem* events = EventSystem();
    const InputKind kind = ActiveInputHelper::LastInput();
    if (kind != InputKind::Keyboard && kind != InputKind::Joystick) {
        // OnDeselect runs on every check under touch or mouse, not just on the change, so with
        // CheckOnUpdate its listeners must bear a call each frame.
        if (!_deselectIfTouch) return;
        if (events) events->SetSelectedGameObject(nullptr);
        _onDeselect.Invoke();
        return;
    }
    // This comes before the _selectIfJoystick test, so the menu map is forced even on parts that
    // select nothing. All maps go off first, which leaves "Menu" as the one switched on.
    if (_forceMenuMap && _player) {
        _player->SetAllMapsEnabled(false);
        _player->SetMapsEnabled(true, "Menu");
    }
    if (!_selectIfJoystick) return;
    // A live selection is left alone so that the user can move around. With
    // _forceIfSelectedIsNotChild it must also lie under this transform, otherwise focus is pulled
    // back from another part.
    engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (selected && selected->activeInHierarchy() &&
        (!_forceIfSelectedIsNotChild || selected->transform().IsChildOf(transform())))
        return;
    engine::GameObject* target = _toSelect.get();
    engine::Log::Info("Selecting " + (target ? target->name() : std::string()));  // none formats as nothing
    // Without a _toSelect this clears the selection, and OnSelect still runs.
    if (events) events->SetSelectedGameObject(target);
    _onSelect.Invoke();
}

engine::GameObject* SelectWithController::Selected() const {
    engine::ui::EventSystem* events = EventSystem();
    return events ? events->currentSelectedGameObject() : nullptr;
}

std::string SelectWithController::PlayerName() const { return _player ? _player->name() : "null"; }

engine::ui::EventSystem* SelectWithController::EventSystem() const {
    if (auto* events = _eventSystem.get()) return events;
    return Navigation::ScreensEventSystem();  // one made after this component was enabled
}
