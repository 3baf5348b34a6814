/*
 * Follows the kind of input that ActiveInputHelper reports and restyles the consent page to match.
 * OnEnable applies the current kind at once, and Update calls Apply again when the last and
 * previous kinds differ. Apply sets the looks, then the selection, then the pending flag, and
 * raises the matching event last. Touch has two stages: Apply asks for normal looks throughout,
 * and the first touch that begins afterwards makes Update apply the same definitions with
 * allAreNormal off.
 */
#include "services/gdpr/GDPRInput.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "services/gdpr/SelectableDefinition.h"

namespace Brightloom::GDPR {
namespace {

std::string KindName(InputKind kind) {
    // NameOf may give null, and the number is shown then.
    const std::string* name = engine::EnumInfo::Of<InputKind>().NameOf(static_cast<int64_t>(kind));
    return name ? *name : std::to_string(static_cast<int>(kind));
}

bool TouchBeganThisFrame() {
    for (const auto& touch : engine::input::Input::touches())
        if (touch.phase == engine::input::TouchPhase::Began) return true;
    return false;
}

}  // namespace

WOODHEW_TYPE(GDPRInput, "Brightloom.GDPR.GDPRInput") {}

void GDPRInput::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("ToSelectOnEnable", ToSelectOnEnable);
    v.Field("JoystickDefinitions", JoystickDefinitions);
    v.Field("MouseDefinitions", MouseDefinitions);
    v.Field("TouchDefinitions", TouchDefinitions);
    v.Field("OnJoystick", OnJoystick);
    v.Field("OnMouse", OnMouse);
    v.Field("OnTouch", OnTouch);
    v.Field("touchRestylePending", touchRestylePending);
}

void GDPRInput::OnEnable() { Apply(); }

void GDPRInput::Update() {
    InputKind last = ActiveInputHelper::LastInput();
    // Repeated at each update under touch, since other code may have set a selection in between.
    if (last == InputKind::Touch) Select(nullptr);
    if (last != ActiveInputHelper::PreviousInput()) {
        engine::Log::Info(engine::Format("GDPR Input Changed, from {0} to {1}",
                                         KindName(ActiveInputHelper::PreviousInput()), KindName(last)));
        Apply();
    }
    // Comes after Apply, so a touch that switches the kind and begins in this same frame gets the
    // second stage at once.
    if (touchRestylePending && TouchBeganThisFrame()) {
        touchRestylePending = false;
        ApplyAll(TouchDefinitions, false);
    }
}

void GDPRInput::Apply() {
    InputKind kind = ActiveInputHelper::LastInput();
    engine::Log::Info(engine::Format("GDPR Input: {0}", KindName(kind)));
    switch (kind) {
        case InputKind::Keyboard:
        case InputKind::Joystick:
            ApplyAll(JoystickDefinitions, false);
            Select(ToSelectOnEnable ? &ToSelectOnEnable->gameObject() : nullptr);
            // Cancels a restyle still waiting from touch, which would otherwise put touch looks
            // over these at the next touch.
            touchRestylePending = false;
            OnJoystick.Invoke();
            break;
        case InputKind::Mouse:
            ApplyAll(MouseDefinitions, false);
            Select(nullptr);
            touchRestylePending = false;
            OnMouse.Invoke();
            break;
        case InputKind::Touch:
            ApplyAll(TouchDefinitions, true);
            Select(nullptr);
            touchRestylePending = true;
            OnTouch.Invoke();
            break;
    }
}

engine::GameObject* GDPRInput::Selected() const {
    auto* events = engine::ui::EventSystem::current();
    return events ? events->currentSelectedGameObject() : nullptr;
}

void GDPRInput::ApplyAll(const std::vector<engine::Ref<SelectableDefinition>>& definitions, bool allAreNormal) {
    for (const auto& definition : definitions)
        if (definition) definition->Apply(allAreNormal);
}

void GDPRInput::Select(engine::GameObject* go) {
    auto* events = engine::ui::EventSystem::current();
    // Nothing is done when go is already selected, which makes the call at each update cheap, or
    // while a selection is under way, which avoids re-entering SetSelectedGameObject.
    if (events && events->currentSelectedGameObject() != go && !events->alreadySelecting())
        events->SetSelectedGameObject(go);
}

}  // namespace Brightloom::GDPR
