#include "screens/ui_controller/LoadingScreenViewController.h"

#include "engine/core/TypeRegistry.h"

namespace Game::UI {

WOODHEW_TYPE(LoadingScreenViewController, "Game.UI.LoadingScreenViewController") {}

}  // namespace Game::UI
