/*
 * Flips on/off controls and keeps a group's toggles exclusive. Clicks, submits and the public
 * setters all end in Set, which stores the new state, lets an active group refuse or spread it,
 * updates the graphic and then raises the event. The group holds plain pointers to its toggles, so
 * registering in OnEnable and unregistering in OnDisable must stay paired; a disabled toggle is
 * not in the list and takes no part in the group's rule.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

WOODHEW_TYPE(Toggle, "Engine.UI.Toggle") {}
WOODHEW_TYPE(ToggleGroup, "Engine.UI.ToggleGroup") {}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->UnregisterToggle(*this);
    group_.Reset(group);
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_.Reset(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetTint(g->tint().WithAlpha(isOn_ ? 1.0f : 0.0f));
}

void Toggle::Set(bool on, bool notify) {
    const bool before = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    // isOn_ is already written, so AnyTogglesOn counts the new state. Clicking the only toggle
    // that is on, with allowSwitchOff false, stores false, finds none on and goes back to true; as
    // that equals before, no event is sent.
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle that is on stays on unless the group allows none.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::Flip() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) Flip();
}

void Toggle::OnSubmit(BaseEventData&) {
    Flip();
    if (isActiveAndEnabled() && IsInteractable()) FlashPressed();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (group_) group_->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v.Field("isOn", isOn_);
    v.Field("group", group_);
    v.Field("graphic", graphic_);
    v.Field("onValueChanged", onValueChanged);
}

// --- group ---

void ToggleGroup::RegisterToggle(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::UnregisterToggle(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::NotifyToggleOn(Toggle& on, bool sendCallback) {
    // Loops over a copy, as a listener may enable, disable or regroup toggles and so change
    // toggles_ during the loop.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t == &on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Without this, Set(false) on the last toggle that is on would turn it straight back on.
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, sendCallback);
    allowSwitchOff = old;
}

void ToggleGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("allowSwitchOff", allowSwitchOff);
}

}  // namespace engine::ui
