/*
 * Enters a mask, RectMask2D included, in its rect's parts().mask on waking and takes it out on
 * destruction.
 */
#include "engine/ui/Mask.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

WOODHEW_TYPE(Mask, "Engine.UI.Mask") {}
WOODHEW_TYPE(RectMask2D, "Engine.UI.RectMask2D") {}

void Mask::Awake() { RequireRect(gameObject()).parts().mask = this; }

// A slot that another mask has taken over is left as it is.
void Mask::OnDestroy() {
    if (RectTransform* r = RectTransform::Of(&transform()); r && r->parts().mask == this) r->parts().mask = nullptr;
}

void Mask::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine::ui
