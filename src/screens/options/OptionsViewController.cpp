/*
 * Opens the credits from the options list and blocks the list meanwhile. ShowCredits switches the
 * list's input off and passes a callback that starts TurnInputOnLater, which switches it on again
 * after a short wait.
 */
#include "screens/options/OptionsViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "screens/menu_widgets/VerticalMenuController.h"
#include "screens/options/CreditsViewController.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(OptionsViewController, "Game.UI.ViewControllers.OptionsViewController") {
    type.Method("ShowCredits", &OptionsViewController::ShowCredits);
}

void OptionsViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_verticalMenuController", _verticalMenuController);
}

void OptionsViewController::ShowCredits() {
    if (_verticalMenuController) _verticalMenuController->InputActive = false;
    CreditsViewController::Instance()->Show(nullptr, [self = engine::Ref<OptionsViewController>(this)] {
        // This screen may be gone when the callback runs, so the reference is tested first.
        if (self) self->StartRoutine(self->TurnInputOnLater());
    });
}

engine::Routine OptionsViewController::TurnInputOnLater() {
    co_await engine::WaitSeconds(0.1f);
    // Tested again, as the list may have gone during the wait.
    if (_verticalMenuController) _verticalMenuController->InputActive = true;
}

}  // namespace Game::UI::ViewControllers
