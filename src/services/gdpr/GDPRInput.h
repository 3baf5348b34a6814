#pragma once
// Restyles the consent pages for the kind of input in use: pad and keyboard players get focus
// looks and a selected button, mouse players hover looks and no selection, touch players the
// normal look on every state (restyled once more at their first touch) and no selection.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "screens/input/ActiveInputHelper.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Selectable;
}

namespace Brightloom::GDPR {

class SelectableDefinition;

class GDPRInput : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Selectable> ToSelectOnEnable;
    std::vector<engine::Ref<SelectableDefinition>> JoystickDefinitions;
    std::vector<engine::Ref<SelectableDefinition>> MouseDefinitions;
    std::vector<engine::Ref<SelectableDefinition>> TouchDefinitions;
    engine::PersistentEvent OnJoystick;
    engine::PersistentEvent OnMouse;
    engine::PersistentEvent OnTouch;
    bool touchRestylePending = false;

    // Restyles for ActiveInputHelper::LastInput().
    void Apply();
    // The event system's selection (none without an event system).
    engine::GameObject* Selected() const;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    static void ApplyAll(const std::vector<engine::Ref<SelectableDefinition>>& definitions, bool allAreNormal);
    static void Select(engine::GameObject* go);
};

}  // namespace Brightloom::GDPR
