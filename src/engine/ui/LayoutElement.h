#pragma once
// Overrides what layouts read from an object: minimum and preferred sizes (negative: not set),
// flexible weights for sharing extra space, or leaving the object out of layouts altogether.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::ui {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine::ui
