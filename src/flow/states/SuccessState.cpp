/*
 * Closes a finished level and moves the campaign on. Entering takes the score, records and reports
 * it, advances the level indices and saves, all before the level-complete screen is asked for.
 * From there control passes through callbacks: the screen's continue opens the world map, and the
 * map's completion starts the next level or, after the last one, the main menu. A missing screen,
 * map or fade is skipped by calling the next step directly. The score and rescue counters are
 * shared singletons, read on entry and reset on exit.
 */
#include "flow/states/SuccessState.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/level_runtime/GameStatsCounter.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/StatesByName.h"
#include "foundation/audio/MusicController.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/SaveSystem.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"
#include "screens/results/SuccessViewController.h"
#include "screens/transitions/FadeInOutController.h"
#include "screens/ui_controller/UIController.h"
#include "screens/world_map/WorldMapViewController.h"
#include "services/analytics/AnalyticsManager.h"

namespace GameStates {

WOODHEW_TYPE(SuccessState, "GameStates.SuccessState") {}

using Game::CoreSystems::GameStatsCounter;
using Game::CoreSystems::ScoreSystem;
using Game::Model::GameLevel;
using Game::UI::SuccessScoreValues;
using QTools::Modules::GameStates::IGameState;

namespace {

constexpr int kLettersBonus = 10000;
constexpr int kPointsPerLife = 1000;
constexpr int kPointsPerAnimal = 5000;

engine::platform::IGameServices& GameServices() {
    return engine::platform::PlatformServices::Get<engine::platform::IGameServices>();
}

bool IsBossLevel(const GameLevel* level) {
    if (!level) return false;
    const auto type = level->LevelType();
    return type == GameLevel::LevelTypes::BulldozerBoss || type == GameLevel::LevelTypes::DrillBoss ||
           type == GameLevel::LevelTypes::FinalBoss;
}

// Null for an ordinary or missing level, which the caller takes as nothing to unlock.
const char* BossAchievement(const GameLevel* level) {
    if (!level) return nullptr;
    switch (level->LevelType()) {
        case GameLevel::LevelTypes::FinalBoss: return "Get To The Chopper!";
        case GameLevel::LevelTypes::DrillBoss: return "It's Just A Drill";
        case GameLevel::LevelTypes::BulldozerBoss: return "Iron Bull";
        default: return nullptr;
    }
}

int Value(const engine::Ref<QTools::Modules::ScriptableValues::IntValue>& value) { return value ? value->Value() : 0; }

}  // namespace

void SuccessState::InjectDependencies(engine::di::Injector& in) {
    in.Get(_gameModel);
    in.Get(_levelsManager);
    in.Get(_fadeInOutController);
    in.Get(_musicController);
    in.Get(_analyticsManager);
    in.Get(_sceneLoader);
    in.Get(_highScoresData);
    in.Get(_saveSystem);
    in.Get(_inputPlayersManager);
    in.Get(_hewingLettersSystem);
}

// Reads the live counters, so it has to run before Exit resets them. With every letter collected,
// 2 lives left and 3 animals rescued, the bonuses are 10000, 2 * 1000 = 2000 and 3 * 5000 = 15000,
// on top of the collected score.
SuccessScoreValues SuccessState::ScoreValues() const {
    SuccessScoreValues score;
    score.CollectedScore = ScoreSystem::Instance()->Score();
    score.HewingLettersScore = _gameModel && _gameModel->AlreadyCollectedEveryLetter() ? kLettersBonus : 0;
    score.LifesScore = (_gameModel ? Value(_gameModel->Lifes) : 0) * kPointsPerLife;
    score.RescuedAnimalsScore = GameStatsCounter::Instance()->AnimalCounter() * kPointsPerAnimal;
    return score;
}

void SuccessState::Enter(IGameState*) {
    if (auto* ui = FindUIController()) ui->HideAll();

    const SuccessScoreValues score = ScoreValues();
    const int total = score.TotalScore();
    const int index = _gameModel ? Value(_gameModel->CurrentLevelIndex) : 0;
    // Five levels make a world and both numbers count from 1: index 7 gives 7 / 5 + 1 = 2 and 7 %
    // 5 + 1 = 3, so world 2, level 3.
    const int worldNumber = index / 5 + 1, levelNumber = index % 5 + 1;

    if (index == 1) {
        engine::Log::Info("Requesting Rating Dialog");
        GameServices().RequestStoreReview();
    }
    // Registered before ReportToGameServices, which builds its totals from these entries.
    if (_highScoresData) _highScoresData->RegisterScore(index, total);
    if (_analyticsManager) _analyticsManager->LogLevelCompleted(worldNumber, levelNumber, index, total);

    const GameLevel* completed = _levelsManager ? _levelsManager->GetLevelByIndex<GameLevel>(index) : nullptr;
    const bool bossLevel = IsBossLevel(completed);
    ReportToGameServices();
    // Asked for on every completion; the platform unlocks once.
    if (const char* achievement = BossAchievement(completed)) GameServices().UnlockAchievement(achievement);

    const int next = index + 1;
    if (_gameModel && _gameModel->CurrentLevelIndex) _gameModel->CurrentLevelIndex->SetValue(next);
    engine::Log::Info(engine::Format("Level completed: {0}, next level: {1}", index, next));

    // The campaign is over when no level follows: with 10 levels, finishing index 9 looks for
    // index 10 and finds none. Without a levels manager it also counts as over.
    const bool gameCompleted = !_levelsManager || !_levelsManager->GetLevelByIndex<GameLevel>(next);
    if (!gameCompleted) {
        // Only ever raised here, so replaying index 2 with index 6 unlocked leaves 6 in place.
        if (_gameModel && _gameModel->UnlockedLevelIndex && _gameModel->UnlockedLevelIndex->Value() < next)
            _gameModel->UnlockedLevelIndex->SetValue(next);
    } else {
        engine::Log::Info("GAME COMPLETED");
        // The level count is one past the last index, a value that the branch above does not
        // reach, as it stops at the last existing level.
        if (_gameModel && _gameModel->UnlockedLevelIndex)
            _gameModel->UnlockedLevelIndex->SetValue(static_cast<int>(_levelsManager ? _levelsManager->Levels().size() : 0));
        // Replaces the index stored above, which has no level behind it.
        if (_gameModel && _gameModel->CurrentLevelIndex) _gameModel->CurrentLevelIndex->SetValue(0);
    }
    // Saved before any screen shows.
    if (_saveSystem) _saveSystem->Save();

    // The values are captured as copies because the model's current index has already moved on
    // when the screen is shown.
    auto show = [this, index, worldNumber, levelNumber, bossLevel, score, gameCompleted] {
        ShowLevelComplete(index, worldNumber, levelNumber, bossLevel, score, gameCompleted);
    };
    if (_fadeInOutController)
        _fadeInOutController->FadeInOut(show);
    else
        show();
    if (!gameCompleted && _musicController) _musicController->PlayMusic("m_menu_1");
}

void SuccessState::ReportToGameServices() const {
    auto& services = GameServices();
    if (_highScoresData) {
        // Summed in 64 bits, as the total over all levels can outgrow a single level's score.
        int64_t sum = 0;
        int best = 0;
        for (const auto& entry : _highScoresData->GetEntries()) {
            sum += entry.Score;
            best = std::max(best, static_cast<int>(entry.Score));
        }
        services.ReportScore("Total Points", sum);
        services.ReportScore("Highest Single Level Points", best);
    }
    // The count is taken now: the counter may be reset before the answer comes.
    const int rescued = GameStatsCounter::Instance()->AnimalCounter();
    // The service's stored total is loaded, added to and reported back: 12 stored and 4 rescued
    // give 16, and no stored value counts as 0. The callback captures only the count, not this
    // state, so it does not depend on the state still being there.
    services.LoadPlayerScore("Rescued Animals", [rescued](std::optional<int64_t> stored) {
        GameServices().ReportScore("Rescued Animals", stored.value_or(0) + rescued);
    });
}

void SuccessState::ShowLevelComplete(int completedIndex, int worldNumber, int levelNumber, bool bossLevel,
                                     SuccessScoreValues score, bool gameCompleted) {
    using Game::UI::ViewControllers::SuccessViewController;
    auto* ui = FindUIController();
    auto* screen = ui ? ui->Show<SuccessViewController>() : nullptr;
    if (!screen) {
        // Without the screen the campaign still goes on.
        engine::Log::Warning("The level-complete screen is missing; going on");
        AfterLevelComplete(completedIndex, gameCompleted);
        return;
    }
    // The completed index and the end-of-game flag travel with the callback, since the model no
    // longer tells which level was just played.
    screen->Init([this, completedIndex, gameCompleted] { AfterLevelComplete(completedIndex, gameCompleted); },
                 worldNumber, levelNumber, bossLevel, score);
}

void SuccessState::AfterLevelComplete(int completedIndex, bool gameCompleted) {
    using Game::UI::ViewControllers::WorldMapViewController;
    // Shared by both routes, as the map's completion callback and as the direct call when there is
    // no map, so the campaign continues the same way in either case.
    auto afterMap = [this, gameCompleted] {
        if (!gameCompleted) {
            HandleContinue();
            return;
        }
        if (Manager()) Manager()->SwitchState<MainMenuState>();
    };
    auto* ui = FindUIController();
    auto* map = ui ? ui->Show<WorldMapViewController>([completedIndex, afterMap](WorldMapViewController* shown) {
        shown->ShowCompleted(completedIndex, afterMap);
    })
                   : nullptr;
    if (!map) {
        // A screen the switcher lacks is logged and skipped: the campaign still goes on.
        engine::Log::Warning("The world map is missing; going on");
        afterMap();
        return;
    }
    // Reached only with the map on screen. Between levels the scenes are left alone here.
    if (gameCompleted && _sceneLoader) _sceneLoader->UnloadAllScenes();
}

void SuccessState::HandleContinue() {
    auto next = [this] {
        if (Manager()) Manager()->SwitchState<LevelFreshStartState>();
    };
    // The switch waits for the fade's callback, so the next level starts behind a covered screen;
    // with no fade controller it happens at once.
    if (_fadeInOutController)
        _fadeInOutController->FadeIn(next);
    else
        next();
}

void SuccessState::Exit(IGameState*) {
    // Both counters outlive this state, so without these resets the next level would start with
    // this one's score and rescued animals.
    ScoreSystem::Instance()->Reset();
    GameStatsCounter::Instance()->Reset();
}

}  // namespace GameStates
