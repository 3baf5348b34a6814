#pragma once
// Steps a scroll bar by ScrollDelta, kept within 0..1 (designer-bound to pad events).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Scrollbar;
}

class ScrollbarClicker : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Scrollbar> Scrollbar;
    float ScrollDelta = 0.1f;

    void GoUp();
    void GoDown();

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
};
