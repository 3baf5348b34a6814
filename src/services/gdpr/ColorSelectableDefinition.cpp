/*
 * Applies a colour-tint look to a UI selectable: Fields exposes the colours and the sprite by
 * name, and Apply writes them to the target, setting the colour block even when the target has no
 * image.
 */
#include "services/gdpr/ColorSelectableDefinition.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Brightloom::GDPR {

WOODHEW_TYPE(ColorSelectableDefinition, "Brightloom.GDPR.ColorSelectableDefinition") {}

void ColorSelectableDefinition::Fields(engine::FieldVisitor& v) {
    SelectableDefinition::Fields(v);
    v.Field("Normal", Normal);
    v.Field("Highlighted", Highlighted);
    v.Field("Pressed", Pressed);
    v.Field("Disabled", Disabled);
    v.Field("Selected", Selected);
    v.Field("Sprite", Sprite);
}

void ColorSelectableDefinition::Apply(bool allAreNormal) const {
    engine::ui::Selectable* target = Selectable.get();
    if (!target) return;
    target->SetTransition(engine::ui::Selectable::Transition::ColorTint);
    if (engine::ui::Image* image = target->image()) {
        image->SetSprite(Sprite.get());
        image->SetColor(Normal);
    }
    // This is a copy of the target's block: parts not set here keep their values, and SetColors
    // must put it back.
    engine::ui::ColorBlock colors = target->colors();
    colors.normalColor = Normal;
    // With allAreNormal the other states take the Normal colour, so that hovering or pressing
    // shows no change.
    colors.highlightedColor = allAreNormal ? Normal : Highlighted;
    colors.pressedColor = allAreNormal ? Normal : Pressed;
    colors.selectedColor = allAreNormal ? Normal : Selected;
    colors.disabledColor = allAreNormal ? Normal : Disabled;
    target->SetColors(colors);
}

}  // namespace Brightloom::GDPR
