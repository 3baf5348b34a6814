/*
 * Exercises small helper components and utilities in a running scene: triggers and polls that
 * switch objects, particles or sound, movers, delayed destruction, spawning and coroutine hosting.
 * A typical test builds an object inactive, fills its fields from JSON in which "#name" refers to
 * the map that follows, activates it and steps the engine. One step lasts 0.02 s, so 50 steps make
 * a second, and step counts are set just short of or just past a time limit. Destruction takes
 * effect in a step and not at the call, so tests step before they look for the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/utils/Misc.h"
#include "foundation/utils/TransformUtils.h"
#include "foundation/utils/game/CoroutineStarter.h"
#include "foundation/utils/game/FixedGlobalScale.h"
#include "foundation/utils/game_center/GameCenterFactory.h"
#include "foundation/utils/game_center/IGameCenter.h"
#include "foundation/utils/misc/ActiveOnlyInTriggerWithTag.h"
#include "foundation/utils/misc/CopyRotationFromTransform.h"
#include "foundation/utils/misc/DestroyObjectWithDelay.h"
#include "foundation/utils/misc/InstantiateOnDestroy.h"
#include "foundation/utils/misc/PlayAudioSourceInTriggerWithTag.h"
#include "foundation/utils/misc/PlayParticlesInTriggerWithTag.h"
#include "foundation/utils/misc/Rotator2d.h"
#include "foundation/utils/misc/Rotator3d.h"

namespace {

using namespace QTools::Modules::Misc;
using QTools::Modules::Utils::Misc;
using QTools::Modules::Utils::TransformUtils;
using enginetest::SetFields;

class UtilsScene : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Physics and audio are installed into the engine that the base SetUp has started, so they
        // have to come after it.
        engine::physics::Install(engine::Engine::Get());
        engine::audio::Install(engine::Engine::Get());
    }

    // An inactive object, so components wake only once their fields are set (as content does).
    engine::GameObject& Inactive(const std::string& name, engine::Vec3 at = {}) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        go.transform().SetPosition(at);
        return go;
    }
    engine::GameObject& Body(const std::string& name, engine::Vec3 at, const std::string& tag = "Untagged") {
        auto& go = engine::GameObject::Create(name);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        // Kinematic, so gravity does not move it and it stays where a test puts it.
        go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        return go;
    }
};

TEST_F(UtilsScene, RequiredComponentThrowsWithTheFullTypeName) {
    auto& go = engine::GameObject::Create("Holder");
    auto& rotator = go.AddComponent<Rotator2d>();
    EXPECT_EQ(&Misc::GetComponentRequired<Rotator2d>(rotator), &rotator);
    try {
        Misc::GetComponentRequired<Rotator3d>(rotator);
        // Records the failure and returns. It does not throw, so the catch below cannot hide it.
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Couldn't find component of type: QTools.Modules.Misc.Rotator3d");
    }
}

TEST_F(UtilsScene, DestroyChildrenWaitsForTheEndOfTheFrame) {
    auto& parent = engine::GameObject::Create("Parent");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Child").transform().SetParent(&parent.transform());
    TransformUtils::DestroyChildren(parent.transform());
    EXPECT_EQ(parent.transform().childCount(), 3) << "still counted until the frame ends";
    Step();
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(UtilsScene, BoundsAndCentresOfRenderersAndColliders) {
    auto& root = engine::GameObject::Create("Root");
    // Away from the origin, so the zeros expected below cannot be the root's own position.
    root.transform().SetPosition({5, 5, 0});
    EXPECT_EQ(TransformUtils::GetBounds(root.transform()).center, (engine::Vec3{}));
    EXPECT_EQ(TransformUtils::GetBounds(root.transform()).extents, (engine::Vec3{}));
    EXPECT_EQ(TransformUtils::GetCenterWorldPointByRenderers(root.transform()), (engine::Vec3{}));
    EXPECT_EQ(TransformUtils::GetCenterWorldPointByColliders(root.transform()), (engine::Vec3{}));

    // Idle particle systems have a zero box at their position.
    auto add = [&](engine::Vec3 at, bool active) -> engine::GameObject& {
        auto& child = engine::GameObject::Create("Part");
        child.transform().SetParent(&root.transform());
        // Set after the parent and in world space, so the root's (5, 5) does not shift the parts.
        child.transform().SetPosition(at);
        child.AddComponent<engine::render::ParticleSystem>().Stop();
        child.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
        child.SetActive(active);
        return child;
    };
    add({-1, 0, 0}, true);
    add({3, 2, 0}, true);
    add({100, 100, 0}, false);  // inactive: left out
    // The active parts give the points (-1, 0) and (3, 2), and the box runs from one to the other:
    // centre ((-1 + 3) / 2, (0 + 2) / 2) = (1, 1), half sizes 2 and 1. The stopped particle
    // systems add no size of their own.
    engine::Bounds box = TransformUtils::GetBounds(root.transform());
    EXPECT_EQ(box.center, (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(box.extents, (engine::Vec3{2, 1, 0}));
    EXPECT_EQ(TransformUtils::GetCenterWorldPointByRenderers(root.transform()), (engine::Vec3{1, 1, 0}));
    engine::Vec3 byColliders = TransformUtils::GetCenterWorldPointByColliders(root.transform());
    EXPECT_NEAR(byColliders.x, 1, 1e-4f);
    EXPECT_NEAR(byColliders.y, 1, 1e-4f);
}

TEST_F(UtilsScene, GameCenterStubOnlyWarns) {
    engine::LogCapture log;
    // Given no host, the factory makes one named "Native Platform" and keeps it outside the test's
    // scene. Given a host, as further down, it puts the component there.
    QTools::Modules::GameCenter::IGameCenter* center = QTools::Modules::GameCenter::GameCenterFactory::Create(nullptr);
    ASSERT_NE(center, nullptr);
    engine::GameObject* host = engine::FindGameObject("Native Platform");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->scene()->name(), "DontDestroyOnLoad");
    center->Login();
    center->ShowLeadersBoards();
    center->ShowAchievements();
    center->ReportScore("best", 10);
    center->ReportProgress("boss", 100);
    for (const char* op : {"Login", "ShowLeadersBoards", "ShowAchievements", "ReportScore", "ReportProgress"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("GameCenter:") + op + " not supported on this platform."))
            << op;

    auto& own = engine::GameObject::Create("Own host");
    QTools::Modules::GameCenter::GameCenterFactory::Create(&own);
    EXPECT_NE(own.GetComponent<QTools::Modules::GameCenter::IGameCenter>(), nullptr);
}

TEST_F(UtilsScene, TriggerShowsTheTargetUntilTheFirstTaggedColliderLeaves) {
    auto& target = engine::GameObject::Create("Target");
    auto& zone = Inactive("Zone");
    zone.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    // Reaches 2 units to each side, so bodies at x = 10 are outside and those at 0 and 0.5 are
    // inside.
    zone.GetComponent<engine::BoxCollider2D>()->SetSize({4, 4});
    auto& shows = zone.AddComponent<ActiveOnlyInTriggerWithTag>();
    SetFields(shows, R"({"_tag": "Player", "_objectToManipulate": "#target"})", {{"target", &target.transform()}});
    zone.SetActive(true);
    EXPECT_FALSE(target.activeSelf()) << "hidden when enabled";

    auto& stranger = Body("Stranger", {10, 0, 0});
    auto& first = Body("First", {10, 0, 0}, "Player");
    auto& second = Body("Second", {10, 0, 0}, "Player");
    Step(2);
    stranger.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_FALSE(target.activeSelf()) << "untagged colliders do nothing";
    first.transform().SetPosition({0, 0, 0});
    second.transform().SetPosition({0.5f, 0, 0});
    Step(2);
    EXPECT_TRUE(target.activeSelf());
    first.transform().SetPosition({10, 0, 0});
    Step(2);
    EXPECT_FALSE(target.activeSelf()) << "no count: the first to leave hides it although one remains";
}

TEST_F(UtilsScene, ParticlesPlayWhileATaggedColliderIsNearPolledFiveTimesASecond) {
    auto& emitter = Inactive("Emitter");
    auto& particles = emitter.AddComponent<engine::render::ParticleSystem>();
    auto& poll = emitter.AddComponent<PlayParticlesInTriggerWithTag>();
    SetFields(poll, R"({"_tag": "Player", "_particleSystem": "#ps", "_testRadius": 1})", {{"ps", &particles}});
    emitter.SetActive(true);
    EXPECT_FALSE(particles.IsPlaying()) << "stopped when enabled";

    auto& hero = Body("Hero", {0.5f, 0, 0}, "Player");
    Step();  // the first test runs on the first frame
    EXPECT_TRUE(particles.IsPlaying());
    hero.transform().SetPosition({5, 0, 0});
    Step(9);  // 0.18 s: the next test is not due yet
    EXPECT_TRUE(particles.IsPlaying());
    // Eleven steps after the first test make 0.22 s, so the test due at 0.2 s has run and found
    // the hero 5 units away, outside the radius of 1.
    Step(2);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(UtilsScene, PollSeesOnlyTheFirst24Colliders) {
    auto& emitter = Inactive("Emitter");
    auto& particles = emitter.AddComponent<engine::render::ParticleSystem>();
    auto& poll = emitter.AddComponent<PlayParticlesInTriggerWithTag>();
    SetFields(poll, R"({"_tag": "Player", "_particleSystem": "#ps", "_testRadius": 1})", {{"ps", &particles}});
    // Untagged crates at the same spot use up the 24 results, and the tagged hero, made last, is
    // not among them. The emitter wakes after the bodies exist, so its very first test meets the
    // full crowd.
    for (int i = 0; i < 24; ++i) Body("Crate", {0, 0, 0});
    Body("Hero", {0, 0, 0}, "Player");  // the 25th, in overlap order
    emitter.SetActive(true);
    Step();
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(UtilsScene, AudioSourceIsPausedAwayAndUnpausedNear) {
    // One channel of 4800 samples at 48000 Hz is 0.1 s of sound. Looping keeps it from running out
    // during the 0.22 s stepped at the end, which would make isPlaying false for another reason.
    auto* clip = engine::audio::AudioClip::Create("hum", std::vector<float>(4800, 0.1f), 1, 48000);
    auto& speaker = Inactive("Speaker");
    auto& source = speaker.AddComponent<engine::audio::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    // Off, so that the polling component is what starts the sound.
    source.SetPlayOnAwake(false);
    auto& poll = speaker.AddComponent<PlayAudioSourceInTriggerWithTag>();
    SetFields(poll, R"({"_tag": "Player", "_audioSource": "#src", "_testRadius": 2})", {{"src", &source}});
    speaker.SetActive(true);
    EXPECT_FALSE(source.isPlaying()) << "started and paused at once";
    Step();
    EXPECT_FALSE(source.isPlaying());
    Body("Hero", {1.5f, 0, 0}, "Player");
    Step(11);  // the next test is due 0.2 s after the first
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(UtilsScene, SmallComponentsMoveScaleAndDestroy) {
    auto& spinner = Inactive("Spinner");
    SetFields(spinner.AddComponent<Rotator2d>(), R"({"_anglesPerSeconds": 90})");
    spinner.SetActive(true);
    auto& turner = Inactive("Turner");
    turner.AddComponent<Rotator3d>();  // defaults: 45 degrees a second about y
    turner.SetActive(true);
    auto& follower = Inactive("Follower");
    // The angles are compared below within 0.05 degrees, while one step turns the spinner by 90 *
    // 0.02 = 1.8 degrees, so the copy has to be from the same step and not one behind.
    SetFields(follower.AddComponent<CopyRotationFromTransform>(), R"({"_target": "#t"})", {{"t", &spinner.transform()}});
    follower.SetActive(true);

    auto& parent = engine::GameObject::Create("Parent");
    parent.transform().SetLocalScale({2, 4, 1});
    auto& fixed = Inactive("Fixed");
    fixed.transform().SetParent(&parent.transform());
    // The parent scales by (2, 4, 1), so a global scale of (1, 0.5, 1) needs a local one of (0.5,
    // 0.125, 1).
    SetFields(fixed.AddComponent<Utils::FixedGlobalScale>(), R"({"_scale": [1, 0.5, 1]})");
    fixed.SetActive(true);

    auto& doomed = Inactive("Doomed");
    SetFields(doomed.AddComponent<DestroyObjectWithDelay>(), R"({"_delay": 0.5})");
    doomed.SetActive(true);
    // This reference turns false once its object is destroyed, so it can still be tested when a
    // plain C++ reference would dangle.
    engine::Ref<engine::GameObject> doomedRef(&doomed);

    Step(50);  // one second
    EXPECT_NEAR(spinner.transform().eulerAngles().z, 90, 0.05f);
    EXPECT_NEAR(turner.transform().eulerAngles().y, 45, 0.05f);
    EXPECT_NEAR(follower.transform().eulerAngles().z, spinner.transform().eulerAngles().z, 0.05f);
    engine::Vec3 world = fixed.transform().lossyScale();
    EXPECT_NEAR(world.x, 1, 1e-5f);
    EXPECT_NEAR(world.y, 0.5f, 1e-5f);
    EXPECT_FALSE(doomedRef) << "gone after its delay";
}

TEST_F(UtilsScene, DestroyObjectWithDelayCountsFromEnabling) {
    auto& doomed = Inactive("Doomed");
    SetFields(doomed.AddComponent<DestroyObjectWithDelay>(), R"({"_delay": 0.1})");
    engine::Ref<engine::GameObject> ref(&doomed);
    // Ten steps are 0.2 s, twice the delay. After enabling, four steps make 0.08 s, short of 0.1,
    // and two more make 0.12, past it.
    Step(10);
    ASSERT_TRUE(ref) << "not counting while inactive";
    doomed.SetActive(true);
    Step(4);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(UtilsScene, InstantiateOnDestroyLeavesACopyAtTheOffset) {
    auto& debris = engine::GameObject::CreateTemplate("Debris");
    // Serves as a marker to search for. FindObjectsOfType does not find the template itself, so a
    // hit has to be the copy.
    debris.AddComponent<Rotator3d>();
    auto& crate = Inactive("Crate", {1, 2, 0});
    SetFields(crate.AddComponent<InstantiateOnDestroy>(), R"({"_prefab": "#d", "_offset": [0, 1, 0]})", {{"d", &debris}});
    crate.SetActive(true);
    EXPECT_TRUE(engine::FindObjectsOfType<Rotator3d>().empty());
    engine::Destroy(&crate);
    Step();
    auto copies = engine::FindObjectsOfType<Rotator3d>();
    ASSERT_EQ(copies.size(), 1u);
    // The crate's position plus the offset: (1, 2, 0) + (0, 1, 0).
    EXPECT_EQ(copies[0]->transform().position(), (engine::Vec3{1, 3, 0}));
}

// Counts once before its first wait and once after each wait, and never returns, so it ends when
// its host does. The counter belongs to the caller and must outlive the routine.
engine::Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await engine::NextFrame();
    }
}

TEST_F(UtilsScene, CoroutineStarterHostsRoutinesForAsLongAsItLives) {
    auto& host = engine::GameObject::Create("Host");
    auto& starter = host.AddComponent<Utils::CoroutineStarter>();
    int count = 0;
    {
        auto& caller = engine::GameObject::Create("Caller");
        // The routine is started on starter, and caller has no part in it, so destroying caller
        // must leave it running.
        starter.StartCoroutineEx(CountFrames(&count));
        engine::Destroy(&caller);
    }
    Step(3);
    EXPECT_GE(count, 4) << "runs on after the caller is gone";
    engine::Destroy(&host);
    Step();
    // Read after the step that carries out the destruction, since the routine may still run once
    // within that step.
    int atEnd = count;
    Step(3);
    EXPECT_EQ(count, atEnd) << "ends with its host";
}

}  // namespace
