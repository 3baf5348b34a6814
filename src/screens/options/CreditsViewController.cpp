/*
 * Scrolls the credits text upwards and starts it again each time it has run through. The root
 * object's active flag is the playing state: Show sets it, Hide clears it, and Update does nothing
 * without it. The two callbacks belong to one showing, and a new Show replaces them without
 * calling the old ones.
 */
#include "screens/options/CreditsViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "foundation/model/GameModel.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(CreditsViewController, "Game.UI.ViewControllers.CreditsViewController") {}

void CreditsViewController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_root", _root);
    v.Field("_scroll", _scroll);
    v.Field("_scrollSpeed", _scrollSpeed);
    v.Field("_gameModel", _gameModel);
}

void CreditsViewController::Awake() {
    if (_root) _root->gameObject().SetActive(false);
}

bool CreditsViewController::IsPlaying() const { return _root && _root->gameObject().activeSelf(); }

void CreditsViewController::Show(std::function<void()> loopFinishedCallback, std::function<void()> hideCallback) {
    _loopFinishedCallback = std::move(loopFinishedCallback);
    _hideCallback = std::move(hideCallback);
    if (_root) _root->gameObject().SetActive(true);
    if (_scroll) _scroll->SetAnchoredPosition({0, 0});
}

void CreditsViewController::Hide() {
    // A repeated Hide stops here, so the hide callback runs at most once for each Show.
    if (!IsPlaying()) return;
    _root->gameObject().SetActive(false);
    _loopFinishedCallback = nullptr;
    // The callback is moved out and the member cleared before the call, so a callback that calls
    // Show again keeps the new callbacks it sets.
    auto hide = std::move(_hideCallback);
    _hideCallback = nullptr;
    if (hide) hide();
}

bool CreditsViewController::TapBegan() {
    if (engine::input::Input::GetMouseButtonDown(0)) return true;
    const auto& touches = engine::input::Input::touches();
    return !touches.empty() && touches.front().phase == engine::input::TouchPhase::Began;
}

void CreditsViewController::Update() {
    if (!IsPlaying() || !_scroll) return;
    if (TapBegan()) Hide();
    engine::Vec2 position = _scroll->anchoredPosition();
    position.y += _scrollSpeed * engine::Time::DeltaTime();
    _scroll->SetAnchoredPosition(position);
    // The first pass starts at 0, later ones a root height lower. With a text height of 2000, a
    // root height of 800 and speed 50, the first pass takes 40 seconds and the next ones 56.
    if (position.y > _scroll->rect().height) {
        _scroll->SetAnchoredPosition({0, -_root->rect().height});
        LoopFinished();
    }
}

void CreditsViewController::LoopFinished() {
    if (_loopFinishedCallback) _loopFinishedCallback();
    // An index of 15 is the lowest that counts; a missing model or value skips the achievement.
    // The unlock is requested again at the end of each loop.
    if (_gameModel && _gameModel->UnlockedLevelIndex && _gameModel->UnlockedLevelIndex->Value() > 14)
        engine::platform::PlatformServices::Get<engine::platform::IGameServices>().UnlockAchievement("Completionist");
}

}  // namespace Game::UI::ViewControllers
