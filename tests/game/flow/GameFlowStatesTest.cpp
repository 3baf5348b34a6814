// The game-flow states from the start of "Main" to play and pause: the fresh level start, the
// level start, the gameplay state on a level file built here, the pause and the main menu's two
// ways in.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "FlowStackFixture.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/PlatformServices.h"
#include "flow/states/SuccessState.h"
#include "engine/core/Time.h"
#include "engine/input/Player.h"
#include "flow/level_core/LevelStartingPoint.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"
#include "flow/startup/SecondPlayerDisconnected.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/world_events/events/GamePausedEvent.h"
#include "foundation/world_events/events/LevelCompleted.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace flowtest {
namespace {

using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::WorldSimulation;
using Game::Gameplay::WorldEvents::Events::GamePausedEvent;
using Game::Gameplay::WorldEvents::Events::LevelCompleted;
using GameStates::GameplayState;
using GameStates::LevelFreshStartState;
using GameStates::MainMenuState;
using GameStates::PauseState;

// Registers itself on construction, so it has to be created before the events of interest are
// fired, and earlier events stay out of the list. It stores copies, which lets a test look at them
// after the firing is over. The downcast holds because the listener is registered for E alone.
template <class E>
struct Recorder : Game::Gameplay::WorldEvents::IWorldEventListener {
    std::vector<E> events;
    Recorder() { WorldSimulation::RegisterListener<E>(this); }
    void ProcessEvent(IWorldEvent& e) override { events.push_back(static_cast<E&>(e)); }
};

// Game services that fail, so that entering the results throws inside the level-completed handling.
struct FailingGameServices : engine::platform::IGameServices {
    void Login(LoginCallback) override {}
    bool IsLoggedIn() const override { return false; }
    void UnlockAchievement(const std::string&) override {}
    void ReportProgress(const std::string&, double) override {}
    // The one call here that fails. Its text comes back in the log line that the results test
    // waits for, so the two have to match.
    void ReportScore(const std::string&, int64_t) override { throw std::runtime_error("no results screen"); }
    void LoadPlayerScore(const std::string&, ScoreCallback) override {}
    void ShowAchievements() override {}
    void ShowLeadersBoards() override {}
    void RequestStoreReview() override {}
};

// Googletest makes a new fixture object for each test, so model values, records and the container
// start fresh. The usual pattern is to set values, add records, call MakeStack with the state to
// begin in, and step.
class GameFlowStatesTest : public FlowStackFixture {
protected:
    // Looks at the file's existence and not at its content. The tests that expect no save rely on
    // the data directory starting without this file.
    bool SaveWritten() const { return std::filesystem::exists(dataDir_ / "woodhew.save"); }
    // Level 0 from a level file; true once the heroes are there and the loader is done.
    bool PlayLevelFile() {
        // SetUp leaves the current level at 0, which is why the record gets index 0. Both
        // conditions are needed: the heroes are already there while the loader is still uncovering
        // the screen, and before the first frame the loader is idle although nothing has been
        // built.
        Record(0, "LevelAsset", &File("Levels/level_0.lmx", LevelFile(5, 3)));
        MakeStack<LevelFreshStartState>();
        return StepUntil([&] { return Gameplay().Ready() && !loader->LoadingScene(); });
    }
    // Steps one frame while the key is down, so the state can be checked right after the call. The
    // release is fed but not stepped; the next frame picks it up.
    void Press(SDL_Scancode key) { PressKey(key); }
};

// Two parts. The first asks the static mapping from level type to state name and needs no stack.
// The second enters a boss level whose state is not on this stack, so the switch itself fails with
// a log line, and the report and the save must still follow.
TEST_F(GameFlowStatesTest, AFreshStartClearsTheLevelsRecordsGoesByTypeReportsAndSaves) {
    struct Case {
        const char* type;
        const char* state;  // where the switch leads; boss states come with later builds
    } cases[] = {{"SceneName", "GameplayState"}, {"LevelAsset", "GameplayState"}, {"BulldozerBoss", "BulldozerBossState"},
                 {"DrillBoss", "DrillBossState"}, {"FinalBoss", "FinalBossState"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Game::Model::GameLevel level;
        SetAssetFields(level, std::string(R"({"_levelIndex": 7, "_levelType": ")") + c.type + "\"}", {});
        EXPECT_EQ(LevelFreshStartState::StateNameForLevel(level), std::string("GameStates.") + c.state);
    }

    // Everything a fresh start should clear is given a telling value first: checkpoint 2, letters
    // 1 and 4, and a recorded switch. Lives go to 1 and not the default 3, so an unwanted reset
    // would show.
    Record(7, "BulldozerBoss");
    currentLevel.SetValue(7);
    checkpoint.SetValue(2);
    model.CollectedLettersIndices = {1, 4};
    lifes.SetValue(1);
    engine::LogCapture log;
    MakeStack<LevelFreshStartState>();
    // Has to stand between MakeStack, which creates the switches system, and Step, in which the
    // starting state is entered and clears the record.
    switches->EnableSwitch("door");
    Step();
    EXPECT_FALSE(switches->GetSavedState("door"));
    EXPECT_EQ(checkpoint.Value(), -1);
    EXPECT_TRUE(model.CollectedLettersIndices.empty());
    EXPECT_EQ(lifes.Value(), 1) << "lives are reset only after a game over";
    // The zero-based index 7 is reported as world 2, level 3. The line appears because SetUp
    // stored the analytics consent.
    EXPECT_TRUE(InOrder(log, {"Couldn't find state of type: BulldozerBossState",
                              "[LogLevelStart] worldNumber=2, levelNumber=3, levelIndex=7", "Saving game progress"}))
        << "the report and the save come after the switch";
    EXPECT_TRUE(SaveWritten());
}

// A damaged save can name a level that does not exist: the flow goes back to the menu instead of
// waiting, and nothing is cleared or saved.
TEST_F(GameFlowStatesTest, AFreshStartOfALevelThatDoesNotExistGoesBackToTheMenu) {
    // Level 0 is the single record, so index 42 matches nothing. The checkpoint and the switch are
    // set beforehand to show that the fresh start gives up before it clears anything.
    Record(0, "LevelAsset");
    currentLevel.SetValue(42);
    checkpoint.SetValue(1);
    engine::LogCapture log;
    MakeStack<LevelFreshStartState>();
    switches->EnableSwitch("door");
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No campaign level has the index 42"));
    EXPECT_TRUE(On<MainMenuState>());
    EXPECT_EQ(checkpoint.Value(), 1);
    EXPECT_TRUE(switches->GetSavedState("door"));
    EXPECT_FALSE(SaveWritten());
}

// The counterpart of the fresh start: collected letters are cleared here too, but checkpoint and
// switches survive and no save is written. The boss type keeps the test short, as the flow ends at
// a state this stack does not hold and no level has to be built.
TEST_F(GameFlowStatesTest, TheLevelStartKeepsCheckpointAndSwitchesAndNamesTheLevel) {
    Record(3, "DrillBoss");
    currentLevel.SetValue(3);
    checkpoint.SetValue(1);
    model.CollectedLettersIndices = {2};
    engine::LogCapture log;
    MakeStack<GameStates::LevelStartState>();
    switches->EnableSwitch("door");
    Step();
    EXPECT_TRUE(InOrder(log, {"Start level: 3, DrillBoss", "Couldn't find state of type: DrillBossState"}));
    EXPECT_TRUE(model.CollectedLettersIndices.empty());
    EXPECT_EQ(checkpoint.Value(), 1);
    EXPECT_TRUE(switches->GetSavedState("door"));
    EXPECT_FALSE(SaveWritten());
}

TEST_F(GameFlowStatesTest, ALevelFileIsBuiltBeforeTheHeroesWhoWaitFrozenForTheLoader) {
    Record(0, "LevelAsset", &File("Levels/level_0.lmx", LevelFile(5, 3)));
    engine::LogCapture log;
    MakeStack<LevelFreshStartState>();
    // Waiting for the hero and not for the end of loading catches the moment in between, when the
    // hero has been spawned and the loader is still busy. The checks on freezing and LoadingScene
    // below depend on stopping exactly there.
    ASSERT_TRUE(StepUntil([&] { return players->MainPlayer() != nullptr; }));
    EXPECT_TRUE(InOrder(log, {"-> GameStates.GameplayState", "Loading scene: PlayLevelAsset",
                              "Successfully loaded map editor assets!"}));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "couldn't find starting point!")) << "the file's start point was built first";
    // The 5 is the x passed to LevelFile: it went into the start point's world position, through
    // the written file and the level build, and comes out as the hero's position.
    EXPECT_FLOAT_EQ(players->MainPlayer()->transform().position().x, 5);
    EXPECT_TRUE(loader->LoadingScene());
    EXPECT_TRUE(players->MainPlayer()->Freeze()) << "frozen while the loader uncovers the screen";
    EXPECT_EQ(players->SecondPlayer(), nullptr) << "the second player has not joined";

    ASSERT_TRUE(StepUntil([&] { return !loader->LoadingScene(); }));
    // One more frame after the loader is done, for the hero to be released before the check.
    Step();
    EXPECT_FALSE(players->MainPlayer()->Freeze());
    EXPECT_TRUE(Gameplay().Ready());
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene()->name(), "PlayLevelAsset");
}

// The record is re-applied once, after the starter built the objects that listen to it.
TEST_F(GameFlowStatesTest, RecordedSwitchesAreReappliedOnceAfterTheBuild) {
    // Starts directly in the gameplay state, because a fresh start would clear the switch record
    // before it could be applied again.
    Record(0, "LevelAsset", &File("Levels/level_0.lmx", LevelFile(5, 3)));
    MakeStack<GameplayState>();
    switches->EnableSwitch("door");
    int heard = 0;
    bool heroThere = false;
    // The condition also does work: in the first check that finds the level scene it subscribes to
    // "door". The tests on the subscriber count and on heard keep later checks from subscribing
    // again, so heard == 1 means one notification and not one per frame. heroThere keeps what was
    // true when that notification came.
    ASSERT_TRUE(StepUntil([&] {
        // A listener of the rebuilt level subscribes when the level scene is there.
        if (engine::SceneManager::Get().GetSceneByName("PlayLevelAsset") && switches->SubscribersCount() == 0 && heard == 0)
            switches->Subscribe("door", [&] { ++heard, heroThere = players->MainPlayer() != nullptr; }, nullptr, false, false);
        return Gameplay().Ready() && !loader->LoadingScene();
    }));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(heroThere) << "after the build, with the heroes spawned";
}

TEST_F(GameFlowStatesTest, ALevelFileThatCannotBeBuiltGoesBackToTheMenuNamingTheFileAndByte) {
    // Cutting the bytes in half leaves a file that ends in the middle of its data, so reading
    // fails at some position, and the error has to name that position and the file.
    std::string bytes = LevelFile(5, 3);
    bytes.resize(bytes.size() / 2);
    Record(0, "LevelAsset", &File("Levels/level_0.lmx", bytes));
    Record(1, "LevelAsset");  // a record without its file
    // Both records exist before the stack is built, since the levels manager takes its list then.
    // Pass 0 builds the stack and pass 1 reuses it, entering the fresh start again from the menu
    // that pass 0 ended in. Each pass has its own log capture, so messages do not carry over.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        currentLevel.SetValue(index);
        engine::LogCapture log;
        if (index == 0) MakeStack<LevelFreshStartState>();
        else states->SwitchState<LevelFreshStartState>();
        ASSERT_TRUE(StepUntil([&] { return On<MainMenuState>(); }));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level " + std::to_string(index) + " cannot be built: "));
        if (index == 0) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Levels/level_0.lmx"));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "byte"));
        }
        EXPECT_EQ(players->MainPlayer(), nullptr);
        // The level scene is loaded before the build fails, so it has to be unloaded afterwards,
        // and that may take some frames.
        EXPECT_TRUE(StepUntil([&] { return loader->LoadedScenesCount() == 0; })) << "the level scene goes";
    }
}

TEST_F(GameFlowStatesTest, PauseIsRefusedForASecondAfterTheLevelIsReadyAndAfterTheFinish) {
    Record(0, "LevelAsset", &File("Levels/level_0.lmx", LevelFile(5, 3)));
    MakeStack<LevelFreshStartState>();
    ASSERT_TRUE(StepUntil([&] { return Gameplay().Ready(); }));
    // 40 steps are 0.8 s, so a step is 0.02 s. The key press below adds one frame, which makes
    // 0.82 s and is still inside the refused second.
    Step(40);  // 0.8 s after the level is ready
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(On<GameplayState>()) << "too early";
    // 20 more frames are 0.4 s and bring the total to about 1.22 s, so this passes when the delay
    // ends soon after one second and fails when it is much longer.
    ASSERT_TRUE(StepUntil([&] { return Gameplay().AllowPause(); }, 20));
    Press(SDL_SCANCODE_P);
    EXPECT_TRUE(On<PauseState>());
    pause->Resume();
    EXPECT_TRUE(On<GameplayState>());
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    WorldSimulation::FireEvent(Game::Gameplay::LevelCore::PlayerArrivedAtFinishedArea(&players->MainPlayer()->transform()));
    EXPECT_FALSE(Gameplay().AllowPause());
    // 70 steps are 1.4 s, longer than the delay at the start of play. A refusal now can be put
    // down to the finish and not to a delay that began anew.
    Step(70);
    Press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(On<GameplayState>()) << "the finish forbids pausing until the state is left";
}

TEST_F(GameFlowStatesTest, TheFinishCheatAndLevelCompletedLeaveForTheResultsAndAFailureThereIsLogged) {
    // Has to be set before PlayLevelFile, which calls MakeStack; without the added state the
    // switch to the results would find nothing to enter.
    addStates = [](engine::GameObject& go) { go.AddComponent<GameStates::SuccessState>(); };
    ASSERT_TRUE(PlayLevelFile());
    engine::LogCapture log;
    // The cheat is a flag that the gameplay state reads while it runs, so a step is needed before
    // anything happens.
    CheatManager::Instance()->FindCheat("finish_level")->Activated = true;
    Step();
    EXPECT_TRUE(log.Contains("GameStates.GameplayState -> GameStates.SuccessState"));
    EXPECT_FALSE(CheatManager::Instance()->FindCheat("finish_level")->Activated) << "read and cleared";

    // Goes back into play for the second way out. The failing services are installed after that,
    // because the first entry into the results had to succeed.
    states->SwitchState<GameplayState>();
    ASSERT_TRUE(StepUntil([&] { return Gameplay().Ready() && players->MainPlayer(); }));
    engine::platform::PlatformServices::Set<engine::platform::IGameServices>(std::make_shared<FailingGameServices>());
    // The event is handled inside this call, so the checks follow without a step. ReportScore
    // throws while the results are being entered, and the exception ends up as a logged error and
    // does not reach the test.
    WorldSimulation::FireEvent<LevelCompleted>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error while processing event: no results screen"));
    EXPECT_EQ(players->MainPlayer(), nullptr) << "the heroes leave before the results";
    // The service registry is static, so the failing services are taken out again. No fatal
    // assertion stands between setting them and this line, so a failed check above does not skip
    // it.
    engine::platform::PlatformServices::Set<engine::platform::IGameServices>(nullptr);
}

TEST_F(GameFlowStatesTest, PauseStopsTimeUsesTheMenuMapsAndTellsTheWorld) {
    ASSERT_TRUE(PlayLevelFile());
    // 70 frames are 1.4 s, enough for the one-second delay after the level is ready to run out.
    ASSERT_TRUE(StepUntil([&] { return Gameplay().AllowPause(); }, 70));
    // Both recorders are created once play is running, so what they count comes from this pause
    // alone.
    Recorder<GamePausedEvent> paused;
    Recorder<Game::SecondPlayerDisconnected> disconnected;
    engine::LogCapture log;
    // Pushing lays the pause over the gameplay state and does not leave it, which is why Resume
    // can return to the same running level.
    states->PushState<PauseState>();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(log.Contains("Set Controllers Map: Menu"));
    EXPECT_FALSE(pause->RestartRequest());
    const std::string connect = LocalizationSystem::Get("connect_2p").first;
    // The two texts must differ, or the button checks below could not tell joining from leaving.
    EXPECT_NE(connect, LocalizationSystem::Get("disconnect_2p").first);
    EXPECT_EQ(pause->SecondPlayerButtonText(), connect);
    Step(60);
    EXPECT_TRUE(Gameplay().AllowPause()) << "play stands still underneath";

    // The second player joins (spawned at the next spawn of the players), then leaves again.
    pause->ToggleSecondPlayer();
    EXPECT_TRUE(manager->SecondPlayer()->isPlaying());
    EXPECT_EQ(pause->SecondPlayerButtonText(), LocalizationSystem::Get("disconnect_2p").first);
    EXPECT_EQ(players->SecondPlayer(), nullptr);
    // Joining from the pause marks the player as playing but creates no hero, as the check above
    // shows. The test spawns the hero itself, so that the second toggle has one to remove.
    players->SpawnSecondPlayer(manager->SecondPlayer());
    pause->ToggleSecondPlayer();
    EXPECT_FALSE(manager->SecondPlayer()->isPlaying());
    EXPECT_EQ(players->SecondPlayer(), nullptr) << "the second hero leaves with its player";
    EXPECT_EQ(disconnected.events.size(), 1u);

    pause->Resume();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Fatal on purpose: the next two lines index the list and would read past its end if an event
    // had not been recorded.
    ASSERT_EQ(paused.events.size(), 2u);
    EXPECT_TRUE(paused.events[0].Paused);
    EXPECT_FALSE(paused.events[1].Paused);
    EXPECT_TRUE(log.Contains("Set Controllers Map: Gameplay"));
}

TEST_F(GameFlowStatesTest, RestartFromPauseStartsTheLevelAfreshBehindTheCover) {
    ASSERT_TRUE(PlayLevelFile());
    // Set after the level has started, because the first fresh start already put it to -1. Finding
    // -1 again at the end shows that the restart went through the fresh start once more.
    checkpoint.SetValue(0);
    states->PushState<PauseState>();
    engine::LogCapture log;
    pause->Restart();
    EXPECT_TRUE(On<PauseState>()) << "waits for the cover";
    ASSERT_TRUE(StepUntil([&] { return !On<PauseState>(); }, 120));
    // The wait above stops after the first step that leaves the pause, and by then all three
    // changes are in the log. So the return to play, the fresh start and the new play state follow
    // each other within one frame, behind the cover.
    EXPECT_TRUE(InOrder(log, {"GameStates.PauseState -> GameStates.GameplayState",
                              "GameStates.GameplayState -> GameStates.LevelFreshStartState",
                              "GameStates.LevelFreshStartState -> GameStates.GameplayState"}));
    EXPECT_EQ(checkpoint.Value(), -1);
    EXPECT_TRUE(StepUntil([&] { return Gameplay().Ready() && players->MainPlayer(); }));
}

// From the start or the pause the menu comes at once; from anywhere else behind a transition.
TEST_F(GameFlowStatesTest, TheMainMenuComesAtOnceFromStartOrPauseElseBehindATransition) {
    // The menu is entered twice: first from the pause by Quit, then from the fresh start. The log
    // shows which path was taken, as the line about the start or pause state belongs to the first
    // one.
    ASSERT_TRUE(PlayLevelFile());
    ASSERT_TRUE(StepUntil([&] { return Gameplay().AllowPause(); }, 70));
    states->PushState<PauseState>();
    engine::LogCapture log;
    pause->Quit();
    ASSERT_TRUE(StepUntil([&] { return On<MainMenuState>(); }, 120));
    EXPECT_TRUE(InOrder(log, {"Entering Main Menu State", "Entering from start or pause state", "Set Controllers Map: Menu",
                              "Entered from start or pause state", "Playing menu music", "Entered Main Menu State"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(StepUntil([&] { return loader->LoadedScenesCount() == 0; })) << "the level scene goes";
    // The second entry has to begin with the screen uncovered, otherwise the cover left from
    // quitting could be mistaken for the one it asks for itself.
    ASSERT_TRUE(StepUntil([&] { return !fade->IsCovering(); }));

    // In again from the fresh start (a level that does not exist): the screen is covered first.
    currentLevel.SetValue(9);
    // Without clearing, the lines of the first entry would still be there and the two negative
    // checks below would fail.
    log.Clear();
    // Both changes happen inside this call: the fresh start finds no level 9 and moves on to the
    // menu at once. The checks therefore see the menu entered but its entered step still pending,
    // and the last line gives the cover 60 frames, or 1.2 s, to finish.
    states->SwitchState<LevelFreshStartState>();
    ASSERT_TRUE(On<MainMenuState>());
    EXPECT_TRUE(InOrder(log, {"Entering Main Menu State", "Entered Main Menu State"}));
    EXPECT_FALSE(log.Contains("Entering from start or pause state"));
    EXPECT_FALSE(log.Contains("Set Controllers Map: Menu")) << "the entered step waits for the cover";
    EXPECT_TRUE(StepUntil([&] { return log.Contains("Set Controllers Map: Menu"); }, 60));
}

TEST_F(GameFlowStatesTest, TheStartGoesToTheMenuAndTheMenuToTheEditorByCheat) {
    MakeStack<GameStates::StartState>();
    // The field can be set after MakeStack because the starting state is not entered until the
    // next frame; after Step it would come too late.
    enginetest::SetFields(*states->GetGameState<GameStates::StartState>(), R"({"_location": "Game"})");
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(On<MainMenuState>());
    EXPECT_TRUE(InOrder(log, {"Entering Main Menu State", "Entering from start or pause state",
                              "Entered from start or pause state", "Entered Main Menu State"}));
    // The menu reads this flag during the step. The editor state is not on this stack, so the
    // error naming it is the proof that the menu tried to switch there.
    CheatManager::Instance()->FindCheat("mapeditor")->Activated = true;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find state of type: MapEditorState"));
}

}  // namespace
}  // namespace flowtest
