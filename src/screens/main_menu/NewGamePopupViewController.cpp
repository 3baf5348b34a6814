/*
 * Asks a yes or no question and reports the answer through a callback. Initialize stores the
 * callback and the preselected answer, and Update then reads the input, flips or confirms the
 * answer, and redraws the marker and colours from the single _yes flag.
 */
#include "screens/main_menu/NewGamePopupViewController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/input_players/InputPlayersManager.h"
#include "foundation/audio/SfxAudioSourcesPool.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(NewGamePopupViewController, "Game.UI.ViewControllers.NewGamePopupViewController") {}

void NewGamePopupViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_yesText", _yesText);
    v.Field("_noText", _noText);
    v.Field("_defaultText", _defaultText);
    v.Field("_selectedText", _selectedText);
    v.Field("_arrow", _arrow);
    v.Field("_moveSfx", _moveSfx);
}

void NewGamePopupViewController::InjectDependencies(engine::di::Injector& in) { in.Optional(_inputPlayersManager); }

engine::ui::Text* NewGamePopupViewController::ChosenText() const { return _yes ? _yesText.get() : _noText.get(); }

void NewGamePopupViewController::Initialize(std::function<void(bool)> callback, bool defaultAnswer) {
    _callback = std::move(callback);
    _yes = defaultAnswer;
    // Puts the marker under the preselected answer at once, so it does not glide over from where
    // the last question left it. Only x changes.
    if (auto* text = ChosenText(); text && _arrow) {
        const auto* rect = text->gameObject().GetComponent<engine::ui::RectTransform>();
        if (rect) _arrow->SetAnchoredPosition({rect->anchoredPosition().x, _arrow->anchoredPosition().y});
    }
    ShowTexts();
}

void NewGamePopupViewController::ShowTexts() {
    if (_yesText) _yesText->SetColor(_yes ? _selectedText : _defaultText);
    if (_noText) _noText->SetColor(_yes ? _defaultText : _selectedText);
}

void NewGamePopupViewController::Update() {
    // Player 0 stands in only when there is no manager; a manager without a main player means no
    // input this frame.
    auto* player = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : engine::input::Input::GetPlayer(0);
    if (player && (player->GetButtonDown("Left") || player->GetButtonDown("Right"))) {
        // With two answers either direction is a flip, and pressing both in one frame still flips
        // once.
        _yes = !_yes;
        if (_moveSfx) Core::Audio::SfxAudioSourcesPool::Instance()->Play(_moveSfx.get());
    }
    if (player && player->GetButtonDown("Accept")) {
        // The callback is taken out before it is called, so a second Accept does nothing and a
        // callback that calls Initialize again keeps its new one.
        auto callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback(_yes);
    }
    if (auto* text = ChosenText(); text && _arrow) {
        if (const auto* rect = text->gameObject().GetComponent<engine::ui::RectTransform>()) {
            engine::Vec2 position = _arrow->anchoredPosition();
            // Covers a share of the remaining distance: at 1/64 s the share is 0.25, so a gap of
            // 100 shrinks to 75. From 1/16 s up the clamp makes it 1, and the marker lands without
            // overshooting.
            position.x += (rect->anchoredPosition().x - position.x) * std::clamp(engine::Time::DeltaTime() * 16, 0.0f, 1.0f);
            _arrow->SetAnchoredPosition(position);
        }
    }
    ShowTexts();
}

}  // namespace Game::UI::ViewControllers
