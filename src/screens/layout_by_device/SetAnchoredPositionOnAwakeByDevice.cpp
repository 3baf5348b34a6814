/*
 * Applies a stored anchored position in Awake if the running device is the chosen one; GetCurrent
 * works the other way and fills the stored position from the rectangle.
 */
#include "screens/layout_by_device/SetAnchoredPositionOnAwakeByDevice.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI {

WOODHEW_TYPE(SetAnchoredPositionOnAwakeByDevice, "Game.UI.SetAnchoredPositionOnAwakeByDevice") {
    type.Method("GetCurrent", &SetAnchoredPositionOnAwakeByDevice::GetCurrent);
}

void SetAnchoredPositionOnAwakeByDevice::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_userDevice", _userDevice);
    v.Field("_anchoredPosition", _anchoredPosition);
}

void SetAnchoredPositionOnAwakeByDevice::Awake() {
    // The device is read only here, so it must be known before this object awakes; a later change
    // moves nothing.
    if (GameEngine::Device != _userDevice) return;
    if (auto* rect = engine::ui::RectTransform::Of(&transform())) rect->SetAnchoredPosition(_anchoredPosition);
}

void SetAnchoredPositionOnAwakeByDevice::GetCurrent() {
    if (auto* rect = engine::ui::RectTransform::Of(&transform())) _anchoredPosition = rect->anchoredPosition();
}

}  // namespace Game::UI
