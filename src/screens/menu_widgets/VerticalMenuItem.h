#pragma once
// One entry of a vertical menu list. The list calls the five operations; the base raises its
// events on the first three, which designers (or the screen's code) bind.

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace Game::UI {

class VerticalMenuItem : public engine::Behaviour {
public:
    engine::ui::UIEvent<> OnSelected;
    engine::ui::UIEvent<> OnDeselected;
    engine::ui::UIEvent<> OnAccepted;

    virtual void Select() { OnSelected.Invoke(); }
    virtual void DeSelect() { OnDeselected.Invoke(); }
    virtual void Accept() { OnAccepted.Invoke(); }
    virtual void ValuePrevious() {}
    virtual void ValueNext() {}

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Game::UI
