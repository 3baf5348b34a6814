/*
 * GoUp and GoDown, registered by name for events, each move the bar's value by one step and do
 * nothing without a bar.
 */
#include "screens/pad_widgets/ScrollbarClicker.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Scrollbar.h"

WOODHEW_TYPE(ScrollbarClicker, "ScrollbarClicker") {
    type.Method("GoUp", &ScrollbarClicker::GoUp);
    type.Method("GoDown", &ScrollbarClicker::GoDown);
}

void ScrollbarClicker::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Scrollbar", Scrollbar);
    v.Field("ScrollDelta", ScrollDelta);
}

// Left empty, it is the scroll bar beside it.
void ScrollbarClicker::OnAfterDeserialize() {
    if (!Scrollbar) Scrollbar.Reset(GetComponent<engine::ui::Scrollbar>());
}

void ScrollbarClicker::GoUp() {
    // Only the upper end is checked, which is enough while ScrollDelta is positive: 0.95 + 0.1
    // stops at 1.
    if (auto* bar = Scrollbar.get()) bar->SetValue(std::min(bar->value() + ScrollDelta, 1.0f));
}

void ScrollbarClicker::GoDown() {
    // The mirror case: 0.05 - 0.1 stops at 0.
    if (auto* bar = Scrollbar.get()) bar->SetValue(std::max(bar->value() - ScrollDelta, 0.0f));
}
