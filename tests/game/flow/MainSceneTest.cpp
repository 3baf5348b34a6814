// The shipped "Main" scene built in-process: its installers bind every service the scene's
// components ask for, and the state stack starts.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/di/SceneContext.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Player.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tween.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "flow/cameras/AdjustCameraSize.h"
#include "flow/cameras/VirtualCameraActivatedObject.h"
#include "flow/cameras/VirtualCameraFightArena.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCameraGameplayBulldozerBoss.h"
#include "flow/cameras/VirtualCameraMenu.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/level_runtime/SwitchesSystem.h"
#include "flow/players/PlayersController.h"
#include "screens/navigation/ControllersWatchdog.h"
#include "flow/states/GameplayState.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/LevelStartState.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/PauseState.h"
#include "flow/states/StartState.h"
#include "screens/navigation/ISecondPlayerPresence.h"
#include "flow/scene_loading/SceneLoader.h"
#include "foundation/audio/AudioMixerController.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/effects/CameraPostRender.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/SaveSystem.h"
#include "flow/startup/GameEngine.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameModel.h"
#include "foundation/persistent/ConfigSystem.h"
#include "hero/input/TouchControlsController.h"
#include "screens/menu_widgets/VerticalMenuController.h"
#include "screens/menu_widgets/VerticalMenuItem.h"
#include "screens/results/GameOverViewController.h"
#include "screens/results/PauseViewControllerMobile.h"
#include "screens/ui_controller/UIController.h"
#include "foundation/localization/LocalizationSystem.h"
#include "engine/core/Time.h"
#include "screens/transitions/FadeInOutController.h"

namespace {

// Adds tweening and dependency injection to the engine that the base fixture started and opens the
// shipped content. Tests that read pixels shut this engine down again and start one with a
// renderer, a UI and a known window size.
class MainSceneTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::di::Install();
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    }
    void TearDown() override {
        // The scenes go first, while the content and the engine they use still exist.
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(MainSceneTest, InstallersBindTheServicesAndTheStateStackStarts) {
    // Capturing starts before the load, because the binding errors and the first state changes are
    // logged while the scene starts.
    engine::LogCapture log;
    engine::SceneManager::Get().LoadScene("Main");
    Step(3);
    // Covers services that are not listed below as well: a component whose request finds no
    // binding logs this text as an error.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No binding")) << "every receiver found its services";
    EXPECT_TRUE(log.Contains("[GameStatesManager] NULL -> GameStates.StartState"));
    EXPECT_TRUE(log.Contains("Game States Manager successfully started."));

    engine::Scene* main = engine::SceneManager::Get().GetSceneByName("Main");
    ASSERT_NE(main, nullptr);
    auto* context = engine::di::SceneContext::ForScene(main);
    ASSERT_NE(context, nullptr);
    auto& c = context->container();
    // TryResolve gives null for a missing service, so each expectation reports its own gap and the
    // test goes on. ASSERT is used where the pointer is dereferenced afterwards.
    EXPECT_NE(c.TryResolve<Game::GameEngine>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::SceneLoader>(), nullptr);
    EXPECT_NE(c.TryResolve<QTools::Modules::GameStates::GameStatesManager>(), nullptr);
    EXPECT_NE(c.TryResolve<QTools::Modules::LevelsSystem::LevelsManager>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::UI::ViewControllers::FadeInOutController>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::InputPlayersManager>(), nullptr);
    EXPECT_NE(c.TryResolve<Core::Persistent::SaveSystem>(), nullptr);
    EXPECT_NE(c.TryResolve<Core::HighScoresData>(), nullptr);
    EXPECT_NE(c.TryResolve<Game::Graphics::BackgroundController>(), nullptr);
    EXPECT_NE(c.TryResolve<Core::Audio::AudioMixerController>(), nullptr);
    EXPECT_NE(c.TryResolve<Core::Audio::MusicController>(), nullptr) << "found on the audio template's child";
    auto* players = c.TryResolve<Game::CoreSystems::PlayersController>();
    ASSERT_NE(players, nullptr);
    // The same object has to be found under its interface as well as its own type. A second
    // instance bound to the interface would pass a null check but fail this comparison.
    EXPECT_EQ(c.TryResolve<Navigation::ISecondPlayerPresence>(), players) << "the watchdog asks the players controller";
    EXPECT_NE(c.TryResolve<Game::Gameplay::SwitchesSystem>(), nullptr);
    EXPECT_NE(c.TryResolve<ControllersWatchdog>(), nullptr) << "the gameplay state and the camera zoom ask it";
    auto* model = c.TryResolve<Game::Model::GameModel>();
    ASSERT_NE(model, nullptr);
    // Lifes is a reference that can be empty, so it is checked before its value is read.
    ASSERT_NE(model->Lifes.get(), nullptr);
    EXPECT_EQ(model->Lifes->Value(), 3);

    // The cameras: the main camera with its brain and zoom, the five virtual cameras, and the
    // gameplay camera's shake for the hero.
    auto* camera = c.TryResolve<engine::render::Camera>();
    // The brain and the zoom are looked up on the object of the resolved camera, so a brain on
    // some other camera would not satisfy the test.
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<engine::vcam::CameraBrain>(), nullptr);
    EXPECT_NE(camera->gameObject().GetComponent<Game::Cameras::AdjustCameraSize>(), nullptr);
    EXPECT_EQ(c.TryResolve<Game::Graphics::CameraPostRender>(), camera->gameObject().GetComponent<Game::Graphics::CameraPostRender>());
    auto* cameras = c.TryResolve<Game::Cameras::VirtualCamerasManager>();
    ASSERT_NE(cameras, nullptr);
    auto* gameplay = cameras->GetVirtualCamera<Game::Cameras::VirtualCameraGameplay>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_NE(cameras->GetVirtualCamera<Game::Cameras::VirtualCameraGameplayBulldozerBoss>(), nullptr);
    EXPECT_NE(cameras->GetVirtualCamera<Game::Cameras::VirtualCameraFightArena>(), nullptr);
    EXPECT_NE(cameras->GetVirtualCamera<Game::Cameras::VirtualCameraActivatedObject>(), nullptr);
    EXPECT_NE(cameras->GetVirtualCamera<Game::Cameras::VirtualCameraMenu>(), nullptr);
    // The interface part of an object can lie at another address than the object itself. The cast
    // brings both sides to the same interface type before they are compared.
    EXPECT_EQ(c.TryResolve<Game::Gameplay::Characters::Woodhew::ICameraShake>(),
              static_cast<Game::Gameplay::Characters::Woodhew::ICameraShake*>(gameplay));

    // The on-screen controls live on across loads and keep the scene's event system for the screens.
    auto* touch = Game::Input::TouchControlsController::Instance();
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->gameObject().scene(), &engine::SceneManager::Get().DontDestroyOnLoadScene());
    EXPECT_EQ(touch->gameObject().name(), "TouchControls");
    ASSERT_NE(touch->EventSystem(), nullptr);
    EXPECT_EQ(touch->EventSystem()->gameObject().scene(), main);
    EXPECT_NE(touch->Joystick(), nullptr);

    // The flow's states sit beside the start state, which leads to the main menu.
    auto* states = c.TryResolve<QTools::Modules::GameStates::GameStatesManager>();
    EXPECT_NE(states->GetGameState<GameStates::MainMenuState>(), nullptr);
    EXPECT_NE(states->GetGameState<GameStates::LevelFreshStartState>(), nullptr);
    EXPECT_NE(states->GetGameState<GameStates::LevelStartState>(), nullptr);
    EXPECT_NE(states->GetGameState<GameStates::GameplayState>(), nullptr);
    EXPECT_NE(states->GetGameState<GameStates::PauseState>(), nullptr);
    // The three frames at the top are enough for the whole chain, from NULL to the start state and
    // on to the main menu.
    EXPECT_TRUE(log.Contains("[GameStatesManager] GameStates.StartState -> GameStates.MainMenuState"));
    auto* menuWorld = engine::FindGameObject("MenuWorld");
    ASSERT_NE(menuWorld, nullptr);
    EXPECT_TRUE(menuWorld->activeInHierarchy()) << "the main menu shows its world";

    // The settings service is made when the container starts and read by the engine component.
    auto* config = c.TryResolve<Core::Persistent::ConfigSystem>();
    ASSERT_NE(config, nullptr);
    EXPECT_NE(config->Config(), nullptr);
    // The test saves nothing itself, so the settings file must have been written while the scene
    // started. It lies in the fixture's data folder, not among the shipped content.
    EXPECT_TRUE(std::filesystem::exists(dataDir_ / "game.cfg"));
}

// The wipe's cover is drawn by its own camera into a texture shown above every canvas.
TEST_F(MainSceneTest, TheTransitionCoversTheWholeScreenUIIncluded) {
    // The engine from SetUp is replaced, because this test needs a renderer and a UI. Content and
    // engine go down first, the systems are installed while the engine is stopped, and Init then
    // starts them together. The content has to be opened again afterwards, since the reset dropped
    // it.
    engine::Content::Reset();
    engine::Engine::Get().Shutdown();
    engine::EngineOptions o;
    o.headless = true;
    // The fixed frame time lets frame counts stand for seconds: the 13 frames below are 0.26 s,
    // and all 28 are 0.56 s.
    o.fixedDt = 0.02f;
    o.dataDir = dataDir_.string();
    // The pixel positions below belong to this size; (160, 90) is the centre of the picture.
    o.extraArgs = {"--window-size", "320x180"};
    engine::tween::Install(engine::Engine::Get());
    engine::render::Install(engine::Engine::Get());
    engine::ui::Install(engine::Engine::Get());
    engine::di::Install();
    ASSERT_TRUE(engine::Engine::Get().Init(o));
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    engine::SceneManager::Get().LoadScene("Main");
    Step(30);  // past the opening white fade
    // The flow goes straight into the first level (or to the menu without one): wait until its
    // transitions are over.
    auto* fade = engine::FindObjectOfType<Game::UI::ViewControllers::FadeInOutController>();
    auto* loader = engine::FindObjectOfType<Game::SceneLoader>();
    ASSERT_TRUE(fade && loader);
    // Waits for at most 1500 frames, or 30 s of game time, so a transition that hangs fails at the
    // assertion below and does not block the run. Both conditions are tested together because a
    // load may still be going on when the cover is already open.
    for (int i = 0; i < 1500 && (fade->IsCovering() || loader->LoadingScene()); ++i) Step();
    ASSERT_FALSE(fade->IsCovering() || loader->LoadingScene());

    auto* render = engine::Engine::Get().FindSystem<engine::render::RenderSystem>();
    ASSERT_NE(render, nullptr);
    // Built with the same colour type that ReadScreen returns, so the comparison is exact: a pixel
    // that is off by one step counts as not covered.
    const engine::render::Color32 cover = engine::render::Color32::From({0.16f, 0.11f, 0.07f, 1});
    // Reads the screen anew at each call, so the answer belongs to the latest frame.
    auto covered = [&](int x, int y) { return render->ReadScreen().At(x, y) == cover; };
    // The spot must be free of the cover's colour beforehand, or the last expectation would prove
    // nothing.
    EXPECT_FALSE(covered(160, 20));

    bool done = false;
    fade->FadeIn([&] { done = true; });
    // The cover closes from the outside in. After 13 frames the corner is covered while the centre
    // is still open; after 15 more the centre is covered too and the callback has run.
    Step(13);  // half-way: the hole has shrunk past the corners
    EXPECT_TRUE(covered(2, 2));
    EXPECT_FALSE(covered(160, 90));
    Step(15);
    EXPECT_TRUE(done);
    EXPECT_TRUE(covered(160, 90));
    EXPECT_TRUE(covered(160, 20)) << "the title text (UI) is under the cover too";
}

// The pause popup of "Main" carries the pause state's actions, so its buttons leave the pause.
TEST_F(MainSceneTest, ThePausePopupsButtonsLeadOutOfThePause) {
    engine::SceneManager::Get().LoadScene("Main");
    Step(3);
    auto* states = engine::FindObjectOfType<QTools::Modules::GameStates::GameStatesManager>();
    ASSERT_NE(states, nullptr);
    // No frame runs between the push and the checks, so entering the state must itself show the
    // popup and stop the time.
    states->PushState<GameStates::PauseState>();
    auto* popup = engine::FindObjectOfType<Game::UI::ViewControllers::PauseViewControllerMobile>();
    ASSERT_NE(popup, nullptr);
    // The expected text is looked up by its key, so the check does not depend on the language in
    // use.
    EXPECT_EQ(popup->ToggleSecondPlayerButtonText(), LocalizationSystem::Get("connect_2p").first);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    popup->HandleResumeButton();
    // Resuming must bring the time scale back to 1; left at 0, the game would stay frozen although
    // the state had changed.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_NE(states->CurrentState(), states->GetGameState<GameStates::PauseState>()) << "resume pops the pause";
}

// The desktop game-over screen's list: restart first, then the main menu, each bound to its action.
TEST_F(MainSceneTest, TheDesktopGameOverListHoldsRestartAndMainMenu) {
    engine::SceneManager::Get().LoadScene("Main");
    Step(3);
    auto* ui = engine::FindObjectOfType<Game::UI::UIController>();
    ASSERT_NE(ui, nullptr);
    using Game::UI::ViewControllers::GameOverViewController;
    auto* screen = ui->Show<GameOverViewController>();
    ASSERT_NE(screen, nullptr);
    Step();
    // Both callbacks append to one string, so it shows the order of the choices as well as how
    // often each was made.
    std::string chosen;
    screen->SetRestartRequestCallback([&] { chosen += "restart "; });
    screen->SetMainMenuRequestCallback([&] { chosen += "menu "; });
    auto* list = screen->GetComponentInChildren<Game::UI::VerticalMenuController>();
    ASSERT_NE(list, nullptr);
    // Fatal on purpose of the lines below: they index items 0 and 1, which need a list of two.
    ASSERT_EQ(list->Count(), 2);
    EXPECT_TRUE(list->isActiveAndEnabled());
    EXPECT_EQ(list->CursorPosition(), 0);
    // Accepted twice in a row: the second call must have no effect, since the first has already
    // made the choice.
    list->Item(1)->Accept();
    list->Item(1)->Accept();
    EXPECT_EQ(chosen, "menu ") << "once per showing";
    EXPECT_FALSE(list->enabled()) << "the list goes off with the choice";
    // Setting a callback again opens the screen for another choice. The next Accept then goes
    // through, and "menu " grows to "menu restart ".
    screen->SetRestartRequestCallback([&] { chosen += "restart "; });
    list->Item(0)->Accept();
    EXPECT_EQ(chosen, "menu restart ");
}

// The gameplay set of the on-screen controls draws over the level while touch is the input.
TEST_F(MainSceneTest, TheGameplayTouchControlsDrawAtTheBottomCorners) {
    // Replaces the engine from SetUp with one that also has an input system, which the on-screen
    // controls report to. The systems are added while the engine is stopped, and Init starts them
    // together.
    engine::Content::Reset();
    engine::Engine::Get().Shutdown();
    engine::EngineOptions o;
    o.headless = true;
    o.fixedDt = 0.02f;
    o.dataDir = dataDir_.string();
    o.extraArgs = {"--window-size", "320x180"};
    engine::input::InputSystem::Settings input;
    // Points the input system at the shipped input configuration, so the player and the map name
    // used below come from the game's own data.
    input.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
    engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(input));
    engine::tween::Install(engine::Engine::Get());
    engine::render::Install(engine::Engine::Get());
    engine::ui::Install(engine::Engine::Get());
    engine::di::Install();
    ASSERT_TRUE(engine::Engine::Get().Init(o));
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    engine::SceneManager::Get().LoadScene("Main");
    Step(30);  // past the opening white fade
    // The flow goes into the first level; the buttons are checked over the quiet menu world.
    auto* fade = engine::FindObjectOfType<Game::UI::ViewControllers::FadeInOutController>();
    auto* loader = engine::FindObjectOfType<Game::SceneLoader>();
    auto* states = engine::FindObjectOfType<QTools::Modules::GameStates::GameStatesManager>();
    ASSERT_TRUE(fade && loader && states);
    // Waits until no cover is shown and no scene is loading, for at most 1500 frames. It is needed
    // twice: after the start and again after the switch to the menu.
    auto settle = [&] {
        for (int i = 0; i < 1500 && (fade->IsCovering() || loader->LoadingScene()); ++i) Step();
    };
    settle();
    states->SwitchState<GameStates::MainMenuState>();
    // One frame gives the switch time to begin its transition. Called directly, settle could find
    // nothing covering yet and return at once.
    Step();
    settle();
    Step(5);

    auto* render = engine::Engine::Get().FindSystem<engine::render::RenderSystem>();
    auto* touch = Game::Input::TouchControlsController::Instance();
    auto* player = engine::input::Input::GetPlayer(0);
    ASSERT_NE(player, nullptr);
    // At 320x180 a quarter of the 1280x720 layout: the jump button's face 12 px left of its
    // centre (290, 30), the stick's base 18 px left of its centre (47, 42); rows count from the top.
    auto jumpButton = [&] {
        // The row is 180 - 1 - 30 = 149, since the layout counts from the bottom and the picture
        // from the top; the column is 290 - 12 = 278.
        const engine::render::Color32 c = render->ReadScreen().At(278, 180 - 1 - 30);
        // Green has to lead red and blue by more than 40 steps, which leaves room for shading and
        // still rules out grey or blue backgrounds.
        return c.g > c.r + 40 && c.g > c.b + 40;  // the green face
    };
    touch->ShowButtons(Game::Input::TouchControlsController::ButtonsMap::Menu);
    Step(2);
    // Taken while the menu set is shown, as the picture without a stick. It has to be read before
    // the gameplay set appears, because stickBase counts any difference from this colour as the
    // stick.
    const engine::render::Color32 sky = render->ReadScreen().At(29, 180 - 1 - 42);
    auto stickBase = [&] { return !(render->ReadScreen().At(29, 180 - 1 - 42) == sky); };
    EXPECT_FALSE(jumpButton()) << "the menu set has no gameplay buttons";
    touch->ShowButtons(Game::Input::TouchControlsController::ButtonsMap::Gameplay);
    // Clears the maps that the menu had enabled before turning on the gameplay one. In the
    // opposite order the second call would switch "Gameplay" off again.
    player->SetAllMapsEnabled(false);
    player->SetMapsEnabled(true, "Gameplay");
    Step(2);
    EXPECT_TRUE(jumpButton());
    EXPECT_TRUE(stickBase());
    // Besides being drawn, the controls must be known to the input system: four buttons and one
    // joystick.
    EXPECT_EQ(engine::input::Input::touchControls()->buttons().size(), 4u);
    EXPECT_EQ(engine::input::Input::touchControls()->joysticks().size(), 1u);
    // Taking the set away must remove both sides again: the picture after one frame, and the
    // buttons registered with the input system.
    touch->ShowButtons(Game::Input::TouchControlsController::ButtonsMap::None);
    Step();
    EXPECT_FALSE(jumpButton());
    EXPECT_TRUE(engine::input::Input::touchControls()->buttons().empty());
}

}  // namespace
