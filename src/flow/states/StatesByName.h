#pragma once
// States, screens and popups that later builds bring are reached by registered name, so a flow that
// leads to one this build lacks logs what is missing instead of tying every state to every class.

#include <string_view>

namespace QTools::Modules::GameStates {
class GameStatesManager;
class IGameState;
}
namespace Game::UI {
class UIController;
class ViewControllerBase;
}

namespace GameStates {

// Logs "Couldn't find state of type: ..." and answers false when the build has no such state.
bool SwitchStateNamed(QTools::Modules::GameStates::GameStatesManager* manager, std::string_view fullName);
// Whether the state is the one registered under the name.
bool IsStateNamed(const QTools::Modules::GameStates::IGameState* state, std::string_view fullName);

// The scene's screen switcher, never made on demand (a made one would have no screens).
Game::UI::UIController* FindUIController();
// Null when there is no switcher or no such screen.
Game::UI::ViewControllerBase* ShowScreenNamed(std::string_view fullName);
Game::UI::ViewControllerBase* ShowPopupNamed(std::string_view fullName);

}  // namespace GameStates
