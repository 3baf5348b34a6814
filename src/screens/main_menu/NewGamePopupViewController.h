/*
 * Declares the popup, whose whole state is the current answer and a pending callback. Initialize
 * has to be called for each question, because answering uses up the callback.
 */
#pragma once
// The desktop question before a new game replaces the saved one: Left/Right move the marker
// between Yes and No, Accept answers once.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::audio {
class AudioClip;
}
namespace engine::ui {
class RectTransform;
class Text;
}
namespace Game {
class InputPlayersManager;
}

namespace Game::UI::ViewControllers {

class NewGamePopupViewController : public ViewControllerBase, public engine::di::IInjectable {
public:
    void Initialize(std::function<void(bool)> callback, bool defaultAnswer);
    // The currently marked answer, which can still change until Accept is pressed.
    bool Answer() const { return _yes; }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Update() override;

private:
    engine::ui::Text* ChosenText() const;
    void ShowTexts();

    engine::Ref<engine::ui::Text> _yesText;
    engine::Ref<engine::ui::Text> _noText;
    engine::Color _defaultText{1, 1, 1, 1};
    // Used for the marked answer, with _defaultText for the other; both are defaults that the
    // fields can replace.
    engine::Color _selectedText{1, 0.92156863f, 0.015686275f, 1};
    engine::Ref<engine::ui::RectTransform> _arrow;
    engine::Ref<engine::audio::AudioClip> _moveSfx;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    bool _yes = false;
    // Empty before the first question and after an answer; Accept then has no effect.
    std::function<void(bool)> _callback;
};

}  // namespace Game::UI::ViewControllers
