/*
 * Makes an object's layout override readable through its rect's parts().element, where
 * LayoutUtility looks it up.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(LayoutElement, "Engine.UI.LayoutElement") {}

void LayoutElement::Awake() { RequireRect(gameObject()).parts().element = this; }

// The slot is cleared only while it still points here, so an element that has since taken it over
// stays registered.
void LayoutElement::OnDestroy() {
    if (RectTransform* r = RectTransform::Of(&transform()); r && r->parts().element == this) r->parts().element = nullptr;
}

void LayoutElement::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
}

}  // namespace engine::ui
