// The level's own markers: the finish fires once for the first hero, a checkpoint's index comes
// from its properties, and the shipped templates carry the ids that level files name them by.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/level_builder/UniqueId.h"
#include "flow/level_core/Checkpoint.h"
#include "flow/level_core/FinishArea.h"
#include "flow/level_core/LevelStartingPoint.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"
#include "foundation/persistent/SaveToFileApi.h"
#include "foundation/save_system/SaveSystem.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "foundation/world_events/WorldSimulation.h"

namespace {

using namespace Game::Gameplay::LevelCore;
using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::IWorldEventListener;
using Game::Gameplay::WorldEvents::WorldSimulation;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

// The cast in ProcessEvent is unchecked, so this listener may be registered only for
// PlayerArrivedAtFinishedArea. It keeps the arrivals in order, which lets a test check both how
// many came and whose transform came first.
class ArrivalListener : public IWorldEventListener {
public:
    std::vector<engine::Transform*> arrivals;
    void ProcessEvent(IWorldEvent& e) override {
        arrivals.push_back(static_cast<PlayerArrivedAtFinishedArea&>(e).PlayerTransform.get());
    }
};

// Physics is installed after the base SetUp because Install needs the running engine. The
// simulation is reached through static functions, so it is reset on both sides of a test to keep
// one test's registrations out of the next.
class LevelCoreTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
        engine::PhysicsLayers::ResetToDefault();
        WorldSimulation::Reset();
        WorldSimulation::RegisterListener<PlayerArrivedAtFinishedArea>(&listener_);
    }
    void TearDown() override {
        // The simulation was given the address of listener_, so it is reset while that member
        // still exists.
        WorldSimulation::Reset();
        EngineFixture::TearDown();
    }
    // Makes a solid kinematic body on the line y = 0. Kinematic bodies are not pulled by gravity,
    // so a body stays where the test puts it and enters a trigger only when its position is set.
    engine::GameObject& Body(const char* name, const char* tag, float x) {
        auto& g = engine::GameObject::Create(name, scene_);
        g.SetTag(tag);
        g.transform().SetPosition({x, 0, 0});
        g.AddComponent<engine::BoxCollider2D>();
        auto& body = g.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        return g;
    }
    ArrivalListener listener_;
};

TEST_F(LevelCoreTest, TheFinishFiresOnceForTheFirstPlayerBodyToEnter) {
    auto& finish = engine::GameObject::Create("Finish", scene_);
    finish.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    finish.AddComponent<FinishArea>();
    engine::GameObject& crate = Body("Crate", "Untagged", -5);
    engine::GameObject& hero = Body("Hero", "Player", -10);
    engine::GameObject& bear = Body("Bear", "Player", 10);
    // The hero's own trigger on a child counts as the hero's body.
    auto& sensor = engine::GameObject::Create("Sensor", scene_);
    // The sensor has no tag and no Rigidbody2D of its own. If its collider is the one that enters,
    // the event must still carry the hero's transform, which the comparison with hero.transform()
    // below requires.
    sensor.transform().SetParent(&hero.transform(), false);
    sensor.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
    // Stepping while the bodies are still apart makes the later moves real entries rather than
    // overlaps present from the start.
    Step(2);

    crate.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_TRUE(listener_.arrivals.empty()) << "only bodies tagged Player finish";

    // Both tagged bodies are moved in before the same steps, so two entries compete for one event.
    // The hero, created before the bear, is the one expected.
    hero.transform().SetPosition({0, 0, 0});
    bear.transform().SetPosition({0, 0, 0});
    Step(2);
    ASSERT_EQ(listener_.arrivals.size(), 1u);
    EXPECT_EQ(listener_.arrivals[0], &hero.transform());

    // Leaving and coming back would produce a fresh entry. The list is not cleared in between, so
    // a total still at 1 shows that the finish stays spent.
    hero.transform().SetPosition({-10, 0, 0});
    Step(2);
    hero.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(listener_.arrivals.size(), 1u) << "later entries do nothing";
}

// Counts the game's saves without touching a disk.
class CountingFileApi : public Core::Persistent::ISaveToFileApi {
public:
    int saves = 0;
    bool Exists(const std::string&) const override { return false; }
    // The comma expression counts the call and then yields true, so the caller sees a successful
    // save.
    bool Save(const std::vector<uint8_t>&, const std::string&) override { return ++saves, true; }
    std::optional<std::vector<uint8_t>> Load(const std::string&, std::size_t) const override { return std::nullopt; }
};

TEST_F(LevelCoreTest, CheckpointsCountOnlyForwardAndSaveOnceWhenReached) {
    CountingFileApi files;
    auto& saves = engine::GameObject::Create("Saves", scene_).AddComponent<Core::Persistent::SaveSystem>();
    saves.SetSaveToFileApi(&files);
    engine::di::Container container;
    container.Bind<Core::Persistent::SaveSystem>().FromInstance(&saves);
    QTools::Modules::ScriptableValues::IntValue stored;
    // The checkpoint's index is 2 in each row. Stored values 3 and 2 are not below it, so nothing
    // changes and nothing is saved; 1 and -1 both become 2 with one save. The -1 row shows that
    // earlier checkpoints may be skipped.
    const struct {
        int storedBefore;
        int storedAfter;
        int saves;
    } cases[] = {{3, 3, 0}, {2, 2, 0}, {1, 2, 1}, {-1, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedBefore);
        // The stored value and the save counter are shared by the rows, so both are set again
        // before each one.
        stored.SetValue(c.storedBefore);
        files.saves = 0;
        auto& point = engine::GameObject::Create("Checkpoint", scene_);
        auto& properties = point.AddComponent<Game::Gameplay::Common::PrefabProperties>();
        auto entry = std::make_shared<KeyValue>();
        entry->Key = "checkpoint_index";
        entry->ValueType = KeyValue::ValueTypes::Integer;
        entry->Value = "2";
        properties.SetKeyValues({entry});
        point.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
        auto& checkpoint = point.AddComponent<Checkpoint>();
        // In the JSON, "#p" and "#i" stand for the objects listed under those names in the next
        // argument, which is how the private references get filled without a template.
        enginetest::SetFields(checkpoint, R"({"_prefabProperties": "#p", "_checkPointIndexValue": "#i"})",
                              {{"p", &properties}, {"i", &stored}});
        // AddComponent does not go through the container, so the save system is injected by hand,
        // before the first Step starts the checkpoint.
        container.Inject(checkpoint);
        engine::GameObject& hero = Body("Hero", "Player", -10);
        Step(2);
        EXPECT_FALSE(checkpoint.AllowInteraction()) << "a started checkpoint takes no interaction";
        // The hero enters, leaves and enters again. Without a guard the second entry would raise
        // the save count to 2 in the rows that expect 1.
        hero.transform().SetPosition({0, 0, 0});
        Step(2);
        hero.transform().SetPosition({-10, 0, 0});
        Step(2);
        hero.transform().SetPosition({0, 0, 0});
        Step(2);
        EXPECT_EQ(stored.Value(), c.storedAfter);
        EXPECT_EQ(files.saves, c.saves) << "a second pass saves nothing";
        // The next row puts a new checkpoint and hero at the same places, so this pair has to be
        // gone before then.
        engine::DestroyImmediate(&point);
        engine::DestroyImmediate(&hero);
    }
}

// The shipped templates, as level files and the level tool name them.
class LevelCoreTemplatesTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against content that failed to load.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    }
    void TearDown() override {
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(LevelCoreTemplatesTest, TemplatesCarryTheirFixedIds) {
    const std::pair<const char*, const char*> expected[] = {
        {"Templates/LevelStartingPoint.template.json", "edaf51a6-1266-45e0-af9d-37cbd150193b"},
        {"Templates/FinishArea.template.json", "49b1cb0f-686c-431d-a451-bf35ff30f55a"},
        {"Templates/Checkpoint.template.json", "9c6fe69c-b7e1-4859-976f-071c765f2393"},
    };
    for (auto [path, id] : expected) {
        SCOPED_TRACE(path);
        engine::GameObject* prefab = engine::Content::LoadTemplate(path);
        ASSERT_NE(prefab, nullptr);
        auto* uniqueId = prefab->GetComponent<Core::UniqueId>();
        ASSERT_NE(uniqueId, nullptr);
        EXPECT_EQ(uniqueId->Guid(), id) << "the component takes the file's id";
        // The id names the template, not the single object, so an instantiated copy must report
        // the same one.
        EXPECT_EQ(engine::Instantiate(*prefab).GetComponent<Core::UniqueId>()->Guid(), id) << "copies keep it";
    }
}

// No Step runs here, so the index has to be available before the component starts. The answers go
// 0, 2, 0 as the entries are replaced, which a value cached on the first call would fail.
TEST_F(LevelCoreTemplatesTest, ACheckpointReadsItsIndexFromItsCurrentEntries) {
    engine::GameObject* prefab = engine::Content::LoadTemplate("Templates/Checkpoint.template.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& placed = engine::Instantiate(*prefab);
    auto& checkpoint = *placed.GetComponent<Checkpoint>();
    auto& properties = *placed.GetComponent<Game::Gameplay::Common::PrefabProperties>();
    EXPECT_EQ(checkpoint.CheckPointIndex(), 0) << "the template's default";

    // The level builder swaps the entries after creation; the spawn asks before Start.
    auto entry = std::make_shared<KeyValue>();
    entry->Key = "checkpoint_index";
    entry->ValueType = KeyValue::ValueTypes::Integer;
    entry->Value = "2";
    properties.SetKeyValues({entry});
    EXPECT_EQ(checkpoint.CheckPointIndex(), 2);
    properties.SetKeyValues({});
    EXPECT_EQ(checkpoint.CheckPointIndex(), 0) << "a missing key reads 0";

    // An object without PrefabProperties gives -1, which keeps it apart from a property list that
    // merely lacks the key and gives 0.
    auto& bare = engine::GameObject::Create("Bare", scene_).AddComponent<Checkpoint>();
    EXPECT_EQ(bare.CheckPointIndex(), -1) << "no property bag";
}

TEST(UniqueIdTest, NewIdsAreLowercaseHexInFiveGroupsAndDiffer) {
    // regex_match must cover the whole string, so an id has exactly 36 characters: 32 hex digits
    // and 4 hyphens. Uppercase digits or surrounding braces would fail.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        std::string id = Core::UniqueId::NewGuid();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so a size of 100 means that no two of the 100 ids were equal.
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
