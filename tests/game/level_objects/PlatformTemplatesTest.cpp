// The shipped platform templates: each is in the level scene's catalogue with its id, its schema
// step leaves it as it is, and its keys are the ones its class reads.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/UniqueId.h"
#include "flow/properties/PrefabProperties.h"
#include "level_objects/platforms/ConveyorBelt.h"
#include "level_objects/platforms/Elevator.h"
#include "level_objects/platforms/MovingPlatformAB.h"
#include "level_objects/platforms/OneWayPlatform.h"
#include "level_objects/platforms/OneWayPlatformConstruction.h"
#include "level_objects/platforms/PlatformDestroyableOnEnter.h"
#include "level_objects/platforms/TransformABMovement.h"
#include "level_objects/platforms/Trampoline.h"
#include "level_objects/platforms/WindZone.h"

namespace {

using Game::Gameplay::Common::PrefabProperties;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

// Runs against the shipped content with physics installed. One test puts a sleeping copy of each
// listed template through a table of expected keys and schema steps; the other loads the level
// scene and looks for the same templates in its catalogue. SetUp starts with the base fixture and
// TearDown ends with it.
class PlatformTemplatesTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no template is looked up in
        // content that did not initialise.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    }
    void TearDown() override {
        // Scenes go before content: the catalogue in the loaded scene refers to the very template
        // objects that Content hands out.
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
    // An asleep copy of a shipped template.
    engine::GameObject& Copy(const std::string& name) {
        // The name is the bare template name: "Ladder" loads "Templates/Ladder.template.json".
        const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/" + name + ".template.json");
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_NE(templ, nullptr) << name;
        auto& holder = engine::GameObject::Create("holder", scene_);
        // The holder is switched off before the copy is made under it, so the copy is inactive
        // from the start and the schema step runs when the test calls it.
        holder.SetActive(false);
        return engine::Instantiate(*templ, &holder.transform());
    }
    // Copies the entries by value. The bag holds pointers, so a list of those would change along
    // with the bag and could not serve as a before picture.
    static std::vector<KeyValue> Entries(const PrefabProperties& bag) {
        std::vector<KeyValue> out;
        for (const auto& e : bag.GetKeyValues()) out.push_back(*e);
        return out;
    }
};

// One row: the template's name, the exact set of keys its bag must hold, and the schema step,
// which is empty where only the keys are checked.
struct Schema {
    const char* name;
    std::set<std::string> keys;
    std::function<void(engine::GameObject&)> populate;  // runs the schema step of the copy
};

// Wraps the search for a T and the call on it in one function type, so rows with unrelated classes
// fit in the same table.
template <class T>
std::function<void(engine::GameObject&)> SchemaStepOf() {
    return [](engine::GameObject& g) {
        T* c = nullptr;
        // The visitor asks to go on only while nothing is found; visiting further objects would
        // overwrite c with the null of one that has no T.
        g.VisitTree(true, [&](const engine::GameObject& o) {
            c = o.GetComponent<T>();
            return c == nullptr;
        });
        // A failure here leaves just this lambda; the test's loop carries on with the checks after
        // the call.
        ASSERT_NE(c, nullptr);
        c->PopulateProperties();
    };
}

TEST_F(PlatformTemplatesTest, SchemaStepsChangeNothingAndTheKeysAreTheClasses) {
    namespace LM = Game::Gameplay::LevelMovement;
    namespace C = Game::Gameplay::Common;
    namespace P = Game::Gameplay::Platforms;
    // Template and class names may differ: Scaffold is checked through OneWayPlatformConstruction
    // and SwingingLog through TransformABMovement. The sets are compared for equality, so a key
    // added to a template must be added here too. SinkingPlatform has no keys but still needs a
    // bag.
    const Schema schemas[] = {
        {"OneWayPlatform", {"platform_width", "skin_index"}, SchemaStepOf<LM::OneWayPlatform>()},
        {"Scaffold", {"construction_width", "floors", "floor_height", "first_floor_start_y"}, SchemaStepOf<LM::OneWayPlatformConstruction>()},
        {"OneWayColliderBox", {"size_x", "size_y", "offset_x", "offset_y"}, nullptr},
        {"Ladder", {"height"}, nullptr},
        {"Trampoline", {"height", "bonus_height"}, SchemaStepOf<Game::Gameplay::Trampoline>()},
        {"WindZone", {"width", "height"}, SchemaStepOf<C::WindZone>()},
        {"ConveyorBelt", {"width", "speed", "move_right"}, SchemaStepOf<C::ConveyorBelt>()},
        {"MovingPlatformAB", {"start_from", "offset_min_x", "offset_min_y", "offset_max_x", "offset_max_y", "must_be_activated",
                              "activate_on_player_enter", "speed", "wait_duration"}, SchemaStepOf<P::MovingPlatformAB>()},
        {"Elevator", {"offset_y", "line_additional_height", "start_from_up"}, SchemaStepOf<C::Elevator>()},
        {"SwingingLog", {"offset_min_x", "offset_min_y", "offset_max_x", "offset_max_y", "time_multiplier", "time_offset"},
         SchemaStepOf<C::TransformABMovement>()},
        {"CrumblingPlatform", {"destroy_duration", "respawn_time"}, SchemaStepOf<P::PlatformDestroyableOnEnter>()},
        {"SinkingPlatform", {}, nullptr},
    };
    for (const Schema& s : schemas) {
        SCOPED_TRACE(s.name);
        engine::GameObject& copy = Copy(s.name);
        auto* bag = copy.GetComponent<PrefabProperties>();
        ASSERT_NE(bag, nullptr);
        std::set<std::string> keys;
        // An entry without a key counts as "", which no row lists, so it fails the comparison.
        for (const KeyValue& e : Entries(*bag)) keys.insert(e.Key.value_or(""));
        EXPECT_EQ(keys, s.keys);
        // A std::function built from nullptr is empty and tests false; calling it would throw.
        if (!s.populate) continue;
        const std::vector<KeyValue> before = Entries(*bag);
        const size_t sprites = bag->Sprites().size();
        // Capturing starts after the copy is made, so just the lines logged from the schema step
        // on count, and a single one fails the row.
        engine::LogCapture log;
        s.populate(copy);
        // Vectors compare in order, so entries that merely swap places fail as well.
        EXPECT_EQ(Entries(*bag), before);
        EXPECT_EQ(bag->Sprites().size(), sprites);
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(PlatformTemplatesTest, TheLevelCatalogueHoldsEveryPlatformTemplateWithItsId) {
    engine::SceneManager::Get().LoadScene("PlayLevelAsset", engine::LoadSceneMode::Additive);
    Step();
    engine::Scene* scene = engine::SceneManager::Get().GetSceneByName("PlayLevelAsset");
    ASSERT_NE(scene, nullptr);
    MapEditor::MapEditorAssetsManager* catalogue = nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (auto* c = root->GetComponent<MapEditor::MapEditorAssetsManager>()) catalogue = c;
    ASSERT_NE(catalogue, nullptr);
    // Loading is spread over frames. The loop gives it up to ten and stops early when it is done;
    // if ten are too few, the missing templates show up as failures below.
    for (int i = 0; i < 10 && !catalogue->FinishedLoading(); ++i) Step();
    for (const char* name : {"OneWayPlatform", "Scaffold", "OneWayColliderBox", "Ladder", "Trampoline", "WindZone", "ConveyorBelt",
                             "MovingPlatformAB", "Elevator", "SwingingLog", "CrumblingPlatform", "SinkingPlatform"}) {
        const engine::GameObject* templ = engine::Content::LoadTemplate(std::string("Templates/") + name + ".template.json");
        ASSERT_NE(templ, nullptr) << name;
        bool found = false;
        // Compares addresses, not contents: the catalogue must hold the same object that
        // LoadTemplate returns, and an equal copy would not count.
        for (const auto& prefab : catalogue->Prefabs()) found = found || prefab.get() == templ;
        EXPECT_TRUE(found) << name;
        // The id is looked for on the template itself, not on an instance of it.
        EXPECT_NE(templ->GetComponent<Core::UniqueId>(), nullptr) << name;
    }
}

}  // namespace
