// The level objects' activation by distance to the camera: collected once, checked from the end,
// switched on and off by squared x-y distance, kept in place on request, dropped when destroyed;
// and in the level scene collected only once the level file has been built.
#include <gtest/gtest.h>

#include "FlowStackFixture.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "flow/level_runtime/LevelObjectsManager.h"
#include "flow/states/GameplayState.h"
#include "flow/states/LevelFreshStartState.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/CharacterController2d.h"

namespace {

using Game::Gameplay::CharacterController2d;
using Game::Gameplay::LevelObjectsManager;
using SpriteAnimationsSystem::SpriteRendererAnimator;

// Sets up a tagged camera above the origin, so an object's x and y give its distance directly.
// Tests create their objects first and call Manager() last, because the manager collects when its
// component wakes and passes over what is created afterwards.
class LevelObjectsManagerTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& camera = engine::GameObject::Create("Camera", scene_);
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 0, -10});  // depth does not count
        camera.AddComponent<engine::render::Camera>();
    }
    // An animated object at (x, y), with a box motor when asked.
    engine::GameObject& Animated(float x, float y, bool motor = false) {
        auto& go = engine::GameObject::Create("Animated", scene_);
        go.transform().SetPosition({x, y, 0});
        go.AddComponent<SpriteRendererAnimator>();
        if (motor) go.AddComponent<CharacterController2d>();
        return go;
    }
    LevelObjectsManager& Manager() {
        return engine::GameObject::Create("LevelObjectsManager", scene_).AddComponent<LevelObjectsManager>();
    }
};

// Both limits are exclusive: 99 stays on and 100 goes off, a motor at 59.9 runs and one at 60 does
// not. The diagonal rows show that the real distance counts and not the single axes: 36² + 48² =
// 3600 = 60², and 2 × 70.8² = 10025, just over 100² = 10000, though both coordinates are below
// 100.
TEST_F(LevelObjectsManagerTest, ObjectsWithin100AndMotorsWithin60UnitsStayOn) {
    struct Case {
        float x, y;
        bool active, motorEnabled;
    };
    const Case cases[] = {
        {99, 0, true, false},   {100, 0, false, false},    {0, -99, true, false},
        {59.9f, 0, true, true}, {60, 0, true, false},      {36, 48, true, false},  // 60 along a diagonal
        {0, 0, true, true},     {-70.8f, 70.8f, false, false},
    };
    std::vector<engine::GameObject*> objects;
    for (const Case& c : cases) objects.push_back(&Animated(c.x, c.y, true));
    auto& manager = Manager();
    Step(1);
    // The lists still hold every case after the check has switched some objects off. Dropping
    // inactive entries would leave nothing to switch on again later.
    EXPECT_EQ(manager.Transforms().size(), std::size(cases));
    EXPECT_EQ(manager.CharacterControllers().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "at (" << cases[i].x << ", " << cases[i].y << ")");
        EXPECT_EQ(objects[i]->activeSelf(), cases[i].active);
        EXPECT_EQ(objects[i]->GetComponent<CharacterController2d>()->enabled(), cases[i].motorEnabled);
    }

    // Back in range: on again at the next check, not before (16 checks a second at 0.02 s frames).
    objects[1]->transform().SetPosition({10, 0, 0});
    // Sixteen checks a second means one every 0.0625 s. Three frames make 0.06 s, which is too
    // early; the fourth makes 0.08 s and brings the check.
    Step(3);
    EXPECT_FALSE(objects[1]->activeSelf());
    Step(1);
    EXPECT_TRUE(objects[1]->activeSelf());
    EXPECT_TRUE(objects[1]->GetComponent<CharacterController2d>()->enabled());
}

// Four entries are expected: the objects at 1, 2 and 3, and the child under 3, which counts on its
// own. The one counted motor belongs to the object at 2; the motor on "Plain" has no animator
// beside it.
TEST_F(LevelObjectsManagerTest, CollectsOnceWhenItWakesLeavingOutInactiveExcludedAndLaterObjects) {
    engine::LogCapture log;
    Animated(1, 0);
    Animated(2, 0, true);
    auto& child = engine::GameObject::Create("Child", scene_);
    child.transform().SetParent(&Animated(3, 0).transform(), false);
    child.AddComponent<SpriteRendererAnimator>();
    Animated(4, 0).SetActive(false);
    auto& excluded = Animated(5, 0);
    enginetest::SetFields(*excluded.GetComponent<SpriteRendererAnimator>(), R"({"_excludeFromLevelObjectsManager": true})");
    auto& other = engine::GameObject::Create("Plain", scene_);
    other.AddComponent<CharacterController2d>();  // a motor alone is no managed kind

    auto& manager = Manager();
    EXPECT_EQ(LevelObjectsManager::Instance(), &manager);
    EXPECT_TRUE(log.Contains("Found 4 transforms with 1 character controllers to manipulate"));

    // At 500 units this object would be switched off by the first check if it were managed, so its
    // staying active shows that it was not collected.
    auto& later = Animated(500, 0);
    Step(1);
    EXPECT_EQ(manager.Transforms().size(), 4u);
    EXPECT_TRUE(later.activeSelf());

    // Destroyed at once and not at a later frame, so the instance pointer must be cleared as part
    // of the destruction.
    engine::DestroyImmediate(&manager.gameObject());
    EXPECT_EQ(LevelObjectsManager::Instance(), nullptr);
}

TEST_F(LevelObjectsManagerTest, AKeptEntryIsLeftAloneAndDestroyedEntriesAreDropped) {
    auto& resting = Animated(200, 0, true);
    auto& gone = Animated(1, 0, true);
    auto& far = Animated(300, 0);
    auto& manager = Manager();
    // Set before the first step, so the first check already finds the entry kept. At 200 units
    // both the object and its motor would otherwise go off.
    manager.SetAllowDeactivation(&resting.transform(), false);
    Step(1);
    EXPECT_TRUE(resting.activeSelf());
    EXPECT_TRUE(resting.GetComponent<CharacterController2d>()->enabled());
    // The unprotected object proves that a check really ran; without it the two expectations above
    // could pass with no check at all.
    EXPECT_FALSE(far.activeSelf());

    // Kept while switched off, too: coming near does not switch it on.
    manager.SetAllowDeactivation(&resting.transform(), true);
    // Four frames are 0.08 s, longer than the 0.0625 s between checks, so at least one check falls
    // inside.
    Step(4);
    EXPECT_FALSE(resting.activeSelf());
    manager.SetAllowDeactivation(&resting.transform(), false);
    resting.transform().SetPosition({0, 0, 0});
    Step(4);
    EXPECT_FALSE(resting.activeSelf());

    engine::Destroy(&gone);
    // Five frames leave time for the deferred destruction and a following check. What remains is
    // "resting" with its motor and "far" without one, hence two transforms and one controller.
    Step(5);
    EXPECT_EQ(manager.Transforms().size(), 2u);
    EXPECT_EQ(manager.CharacterControllers().size(), 1u);
}

class LevelObjectsInLevelSceneTest : public flowtest::FlowStackFixture {};

TEST_F(LevelObjectsInLevelSceneTest, TheLevelScenesManagerCollectsTheObjectsBuiltFromTheFile) {
    namespace SavesSystem = MapEditor::SavesSystem;
    SavesSystem::MapSaveData data;
    // An empty list that is present, which differs from an optional without a value.
    data.Layers.emplace();
    SavesSystem::PrefabInfo start;
    start.Guid = startPointGuid;
    start.WorldPosition = SavesSystem::SerializableVector3{5, 3, 0};
    start.Properties.emplace();
    SavesSystem::PrefabInfo checkpoint;
    // The id is read from the shipped template, so the test keeps working when that id changes.
    checkpoint.Guid = *engine::Content::TemplateUniqueId(*engine::Content::LoadTemplate("Templates/Checkpoint.template.json"));
    checkpoint.WorldPosition = SavesSystem::SerializableVector3{20, 3, 0};
    checkpoint.Properties.emplace();
    data.Prefabs = std::vector<SavesSystem::PrefabInfo>{start, checkpoint};
    data.GeneralData = SavesSystem::GeneralMapData{0, std::string("m_level_1")};
    const std::vector<uint8_t> bytes = SavesSystem::LevelFileFormat().Write(data);
    // The level has to be recorded before the stack is made, because the fresh start state begins
    // loading from it.
    Record(0, "LevelAsset", &File("Levels/level_0.lmx", std::string(bytes.begin(), bytes.end())));

    engine::LogCapture log;
    MakeStack<GameStates::LevelFreshStartState>();
    ASSERT_TRUE(StepUntil([&] { return Gameplay().Ready() && !loader->LoadingScene(); }));
    // A manager that collected before the file's objects were built would report 0 transforms, and
    // the count of the message below would then be zero.
    ASSERT_NE(LevelObjectsManager::Instance(), nullptr);
    // The checkpoint is the file's one animated object; the heroes came after.
    EXPECT_EQ(log.Count("Found 1 transforms with 0 character controllers to manipulate"), 1u) << ::testing::PrintToString(Lines(log));
    EXPECT_EQ(LevelObjectsManager::Instance()->Transforms().size(), 1u);
}

}  // namespace
