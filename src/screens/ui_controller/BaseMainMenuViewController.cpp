/*
 * Registers the shared main-menu base by name; derived menus supply Initialize and
 * IsOptionsVisible.
 */
#include "screens/ui_controller/BaseMainMenuViewController.h"

#include "engine/core/TypeRegistry.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(BaseMainMenuViewController, "Game.UI.ViewControllers.BaseMainMenuViewController") {}

}  // namespace Game::UI::ViewControllers
