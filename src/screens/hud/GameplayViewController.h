#pragma once
// The heads-up display: the score counting up, each player's head and hearts (the second only while
// two play), the lives, the letters row and, on touch devices, the pause button.

#include <string>

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

class BitmapText;
class ControllersWatchdog;
namespace engine::ui {
class Button;
}
namespace Game::Model {
class GameModel;
}
namespace Game::UI::Views {
class PlayerHudView;
}

namespace Game::UI::ViewControllers {

class GameplayViewController : public ViewControllerBase {
public:
    // The score step per frame while the display catches up.
    static constexpr int kCountUpStep = 5;

    // Seven digits with leading zeros; longer scores are shown whole.
    static std::string FormatScore(int amount);
    // The next shown value on the way from `visible` to `score`.
    static int NextVisibleScore(int visible, int score);

    void UpdateScoreText(int amount);
    void UpdateSecondPlayerHudVisibility();
    void HandlePauseButton();

    int VisibleScore() const { return _visibleScore; }
    void SetVisibleScore(int value);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool TwoPlayersPlay() const;

    engine::Ref<BitmapText> _scoreText;
    engine::Ref<Game::UI::Views::PlayerHudView> _mainPlayerHudView;
    engine::Ref<Game::UI::Views::PlayerHudView> _secondPlayerHudView;
    engine::Ref<engine::ui::Button> _pauseButton;
    engine::Ref<::ControllersWatchdog> ControllersWatchdog;
    engine::Ref<Model::GameModel> _gameModel;
    int _visibleScore = 0;
};

}  // namespace Game::UI::ViewControllers
