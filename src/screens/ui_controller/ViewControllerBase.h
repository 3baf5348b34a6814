#pragma once
// The base of every screen controller. It holds nothing: it marks the component the screen
// switcher looks for on a screen's object.

#include "engine/core/Behaviour.h"

namespace Game::UI {

class ViewControllerBase : public engine::Behaviour {
protected:
    ViewControllerBase() = default;
};

}  // namespace Game::UI
