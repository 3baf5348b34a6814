/*
 * Works out one colour from the source in LateUpdate and hands it to four target lists through a
 * single lambda, which takes the different kinds of target as Graphic pointers.
 */
#include "screens/pad_widgets/FollowImageColor.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/bitmap_font/BitmapText.h"

WOODHEW_TYPE(FollowImageColor, "FollowImageColor") {}

void FollowImageColor::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("ColorSource", ColorSource);
    v.Field("ColorTargetImages", ColorTargetImages);
    v.Field("ColorTargetTMP", ColorTargetTMP);
    v.Field("ColorTargetText", ColorTargetText);
    v.Field("ColorTargetBitmapText", ColorTargetBitmapText);
}

// After the controls' transitions have tinted the source this frame.
void FollowImageColor::LateUpdate() {
    auto* source = ColorSource.get();
    // Without a source the targets keep the colour they last had.
    if (!source) return;
    // The tint is multiplied in, so a white source shows its targets the tint itself.
    const engine::Color drawn = source->color() * source->tint();
    auto give = [drawn](engine::ui::Graphic* g) {
        // Setting only on a difference leaves the targets untouched in frames where the source's
        // colour stands still.
        if (g && g->color() != drawn) g->SetColor(drawn);
    };
    for (auto& t : ColorTargetImages) give(t.get());
    for (auto& t : ColorTargetTMP) give(t.get());
    for (auto& t : ColorTargetText) give(t.get());
    for (auto& t : ColorTargetBitmapText) give(t.get());
}
