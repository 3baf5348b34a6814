/*
 * Declares a main menu screen with two public button handlers, one for play and one for options,
 * on top of what its base class and the injection interface ask for. The private steps come in
 * pairs: Continue and NewGame are the two ways to play, ShowMenu and ShowCharacterChoose the two
 * positions of the panel. Raw service pointers start null and the Refs start empty, so the methods
 * depend on fields and injection being filled first.
 */
#pragma once
// The phone's main menu: Play (continue a readable save, else a new game) and Options. The panel
// slides one screen left for the character choice while the menu camera jumps there.

#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/ui_controller/BaseMainMenuViewController.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class RectTransform;
}
namespace Core::Persistent {
class SaveSystem;
}
namespace Game::Cameras {
class VirtualCameraMenu;
class VirtualCamerasManager;
}
namespace Game::Model {
class GameModel;
}
namespace QTools::Modules::GameStates {
class GameStatesManager;
}

namespace Game::UI::ViewControllers {

class ChooseCharacterMobileViewController;
class HowToPlayViewController;
class OptionsMobileViewController;
class ResetProgressPopupMobileViewController;

class MainMenuMobileViewController : public BaseMainMenuViewController, public engine::di::IInjectable {
public:
    void Initialize(const MainMenuSettings* settings) override;
    bool IsOptionsVisible() const override;
    void HandlePlayButton();
    void HandleOptionsButton();

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;

private:
    void Continue();
    void NewGame();
    // One method serves both ways into the choice, and the flag carries which way was taken.
    void OpenCharacterChoice(bool newGame);
    void ShowMenu(float duration);
    void ShowCharacterChoose(float duration);
    void OpenWorldMap();

    engine::Ref<engine::ui::Button> _playButton;
    engine::Ref<engine::ui::Button> _optionsButton;
    engine::Ref<ResetProgressPopupMobileViewController> _newGamePopupMobileViewController;
    engine::Ref<ChooseCharacterMobileViewController> _chooseCharacterViewController;
    engine::Ref<OptionsMobileViewController> _optionsMobileViewController;
    engine::Ref<HowToPlayViewController> _howToPlayViewController;
    engine::Ref<engine::GameObject> _homeView;
    engine::Ref<Game::Model::GameModel> _gameModel;
    // Events held as members next to the view references; the desktop menu has none like them.
    engine::PersistentEvent OnOpenMenu;
    engine::PersistentEvent OnOpenCharacterChoose;

    // Raw pointers keep nothing alive and are null until injected, so code using them has to allow
    // for null.
    Game::Cameras::VirtualCamerasManager* _virtualCamerasManager = nullptr;
    Core::Persistent::SaveSystem* _saveSystem = nullptr;
    QTools::Modules::GameStates::GameStatesManager* _gameStatesManager = nullptr;
    engine::ui::RectTransform* _rectTransform = nullptr;
    engine::Ref<Game::Cameras::VirtualCameraMenu> _menuCamera;
};

}  // namespace Game::UI::ViewControllers
