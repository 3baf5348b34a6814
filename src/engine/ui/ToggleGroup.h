#pragma once
// Keeps at most one of its toggles on; unless switching off is allowed, the one that is on
// stays on when clicked.

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& t);
    void UnregisterToggle(Toggle& t);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& on, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    void Fields(FieldVisitor& v) override;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui
