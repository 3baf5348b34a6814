#pragma once
// The loading screen: the scene loader switches its object on while a scene loads.

#include "screens/ui_controller/ViewControllerBase.h"

namespace Game::UI {

class LoadingScreenViewController : public ViewControllerBase {};

}  // namespace Game::UI
