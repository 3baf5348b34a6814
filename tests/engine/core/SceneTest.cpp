/*
 * Drives scene loading through the SceneManager one Step at a time and checks progress, scene
 * lookup and the exact order of callbacks. The fixture registers three scenes, a builder that puts
 * one Probe object into every scene it builds, and listeners for loading and unloading. Probe and
 * the listeners append to one global list, so a test can compare component callbacks and scene
 * notifications as a single sequence. Requested loads complete in a later Step, so the checks come
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Objects.h"

namespace {

using enginetest::EngineFixture;

// Outlives the single test, so SetUp empties it.
std::vector<std::string> order;

struct Probe : engine::Behaviour {
    void Awake() override { order.push_back(gameObject().name() + ".Awake"); }
    void Start() override { order.push_back(gameObject().name() + ".Start"); }
};

class Scenes : public EngineFixture {
protected:
    // Undoes SetUp before the base teardown. The manager is reached through Get() and not owned by
    // the fixture, and the subscriptions are keyed by this object, which is gone after the test.
    void TearDown() override {
        auto& sm = engine::SceneManager::Get();
        sm.sceneLoaded.Clear();
        sm.sceneUnloaded.Clear();
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        EngineFixture::TearDown();
    }
    void SetUp() override {
        EngineFixture::SetUp();
        order.clear();
        auto& sm = engine::SceneManager::Get();
        sm.SetBuildList({{"Boot", "boot"}, {"Level", "level"}, {"Extra", "extra"}});
        // The builder receives the path, not the name, so loading "Level" creates "level-root".
        sm.SetBuilder([](engine::Scene& scene, const std::string& path, std::string&) {
            auto& go = engine::GameObject::Create(path + "-root", &scene);
            go.AddComponent<Probe>();
            return true;
        });
        sm.sceneLoaded += {this, [](engine::Scene& s, engine::LoadSceneMode m) {
            order.push_back("loaded " + s.name() + (m == engine::LoadSceneMode::Additive ? " additive" : " single"));
        }};
        sm.sceneUnloaded += {this, [](engine::Scene& s) { order.push_back("unloaded " + s.name()); }};
    }
};

TEST_F(Scenes, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    auto& sm = engine::SceneManager::Get();
    auto op = sm.LoadSceneAsync("Level", engine::LoadSceneMode::Additive);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Six steps are more than the load needs: the value is 0.9 at index 2 and still 0.9 at index
    // 5, so it neither passes the hold nor drops back.
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress[2], 0.9f) << "exactly 0.9, as callers compare";
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm.GetSceneByName("Level"), nullptr);
    bool completed = false;
    // Registered while the operation is held, so only the activating Step can set the flag.
    op->OnCompleted([&](engine::AsyncOperation&) { completed = true; });
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    ASSERT_NE(sm.GetSceneByName("Level"), nullptr);
    // Creation callbacks, then the notification, then Start on the next update.
    EXPECT_EQ(order, (std::vector<std::string>{"level-root.Awake", "loaded Level additive"}));
    Step();
    EXPECT_EQ(order.back(), "level-root.Start");
}

TEST_F(Scenes, AdditiveLoadAndUnloadNotifyAndSingleLoadReplacesAllButKeptObjects) {
    auto& sm = engine::SceneManager::Get();
    sm.LoadScene("Level", engine::LoadSceneMode::Additive);
    Step();
    sm.LoadScene("Extra", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(sm.sceneCount(), 3);  // Test, Level, Extra
    auto& kept = engine::GameObject::Create("Kept");
    engine::DontDestroyOnLoad(kept);
    // Shows that this very object survived; a lookup by name would accept any object called Kept.
    engine::Ref<engine::GameObject> keptRef(&kept);
    auto unload = sm.UnloadSceneAsync("Extra");
    Step(2);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(sm.GetSceneByName("Extra"), nullptr);
    // Drops the entries of the additive loads and of Extra's unload, leaving the single load alone
    // to compare.
    order.clear();
    // Index 0 is Boot in the build list. With no mode given the load is single: both open scenes
    // are unloaded before the new root awakes.
    sm.LoadScene(0);
    Step();
    EXPECT_EQ(sm.sceneCount(), 1);
    EXPECT_EQ(sm.GetActiveScene()->name(), "Boot");
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(order, (std::vector<std::string>{"unloaded Test", "unloaded Level", "boot-root.Awake", "loaded Boot single"}));
    EXPECT_NE(engine::FindGameObject("Kept"), nullptr);
}

// An unknown name gives an operation that is already done, without a Step, so a caller waiting on
// isDone does not wait forever.
TEST_F(Scenes, UnknownSceneFailsClearly) {
    engine::LogCapture log;
    auto op = engine::SceneManager::Get().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->error().empty());
    EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
