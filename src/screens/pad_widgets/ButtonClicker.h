#pragma once
// Presses a button from a pad event, as a click would, only while it can be clicked.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
}

class ButtonClicker : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> Button;

    void Click();

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
};
