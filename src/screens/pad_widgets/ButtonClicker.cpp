/*
 * Click invokes the button's own onClick event, so whatever listens to the button runs without
 * knowing about the pad.
 */
#include "screens/pad_widgets/ButtonClicker.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

WOODHEW_TYPE(ButtonClicker, "ButtonClicker") { type.Method("Click", &ButtonClicker::Click); }

void ButtonClicker::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Button", Button);
}

// Left empty, it is the button beside it.
void ButtonClicker::OnAfterDeserialize() {
    if (!Button) Button.Reset(GetComponent<engine::ui::Button>());
}

void ButtonClicker::Click() {
    auto* button = Button.get();
    // A missing, inactive or non-interactable button swallows the press: no listener runs and
    // nothing is reported.
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return;
    button->onClick.Invoke();
}
