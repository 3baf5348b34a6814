// Deaths in the first level as the shipped "Main" scene plays it in-process: the restart at the
// checkpoint reached, game over on the last life and its continue, and a pause during the death.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Objects.h"
#include "engine/di/SceneContext.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "engine/vcam/CameraBrain.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "flow/players/PlayersController.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/states/GameOverState.h"
#include "flow/states/GameplayState.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/PauseState.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "screens/results/GameOverViewController.h"
#include "screens/transitions/FadeInOutController.h"

namespace {

using Game::Gameplay::Characters::DamageSources;
using Hero = Game::Gameplay::Characters::Woodhew::WoodhewCharacterController;

// Replaces the fixture's bare engine with one holding the game's systems, loads "Main" and starts
// level 0 with three lives. Each test then begins with a living hero in play, and reads the
// outcome from the shared model and the score system.
class DeathInMainSceneTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The base SetUp has already started an engine. It is shut down so that the systems below
        // can be added before a new Init with these options.
        engine::Engine::Get().Shutdown();
        engine::EngineOptions o;
        o.headless = true;
        // Each Step is 0.02 s of game time, so the frame counts in the tests are times: 100 steps
        // are two seconds.
        o.fixedDt = 0.02f;
        o.dataDir = dataDir_.string();
        o.extraArgs = {"--window-size", "320x180"};
        engine::input::InputSystem::Settings input;
        input.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        auto& e = engine::Engine::Get();
        e.AddSystem(std::make_unique<engine::input::InputSystem>(input));
        engine::platform::Install(e);
        engine::physics::Install(e);
        engine::tween::Install(e);
        engine::vcam::Install(e);
        engine::audio::Install(e);
        engine::render::Install(e);
        engine::ui::Install(e);
        engine::di::Install();
        ASSERT_TRUE(e.Init(o));
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        ASSERT_TRUE(engine::PhysicsLayers::Load(std::string(WOODHEW_CONTENT_DIR) + "/layers.json", &error)) << error;
        engine::SceneManager::Get().LoadScene("Main");
        // A few frames for the scene to load and start before its objects are looked up.
        Step(3);
        states = engine::FindObjectOfType<QTools::Modules::GameStates::GameStatesManager>();
        players = engine::FindObjectOfType<Game::CoreSystems::PlayersController>();
        score = engine::FindObjectOfType<Game::CoreSystems::ScoreSystem>();
        // The model is a content asset, not a scene object, so it is loaded by path while the
        // other three are searched for in the scene.
        model = engine::Content::Load<Game::Model::GameModel>("Data/GameModel.asset.json");
        ASSERT_TRUE(states && players && score && model);
        // "Main" starts at the main menu; the first level starts as the menus' pick starts it.
        model->CurrentLevelIndex->SetValue(0);
        model->UnlockedLevelIndex->SetValue(0);
        // Set before the state switch, so that the level starts from these values. The lives
        // expected by the tests count down from this 3.
        model->Lifes->SetValue(3);
        states->SwitchState<GameStates::LevelFreshStartState>();
        // An empty reference counts as a hero already gone, so this waits only for a living hero
        // in play.
        ASSERT_TRUE(Playing({})) << "the first level never started";
    }
    void TearDown() override {
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        engine::PhysicsLayers::ResetToDefault();
        EngineFixture::TearDown();
    }

    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step, so a change in the final frame still counts. The default of 1500
    // frames is 30 s of game time.
    template <class F>
    bool StepUntil(F condition, int frames = 1500) {
        for (int i = 0; i < frames && !condition(); ++i) Step();
        return condition();
    }
    // Looks at the current state only: with the pause pushed over gameplay, the gameplay state no
    // longer matches. No current state gives false.
    template <class T>
    bool On() const {
        return dynamic_cast<T*>(states->CurrentState()) != nullptr;
    }
    // Steps until `before` is gone, a living first hero plays and the pause is allowed again.
    bool Playing(const engine::Ref<Hero>& old) {
        return StepUntil([&] {
            auto* gameplay = states->GetGameState<GameStates::GameplayState>();
            // Fetched anew on every check, because a restart replaces the hero and there may be
            // none in between.
            Hero* hero = players->MainPlayer();
            // The old reference turns empty once its hero is destroyed. Requiring that keeps the
            // wait from ending on the hero that was there before the restart.
            return On<GameStates::GameplayState>() && gameplay->AllowPause() && hero && !old &&
                   hero->Health()->Alive();
        });
    }
    engine::Ref<Hero> KillTheHero() {
        engine::Ref<Hero> hero(players->MainPlayer());
        // The damage amount is 0: the instant-kill source is what kills, whatever health is left.
        hero->Health()->TakeDamage(0, DamageSources::WorldInstantKill, nullptr);
        return hero;
    }
    int Lives() const { return model->Lifes->Value(); }

    QTools::Modules::GameStates::GameStatesManager* states = nullptr;
    Game::CoreSystems::PlayersController* players = nullptr;
    Game::CoreSystems::ScoreSystem* score = nullptr;
    Game::Model::GameModel* model = nullptr;
};

TEST_F(DeathInMainSceneTest, ADeathWithLivesLeftRestartsAtTheCheckpointKeepingScoreAndLetters) {
    ASSERT_EQ(Lives(), 3);
    // The checkpoint is set in the model instead of being walked to; the restart reads it from
    // there.
    model->CheckPointIndex->SetValue(1);
    score->AddScore(1234);
    model->CollectedLettersIndices = {0, 2};

    // The reference is taken before the kill and handed straight to the wait, which ends only when
    // that hero has been replaced.
    ASSERT_TRUE(Playing(KillTheHero()));
    EXPECT_EQ(Lives(), 2);
    EXPECT_EQ(model->CheckPointIndex->Value(), 1);
    EXPECT_NEAR(players->MainPlayer()->transform().position().x, 115, 1) << "at checkpoint 1";
    EXPECT_EQ(score->Score(), 1234);
    EXPECT_EQ(model->CollectedLettersIndices, (std::vector<int>{0, 2}));
}

TEST_F(DeathInMainSceneTest, OnTheLastLifeTheGameOverScreensContinueStartsAfreshWithThreeLives) {
    model->Lifes->SetValue(1);
    score->AddScore(700);
    KillTheHero();
    ASSERT_TRUE(StepUntil([&] { return On<GameStates::GameOverState>(); }));
    // The last life is not taken on the way to game over, so the count stays at 1 and does not
    // reach 0.
    EXPECT_EQ(Lives(), 1);
    // Lets the game over screen appear before it is searched for.
    Step(10);
    // The touch screen's continue, or the desktop list's restart, whichever the platform shows.
    if (auto* touch = engine::FindObjectOfType<Game::UI::ViewControllers::GameOverMobileViewController>()) {
        auto* button = touch->GetComponentInChildren<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        button->Press();
    } else {
        auto* desktop = engine::FindObjectOfType<Game::UI::ViewControllers::GameOverViewController>();
        ASSERT_NE(desktop, nullptr);
        desktop->HandleRestartButton();
    }
    // No reference to the old hero is needed: the current state is game over, so the wait cannot
    // end before gameplay has come back.
    ASSERT_TRUE(Playing({}));
    EXPECT_EQ(Lives(), 3);
    // The 700 points are dropped, unlike after a death with lives left, which keeps the score.
    EXPECT_EQ(score->Score(), 0);
}

TEST_F(DeathInMainSceneTest, PausingAndResumingDuringTheDeathCostsOneLife) {
    engine::Ref<Hero> hero = KillTheHero();
    Step(40);  // 0.8 s: the hero is falling
    states->PushState<GameStates::PauseState>();
    Step(20);
    states->GetGameState<GameStates::PauseState>()->Resume();
    ASSERT_TRUE(Playing(hero));
    // Two more seconds of play, so that a second charge for the same death, arriving late, would
    // show as 1 life.
    Step(100);
    EXPECT_EQ(Lives(), 2);
}

}  // namespace
