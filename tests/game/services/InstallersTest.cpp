/*
 * Checks which services the two analytics installers give to components in a scene. LoadScene has
 * the scene manager build a scene in which a test creates receivers and one installer, puts that
 * installer into a SceneContext and steps frames; the container then calls InjectDependencies on
 * the receivers, which store the pointers they got. The tests compare those pointers with each
 * other and with the components placed in the scene. The builder captures a test's locals by
 * reference, so it is removed again in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SceneContext.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsManagerInstaller.h"
#include "services/analytics/OutsideServicesInstaller.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/wrenly/WrenlyInit.h"

namespace {

using Game::Analytics::AnalyticsManager;
using Game::Analytics::AnalyticsManagerInstaller;
using Game::Analytics::OutsideServicesInstaller;
using Game::Analytics::SocialAnalytics;
using Game::Wrenly::WrenlyInit;
using enginetest::EngineFixture;

// Asks for what the intro asks for; the analytics-only receivers (level start, success) ask for
// the manager alone.
struct IntroLike : engine::Behaviour, engine::di::IInjectable {
    WrenlyInit* wrenlyInit = nullptr;
    AnalyticsManager* analytics = nullptr;
    SocialAnalytics* social = nullptr;
    // Set in Start from whether the analytics pointer was already filled, which records the order
    // of injection and Start.
    bool injectedBeforeStart = false;
    // Each call asks for a service by the type of the pointer it is given, so the fields' types
    // decide what is looked up.
    void InjectDependencies(engine::di::Injector& in) override {
        in.Get(wrenlyInit);
        in.Get(analytics);
        in.Get(social);
    }
    void Start() override { injectedBeforeStart = analytics != nullptr; }
};
WOODHEW_TYPE(IntroLike, "Tests.IntroLike") {}

struct AnalyticsReceiver : engine::Behaviour, engine::di::IInjectable {
    AnalyticsManager* analytics = nullptr;
    void InjectDependencies(engine::di::Injector& in) override { in.Get(analytics); }
};
WOODHEW_TYPE(AnalyticsReceiver, "Tests.AnalyticsReceiver") {}

class Installers : public EngineFixture {
protected:
    // The container must be installed before a scene loads, or the SceneContext would have nothing
    // to work with.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::di::Install();
    }
    void TearDown() override {
        // The scene manager outlives the test, and its builder holds references to locals that are
        // gone by now. Both the builder and the list are cleared so that a later load cannot run
        // it.
        auto& sm = engine::SceneManager::Get();
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        EngineFixture::TearDown();
    }
    // Loads a scene "Intro" whose first object holds a context with the installer `build` adds.
    void LoadScene(std::function<engine::di::MonoInstaller&(engine::Scene&, engine::GameObject& context)> build) {
        auto& sm = engine::SceneManager::Get();
        sm.SetBuildList({{"Intro", "intro"}});
        sm.SetBuilder([build](engine::Scene& scene, const std::string&, std::string&) {
            auto& context = engine::GameObject::Create("Context", &scene);
            // The test's objects and its installer are made first, because the context's list
            // needs the finished installer.
            engine::di::MonoInstaller& installer = build(scene, context);
            context.AddComponent<engine::di::SceneContext>().installers.emplace_back(&installer);
            return true;
        });
        sm.LoadScene("Intro");
        // Lets loading, injection and Start finish before the test looks at its receivers.
        Step(2);
    }
};

TEST_F(Installers, TheAnalyticsManagerIsOneInstanceForEveryReceiver) {
    AnalyticsReceiver* levelStart = nullptr;
    AnalyticsReceiver* success = nullptr;
    LoadScene([&](engine::Scene& scene, engine::GameObject& context) -> engine::di::MonoInstaller& {
        levelStart = &engine::GameObject::Create("LevelStart", &scene).AddComponent<AnalyticsReceiver>();
        success = &engine::GameObject::Create("Success", &scene).AddComponent<AnalyticsReceiver>();
        return context.AddComponent<AnalyticsManagerInstaller>();
    });
    // Asserted first, since two null pointers would also compare equal in the next check.
    ASSERT_NE(levelStart->analytics, nullptr);
    EXPECT_EQ(levelStart->analytics, success->analytics);
    EXPECT_FALSE(levelStart->analytics->Initialized()) << "made by the container, started by the intro";
}

TEST_F(Installers, TheIntroGetsTheDesignersComponentsAndTheSharedManager) {
    WrenlyInit* wrenlyInit = nullptr;
    SocialAnalytics* social = nullptr;
    IntroLike* intro = nullptr;
    AnalyticsReceiver* other = nullptr;
    LoadScene([&](engine::Scene& scene, engine::GameObject& context) -> engine::di::MonoInstaller& {
        wrenlyInit = &engine::GameObject::Create("Wrenly", &scene).AddComponent<WrenlyInit>();
        social = &engine::GameObject::Create("Social", &scene).AddComponent<SocialAnalytics>();
        intro = &engine::GameObject::Create("Intro", &scene).AddComponent<IntroLike>();
        other = &engine::GameObject::Create("Other", &scene).AddComponent<AnalyticsReceiver>();
        auto& installer = context.AddComponent<OutsideServicesInstaller>();
        // Fills the installer's fields by name, as designer data would. A value such as "#wrenly"
        // is looked up in the map that follows and becomes the component's pointer.
        servicestest::SetFields(installer, R"({"_wrenlyInit": "#wrenly", "_socialAnalytics": "#social"})",
                                {{"wrenly", wrenlyInit}, {"social", social}});
        return installer;
    });
    EXPECT_EQ(intro->wrenlyInit, wrenlyInit);
    EXPECT_EQ(intro->social, social);
    // The analytics manager is not among the installer's fields, yet it is provided, and both
    // receivers hold the same one.
    ASSERT_NE(intro->analytics, nullptr);
    EXPECT_EQ(intro->analytics, other->analytics);
    EXPECT_TRUE(intro->injectedBeforeStart);
}

TEST_F(Installers, AMissingReferenceFailsTheIntroByName) {
    // The capture starts before the load because the error is logged while the scene is being
    // injected.
    engine::LogCapture log;
    LoadScene([&](engine::Scene& scene, engine::GameObject& context) -> engine::di::MonoInstaller& {
        auto& wrenlyInit = engine::GameObject::Create("Wrenly", &scene).AddComponent<WrenlyInit>();
        engine::GameObject::Create("Intro", &scene).AddComponent<IntroLike>();
        auto& installer = context.AddComponent<OutsideServicesInstaller>();
        // _socialAnalytics is left unset on purpose of the test, so the intro's request for
        // SocialAnalytics is the one that cannot be met.
        servicestest::SetFields(installer, R"({"_wrenlyInit": "#wrenly"})", {{"wrenly", &wrenlyInit}});
        return installer;
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SocialAnalytics")) << "the service is named";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Intro'")) << "the receiver's object is named";
}

}  // namespace
