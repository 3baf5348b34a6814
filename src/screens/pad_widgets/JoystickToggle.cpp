/*
 * Picks the sprites by polling in Update. The two Use methods, also callable by name, only flip
 * controllerImages, and the next Update draws the matching look. In the controller look the event
 * system's selected object is compared with the toggle's own, and wasToggleSelected keeps the last
 * answer, so that only a change to selected raises the event.
 */
#include "screens/pad_widgets/JoystickToggle.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

WOODHEW_TYPE(JoystickToggle, "JoystickToggle") {
    type.Method("UseControllerImages", &JoystickToggle::UseControllerImages);
    type.Method("UseTouchImages", &JoystickToggle::UseTouchImages);
}

void JoystickToggle::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Toggle", Toggle);
    v.Field("OnImage", OnImage);
    v.Field("OnSelected", OnSelected);
    v.Field("OnDeselected", OnDeselected);
    v.Field("OnReturnToSelected", OnReturnToSelected);
    v.Field("OffImage", OffImage);
    v.Field("OffSelected", OffSelected);
    v.Field("OffDeselected", OffDeselected);
    v.Field("OffReturnToSelected", OffReturnToSelected);
    v.Field("EventOnSelected", EventOnSelected);
}

void JoystickToggle::Show(engine::ui::Image* image, engine::render::Sprite* sprite) {
    // Called for both pictures every frame, so it sets a sprite only when it differs from the one
    // shown.
    if (image && image->sprite() != sprite) image->SetSprite(sprite);
}

void JoystickToggle::Update() {
    if (!controllerImages) {
        Show(OnImage.get(), OnReturnToSelected ? OnSelected.get() : OnDeselected.get());
        Show(OffImage.get(), OffReturnToSelected ? OffSelected.get() : OffDeselected.get());
        // Forgetting the selection here means that a return to the controller look with the toggle
        // still selected raises EventOnSelected again.
        wasToggleSelected = false;
        return;
    }
    auto* events = engine::ui::EventSystem::current();
    // A missing toggle or event system counts as not selected.
    const bool selected = Toggle && events && events->currentSelectedGameObject() == &Toggle->gameObject();
    if (selected) {
        if (!wasToggleSelected) {
            wasToggleSelected = true;
            // Listeners run before the selected sprites are put up below.
            EventOnSelected.Invoke();
        }
        Show(OnImage.get(), OnSelected.get());
        Show(OffImage.get(), OffSelected.get());
    } else {
        Show(OnImage.get(), OnDeselected.get());
        Show(OffImage.get(), OffDeselected.get());
        wasToggleSelected = false;
    }
}
