/*
 * Left clicks and submits both go through Press, which raises onClick only while the button is
 * active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Fields.h"

namespace engine::ui {

WOODHEW_TYPE(Button, "Engine.UI.Button") {}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Tested again because an onClick handler may have disabled the button.
    if (isActiveAndEnabled() && IsInteractable()) FlashPressed();
}

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("onClick", onClick);
}

}  // namespace engine::ui
