/*
 * Runs the two game-over screens. On the first, Update steps the hero's picture at a fixed rate
 * while the menu waits for a choice; a choice switches the menu off and then runs its action, and
 * the next OnEnable switches it on again. The touch screen has just a continue button, wired in
 * Awake. Both take an action out of its field before running it, so it has to be set again for
 * another showing.
 */
#include "screens/results/GameOverViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(GameOverViewController, "Game.UI.ViewControllers.GameOverViewController") {
    type.Method("HandleRestartButton", &GameOverViewController::HandleRestartButton);
    type.Method("HandleMainMenuButton", &GameOverViewController::HandleMainMenuButton);
}
WOODHEW_TYPE(GameOverMobileViewController, "Game.UI.ViewControllers.GameOverMobileViewController") {}

namespace {
// Takes the action out before running it, so it runs once even if it shows this screen again.
void RunOnce(std::function<void()>& action) {
    // A moved-from std::function is left in an unspecified state, so the field is set to null
    // explicitly.
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) run();
}
}  // namespace

void GameOverViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_woodhew", _woodhew);
    v.Field("_woodhewFrames", _woodhewFrames);
    v.Field("_frameRate", _frameRate);
    v.Field("_verticalMenuController", _verticalMenuController);
}

void GameOverViewController::SetMenuEnabled(bool enabled) {
    if (auto* menu = _verticalMenuController.get()) menu->SetEnabled(enabled);
}

void GameOverViewController::OnEnable() { SetMenuEnabled(true); }

void GameOverViewController::OnDisable() {
    // An action nobody chose is dropped when the screen goes away and cannot fire in a later
    // showing.
    _restartRequestCallback = nullptr;
    _mainMenuRequestCallback = nullptr;
}

void GameOverViewController::Update() {
    _nextFrameTimer -= engine::Time::DeltaTime();
    if (_nextFrameTimer > 0) return;
    // The last frame is never shown: the count wraps one short of it.
    const int loopLength = static_cast<int>(_woodhewFrames.size()) - 1;
    // With 5 frames loopLength is 4 and the index runs 0, 1, 2, 3, 0. A single frame gives length
    // 0 and an empty list -1; both hold the index at 0, and the size check below stops the empty
    // list from being read.
    ++_currentFrame;
    if (_currentFrame >= loopLength) _currentFrame = 0;
    if (auto* image = _woodhew.get(); image && _currentFrame < static_cast<int>(_woodhewFrames.size()))
        image->SetSprite(_woodhewFrames[_currentFrame].get());
    // The interval starts afresh and any overrun is not carried over: 14 frames per second gives
    // about 0.071 s. A rate of zero or less steps on every Update.
    _nextFrameTimer = _frameRate > 0 ? 1.0f / _frameRate : 0;
}

void GameOverViewController::HandleRestartButton() {
    // Switched off before the action runs: if the action enables this screen again, OnEnable has
    // the last word and the menu stays on.
    SetMenuEnabled(false);
    RunOnce(_restartRequestCallback);
}

void GameOverViewController::HandleMainMenuButton() {
    SetMenuEnabled(false);
    RunOnce(_mainMenuRequestCallback);
}

void GameOverMobileViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_continueButton", _continueButton);
}

void GameOverMobileViewController::Awake() {
    if (auto* button = _continueButton.get())
        button->onClick.AddListener(this, [this] { HandleContinue(); });
}

void GameOverMobileViewController::HandleContinue() { RunOnce(_continueCallback); }

}  // namespace Game::UI::ViewControllers
