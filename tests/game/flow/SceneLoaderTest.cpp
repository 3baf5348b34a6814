/*
 * Checks that a scene is loaded on top of the others, loses its roots that hold a camera, has the
 * rest injected and is then reported through a callback, and that unloading midway cancels that
 * callback. The fixture swaps in a scene builder that makes one camera root and one injectable
 * root, binds what the container hands out, and injects the loader before a test uses it. Tests
 * move the load along with Step, so the frame counts decide which phase they look at. A separate
 * test fixes how loading progress is rounded for display.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/startup/GameStarter.h"
#include "foundation/audio/MusicController.h"

namespace {

using enginetest::EngineFixture;

struct Service {
    int id = 7;
};

// Records what the container handed it.
struct Receiver : engine::Behaviour, engine::di::IInjectable {
    Service* service = nullptr;
    // Fills the pointer from the container; it stays null if the loader never injects this scene,
    // which is what the first test checks.
    void InjectDependencies(engine::di::Injector& in) override { in.Get(service); }
};

class SceneLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& sm = engine::SceneManager::Get();
        sm.SetBuildList({{"Level", "level"}, {"Other", "other"}});
        // The builder ignores the scene name, so "Level" and "Other" both get the same two roots.
        sm.SetBuilder([](engine::Scene& scene, const std::string&, std::string&) {
            engine::GameObject::Create("Level Camera", &scene).AddComponent<engine::render::Camera>();
            engine::GameObject::Create("Spawner", &scene).AddComponent<Receiver>();
            return true;
        });
        container.Bind<Service>().FromNew([] { return std::make_shared<Service>(); });
        container.Bind<Core::Audio::MusicController>().FromInstance(
            &engine::GameObject::Create("Music").AddComponent<Core::Audio::MusicController>());
        auto& go = engine::GameObject::Create("SceneLoader");
        loader = &go.AddComponent<Game::SceneLoader>();
        // Comes after the bindings above, so that they exist when the loader's dependencies are
        // looked up.
        container.Inject(*loader);
        Step();
    }
    void TearDown() override {
        auto& sm = engine::SceneManager::Get();
        // The builder and build list sit in the shared scene manager and would otherwise leak into
        // later tests.
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        EngineFixture::TearDown();
    }
    engine::di::Container container;
    Game::SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, LoadsAdditivelyDropsCameraRootsAndInjectsTheRest) {
    engine::LogCapture log;
    int loadedCalls = 0;
    loader->LoadScene("Level", [&] { ++loadedCalls; });
    EXPECT_TRUE(loader->LoadingScene());
    EXPECT_TRUE(log.Contains("Loading scene: Level"));

    // The loader waits 1.5 s of game time once the load holds at 0.9.
    Step(40);
    EXPECT_TRUE(log.Contains("Scene ready to activate. Elapsed: "));
    // Ready is not yet loaded: the scene is held back, so the callback must not have run and the
    // loading flag must still be set.
    EXPECT_EQ(loadedCalls, 0);
    EXPECT_TRUE(loader->LoadingScene());
    Step(60);
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_FALSE(loader->LoadingScene());
    EXPECT_EQ(loader->LoadedScenesCount(), 1);

    engine::Scene* level = engine::SceneManager::Get().GetSceneByName("Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(engine::SceneManager::Get().GetActiveScene(), level);
    // The builder made two roots and the camera one is removed, which leaves one. The assert also
    // guards the index 0 below.
    ASSERT_EQ(level->rootCount(), 1) << "the root holding a camera is gone";
    auto* receiver = level->GetRootGameObjects()[0]->GetComponent<Receiver>();
    ASSERT_NE(receiver, nullptr);
    ASSERT_NE(receiver->service, nullptr);
    EXPECT_EQ(receiver->service->id, 7);
}

TEST_F(SceneLoaderTest, UnloadAllScenesStopsARunningLoadAndForgetsTheScenes) {
    bool loaded = false;
    loader->LoadScene("Level", [&] { loaded = true; });
    Step(100);
    ASSERT_TRUE(loaded);

    loaded = false;
    loader->LoadScene("Other", [&] { loaded = true; });
    // Ten frames leave the second load unfinished; the first test shows that even 40 are not
    // enough.
    Step(10);
    loader->UnloadAllScenes();
    EXPECT_EQ(loader->LoadedScenesCount(), 0);
    EXPECT_FALSE(loader->LoadingScene());
    // As many frames as the first load needed to finish, so a callback that was still pending
    // would show up here.
    Step(100);
    EXPECT_FALSE(loaded) << "the stopped load never calls back";
    EXPECT_EQ(engine::SceneManager::Get().GetSceneByName("Level"), nullptr);
    EXPECT_EQ(engine::SceneManager::Get().GetSceneByName("Other"), nullptr) << "the held load is let through and dropped";

    // A later load still completes and clears the flag.
    loader->LoadScene("Level", [&] { loaded = true; });
    Step(100);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(loader->LoadingScene());
}

TEST(GameStarterText, ProgressIsShownAsARoundedPercentHalvesToEven) {
    struct Row {
        float progress;
        const char* text;
    };
    // Eighths are exact in binary, so these are true halves: 12.5 goes down to 12, 37.5 up to 38
    // and 62.5 down to 62. Plain rounding up would give 13 and 63.
    for (const Row& r : {Row{0.0f, "Loading 0/100"}, Row{0.125f, "Loading 12/100"}, Row{0.375f, "Loading 38/100"},
                         Row{0.625f, "Loading 62/100"}, Row{0.9f, "Loading 90/100"}})
        EXPECT_EQ(Game::GameStarter::LoadingText(r.progress), r.text) << r.progress;
}

}  // namespace
