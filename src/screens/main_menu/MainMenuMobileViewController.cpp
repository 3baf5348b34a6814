/*
 * Runs the mobile main menu as a panel that slides aside for the character choice, with the
 * options as a panel of their own. Play tries to load the save and so decides between continuing
 * and a new game; both lead to the character choice, whose answer sets up the campaign and opens
 * the world map. Backing out of the choice or the map returns through ShowMenu. The callbacks
 * given to those screens hold a Ref to this menu and test it, as they may run after it is gone.
 */
#include "screens/main_menu/MainMenuMobileViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "flow/cameras/VirtualCameraMenu.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/SaveSystem.h"
#include "screens/character_choice/ChooseCharacterMobileViewController.h"
#include "screens/main_menu/MainMenuGameStart.h"
#include "screens/options/HowToPlayViewController.h"
#include "screens/options/OptionsMobileViewController.h"
#include "screens/options/ResetProgressPopupMobileViewController.h"
#include "flow/states/StatesByName.h"
#include "screens/ui_controller/UIController.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(MainMenuMobileViewController, "Game.UI.ViewControllers.MainMenuMobileViewController") {
    type.Method("HandlePlayButton", &MainMenuMobileViewController::HandlePlayButton);
    type.Method("HandleOptionsButton", &MainMenuMobileViewController::HandleOptionsButton);
}

void MainMenuMobileViewController::Fields(engine::FieldVisitor& v) {
    BaseMainMenuViewController::Fields(v);
    v.Field("_playButton", _playButton);
    v.Field("_optionsButton", _optionsButton);
    v.Field("_newGamePopupMobileViewController", _newGamePopupMobileViewController);
    v.Field("_chooseCharacterViewController", _chooseCharacterViewController);
    v.Field("_optionsMobileViewController", _optionsMobileViewController);
    v.Field("_howToPlayViewController", _howToPlayViewController);
    v.Field("_homeView", _homeView);
    v.Field("_gameModel", _gameModel);
    v.Field("OnOpenMenu", OnOpenMenu);
    v.Field("OnOpenCharacterChoose", OnOpenCharacterChoose);
}

void MainMenuMobileViewController::InjectDependencies(engine::di::Injector& in) {
    in.Optional(_virtualCamerasManager);
    in.Optional(_saveSystem);
    in.Optional(_gameStatesManager);
    // A model already set through the fields wins; the injector is asked only when there is none.
    if (!_gameModel) {
        Game::Model::GameModel* model = nullptr;
        in.Optional(model);
        _gameModel.Reset(model);
    }
}

namespace {

// Accepts null, so panels left unassigned need no check by the callers.
void SetActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

void MainMenuMobileViewController::Awake() {
    engine::Log::Info("MainMenuMobileViewController Awake start: " + gameObject().name());
    _rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    if (auto* b = _playButton.get()) b->onClick.AddListener(this, [this] { HandlePlayButton(); });
    if (auto* b = _optionsButton.get()) b->onClick.AddListener(this, [this] { HandleOptionsButton(); });
    // Whatever was left active in the scene, the menu starts with its home view showing and these
    // panels closed.
    if (_homeView) _homeView->SetActive(true);
    SetActive(_newGamePopupMobileViewController.get(), false);
    SetActive(_optionsMobileViewController.get(), false);
    SetActive(_howToPlayViewController.get(), false);
    engine::Log::Info("MainMenuMobileViewController Awake end: " + gameObject().name());
}

// The settings are not used. The camera is fetched first because ShowMenu moves it, and the
// duration of 0 puts panel and camera in place without a slide.
void MainMenuMobileViewController::Initialize(const MainMenuSettings*) {
    if (_virtualCamerasManager) _menuCamera.Reset(_virtualCamerasManager->SetActive<Game::Cameras::VirtualCameraMenu>());
    ShowMenu(0);
}

// An unassigned options panel counts as not visible.
bool MainMenuMobileViewController::IsOptionsVisible() const {
    return _optionsMobileViewController && _optionsMobileViewController->gameObject().activeSelf();
}

void MainMenuMobileViewController::ShowMenu(float duration) {
    if (_rectTransform) {
        // A slide still running would go on writing the anchors and pull the panel away from its
        // new target.
        engine::tween::Kill(_rectTransform);
        if (duration > 0) {
            // Anchors from (0, 0) to (1, 1) make the panel span its parent, which is the resting
            // place of the menu.
            engine::ui::TweenAnchorMin(*_rectTransform, {0, 0}, duration);
            engine::ui::TweenAnchorMax(*_rectTransform, {1, 1}, duration);
        } else {
            _rectTransform->SetAnchorMin({0, 0});
            _rectTransform->SetAnchorMax({1, 1});
        }
    }
    if (_menuCamera) _menuCamera->MoveToMenu(duration);
    // Raised as the slide begins, not when it ends.
    OnOpenMenu.Invoke();
}

void MainMenuMobileViewController::ShowCharacterChoose(float duration) {
    if (_rectTransform) {
        engine::tween::Kill(_rectTransform);
        if (duration > 0) {
            // Both x anchors are one less than in ShowMenu, which puts the panel a full parent
            // width to the left: in a parent 1000 wide it goes from 0..1000 to -1000..0.
            engine::ui::TweenAnchorMin(*_rectTransform, {-1, 0}, duration);
            engine::ui::TweenAnchorMax(*_rectTransform, {0, 1}, duration);
        } else {
            _rectTransform->SetAnchorMin({-1, 0});
            _rectTransform->SetAnchorMax({0, 1});
        }
    }
    // The camera jumps: only the panel slides.
    if (_menuCamera) _menuCamera->MoveToCharacterChoose(0);
    OnOpenCharacterChoose.Invoke();
}

void MainMenuMobileViewController::HandlePlayButton() {
    // Load does two jobs: its result tells whether there is a game to continue, and on success the
    // saved state is loaded before Continue runs.
    if (_saveSystem && _saveSystem->Load()) {
        Continue();
        return;
    }
    // A file that is there but unreadable would be lost at the new game's first save.
    if (_saveSystem) _saveSystem->KeepUnreadable();
    NewGame();
}

void MainMenuMobileViewController::Continue() {
    engine::Log::Info("Play Button: Continue");
    OpenCharacterChoice(false);
}

void MainMenuMobileViewController::NewGame() {
    engine::Log::Info("Play Button: New Game");
    OpenCharacterChoice(true);
}

// Both ways of playing share this slide and differ only in newGame, which the callback keeps until
// a character is picked.
void MainMenuMobileViewController::OpenCharacterChoice(bool newGame) {
    ShowCharacterChoose(0.4f);
    auto* choice = _chooseCharacterViewController.get();
    if (!choice) return;
    choice->SetEnabled(true);
    // The first callback takes the chosen character, the second handles going back. Nothing in the
    // model changes before the pick, so backing out leaves the campaign as it was.
    choice->Initialize(
        [self = engine::Ref<MainMenuMobileViewController>(this), newGame](Character character) {
            if (!self || !self->_gameModel) return;
            if (newGame) MainMenuGameStart::NewGame(*self->_gameModel, character, MainMenuGameStart::kMobileCheatUnlocked);
            else MainMenuGameStart::Continue(*self->_gameModel, character);
            // Has to come after the campaign is set up, because without a map the level starts at
            // once from the model's current index.
            self->OpenWorldMap();
        },
        [self = engine::Ref<MainMenuMobileViewController>(this)] {
            if (self) self->ShowMenu(0.4f);
        });
}

// Needs a game model, since it is dereferenced here; the character callback checks for one before
// calling.
void MainMenuMobileViewController::OpenWorldMap() {
    MainMenuGameStart::OpenWorldMap(*_gameModel, _gameStatesManager, [self = engine::Ref<MainMenuMobileViewController>(this)] {
        if (!self) return;
        auto* ui = GameStates::FindUIController();
        // Going back from the map must first bring this menu up again through the UI controller,
        // as the map has taken its place on screen.
        if (!ui || !ui->Show<MainMenuMobileViewController>()) {
            engine::Log::Error("The main menu is missing from the screens");
            return;
        }
        // The panel is still shifted left from the character choice, so it is put back at once,
        // without a slide.
        self->ShowMenu(0);
    });
}

void MainMenuMobileViewController::HandleOptionsButton() {
    auto* options = _optionsMobileViewController.get();
    if (!options) return;
    // The home view is hidden while the options are open, and the back callback reverses both
    // changes.
    if (_homeView) _homeView->SetActive(false);
    options->gameObject().SetActive(true);
    options->SetBackCallback([self = engine::Ref<MainMenuMobileViewController>(this)] {
        if (!self) return;
        if (self->_homeView) self->_homeView->SetActive(true);
        SetActive(self->_optionsMobileViewController.get(), false);
    });
}

}  // namespace Game::UI::ViewControllers
