#pragma once
// The pad and keyboard game-over screen: the hero loops through its frames (all but the last)
// beside a menu of restart and main menu. Each action runs at most once per showing.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine {
class Behaviour;
}
namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
}

namespace Game::UI::ViewControllers {

class GameOverViewController : public ViewControllerBase {
public:
    using Action = std::function<void()>;

    void SetRestartRequestCallback(Action callback) { _restartRequestCallback = std::move(callback); }
    void SetMainMenuRequestCallback(Action callback) { _mainMenuRequestCallback = std::move(callback); }
    void HandleRestartButton();
    void HandleMainMenuButton();

    int CurrentFrame() const { return _currentFrame; }

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetMenuEnabled(bool enabled);

    engine::Ref<engine::ui::Image> _woodhew;
    std::vector<engine::Ref<engine::render::Sprite>> _woodhewFrames;
    float _frameRate = 14;
    // The vertical menu (restart, main menu); any behaviour, switched on and off with the screen.
    engine::Ref<engine::Behaviour> _verticalMenuController;
    int _currentFrame = 0;
    float _nextFrameTimer = 0;
    Action _restartRequestCallback;
    Action _mainMenuRequestCallback;
};

// The touch game-over screen: one continue button whose action runs once per Init.
class GameOverMobileViewController : public ViewControllerBase {
public:
    void Init(std::function<void()> continueCallback) { _continueCallback = std::move(continueCallback); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    void HandleContinue();

    engine::Ref<engine::ui::Button> _continueButton;
    std::function<void()> _continueCallback;
};

}  // namespace Game::UI::ViewControllers
