/*
 * Runs StartState inside a real GameStatesManager and reads from the log where it tries to go
 * next. None of the following states is added to the stack, so each attempted switch leaves a
 * "Couldn't find state" line, and the tests use that as their result. MakeStack wires everything
 * up before activating the manager, then a step or a key press moves the frames on. The location
 * "Game" leads towards the main menu, while "FirstLevel" first resets the campaign values and
 * shows a background.
 */
#include <gtest/gtest.h>

#include "InputPlayersFixture.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/states/StartState.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/model/GameModel.h"

namespace {

using QTools::Modules::GameStates::GameStatesManager;
using QTools::Modules::ScriptableValues::IntValue;

class StartStateTest : public inputplayerstest::InputPlayersFixture {
protected:
    void SetUp() override {
        InputPlayersFixture::SetUp();
        InstallInput();
    }
    GameStates::StartState& MakeStack(const char* location) {
        auto& go = engine::GameObject::Create("GameStatesManager");
        // Kept inactive until the fields are set and the injection is done, so the states can't
        // start half wired.
        go.SetActive(false);
        auto& manager = go.AddComponent<GameStatesManager>();
        auto& start = go.AddComponent<GameStates::StartState>();
        enginetest::SetFields(manager, R"({"_startingState": "#start"})", {{"start", &start}});
        // The location is pasted into the JSON unescaped, so it must hold no quotes or
        // backslashes.
        enginetest::SetFields(start, std::string(R"({"_location": ")") + location + "\"}");
        // 7 differs from each value the first-level route sets (0, 0 and 3), so the test can tell
        // a reset from an untouched value.
        for (auto* v : {&level, &unlocked, &lifes}) v->SetValue(7);
        model.CurrentLevelIndex.Reset(&level);
        model.UnlockedLevelIndex.Reset(&unlocked);
        model.Lifes.Reset(&lifes);
        // Loops over the addresses of the members so that each can be assigned. Both backgrounds
        // start hidden, so one that is visible later was shown by the route.
        for (auto** b : {&background0, &background1}) {
            *b = &engine::GameObject::Create("Background");
            (*b)->SetActive(false);
        }
        auto& backgrounds = engine::GameObject::Create("Backgrounds").AddComponent<Game::Graphics::BackgroundController>();
        enginetest::SetFields(backgrounds, R"({"_backgrounds": [{"Transform": "#b0"}, {"Transform": "#b1"}]})",
                              {{"b0", &background0->transform()}, {"b1", &background1->transform()}});
        container.Bind<Game::Model::GameModel>().FromInstance(&model);
        container.Bind<Game::Graphics::BackgroundController>().FromInstance(&backgrounds);
        container.Bind<Game::InputPlayersManager>().FromInstance(&MakeManager());
        container.Inject(start);
        // Must stay last, because activating lets the manager start with the state it was given
        // above.
        go.SetActive(true);
        return start;
    }
    int RouteStarts(const engine::LogCapture& log) const {
        int n = 0;
        // Adds 1 for each log line that matches exactly, that is, for each time the route tried to
        // enter the level state.
        for (const auto& e : log.Entries()) n += e.message == "Couldn't find state of type: LevelFreshStartState";
        return n;
    }
    engine::di::Container container;
    Game::Model::GameModel model;
    IntValue level, unlocked, lifes;
    engine::GameObject* background0 = nullptr;
    engine::GameObject* background1 = nullptr;
};

TEST_F(StartStateTest, GoesOnByLocationAndNamesAStateTheBuildLacks) {
    // Opened before MakeStack so that nothing logged during activation is missed.
    engine::LogCapture log;
    MakeStack("Game");
    Step();
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    // The order matters: the switch is tried while the start state is still being entered, so the
    // failure comes before "Entered Start State". The failed lookup doesn't keep the manager from
    // finishing its start.
    EXPECT_EQ(lines, (std::vector<std::string>{"[GameStatesManager] NULL -> GameStates.StartState",
                                                     "Entering Start State",
                                                     "Couldn't find state of type: MainMenuState",
                                                     "Entered Start State",
                                                     "Game States Manager successfully started."}));
}

TEST_F(StartStateTest, FirstLevelResetsTheCampaignAndShowsTheFirstBackgroundAtTheEndOfTheFrame) {
    engine::LogCapture log;
    MakeStack("FirstLevel");
    Step();
    EXPECT_EQ(RouteStarts(log), 1);
    EXPECT_EQ(level.Value(), 0);
    EXPECT_EQ(unlocked.Value(), 0);
    EXPECT_EQ(lifes.Value(), 3);
    EXPECT_TRUE(background0->activeSelf());
    EXPECT_FALSE(background1->activeSelf());
}

// A press in the frame the route waits for its end must not start the level twice.
TEST_F(StartStateTest, PressesWhileTheFirstLevelRouteWaitsAreIgnored) {
    engine::LogCapture log;
    MakeStack("FirstLevel");
    PressKey(SDL_SCANCODE_SPACE);
    // The press is still taken by the input side, which now has a main player; only the second
    // start of the route is held back.
    ASSERT_TRUE(manager->MainPlayer());
    EXPECT_EQ(RouteStarts(log), 1);
    PressKey(SDL_SCANCODE_SPACE);
    // The level state is not on the stack, so the start state stays current and can react to
    // another press.
    EXPECT_EQ(RouteStarts(log), 2) << "once the route has run, a press proceeds again";
}

}  // namespace
