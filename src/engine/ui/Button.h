#pragma once
// A button: a click (pointer released over it, or submit while selected) raises onClick; a
// submit also shows the pressed look for a moment, on real time.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    // Clicks it from code, as a player would.
    void Press();

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine::ui
