/*
 * Takes the intro from the consent question through the video to the hand-over to the next scene.
 * A test sets the saved marker, the stored answers, the length of the background load and the
 * video, then builds the intro with MakeIntro and steps frames. What happened is read from the
 * journal of outside calls, the log, the saved marker and the active scene. The consent statics
 * and the scene manager's settings are shared by the whole process, so the fixture sets them
 * before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/di/Container.h"
#include "engine/input/InputEdge.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/CallRecorder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Objects.h"
#include "flow/startup/IntroController.h"
#include "hero/input/TouchControlsController.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/gdpr/GDPRMain.h"
#include "services/gdpr/GDPRUI.h"
#include "services/wrenly/WrenlyInit.h"

namespace {

using Brightloom::GDPR::GDPRMain;
using engine::platform::CallRecorder;
using enginetest::EngineFixture;

// Starts each test with no consent callback. Tests about the video or the hand-over set
// AskedConsentKey to 1 before MakeIntro, which takes the intro past the consent step; the others
// leave it unset and meet that step.
class IntroControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The callback is static and would outlive the intro that set it. Starting from null also
        // gives meaning to the tests that check whether the intro has set one.
        GDPRMain::_onFilledConsentsAction = nullptr;
        // Consent pages exist (their content is the consent flow's own business).
        auto& pages = engine::GameObject::Create("Pages");
        pages.SetActive(false);
        GDPRMain::_gdprUi.Reset(&pages.AddComponent<Brightloom::GDPR::GDPRUI>());
        // The journal is shared too; without this a call made by an earlier test could satisfy
        // Journaled.
        CallRecorder::ClearJournal();
        auto& sm = engine::SceneManager::Get();
        sm.SetBuildList({{"GameStarter", "starter"}});
        // Reports success without building anything, so the next scene loads empty. Its name
        // becoming the active one is all the tests need to see the hand-over.
        sm.SetBuilder([](engine::Scene&, const std::string&, std::string&) { return true; });
        auto& services = engine::GameObject::Create("Services");
        services.SetActive(false);  // built, not started: the intro is what calls them
        container.Bind<Game::Wrenly::WrenlyInit>().FromInstance(&services.AddComponent<Game::Wrenly::WrenlyInit>());
        container.Bind<Game::Analytics::SocialAnalytics>().FromInstance(
            &services.AddComponent<Game::Analytics::SocialAnalytics>());
        container.Bind<Game::Analytics::AnalyticsManager>().FromNew(
            [] { return std::make_shared<Game::Analytics::AnalyticsManager>(); });
    }
    void TearDown() override {
        GDPRMain::_onFilledConsentsAction = nullptr;
        GDPRMain::_gdprUi.Reset(nullptr);
        auto& sm = engine::SceneManager::Get();
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        // Two tests slow the load down to 400 and 60 frames; later tests count on the short one.
        sm.SetLoadFrames(3);
        EngineFixture::TearDown();
    }
    // Assembles the intro while its object is inactive, so the video player and the injected
    // services are there before its start-up code runs. May be called twice in one test; the video
    // member then points to the newer player.
    Game::IntroController& MakeIntro(const std::string& videoUrl) {
        auto& go = engine::GameObject::Create("Intro");
        go.SetActive(false);
        video = &go.AddComponent<engine::video::VideoPlayer>();
        // Nothing but the intro may start the video, otherwise the check that it stays still
        // before consent would mean nothing.
        video->SetPlayOnAwake(false);
        video->SetUrl(videoUrl);
        auto& intro = go.AddComponent<Game::IntroController>();
        intro._videoPlayer.Reset(video);
        container.Inject(intro);
        go.SetActive(true);
        return intro;
    }
    // Looks for a whole entry, arguments included, so a call made with the wrong value does not
    // count.
    static bool Journaled(const std::string& text) {
        const auto& j = CallRecorder::Journal();
        return std::find(j.begin(), j.end(), text) != j.end();
    }
    static std::string ActiveScene() {
        auto* s = engine::SceneManager::Get().GetActiveScene();
        return s ? s->name() : "";
    }

    engine::di::Container container;
    engine::video::VideoPlayer* video = nullptr;
};

TEST_F(IntroControllerTest, FirstRunWaitsForConsentThenAppliesTheAnswers) {
    auto& intro = MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4");  // stays: no load is let in
    Step(30);
    EXPECT_FALSE(video->isPlaying()) << "no video before the consent flow completes";
    // The callback being set is the sign that the intro is waiting. The test then calls it itself,
    // in place of the consent pages.
    ASSERT_TRUE(GDPRMain::_onFilledConsentsAction);

    // Analytics yes, advertising no: each outside client gets the matching answer.
    GDPRMain::StoreConsents(true, false, true);
    GDPRMain::_onFilledConsentsAction();
    // Checked before any further step: the marker is saved inside the callback, not some frames
    // later.
    EXPECT_EQ(engine::Prefs::GetInt(Game::IntroController::AskedConsentKey), 1);
    Step(12);
    EXPECT_TRUE(Journaled("EngineAdNetwork.SetMetaData(\"gdpr\", \"consent\", \"false\")"));
    EXPECT_TRUE(Journaled("AdMediation.SetHasUserConsent(false)"));
    // These two take a limit and not a permission, so a yes to analytics arrives as false. The
    // test with the opposite answer expects true.
    EXPECT_TRUE(Journaled("EngineOnlineServices.SetLimitUserTracking(false)"));
    EXPECT_TRUE(Journaled("SocialNetwork.SetLimitEventUsage(false)"));
    // Twelve frames on, the player may be ready or already running; either one shows that consent
    // let the video go ahead.
    EXPECT_TRUE(video->isPlaying() || video->isPrepared());
    EXPECT_FALSE(intro.Finished());
}

// The intro hides on-screen controls that are there (back from "Main") and makes none.
TEST_F(IntroControllerTest, TheIntroHidesTheTouchControlsWithoutMakingThem) {
    MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4");
    Step();
    EXPECT_EQ(engine::FindObjectOfType<Game::Input::TouchControlsController>(), nullptr);
    EXPECT_EQ(engine::FindGameObject("Instance of Game.Input.TouchControlsController"), nullptr);

    auto& controls = engine::GameObject::Create("TouchControls");
    auto& root = engine::GameObject::Create("Root");
    root.transform().SetParent(&controls.transform());
    // Kept off until the root field is set, as with the intro itself.
    controls.SetActive(false);
    auto& touch = controls.AddComponent<Game::Input::TouchControlsController>();
    enginetest::SetFields(touch, R"({"_root": "#root"})", {{"root", &root}});
    controls.SetActive(true);
    ASSERT_TRUE(root.activeSelf()) << "the menu set shows when made";
    // A second intro, this time with controls in the scene. The assertion before it made sure they
    // were visible, so only the intro can have hidden them.
    MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4");
    Step();
    EXPECT_FALSE(root.activeSelf());
}

TEST_F(IntroControllerTest, AnswersWithoutTheMarkerGoOnAsIfJustGiven) {
    // A run stopped between the answers and the marker: the pages stay shut, nothing calls back.
    GDPRMain::StoreConsents(false, true, true);
    // Opened before the intro is made, because the warning may come in its first frames.
    engine::LogCapture log;
    MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4");
    Step(12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Consent answers found without \"AskedGDPRConsent\""));
    EXPECT_EQ(engine::Prefs::GetInt(Game::IntroController::AskedConsentKey), 1);
    EXPECT_TRUE(Journaled("AdMediation.SetHasUserConsent(true)"));
    EXPECT_TRUE(Journaled("EngineOnlineServices.SetLimitUserTracking(true)"));
    EXPECT_TRUE(video->isPlaying() || video->isPrepared());
}

TEST_F(IntroControllerTest, WithoutConsentPagesTheGameStopsInsteadOfWaitingForEver) {
    // Takes away the pages SetUp provided. With no way to ask, the intro ends the game with code 1
    // and leaves no callback behind that nobody would call.
    GDPRMain::_gdprUi.Reset(nullptr);
    engine::LogCapture log;
    MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4");
    Step(8);
    EXPECT_TRUE(engine::Engine::Get().QuitRequested());
    EXPECT_EQ(engine::Engine::Get().ExitCode(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "consent cannot be asked"));
    EXPECT_FALSE(GDPRMain::_onFilledConsentsAction);
}

TEST_F(IntroControllerTest, AStalledVideoStillEndsTheIntroOnceTheLoadIsReady) {
    engine::Prefs::SetInt(Game::IntroController::AskedConsentKey, 1);
    engine::SceneManager::Get().SetLoadFrames(400);  // the background load is slow
    // The Ref turns false once the intro is destroyed along with its scene, where a plain
    // reference would dangle. The missing file gives a video that never gets going.
    engine::Ref<Game::IntroController> intro(&MakeIntro(std::string(WOODHEW_FIXTURES_DIR) + "/no-such-video.mp4"));
    engine::LogCapture log;
    // 270 frames lie past the stall check but short of the 400 of the load, so the intro has
    // finished while its next scene is still on the way.
    Step(270);  // past the 5 s stall check
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->Finished());
    EXPECT_TRUE(log.Contains("Init Wrenly"));
    EXPECT_NE(ActiveScene(), "GameStarter") << "the load is not ready yet";
    // 270 + 140 = 410 frames, just past the 400 the load takes.
    Step(140);
    EXPECT_EQ(ActiveScene(), "GameStarter");
}

TEST_F(IntroControllerTest, AVideoThatPlaysToItsEndHandsOverToTheLoadingScene) {
    engine::Prefs::SetInt(Game::IntroController::AskedConsentKey, 1);
    engine::Ref<Game::IntroController> intro(&MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4"));
    Step(100);
    ASSERT_TRUE(intro);
    EXPECT_FALSE(intro->Finished()) << "the video plays on while nobody skips";
    EXPECT_TRUE(intro->VideoLoaded());
    int frames = 100;
    // Ends when the intro is gone, or at 500 frames if it never goes. The count starts at the 100
    // already stepped, so it stands for the whole life of the intro.
    while (intro && frames < 500) {  // the intro goes with its scene
        Step();
        ++frames;
    }
    EXPECT_GT(frames, 230) << "the clip lasts 4.5 s";
    EXPECT_EQ(ActiveScene(), "GameStarter");
}

TEST_F(IntroControllerTest, SkipWorksOnlyOnceTheLoadingSceneIsReady) {
    engine::input::InputSystem::Settings settings;
    settings.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
    auto system = std::make_unique<engine::input::InputSystem>(std::move(settings));
    // Taken before the system is moved into the engine, which owns it from then on; the pointer is
    // empty afterwards.
    engine::input::InputSystem& input = *system;
    engine::Engine::Get().AddSystem(std::move(system));
    // One press is a down edge and an up edge with a frame after each, two frames in all. Without
    // the release the second press would not be a new one.
    auto pressSpace = [&] {
        engine::input::InputEdge edge;
        edge.kind = engine::input::InputEdge::Kind::Key;
        edge.index = SDL_SCANCODE_SPACE;
        edge.down = true;
        input.Feed(edge);
        Step();
        edge.down = false;
        input.Feed(edge);
        Step();
    };

    engine::Prefs::SetInt(Game::IntroController::AskedConsentKey, 1);
    engine::SceneManager::Get().SetLoadFrames(60);
    engine::Ref<Game::IntroController> intro(&MakeIntro(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4"));
    // 20 frames and the 2 of the press make 22, well before the load is ready at 60. The 50 that
    // follow bring it to 72, past that point.
    Step(20);
    ASSERT_TRUE(intro->VideoLoaded());
    pressSpace();
    Step(50);  // the load is ready now, but that press came too early
    ASSERT_TRUE(intro);
    // The early press is dropped, not kept for later: the intro is still running although the load
    // has become ready.
    EXPECT_FALSE(intro->Finished());
    EXPECT_NE(ActiveScene(), "GameStarter");
    pressSpace();
    Step(2);
    EXPECT_FALSE(intro) << "the intro has handed over";
    EXPECT_EQ(ActiveScene(), "GameStarter");
}

}  // namespace
