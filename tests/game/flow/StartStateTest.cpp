#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/states/StartState.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"

namespace {

using QTools::Modules::GameStates::GameStatesManager;
using QTools::Modules::ScriptableValues::IntValue;

class StartStateTest : public enginetest::EngineFixture {
protected:
    GameStates::StartState& MakeStack(const char* location) {
        auto& go = engine::GameObject::Create("GameStatesManager");
        go.SetActive(false);
        auto& manager = go.AddComponent<GameStatesManager>();
        auto& start = go.AddComponent<GameStates::StartState>();
        enginetest::SetFields(manager, R"({"_startingState": "#start"})", {{"start", &start}});
        enginetest::SetFields(start, std::string(R"({"_location": ")") + location + "\"}");
        for (auto* v : {&level, &unlocked, &lifes}) v->SetValue(7);
        model.CurrentLevelIndex.Reset(&level);
        model.UnlockedLevelIndex.Reset(&unlocked);
        model.Lifes.Reset(&lifes);
        container.Bind<Game::Model::GameModel>().FromInstance(&model);
        container.Bind<Game::InputPlayersManager>().FromInstance(
            &engine::GameObject::Create("InputPlayersManager").AddComponent<Game::InputPlayersManager>());
        container.Inject(start);
        go.SetActive(true);
        return start;
    }
    engine::di::Container container;
    Game::Model::GameModel model;
    IntValue level, unlocked, lifes;
};

TEST_F(StartStateTest, GoesOnByLocationAndNamesAStateTheBuildLacks) {
    engine::LogCapture log;
    MakeStack("Game");
    Step();
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"[GameStatesManager] NULL -> GameStates.StartState",
                                                     "Entering Start State",
                                                     "Couldn't find state of type: MainMenuState",
                                                     "Entered Start State",
                                                     "Game States Manager successfully started."}));
}

TEST_F(StartStateTest, FirstLevelResetsTheCampaignAtTheEndOfTheFrame) {
    engine::LogCapture log;
    MakeStack("FirstLevel");
    Step();
    EXPECT_TRUE(log.Contains("Couldn't find state of type: LevelFreshStartState"));
    EXPECT_EQ(level.Value(), 0);
    EXPECT_EQ(unlocked.Value(), 0);
    EXPECT_EQ(lifes.Value(), 3);
}

}  // namespace
