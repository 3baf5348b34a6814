/*
 * Turns registered names into state switches, screens and popups. State names are resolved through
 * the type registry, screen and popup names by the UI switcher, and a missing manager, type or
 * switcher yields false or null.
 */
#include "flow/states/StatesByName.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/game_states/GameStatesManager.h"
#include "screens/ui_controller/UIController.h"

namespace GameStates {

bool SwitchStateNamed(QTools::Modules::GameStates::GameStatesManager* manager, std::string_view fullName) {
    if (!manager) return false;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(fullName);
    if (!type) {
        engine::Log::Error("Couldn't find state of type: " + engine::detail::ShortName(std::string(fullName)));
        return false;
    }
    manager->SwitchState(type->cppType);
    return true;
}

bool IsStateNamed(const QTools::Modules::GameStates::IGameState* state, std::string_view fullName) {
    // Dereferencing inside typeid gives the concrete class behind the interface pointer; a null
    // state matches no name.
    return state && engine::TypeRegistry::DisplayName(typeid(*state)) == fullName;
}

Game::UI::UIController* FindUIController() {
    // Instance() is called only once an instance is known to exist; otherwise the scene is
    // searched.
    if (Game::UI::UIController::HasInstance()) return Game::UI::UIController::Instance();
    return engine::FindObjectOfType<Game::UI::UIController>();
}

Game::UI::ViewControllerBase* ShowScreenNamed(std::string_view fullName) {
    auto* ui = FindUIController();
    return ui ? ui->Show(fullName) : nullptr;
}

Game::UI::ViewControllerBase* ShowPopupNamed(std::string_view fullName) {
    auto* ui = FindUIController();
    return ui ? ui->ShowPopup(fullName) : nullptr;
}

}  // namespace GameStates
