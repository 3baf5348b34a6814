/*
 * Tests whether a stored rest pose suits the current screen shape, and copies the object's present
 * position or scale into that pose on request. The capture methods are registered by name and
 * change only the stored fields; nothing here moves the object.
 */
#include "screens/qui/UIConditionalInitialTransform.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace QUI {

WOODHEW_TYPE(UIConditionalInitialTransform, "QUI.UIConditionalInitialTransform") {
    type.Method("CaptureAnchoredPosition", &UIConditionalInitialTransform::CaptureAnchoredPosition);
    type.Method("CaptureScale", &UIConditionalInitialTransform::CaptureScale);
}

void UIConditionalInitialTransform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Resolution", Resolution);
    v.Field("InitialAnchoredPosition", InitialAnchoredPosition);
    v.Field("InitialScale", InitialScale);
}

bool UIConditionalInitialTransform::MeetsTheRequirements() const {
    float screen = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A 1920x1080 screen gives 1.778 and fits 16:9; 1920x1200 gives 1.6, which is 0.178 away and
    // does not.
    return std::abs(screen - Resolution.x / Resolution.y) < 0.1f;
}

void UIConditionalInitialTransform::CaptureAnchoredPosition() {
    // Without a UI rectangle the stored position stays as it was.
    if (auto* rect = engine::ui::RectTransform::Of(&transform())) InitialAnchoredPosition = rect->anchoredPosition();
}

void UIConditionalInitialTransform::CaptureScale() { InitialScale = transform().localScale(); }

}  // namespace QUI
