/*
 * Declares the desktop menu, which holds its sub-panels as Refs and drives them by switching
 * objects, input and panel position. The public handlers are the entry points for button presses;
 * the private methods are the shared steps they are built from. Where the menu currently stands is
 * not kept in a variable of its own but follows from which objects are active and which part has
 * input.
 */
#pragma once
// The desktop main menu: a list of Continue, New Game and Options driven by the pad or keyboard.
// Continue is grey and inert without a readable save; New Game over an existing save asks first.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/ui_controller/BaseMainMenuViewController.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Graphic;
class RectTransform;
}
namespace Core::Persistent {
class SaveSystem;
}
namespace Game {
class InputPlayersManager;
}
namespace Game::Cameras {
class VirtualCameraMenu;
class VirtualCamerasManager;
}
namespace Game::Model {
class GameModel;
}
namespace Game::UI {
class VerticalMenuController;
}
namespace QTools::Modules::GameStates {
class GameStatesManager;
}

namespace Game::UI::ViewControllers {

class ChooseCharacterViewController;
class NewGamePopupViewController;
class OptionsViewController;

class MainMenuViewController : public BaseMainMenuViewController, public engine::di::IInjectable {
public:
    void Initialize(const MainMenuSettings* settings) override;
    // Read from the options object's active flag, so it cannot drift from what is shown; without
    // an options view it is false.
    bool IsOptionsVisible() const override;
    // Bound to the list's entries and the options' back.
    void HandleContinueButton();
    void HandleNewGameButton();
    void HandleOptionsButtons();
    void HandleBackToHome();

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;

private:
    void UpdateContinueTextColors();
    // For both Show methods a duration above 0 slides the panel, and 0 places it immediately.
    void ShowMenu(float duration);
    void ShowCharacterChoose(float duration);
    void OpenCharacterChoice(bool newGame);
    void NewGame();
    void BackToMenuFromChooseCharacter();
    void SetMenuInput(bool active);
    void SetChoiceEnabled(bool enabled);

    // Several graphics may make up the Continue label; they are coloured together, and empty
    // entries are skipped.
    std::vector<engine::Ref<engine::ui::Graphic>> _continueTexts;
    // Anchored x of the panel in its two positions. With the defaults it goes from 0 to 640 for
    // the character choice, and its y is set to 0 in both.
    float _menuAnchoredX = 0;
    float _characterChooseAnchoredX = 640;
    engine::Ref<engine::GameObject> _homeView;
    engine::Ref<VerticalMenuController> _mainMenuItems;
    engine::Ref<ChooseCharacterViewController> _chooseCharacterViewController;
    engine::Ref<NewGamePopupViewController> _newGamePopupViewController;
    engine::Ref<OptionsViewController> _optionsViewController;
    // May come from the fields or from injection; when it is empty, picking a character does
    // nothing.
    engine::Ref<Game::Model::GameModel> _gameModel;

    Game::Cameras::VirtualCamerasManager* _virtualCamerasManager = nullptr;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    Core::Persistent::SaveSystem* _saveSystem = nullptr;
    QTools::Modules::GameStates::GameStatesManager* _gameStatesManager = nullptr;
    // Cached in Awake; while it is null the panel does not move, though the camera still does.
    engine::ui::RectTransform* _rectTransform = nullptr;
    engine::Ref<Game::Cameras::VirtualCameraMenu> _menuCamera;
};

}  // namespace Game::UI::ViewControllers
