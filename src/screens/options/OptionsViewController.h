#pragma once
// The desktop options: a vertical list of the volumes, the language and the credits.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace Game::UI {
class VerticalMenuController;
}

namespace Game::UI::ViewControllers {

class OptionsViewController : public ViewControllerBase {
public:
    // The list takes no input while the credits run, and again 0.1 s after they end.
    void ShowCredits();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine TurnInputOnLater();

    engine::Ref<VerticalMenuController> _verticalMenuController;
};

}  // namespace Game::UI::ViewControllers
