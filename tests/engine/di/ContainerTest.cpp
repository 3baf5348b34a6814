/*
 * Checks how services are bound in a container and handed to components. The first tests use a
 * Container directly: one instance per binding, lookup through a parent, and errors for missing
 * services. The scene test goes the whole way, from an installer on a SceneContext to receivers in
 * the loaded scene and one spawned later. Receivers note their calls in a shared list, which is
 * how the order of Awake, injection and Start is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/di/SceneContext.h"

namespace {

using enginetest::EngineFixture;

struct IScore {
    virtual ~IScore() = default;
    virtual int Points() const = 0;
};
struct ScoreSystem : engine::Behaviour, IScore {
    int Points() const override { return 42; }
};
struct Levels {
    int count = 15;
};
struct Config : engine::Behaviour {};

// Shared by the receivers of a test and cleared in SetUp, so that order checks do not see entries
// of an earlier test.
std::vector<std::string> events;

struct Receiver : engine::Behaviour, engine::di::IInjectable {
    IScore* score = nullptr;
    Levels* levels = nullptr;
    void InjectDependencies(engine::di::Injector& in) override {
        in.Get(score);
        in.Get(levels);
        events.push_back("inject");
    }
    void Awake() override { events.push_back("awake"); }
    void Start() override { events.push_back(score ? "start with score" : "start without score"); }
};
WOODHEW_TYPE(Receiver, "Tests.Receiver") {}

struct NeedsConfig : engine::Behaviour, engine::di::IInjectable {
    Config* config = nullptr;
    void InjectDependencies(engine::di::Injector& in) override { in.Get(config); }
};

// The score pointer must be filled in before InstallBindings runs, since the binding takes the
// instance as it is then. The true asks for the Config object to be made at once, not on first
// use.
struct TestInstaller : engine::di::MonoInstaller {
    ScoreSystem* score = nullptr;
    void InstallBindings(engine::di::Container& c) override {
        c.Bind<IScore>().FromInstance(score);
        c.Bind<Levels>().FromNew([] { return std::make_shared<Levels>(); });
        c.Bind<Config>().FromNewComponentOnNewGameObject(true);
    }
};

class Injection : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::di::Install();
        events.clear();
    }
};

TEST_F(Injection, BindingsResolveToOneInstanceEach) {
    engine::di::Container c;
    auto& score = engine::GameObject::Create("Score").AddComponent<ScoreSystem>();
    c.Bind<IScore>().FromInstance(&score);
    c.Bind<Levels>().FromNew([] { return std::make_shared<Levels>(); });
    c.Bind<ScoreSystem>().FromComponentInHierarchy();
    EXPECT_EQ(c.Resolve<IScore>()->Points(), 42);
    EXPECT_EQ(c.Resolve<Levels>(), c.Resolve<Levels>());
    EXPECT_EQ(c.Resolve<ScoreSystem>(), &score);
    // The child has no bindings of its own, so the answer comes from the parent, and it is the
    // parent's instance, not a second one.
    engine::di::Container child(&c);
    EXPECT_EQ(child.Resolve<Levels>(), c.Resolve<Levels>());
}

TEST_F(Injection, MissingBindingNamesServiceAndReceiver) {
    engine::di::Container c;
    auto& g = engine::GameObject::Create("Hud");
    auto& r = g.AddComponent<NeedsConfig>();
    try {
        c.Inject(r);
        FAIL() << "expected an error";
    } catch (const engine::di::MissingBinding& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Config"), std::string::npos) << what;
        EXPECT_NE(what.find("NeedsConfig"), std::string::npos) << what;
        EXPECT_NE(what.find("'Hud'"), std::string::npos) << what;
    }
}

TEST_F(Injection, SceneContextInjectsItsSceneAndLaterObjectsBeforeStart) {
    auto& sm = engine::SceneManager::Get();
    sm.SetBuildList({{"Main", "main"}});
    sm.SetBuilder([](engine::Scene& scene, const std::string&, std::string&) {
        auto& ctxObj = engine::GameObject::Create("Context", &scene);
        auto& installer = ctxObj.AddComponent<TestInstaller>();
        installer.score = &ctxObj.AddComponent<ScoreSystem>();
        ctxObj.AddComponent<engine::di::SceneContext>().installers.emplace_back(&installer);
        engine::GameObject::Create("Receiver", &scene).AddComponent<Receiver>();
        return true;
    });
    sm.LoadScene("Main");
    Step();
    // One frame brings Awake and injection but not yet Start, which comes with the next frame and
    // so finds the score in place.
    EXPECT_EQ(events, (std::vector<std::string>{"awake", "inject"}));
    EXPECT_NE(engine::FindObjectOfType<Config>(), nullptr) << "non-lazy binding made at once";
    Step();
    EXPECT_EQ(events.back(), "start with score");

    events.clear();
    auto& tpl = engine::GameObject::CreateTemplate("Spawned");
    tpl.AddComponent<Receiver>();
    engine::Instantiate(tpl);
    Step();
    // The exact list also shows that the template stays silent: its own Receiver adds no entry,
    // and the three come from the spawned copy.
    EXPECT_EQ(events, (std::vector<std::string>{"awake", "inject", "start with score"}));
    // The scene manager is not owned by the test, so its builder and list are emptied again for
    // the tests that follow.
    sm.SetBuilder(nullptr);
    sm.SetBuildList({});
}

TEST_F(Injection, ADestroyedBoundObjectReadsAsMissing) {
    engine::di::Container c;
    auto& g = engine::GameObject::Create("Score");
    c.Bind<IScore>().FromInstance(&g.AddComponent<ScoreSystem>());
    engine::Destroy(&g);
    // The frame after Destroy lets the removal take effect. The binding itself still exists, but
    // its object must read as null, so TryResolve gives null and Resolve throws.
    Step();
    EXPECT_EQ(c.TryResolve<IScore>(), nullptr);
    EXPECT_THROW(c.Resolve<IScore>(), engine::di::MissingBinding);
}

}  // namespace
