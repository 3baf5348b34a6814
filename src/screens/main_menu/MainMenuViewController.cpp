/*
 * Runs the desktop menu as a small set of panel states: the list, the new game question, the
 * character choice and the options. Initialize puts the screen in its starting state, and the
 * button handlers then move between states by sliding the panel, moving the menu camera and
 * handing input from one part to another. Continue and New Game both end in OpenCharacterChoice,
 * whose callbacks start the game, open the world map or come back to the list. Injection and Awake
 * must have run before Initialize, since it reads the services and the cached RectTransform.
 */
#include "screens/main_menu/MainMenuViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Player.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "flow/cameras/VirtualCameraMenu.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/input_players/InputPlayersManager.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/SaveSystem.h"
#include "screens/character_choice/ChooseCharacterViewController.h"
#include "screens/main_menu/MainMenuGameStart.h"
#include "screens/main_menu/NewGamePopupViewController.h"
#include "screens/menu_widgets/VerticalMenuController.h"
#include "screens/options/OptionsViewController.h"
#include "flow/states/StatesByName.h"
#include "screens/ui_controller/UIController.h"

namespace Game::UI::ViewControllers {

// The strings are the names under which the four handlers are registered, so renaming one breaks
// whatever looks it up by that name.
WOODHEW_TYPE(MainMenuViewController, "Game.UI.ViewControllers.MainMenuViewController") {
    type.Method("HandleContinueButton", &MainMenuViewController::HandleContinueButton);
    type.Method("HandleNewGameButton", &MainMenuViewController::HandleNewGameButton);
    type.Method("HandleOptionsButtons", &MainMenuViewController::HandleOptionsButtons);
    type.Method("HandleBackToHome", &MainMenuViewController::HandleBackToHome);
}

void MainMenuViewController::Fields(engine::FieldVisitor& v) {
    BaseMainMenuViewController::Fields(v);
    v.Field("_continueTexts", _continueTexts);
    v.Field("_menuAnchoredX", _menuAnchoredX);
    v.Field("_characterChooseAnchoredX", _characterChooseAnchoredX);
    v.Field("_homeView", _homeView);
    v.Field("_mainMenuItems", _mainMenuItems);
    v.Field("_chooseCharacterViewController", _chooseCharacterViewController);
    v.Field("_newGamePopupViewController", _newGamePopupViewController);
    v.Field("_optionsViewController", _optionsViewController);
    v.Field("_gameModel", _gameModel);
}

// The services are requested as optional, which is why the methods below test each pointer before
// using it.
void MainMenuViewController::InjectDependencies(engine::di::Injector& in) {
    in.Optional(_virtualCamerasManager);
    in.Optional(_inputPlayersManager);
    in.Optional(_saveSystem);
    in.Optional(_gameStatesManager);
    // A model already set through the fields wins; the container is asked only when there is none.
    if (!_gameModel) {
        Game::Model::GameModel* model = nullptr;
        in.Optional(model);
        _gameModel.Reset(model);
    }
}

void MainMenuViewController::Awake() { _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>(); }

// Switches the list's reading of input, not its visibility, so the entries stay on screen while
// another panel is in charge.
void MainMenuViewController::SetMenuInput(bool active) {
    if (_mainMenuItems) _mainMenuItems->InputActive = active;
}

void MainMenuViewController::SetChoiceEnabled(bool enabled) {
    if (_chooseCharacterViewController) _chooseCharacterViewController->SetEnabled(enabled);
}

void MainMenuViewController::Initialize(const MainMenuSettings*) {
    // Must come before ShowMenu, which moves this camera; without a camera manager the Ref stays
    // empty and only the panel moves.
    if (_virtualCamerasManager) _menuCamera.Reset(_virtualCamerasManager->SetActive<Game::Cameras::VirtualCameraMenu>());
    UpdateContinueTextColors();
    // A duration of 0 places the panel at once, so the menu does not slide in when it opens.
    ShowMenu(0);
    if (_homeView) _homeView->SetActive(true);
    if (_optionsViewController) _optionsViewController->gameObject().SetActive(false);
    const bool saved = _saveSystem && _saveSystem->DoesSaveExists();
    // With a save the cursor starts on entry 0, otherwise on entry 1, past the inert Continue.
    // Enabling a list resets its cursor to 0, so this has to follow the activation of the home
    // view in case the list sits under it.
    if (_mainMenuItems) _mainMenuItems->SetCursorPosition(saved ? 0 : 1);
    SetMenuInput(true);
    SetChoiceEnabled(false);
    if (_newGamePopupViewController) _newGamePopupViewController->gameObject().SetActive(false);
}

bool MainMenuViewController::IsOptionsVisible() const {
    return _optionsViewController && _optionsViewController->gameObject().activeSelf();
}

// Changes the colour and nothing else; what makes the entry inert is the failed Load in
// HandleContinueButton.
void MainMenuViewController::UpdateContinueTextColors() {
    const bool saved = _saveSystem && _saveSystem->DoesSaveExists();
    for (const auto& text : _continueTexts)
        if (text) text->SetColor(saved ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
}

void MainMenuViewController::ShowMenu(float duration) {
    if (_rectTransform) {
        // Stops a slide still running on this panel, which would otherwise go on pulling it
        // towards the old position.
        engine::tween::Kill(_rectTransform);
        if (duration > 0) engine::ui::TweenAnchorPos(*_rectTransform, {_menuAnchoredX, 0}, duration);
        else _rectTransform->SetAnchoredPosition({_menuAnchoredX, 0});
    }
    // The camera gets the same duration as the panel, so both moves are asked to take equally
    // long.
    if (_menuCamera) _menuCamera->MoveToMenu(duration);
}

void MainMenuViewController::ShowCharacterChoose(float duration) {
    if (_rectTransform) {
        engine::tween::Kill(_rectTransform);
        if (duration > 0) engine::ui::TweenAnchorPos(*_rectTransform, {_characterChooseAnchoredX, 0}, duration);
        else _rectTransform->SetAnchoredPosition({_characterChooseAnchoredX, 0});
    }
    if (_menuCamera) _menuCamera->MoveToCharacterChoose(duration);
}

void MainMenuViewController::OpenCharacterChoice(bool newGame) {
    // The list stops reading input before the choice is enabled, so the two do not answer the same
    // buttons.
    SetMenuInput(false);
    SetChoiceEnabled(true);
    auto* choice = _chooseCharacterViewController.get();
    if (!choice) return;
    // The callbacks run after this method has returned, so they hold a Ref and test it before
    // touching the menu.
    const engine::Ref<MainMenuViewController> self(this);
    choice->Initialize(
        [self, newGame](Character character) {
            if (!self || !self->_gameModel) return;
            auto& model = *self->_gameModel;
            // The flag captured when the choice was opened decides between a fresh start and
            // continuing; the picked character goes to either one.
            if (newGame) MainMenuGameStart::NewGame(model, character, MainMenuGameStart::kDesktopCheatUnlocked);
            else MainMenuGameStart::Continue(model, character);
            // The last argument is a callback for the return from the map, and it carries the same
            // flag so that the player comes back to the same kind of choice.
            MainMenuGameStart::OpenWorldMap(model, self->_gameStatesManager, [self, newGame] {
                if (!self) return;
                auto* ui = GameStates::FindUIController();
                // The menu has to be showing again before the choice is reopened on it; if that
                // fails, the error is logged and the choice stays closed.
                if (!ui || !ui->Show<MainMenuViewController>()) {
                    engine::Log::Error("The main menu is missing from the screens");
                    return;
                }
                // Back from the map is back in the character choice.
                if (newGame) self->NewGame();
                else self->OpenCharacterChoice(false);
            });
        },
        [self] {
            if (self) self->BackToMenuFromChooseCharacter();
        });
}

void MainMenuViewController::HandleContinueButton() {
    // Loading comes before any visible change, so with no save system or a failed load the menu
    // stays exactly as it was.
    if (!_saveSystem || !_saveSystem->Load()) return;
    ShowCharacterChoose(0.4f);
    OpenCharacterChoice(false);
}

void MainMenuViewController::HandleNewGameButton() {
    // With no save there is nothing to lose, so the question is skipped and the choice opens
    // directly.
    if (!_saveSystem || !_saveSystem->DoesSaveExists()) {
        NewGame();
        return;
    }
    // The popup reads the same player's buttons as the list, so the list must be silent while the
    // question is open.
    SetMenuInput(false);
    auto* popup = _newGamePopupViewController.get();
    if (!popup) return;
    popup->gameObject().SetActive(true);
    // The false at the end preselects No, so pressing Accept straight away keeps the save. Yes
    // goes on to the character choice with the list still silent, while No gives input back to the
    // list.
    popup->Initialize(
        [self = engine::Ref<MainMenuViewController>(this)](bool yes) {
            if (!self) return;
            if (self->_newGamePopupViewController) self->_newGamePopupViewController->gameObject().SetActive(false);
            if (yes) self->NewGame();
            else self->SetMenuInput(true);
        },
        false);
}

// Reached from three places: the menu entry without a save, a Yes in the popup, and the return
// from the map after a new game.
void MainMenuViewController::NewGame() {
    ShowCharacterChoose(0.4f);
    OpenCharacterChoice(true);
}

void MainMenuViewController::BackToMenuFromChooseCharacter() {
    // Called from the choice's own Cancel handling; acts only on that press.
    auto* player = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr;
    // With no input manager or no main player the press cannot be confirmed, so the choice stays
    // open.
    if (!player || !player->GetButtonDown("Cancel")) return;
    // Undoes the three steps that opened the choice: the slide, the silenced list and the enabled
    // choice.
    ShowMenu(0.4f);
    SetMenuInput(true);
    SetChoiceEnabled(false);
}

// Swaps the home view for the options without sliding the panel; HandleBackToHome is the exact
// reverse.
void MainMenuViewController::HandleOptionsButtons() {
    if (_homeView) _homeView->SetActive(false);
    if (_optionsViewController) _optionsViewController->gameObject().SetActive(true);
}

void MainMenuViewController::HandleBackToHome() {
    if (_homeView) _homeView->SetActive(true);
    if (_optionsViewController) _optionsViewController->gameObject().SetActive(false);
}

}  // namespace Game::UI::ViewControllers
