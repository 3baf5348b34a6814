/*
 * Puts a sprite-swap look on the referenced selectable: Apply sets the transition kind, then the
 * image's resting sprite and tint, and last the sprites for the other states.
 */
#include "services/gdpr/SpriteSelectableDefinition.h"

#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace Brightloom::GDPR {

WOODHEW_TYPE(SpriteSelectableDefinition, "Brightloom.GDPR.SpriteSelectableDefinition") {}

void SpriteSelectableDefinition::Fields(engine::FieldVisitor& v) {
    SelectableDefinition::Fields(v);
    v.Field("Normal", Normal);
    v.Field("Highlighted", Highlighted);
    v.Field("Pressed", Pressed);
    v.Field("Disabled", Disabled);
    v.Field("Selected", Selected);
    v.Field("Color", Color);
}

void SpriteSelectableDefinition::Apply(bool allAreNormal) const {
    engine::ui::Selectable* target = Selectable.get();
    if (!target) return;
    target->SetTransition(engine::ui::Selectable::Transition::SpriteSwap);
    // A selectable without an image still gets its state sprites below.
    if (engine::ui::Image* image = target->image()) {
        image->SetSprite(Normal.get());
        image->SetColor(Color);
    }
    engine::ui::SpriteState states;
    // With allAreNormal the four states all get Normal, so a state change swaps in the same sprite
    // and nothing visibly changes.
    states.highlightedSprite = allAreNormal ? Normal : Highlighted;
    states.pressedSprite = allAreNormal ? Normal : Pressed;
    states.selectedSprite = allAreNormal ? Normal : Selected;
    states.disabledSprite = allAreNormal ? Normal : Disabled;
    target->SetSpriteState(states);
}

}  // namespace Brightloom::GDPR
