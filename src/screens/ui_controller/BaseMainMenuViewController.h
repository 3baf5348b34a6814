#pragma once
// What the main-menu state knows of either front end's main menu: it puts the menu in its home
// state each time the state shows it, and asks whether the options are open (clicks on the menu
// scenery are ignored then).

#include "screens/ui_controller/ViewControllerBase.h"

namespace Game::UI::ViewControllers {

// The main-menu state passes none.
struct MainMenuSettings {};

class BaseMainMenuViewController : public ViewControllerBase {
public:
    virtual void Initialize(const MainMenuSettings* settings) = 0;
    virtual bool IsOptionsVisible() const = 0;

protected:
    BaseMainMenuViewController() = default;
};

}  // namespace Game::UI::ViewControllers
