#pragma once
// A finished level: scored, recorded and reported, the campaign moved on and saved, then the
// level-complete screen and the world map lead to the next level, or after the last to the menu.

#include <string_view>

#include "engine/di/Container.h"
#include "foundation/game_states/GameStateBase.h"
#include "screens/results/SuccessScoreValues.h"

namespace Game {
class InputPlayersManager;
class SceneLoader;
}
namespace Game::Model {
class GameModel;
}
namespace Game::Gameplay::HewingLetters {
class HewingLettersSystem;
}
namespace Game::Analytics {
class AnalyticsManager;
}
namespace Game::UI::ViewControllers {
class FadeInOutController;
}
namespace Core {
class HighScoresData;
}
namespace Core::Audio {
class MusicController;
}
namespace Core::Persistent {
class SaveSystem;
}
namespace QTools::Modules::LevelsSystem {
class LevelsManager;
}

namespace GameStates {

class SuccessState : public QTools::Modules::GameStates::GameStateBase, public engine::di::IInjectable {
public:
    // The level-complete score of the level just played.
    Game::UI::SuccessScoreValues ScoreValues() const;
    // Covers the screen and starts the next level.
    void HandleContinue();

    void Enter(QTools::Modules::GameStates::IGameState* from) override;
    void Exit(QTools::Modules::GameStates::IGameState* to) override;
    void Tick() override {}
    void InjectDependencies(engine::di::Injector& in) override;

private:
    void ReportToGameServices() const;
    // The level-complete screen; its continue goes on through the world map's completion of the
    // level (straight on when the scene has no map).
    void ShowLevelComplete(int completedIndex, int worldNumber, int levelNumber, bool bossLevel,
                           Game::UI::SuccessScoreValues score, bool gameCompleted);
    void AfterLevelComplete(int completedIndex, bool gameCompleted);

    Game::Model::GameModel* _gameModel = nullptr;
    QTools::Modules::LevelsSystem::LevelsManager* _levelsManager = nullptr;
    Game::UI::ViewControllers::FadeInOutController* _fadeInOutController = nullptr;
    Core::Audio::MusicController* _musicController = nullptr;
    Game::Analytics::AnalyticsManager* _analyticsManager = nullptr;
    Game::SceneLoader* _sceneLoader = nullptr;
    Core::HighScoresData* _highScoresData = nullptr;
    Core::Persistent::SaveSystem* _saveSystem = nullptr;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    // Held, not read here.
    Game::Gameplay::HewingLetters::HewingLettersSystem* _hewingLettersSystem = nullptr;
};

}  // namespace GameStates
