#pragma once
// Clips everything below it to its rect (screen-aligned rects; a rotated mask clips to the box
// around it). The mask's own graphic is drawn unless showMaskGraphic is off; pointers outside
// the mask do not reach the clipped children.

#include "engine/core/Behaviour.h"

namespace engine::ui {

class Mask : public Behaviour {
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
