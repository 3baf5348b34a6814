/*
 * Registers the common controller base, with no fields or callable methods.
 */
#include "screens/ui_controller/ViewControllerBase.h"

#include "engine/core/TypeRegistry.h"

namespace Game::UI {

WOODHEW_TYPE(ViewControllerBase, "Game.UI.ViewControllerBase") {}

}  // namespace Game::UI
