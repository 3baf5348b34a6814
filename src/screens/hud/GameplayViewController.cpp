/*
 * Keeps the display in step with the score system, the game model and the controllers watchdog.
 * OnEnable fills in the score, heads and hearts; after that Update polls each frame, moving
 * _visibleScore towards the real score and showing or hiding the second player's part. Views and
 * model are optional, and a missing one is skipped. The pause button leads to HandlePauseButton,
 * which pushes a state on the game states manager.
 */
#include "screens/hud/GameplayViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "flow/level_runtime/ScoreSystem.h"  // header-only use: screens do not link game_flow
#include "flow/startup/GameEngine.h"         // header-only use
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"
#include "screens/hud/PlayerHudView.h"
#include "screens/navigation/ControllersWatchdog.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(GameplayViewController, "Game.UI.ViewControllers.GameplayViewController") {
    type.Method("HandlePauseButton", &GameplayViewController::HandlePauseButton);
}

namespace {
// The pause state belongs to the game flow, a later folder: it is pushed by its registered name.
constexpr std::string_view kPauseStateName = "GameStates.PauseState";

int CurrentScore() { return CoreSystems::ScoreSystem::Instance()->Score(); }
}  // namespace

void GameplayViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_scoreText", _scoreText);
    v.Field("_mainPlayerHudView", _mainPlayerHudView);
    v.Field("_secondPlayerHudView", _secondPlayerHudView);
    v.Field("_pauseButton", _pauseButton);
    v.Field("ControllersWatchdog", ControllersWatchdog);
    v.Field("_gameModel", _gameModel);
}

// A score of 1250 becomes 0001250.
std::string GameplayViewController::FormatScore(int amount) { return engine::Format("{0:D7}", amount); }

int GameplayViewController::NextVisibleScore(int visible, int score) {
    // From 100 towards 112 the frames show 105, 110 and then 112: the last gap of 2 is smaller
    // than the step, so the score itself is returned and never overshot.
    if (score > visible) return score - visible >= kCountUpStep ? visible + kCountUpStep : score;
    return score;  // equal, or the score was reset: show it at once
}

void GameplayViewController::Awake() {
    auto* button = _pauseButton.get();
    if (!button) return;
    // The platform is read once, here. Elsewhere than on mobile the button is hidden and gets no
    // listener.
    const bool mobile = GameEngine::Platform == GameEngine::GamePlatform::Mobile;
    button->gameObject().SetActive(mobile);
    if (mobile) button->onClick.AddListener(this, [this] { HandlePauseButton(); });
}

void GameplayViewController::OnEnable() {
    UpdateScoreText(CurrentScore());
    UpdateSecondPlayerHudVisibility();
    const auto* model = _gameModel.get();
    if (!model) return;
    if (auto* hud = _mainPlayerHudView.get()) {
        hud->SetHead(model->MainPlayerCharacter);
        hud->SetHealthPoints(model->MainPlayerHealthPoints());
    }
    // The second player's view is filled in even if the call above has just hidden it.
    if (auto* hud = _secondPlayerHudView.get()) {
        hud->SetHead(model->SecondPlayerCharacter());
        hud->SetHealthPoints(model->SecondPlayerHealthPoints());
    }
}

void GameplayViewController::Update() {
    const int next = NextVisibleScore(_visibleScore, CurrentScore());
    // The text is rebuilt only on frames where the shown number changes.
    if (next != _visibleScore) {
        _visibleScore = next;
        UpdateScoreText(next);
    }
    UpdateSecondPlayerHudVisibility();
}

// Jumps the display without touching the real score; Update counts on from the new value. Set to
// 200 with a score of 230, it catches up in six frames. An equal value leaves the text as it is.
void GameplayViewController::SetVisibleScore(int value) {
    if (value == _visibleScore) return;
    _visibleScore = value;
    UpdateScoreText(value);
}

void GameplayViewController::UpdateScoreText(int amount) {
    if (auto* text = _scoreText.get()) text->SetText(FormatScore(amount));
}

// Without a watchdog the game counts as single player, so the second view stays hidden.
bool GameplayViewController::TwoPlayersPlay() const {
    const auto* watchdog = ControllersWatchdog.get();
    return watchdog && watchdog->IsMultiplayer();
}

// Acts only when the view's active flag disagrees with the player count, which makes it cheap to
// call each frame. On joining, head and hearts are read from the model again, since they may have
// changed after OnEnable.
void GameplayViewController::UpdateSecondPlayerHudVisibility() {
    auto* hud = _secondPlayerHudView.get();
    if (!hud) return;
    const bool twoPlayers = TwoPlayersPlay();
    engine::GameObject& go = hud->gameObject();
    if (go.activeSelf() && !twoPlayers) {
        go.SetActive(false);
    } else if (!go.activeSelf() && twoPlayers) {
        go.SetActive(true);
        if (const auto* model = _gameModel.get()) {
            hud->SetHead(model->SecondPlayerCharacter());
            hud->SetHealthPoints(model->SecondPlayerHealthPoints());
        }
    }
}

void GameplayViewController::HandlePauseButton() {
    auto* manager = QTools::Modules::GameStates::GameStatesManager::Instance();
    if (!manager) return;
    // The lookup gives the type that PushState needs. If the name is not registered, an error is
    // logged and no state is pushed.
    const engine::TypeInfo* type = engine::TypeRegistry::Find(kPauseStateName);
    if (!type) {
        engine::Log::Error("Couldn't find state of type: PauseState");
        return;
    }
    manager->PushState(type->cppType);
}

}  // namespace Game::UI::ViewControllers
